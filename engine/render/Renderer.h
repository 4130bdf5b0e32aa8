#pragma once
// Draws the scene every frame: each enabled camera in depth order, with the sky, the sun's shadow
// (at the presets that have shadows), instanced batches of opaque parts, then transparent parts
// far to near. Provides screenshots of the finished frame.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Services.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameTargets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowMap.h"
#include "engine/render/SkyContext.h"
#include "engine/scene/FrameSystem.h"

namespace zv {

class Window;
class Camera;
class Texture;

class Renderer : public FrameSystem, public ScreenCapture {
public:
    struct Stats {
        int drawCalls = 0;       ///< every draw call of the last frame, shadows included
        int shadowDrawCalls = 0;
        int objectsDrawn = 0;    ///< mesh parts that passed culling
        int objectsCulled = 0;
        int cameras = 0;
    };

    /// Builds the shaders; throws std::runtime_error with the driver's message when they fail.
    explicit Renderer(Window& window);
    ~Renderer() override;

    /// The renderer that exists now, or nullptr (headless).
    static Renderer* current();

    void render(World& world, float alpha) override;
    /// Writes the finished frame (UI included) as PNG. Drawn off screen, that image is read; drawn
    /// straight into the window, the back buffer is read before the swap, and after it the frame
    /// is drawn again (scene and overlays, as things are now) and read before the next swap.
    bool savePng(const std::string& path, std::string& error) override;
    /// The same frame as RGBA rows, top row first; false before any frame was drawn.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    /// What goes over the scene (the UI) registers how to draw its last frame again, for a
    /// screenshot taken after the swap; `owner` identifies it for removeOverlay.
    void addOverlay(const void* owner, std::function<void()> redraw);
    void removeOverlay(const void* owner);

    /// Replaces the default gradient sky (an empty function brings it back). The sky is drawn
    /// after the opaque parts with the depth test on (less or equal, no depth writes): draw it at
    /// the far plane (clip z = w) so that only the pixels nothing covers are shaded.
    void setSkyDrawer(std::function<void(const SkyContext&)> drawer) { skyDrawer_ = std::move(drawer); }

    /// For overlays (the UI): binds the finished frame at full window size; returns its size.
    glm::ivec2 bindFrameTarget();
    /// The present step, just before the swap: copies the finished frame to the window's back
    /// buffer when it was drawn off screen (nothing to copy when drawn straight into the window).
    void blitToWindow();

    const Stats& stats() const { return stats_; }
    /// True when the last frame went straight into the window's back buffer (no MSAA, scale 1).
    bool drawsToWindow() const { return targets_.direct(); }

private:
    void drawFrame();
    void renderCamera(Camera& cam, bool first);
    void collect(Camera& cam, const glm::mat4& viewProj, float drawDistance, bool withCasters);
    void uploadInstances();
    void bindInstances(uint32_t firstInstance);
    void drawShadows();
    void drawBatches(const std::vector<DrawBatch>& batches, bool transparent);
    void applyMaterial(Material& m, bool receiveShadows);
    void drawSky(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const glm::mat4& viewProj,
                 const glm::ivec4& vp);
    void drawGradientSky(const SkyContext& ctx);
    void setupLights(const glm::vec3& cameraPos);

    Window& window_;
    FrameTargets targets_;
    ShadowMap shadow_;
    Shader surface_, shadowShader_, sky_;
    DrawList list_;
    Stats stats_;
    uint32_t instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    uint32_t emptyVao_ = 0;
    std::shared_ptr<Texture> white_;
    Material defaultMaterial_{"Default"};
    std::function<void(const SkyContext&)> skyDrawer_;
    bool shadowsThisFrame_ = false;
    glm::vec3 sunDir_{0.0f, 1.0f, 0.0f}, sunColor_{0.0f};
    Material* boundMaterial_ = nullptr;
    int boundReceive_ = -1;
    bool noCameraLogged_ = false;
    enum class FrameState { None, Drawn, Presented };
    FrameState frameState_ = FrameState::None;
    struct Overlay {
        const void* owner;
        std::function<void()> redraw;
    };
    std::vector<Overlay> overlays_;
};

}  // namespace zv
