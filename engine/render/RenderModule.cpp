// The "render" module: component types and asset loaders of the renderer, and the frame system
// that draws the scene (only when a window exists).
#include <filesystem>
#include <stdexcept>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/GltfLoader.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ObjLoader.h"
#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/render/WindowSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"

namespace zv {

namespace fs = std::filesystem;

namespace {
// Naming an inherited member, even as &Environment::fog, gives a pointer typed on the base that
// declares it, here RenderSettings. This cast, valid because Environment derives from
// RenderSettings, retypes it so that every field handed to TypeBuilder<Environment> belongs to
// Environment itself.
template <class V>
V Environment::*envField(V RenderSettings::*m) {
    return static_cast<V Environment::*>(m);
}
}  // namespace

// Takes no context and needs no window, so types and loaders can be registered even where
// createRenderSystem gives up.
void registerRenderTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<MeshRenderer>("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
        t.field("mesh", &MeshRenderer::mesh);
        t.field("primitive", &MeshRenderer::primitive);
        // The text name and the member differ here: renaming shared_ is harmless, while renaming
        // "materials" changes the name the field is known by.
        t.field("materials", &MeshRenderer::shared_);
        t.field("castShadows", &MeshRenderer::castShadows);
        t.field("receiveShadows", &MeshRenderer::receiveShadows);
        t.field("detailLevels", &MeshRenderer::detailLevels_);
        // The fields above are bound straight to members, so adoptLoadedLevels is hooked in to run
        // once loading has filled them.
        t.checkAfterLoad(&MeshRenderer::adoptLoadedLevels);
    });
    reg.add<Camera>("Camera", [](TypeBuilder<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView);
        t.field("nearClip", &Camera::nearClip);
        t.field("farClip", &Camera::farClip);
        t.field("depth", &Camera::depth);
        t.field("clearFlags", &Camera::clearFlags);
        t.field("backgroundColor", &Camera::backgroundColor);
        t.field("viewportRect", &Camera::viewportRect);
        t.field("cullingMask", &Camera::cullingMask);
    });
    reg.add<Light>("Light", [](TypeBuilder<Light>& t) {
        t.field("type", &Light::type);
        t.field("color", &Light::color);
        t.field("intensity", &Light::intensity);
        t.field("range", &Light::range);
        t.field("spotAngle", &Light::spotAngle);
        t.field("shadows", &Light::shadows);
    });
    reg.add<Environment>("Environment", [](TypeBuilder<Environment>& t) {
        t.field("ambientSky", envField(&RenderSettings::ambientSky));
        t.field("ambientEquator", envField(&RenderSettings::ambientEquator));
        t.field("ambientGround", envField(&RenderSettings::ambientGround));
        t.field("ambientIntensity", envField(&RenderSettings::ambientIntensity));
        t.field("fog", envField(&RenderSettings::fog));
        t.field("fogMode", envField(&RenderSettings::fogMode));
        t.field("fogColor", envField(&RenderSettings::fogColor));
        t.field("fogDensity", envField(&RenderSettings::fogDensity));
        t.field("fogStart", envField(&RenderSettings::fogStart));
        t.field("fogEnd", envField(&RenderSettings::fogEnd));
        t.field("skyTop", envField(&RenderSettings::skyTop));
        t.field("skyHorizon", envField(&RenderSettings::skyHorizon));
        t.field("skyGround", envField(&RenderSettings::skyGround));
        t.field("skyExponent", envField(&RenderSettings::skyExponent));
        t.field("sunSize", envField(&RenderSettings::sunSize));
    });

    auto& assets = AssetRegistry::global();
    assets.registerLoader<Texture>([](const fs::path& p, std::string& e) { return Texture::loadPng(p, e); });
    // The return type is spelled out because the branches return different types, nullptr among
    // them. The extension picks the parser by exact comparison: "rock.glb" goes to loadGltf, while
    // "rock.fbx" matches nothing, puts ".fbx" into the message in e and yields null.
    assets.registerLoader<Mesh>([](const fs::path& p, std::string& e) -> std::shared_ptr<Mesh> {
        std::string ext = p.extension().string();
        if (ext == ".obj" || ext == ".OBJ") return loadObj(p, e);
        if (ext == ".glb" || ext == ".gltf") return loadGltf(p, e);
        e = "unknown model format \"" + ext + "\" (models are .obj, .glb or .gltf files)";
        return nullptr;
    });
    assets.registerLoader<Material>([](const fs::path& p, std::string& e) { return loadMaterialFile(p, e); });
}

namespace {

// Returns null, meaning no frame system, when headless, without a Window service or when the
// renderer throws. The Window must therefore be in ctx before this runs.
std::unique_ptr<FrameSystem> createRenderSystem(AppContext& ctx) {
    Window* w = ctx.service<Window>();
    if (ctx.headless || !w) return nullptr;
    // Without a "quality" setting the preset stays as it is; the current one is also the fallback
    // given to getInt.
    if (Quality* q = ctx.service<Quality>(); q && ctx.settings && ctx.settings->has("quality"))
        q->set(ctx.settings->getInt("quality", q->current()));
    try {
        auto r = std::make_unique<Renderer>(*w);
        // One object serves under two types, so code that only captures the screen need not know
        // Renderer. Both are raw pointers: the returned unique_ptr owns the renderer, and moving
        // it leaves the address unchanged. They are provided after construction, so a constructor
        // that throws leaves neither behind.
        ctx.provide<ScreenCapture>(r.get());
        ctx.provide<Renderer>(r.get());
        return r;
    } catch (const std::exception& e) {
        // A failed start is logged and not passed on, so the caller sees the same null as in a
        // headless run.
        log::errorf("the renderer cannot start: {}", e.what());
        return nullptr;
    }
}

// Constants in one file initialise from top to bottom, so window, render and present are
// constructed in that order. A null second argument means the module has no types to register.
const ModuleRegistration kWindowModule{"window", nullptr, &createWindowSystem};
const ModuleRegistration kRenderModule{"render", &registerRenderTypes, &createRenderSystem};
const ModuleRegistration kPresentModule{"present", nullptr, &createPresentSystem};

}  // namespace
}  // namespace zv
