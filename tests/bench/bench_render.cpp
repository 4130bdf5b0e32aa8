// Frames per second at 1280x720 on the machine's GL driver (llvmpipe under Xvfb on CI): the floor
// (clear and swap only), scenes of 100, 1,000 and 10,000 objects sharing one material, a frame
// that creates and destroys 20 skid-mark meshes (1,200 a second at 60 frames a second), and the
// city preview scene loaded from the build's content folder (ZV_CONTENT_DIR overrides it) with
// the physics, render, UI and present systems the game runs.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <filesystem>
#include <set>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/render/Render.h"
#include "engine/render/WindowSystem.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "tests/engine/render/TestDisplay.h"

namespace zv {
namespace {

/// CPU time of the whole program (the GL driver's threads included), in seconds.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Runs the timed loop and sets the counters every case reports: frames per second, and
/// milliseconds of CPU per frame over every thread (software GL drivers draw on threads of their own).
template <class Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
    double cpu0 = processCpuSeconds();
    for (auto _ : state) frame();
    double cpu = processCpuSeconds() - cpu0;
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpuMsPerFrame"] = cpu * 1000.0 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

std::unique_ptr<Window>& sharedWindow() {
    static std::unique_ptr<Window> w = [] {
        log::setEchoToStderr(false);
        testing::prepareDisplay();
        registerAllTypes();
        WindowOptions o;
        o.fullscreen = false;
        o.vsync = false;
        o.width = 1280;
        o.height = 720;
        std::string error;
        auto win = Window::create(o, error);
        if (!win) std::fprintf(stderr, "no window: %s\n", error.c_str());
        return win;
    }();
    return w;
}

void BM_ClearAndSwap(benchmark::State& state) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    timeFrames(state, [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0.3f, 0.5f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        w->swap();
    });
}

std::filesystem::path findContent();

/// The world's graphics quality, from the content folder's presets, at `preset`.
bool useQuality(World& world, int preset) {
    std::string error;
    Quality* q = Quality::provideFromContent(world, findContent(), error);
    if (!q) log::error(error);
    else q->set(preset);
    return q != nullptr;
}

struct Scene {
    World world;
    bool ready = false;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<PresentSystem> present;
    std::shared_ptr<Material> material = std::make_shared<Material>("Shared");
    Scene(Window& w, int preset) {
        ready = useQuality(world, preset);
        renderer = std::make_unique<Renderer>(w);
        present = std::make_unique<PresentSystem>(w);
        world.addSystem(renderer.get());
        world.addSystem(present.get());
        world.services().provide<Window>(&w);
        world.services().provide<Renderer>(renderer.get());
        auto& cam = world.createObject("camera");
        cam.setTag("MainCamera");
        cam.addComponent<Camera>();
        cam.transform().setPosition({0, 60, -120});
        cam.transform().lookAt({0, 0, 0});
        auto& sun = world.createObject("sun").addComponent<Light>();
        sun.type = Light::Type::Directional;
        sun.transform().lookAt({0.4f, -1.0f, 0.3f});
    }
};

void BM_SharedMaterialObjects(benchmark::State& state) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    Scene s(*w, static_cast<int>(state.range(1)));
    if (!s.ready) return state.SkipWithError("no graphics presets in the content folder");
    auto mesh = primitives::box({1, 1, 1});
    int n = static_cast<int>(state.range(0));
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    float spacing = 200.0f / static_cast<float>(side);
    for (int i = 0; i < n; ++i) {
        auto& r = s.world.createObject("box").addComponent<MeshRenderer>();
        r.mesh = mesh;
        r.setSharedMaterial(s.material);
        r.transform().setPosition({(static_cast<float>(i % side) - side * 0.5f) * spacing, 0.5f,
                                   (static_cast<float>(i / side) - side * 0.5f) * spacing});
    }
    timeFrames(state, [&] { s.world.frame(1.0 / 60.0); });
    state.counters["drawCalls"] = s.renderer->stats().drawCalls;
    state.counters["drawn"] = s.renderer->stats().objectsDrawn;
}

