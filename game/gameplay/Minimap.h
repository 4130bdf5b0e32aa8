#pragma once
// The HUD's minimap: a round panel centred on the player's car, nose up, with one dot for every
// active object tagged "MapPoint" (the markers of a running job, the finish of a level). Points
// beyond the map's range sit on its rim, so the player always sees which way to go.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
class Texture;
}  // namespace zv

namespace zv::game {

class Minimap : public Component {
public:
    // ---- designer-set ----
    /// Metres from the car to the rim of the map.
    float range = 120.0f;
    /// The dots' look, canvas units.
    std::shared_ptr<Texture> dotSprite;
    glm::vec4 dotColor{1.0f, 0.85f, 0.2f, 1.0f};
    float dotSize = 22.0f;
    /// Objects with this tag are shown.
    std::string pointTag = "MapPoint";
    /// Turns the map with the car (nose up); off keeps north up.
    bool rotateWithPlayer = true;

    void onLateUpdate() override;

    /// Dots shown in the last frame.
    int visibleDots() const { return visible_; }
    /// Where dot i sits, canvas units from the map's centre.
    glm::vec2 dotPosition(int i) const;

    /// A point's place on the map, canvas units from its centre: `radius` is the map's radius,
    /// `forward` the car's nose direction (used when rotating). Points past the range sit on the rim.
    static glm::vec2 mapPosition(const glm::vec3& car, const glm::vec3& forward, const glm::vec3& point, float range,
                                 float radius, bool rotate);
    /// The same without the rim: where the point lies on the map's plane, however far.
    static glm::vec2 mapOffset(const glm::vec3& car, const glm::vec3& forward, const glm::vec3& point, float range,
                               float radius, bool rotate);

private:
    GameObject& dot(size_t i);

    std::vector<Ref<GameObject>> dots_;
    int visible_ = 0;
};

}  // namespace zv::game
