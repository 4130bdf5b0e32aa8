#pragma once
// Draws the scene every frame: each enabled camera in depth order, with the sun's shadow (at the
// presets that have shadows), instanced batches of opaque parts near to far, the sky where
// nothing covers it, then transparent parts far to near. Every lamp and headlight in view lights
// the pixels it reaches, through a grid of lights over the ground (see LightGrid.h). Provides
// screenshots of the finished frame.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Services.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/FrameTargets.h"
#include "engine/render/detail/LightGrid.h"
#include "engine/render/detail/LightGridTextures.h"
#include "engine/render/Material.h"
#include "engine/render/QualityPresets.h"
#include "engine/render/Shader.h"
#include "engine/render/detail/ShaderSources.h"
#include "engine/render/detail/ShadowMap.h"
#include "engine/render/SkyContext.h"
#include "engine/render/detail/SurfaceShaders.h"
#include "engine/scene/FrameSystem.h"

namespace zv {

class Window;
class Camera;
class Texture;
class RenderRegistry;
struct RenderSettings;

class Renderer : public FrameSystem, public ScreenCapture {
public:
    struct Stats {
        int drawCalls = 0;       ///< every draw call of the last frame, shadows included
        int shadowDrawCalls = 0;
        int objectsDrawn = 0;    ///< mesh parts that passed culling
        int objectsCulled = 0;
        int cameras = 0;
        int lights = 0;          ///< local lights in the light grid (last camera)
        int instancesUploaded = 0;  ///< instance matrices sent to the GPU (unchanged ones are kept there)
        int64_t triangles = 0;      ///< triangles of every draw call of the last frame, shadows included
        int midPassFlushes = 0;     ///< opaque passes handed to the rasteriser half-way (see flushesMidPass)
    };

    /// Builds the shaders; throws std::runtime_error with the driver's message when they fail.
    explicit Renderer(Window& window);
    ~Renderer() override;

    void render(World& world, float alpha) override;
    /// Writes the finished frame (UI included) as PNG: the window's back buffer, read before the
    /// swap; after the swap the frame is drawn again (scene and overlays, as things are now) and
    /// read before the next one.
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

    /// For overlays (the UI): binds the window's back buffer, where the scene now is, with a
    /// full-window viewport; returns its size in pixels.
    glm::ivec2 bindFrameTarget();
    /// The present step calls this just before the swap (the back buffer is then given up).
    void beforeSwap();

    const Stats& stats() const { return stats_; }
    /// True when the scene goes straight into the window's back buffer (no MSAA, scale 1).
    bool drawsToWindow() const { return targets_.direct(); }
    /// Whether each camera's opaque pass is flushed once half its triangles are sent. A software
    /// rasteriser (llvmpipe) only starts on what was flushed: its threads then fill the first half
    /// while this thread sends the second, where they would otherwise wait for each other. On by
    /// default with a software driver only (a GPU driver gains nothing from it), and never into a
    /// multisampled target, whose tiles cost more to store and reload than the overlap gives.
    bool flushesMidPass() const { return flushMidPass_; }
    void setFlushesMidPass(bool on) { flushMidPass_ = on; }

private:
    void drawFrame();
    void renderCamera(Camera& cam, bool first);
    void collect(Camera& cam, const glm::mat4& viewProj, float drawDistance, bool withCasters);
    void uploadInstances();
    void bindInstances(uint32_t buffer, uint32_t firstInstance);
    void drawShadows();
    void drawBatch(const DrawBatch& b, bool transparent);
    void drawOpaque();
    static int64_t triangles(const DrawBatch& b);
    bool useSurface(const Material& m, bool receiveShadows);
    void bindSceneTexture(int unit, Texture* t);
    void applyMaterial(Material& m, bool receiveShadows);
    void drawSky(Camera& cam, const glm::mat4& view, const glm::mat4& proj, const glm::mat4& viewProj,
                 const glm::ivec4& vp);
    void drawGradientSky(const SkyContext& ctx);
    void setupLights(const glm::vec3& cameraPos, const glm::mat4& viewProj, float reach);

    Window& window_;
    // What the world drawn last has enabled, and its look; set by render(), read by every camera.
    RenderRegistry* scene_ = nullptr;
    const RenderSettings* look_ = nullptr;
    QualityLevel quality_;  // the world's graphics preset as the last frame drew it
    FrameTargets targets_;
    ShadowMap shadow_;
    SurfaceShaders surfaces_;
    Shader* surface_ = nullptr;  // the variant in use
    /// Compiled on first use: a frame without a camera (the splash) or without shadows needs
    /// neither, and a software driver spends milliseconds on each before the first frame.
    struct LazyShader {
        const char* name;
        const char* vertex;
        const char* fragment;
        Shader shader;
        bool failed = false;
        /// Builds it the first time; a shader that does not build logs one line and stays off.
        bool ready();
    };
    LazyShader shadowShader_{"shadow", shaders::kShadowVertex, shaders::kShadowFragment, {}};
    LazyShader skyShader_{"sky", shaders::kSkyVertex, shaders::kSkyFragment, {}};
    LazyShader cloudySkyShader_{"cloudy sky", shaders::kSkyVertex, shaders::kCloudySkyFragment, {}};
    /// A camera's uniforms, handed to each surface variant on its first draw in the pass.
    struct PassUniforms {
        glm::mat4 viewProj{1.0f}, shadowMatrix{1.0f};
        glm::vec3 cameraPos{0.0f}, shadowParams{0.0f}, ambSky{0.0f}, ambEquator{0.0f}, ambGround{0.0f};
        glm::vec4 fog{-1.0f};
    } pass_;
    std::vector<LocalLight> localLights_;
    LightGrid lightGrid_;
    std::vector<std::unique_ptr<LightGridTextures>> lightTextures_;  // by camera of the frame
    size_t cameraIndex_ = 0;
    DrawList list_;
    Stats stats_;
    uint32_t instanceVbo_ = 0, transparentVbo_ = 0;
    size_t instanceCapacity_ = 0, transparentCapacity_ = 0;
    uint32_t emptyVao_ = 0;
    uint32_t nearMipSamplers_[2] = {0, 0};  // repeating, clamped
    uint32_t anisoSamplers_[2] = {0, 0};
    static constexpr float kAnisotropy = 4.0f;  // most texel reads along a grazing footprint
    float anisotropy_ = 1.0f;
    bool flushMidPass_ = false;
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
