// Feeds arbitrary text to the scene loader: the guarded JSON parse, the structure checks, prefab
// expansion against a small content folder, and the two-phase build into a world that runs no
// hooks. Any input may be refused, none may crash, leak or leave objects behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace {

// A component with one field of each kind the loader reads.
struct Sample : zv::Component {
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    glm::vec3 offset{0.0f};
    std::vector<int> list;
    zv::Ref<zv::GameObject> target;
    zv::EventList onFire;
    void Ping() {}
    void Take(int) {}
};

struct Fixture {
    std::filesystem::path root;
    std::shared_ptr<zv::SceneLibrary> library;
    std::unique_ptr<zv::World> world;

    Fixture() {
        zv::log::setEchoToStderr(false);
        zv::registerAllTypes();
        zv::TypeRegistry::global().add<Sample>("Sample", [](zv::TypeBuilder<Sample>& t) {
            t.field("count", &Sample::count);
            t.field("speed", &Sample::speed);
            t.field("on", &Sample::on);
            t.field("label", &Sample::label, zv::Required);
            t.field("offset", &Sample::offset);
            t.field("list", &Sample::list);
            t.field("target", &Sample::target);
            t.field("onFire", &Sample::onFire);
            t.method("Ping", &Sample::Ping);
            t.method("Take", &Sample::Take);
        });
        root = std::filesystem::temp_directory_path() / ("zv-fuzz-scene-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "scenes");
        std::ofstream(root / "prefabs/box.json")
            << R"({"prefab": {"id": "b", "name": "Box", "components": [{"type": "Sample", "fields": {"label": "x", "target": "b"}}],
                 "children": [{"id": "lid", "name": "Lid"}]}})";
        std::ofstream(root / "prefabs/loop.json") << R"({"prefab": {"children": [{"instance": "prefabs/loop.json"}]}})";
        library = std::make_shared<zv::SceneLibrary>(root);
        world = std::make_unique<zv::World>(library);
        world->setHooksEnabled(false);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fx;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        auto scene = fx.library->parseSceneText(text, "Fuzz");
        zv::SceneBuilder builder(*fx.world);
        auto built = builder.build(scene->roots, nullptr);
        for (zv::GameObject* o : built) fx.world->discardUnbuilt(*o);
    } catch (const zv::LoadError&) {
        // Refused: fine.
    }
    fx.world->frame(0.0);  // frees what was discarded
    if (fx.world->objectCount() != 0) std::abort();
    return 0;
}
