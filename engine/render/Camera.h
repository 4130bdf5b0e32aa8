#pragma once
// A view into the scene. The main camera is the enabled camera on an object tagged "MainCamera",
// else the first enabled one. Cameras draw in order of `depth` (lower first).
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace zv {

class World;
class RenderRegistry;

class Camera : public Component {
public:
    enum class Clear { Sky = 0, SolidColor = 1, DepthOnly = 2, Nothing = 3 };

    float fieldOfView = 60.0f;  ///< vertical, degrees
    float nearClip = 0.3f;      ///< metres
    float farClip = 1000.0f;    ///< metres
    float depth = 0.0f;         ///< draw order among cameras
    Clear clearFlags = Clear::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Part of the screen drawn into: x, y, width, height in 0..1 from the bottom left.
    glm::vec4 viewportRect{0.0f, 0.0f, 1.0f, 1.0f};
    /// Bit per object layer; objects on layers with a 0 bit are not drawn.
    int cullingMask = -1;

    /// True on the driving cameras: the player's field of view setting widens or narrows them.
    bool followsPlayerFieldOfView = false;
    /// The player's field of view in `world` as degrees over the designed view of the driving
    /// cameras (+10: every such camera there sees 10 degrees more, speed effects included).
    static void setPlayerFieldOfViewOffset(World& world, float degrees);
    static float playerFieldOfViewOffset(World& world);
    /// The vertical field of view drawn: fieldOfView, plus the player's offset when it follows it.
    float effectiveFieldOfView() const;

    /// The main camera of `world` now, or nullptr.
    static Camera* main(World& world);

    glm::mat4 viewMatrix() const;
    /// Projection for an aspect ratio (width / height).
    glm::mat4 projectionMatrix(float aspect) const;
    /// A world point to screen pixels (x from the left, y from the top, z = metres in front).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const;
    /// The ray through a screen pixel (y from the top): origin and unit direction, world space.
    void screenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize, glm::vec3& origin,
                          glm::vec3& direction) const;

    ~Camera() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    struct PlayerView;
    RenderRegistry* registry_ = nullptr;  // the lists of the world this camera joined
    PlayerView* playerView_ = nullptr;    // and that world's player view (read at every projection)
};

}  // namespace zv