void BM_SkidMarksMadeAndDestroyed(benchmark::State& state) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    Scene s(*w, 1);
    if (!s.ready) return state.SkipWithError("no graphics presets in the content folder");
    auto markMat = std::make_shared<Material>("Skid");
    markMat->blend = Material::Blend::Alpha;
    markMat->setColor({0.1f, 0.1f, 0.1f, 0.6f});
    std::deque<GameObject*> live;
    float z = 0.0f;
    timeFrames(state, [&] {
        for (int i = 0; i < 20; ++i) {
            auto& o = s.world.createObject("mark");
            auto mesh = std::make_shared<Mesh>("mark");
            mesh->setVertices({{-0.1f, 0.01f, z}, {0.1f, 0.01f, z}, {0.1f, 0.01f, z + 0.3f}, {-0.1f, 0.01f, z + 0.3f}});
            mesh->setUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            mesh->setTriangles({0, 2, 1, 0, 3, 2});
            mesh->recalculateNormals();
            auto& r = o.addComponent<MeshRenderer>();
            r.mesh = mesh;
            r.setSharedMaterial(markMat);
            r.castShadows = false;
            live.push_back(&o);
            z += 0.3f;
            if (z > 60.0f) z = -60.0f;
        }
        while (live.size() > 600) {  // half a second of marks stays on the road
            s.world.destroy(*live.front());
            live.pop_front();
        }
        s.world.frame(1.0 / 60.0);
    });
    state.counters["marksPerSecond"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 20.0, benchmark::Counter::kIsRate);
}

/// The content folder beside the build: found above this program, or named by ZV_CONTENT_DIR.
std::filesystem::path findContent() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("ZV_CONTENT_DIR"); env && *env) return env;
    std::error_code ec;
    for (fs::path dir = fs::read_symlink("/proc/self/exe", ec).parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "content/scenes/CityPreview.json", ec)) return dir / "content";
        if (dir == dir.parent_path()) break;
    }
    return {};
}

/// The city preview at the preset given as the argument; `midPassFlush` false keeps the software
/// driver's opaque pass in one piece (the renderer's choice without it), to measure what the flush gives.
void cityPreview(benchmark::State& state, bool midPassFlush) {
    Window* w = sharedWindow().get();
    if (!w) return state.SkipWithError("no window");
    std::filesystem::path content = findContent();
    if (content.empty()) return state.SkipWithError("no content folder with scenes/CityPreview.json (build zv_content)");
    if (!std::filesystem::exists(content / "models/generated"))
        return state.SkipWithError("the generated models are missing (build zv_art)");
    // The systems outlive the world and go last made first, as in the game: the present system
    // leaves the input it listens to before the input goes.
    struct Systems {
        std::vector<std::unique_ptr<FrameSystem>> list;
        ~Systems() {
            while (!list.empty()) list.pop_back();
        }
    } systems;
    World world(std::make_shared<SceneLibrary>(content));
    if (!useQuality(world, static_cast<int>(state.range(0)))) return state.SkipWithError("no graphics presets");
    AppContext ctx;
    ctx.world = &world;
    ctx.provide<Window>(w);
    // The systems of a windowed run, without a second window, sound or the network.
    const std::set<std::string> wanted = {"input", "physics", "render", "ui", "present"};
    for (const ModuleInfo& m : registeredModules()) {
        if (!wanted.count(m.name) || !m.createSystem) continue;
        if (auto sys = m.createSystem(ctx)) {
            world.addSystem(sys.get());
            systems.list.push_back(std::move(sys));
        }
    }
    Renderer* renderer = ctx.service<Renderer>();
    if (!renderer) return state.SkipWithError("the renderer did not start");
    if (!midPassFlush) renderer->setFlushesMidPass(false);
    if (!world.loadSceneNow("CityPreview")) return state.SkipWithError("CityPreview did not load");
    for (int i = 0; i < 10; ++i) world.frame(1.0 / 60.0);  // first uploads and shadow fits
    timeFrames(state, [&] { world.frame(1.0 / 60.0); });
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["drawn"] = renderer->stats().objectsDrawn;
    state.counters["lights"] = renderer->stats().lights;
    state.counters["instancesUploaded"] = renderer->stats().instancesUploaded;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    state.counters["midPassFlushes"] = renderer->stats().midPassFlushes;
}

void BM_CityPreview(benchmark::State& state) { cityPreview(state, true); }
void BM_CityPreviewOnePiece(benchmark::State& state) { cityPreview(state, false); }

BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Arguments: object count, quality preset (1: no shadows or MSAA; 3: shadows and 4x MSAA).
BENCHMARK(BM_SharedMaterialObjects)
    ->Args({100, 1})->Args({1000, 1})->Args({10000, 1})->Args({1000, 3})
    ->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_SkidMarksMadeAndDestroyed)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// Argument: quality preset (0: lightest, 0.75 render scale; 3: shadows and 4x MSAA).
BENCHMARK(BM_CityPreview)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
// The same without the opaque pass's mid-way flush (what the flush gives the software driver).
BENCHMARK(BM_CityPreviewOnePiece)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace zv

BENCHMARK_MAIN();
