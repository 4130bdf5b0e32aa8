/*
 * Gathers what scene tests observe into one process-wide journal: Recorder components append their
 * hooks and ticks to it, and tests compare the whole list or look entries up by index to check
 * order. The fixture registers the component types, empties the journal and the log history, then
 * builds a scene library over a fresh folder and a world over that library. A test writes its
 * content files, fills the world and moves time on with frames(). Teardown drops the world first
 * and the folder last.
 */
#pragma once
// A small world fixture for scene tests: a temporary content folder to write scene and prefab files
// into, a world over it, and a recording component that notes every hook it receives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/scene/EventList.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv::test {

/// Every hook a Recorder saw, as "hook:label" in order.
inline std::vector<std::string>& journal() {
    // One list for the whole process, since the function is inline; it outlives each test, so
    // SetUp has to clear it.
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
public:
    std::string label = "?";
    int counter = 0;
    float speed = 0.0f;
    Ref<GameObject> target;
    EventList onFire;

    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        if (logUpdates) note("update");
    }
    void onDestroyed() override { note("destroyed"); }

    void Tick() {
        ++ticks;
        tickTimes.push_back(world().time().time());
        journal().push_back("Tick:" + label);
    }
    void Shout(const std::string& text) { heard.push_back(text); }
    void Add(int n) { counter += n; }

    // Off by default so that per-frame entries don't crowd the journal in tests that compare it
    // whole.
    bool logUpdates = false;
    int ticks = 0;
    std::vector<double> tickTimes;
    std::vector<std::string> heard;

private:
    // The label is read when the hook runs, so a hook that comes before the test sets it is noted
    // with the default, as in "created:?".
    void note(const char* hook) { journal().push_back(std::string(hook) + ":" + label); }
};

inline void registerTestTypes() {
    registerAllTypes();
    TypeRegistry::global().add<Recorder>("Recorder", [](TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label, Required);
        t.field("counter", &Recorder::counter);
        t.field("speed", &Recorder::speed);
        t.field("target", &Recorder::target);
        t.field("onFire", &Recorder::onFire);
        t.method("Tick", &Recorder::Tick);
        t.method("Shout", &Recorder::Shout);
        t.method("Add", &Recorder::Add);
    });
}

/// Index of the first journal entry equal to `entry`, or -1.
inline int journalIndex(const std::string& entry) {
    auto& j = journal();
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i] == entry) return static_cast<int>(i);
    return -1;
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        journal().clear();
        // Keeps a message logged by an earlier test from satisfying this test's log::contains
        // check.
        log::clearHistory();
        log::setEchoToStderr(false);
        // The process id separates test runs going on side by side, the counter separates tests
        // within one: the third test of process 4242 gets zv-scene-test-4242-3.
        static int counter = 0;
        root_ = std::filesystem::temp_directory_path() /
                ("zv-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "prefabs");
        library_ = std::make_shared<SceneLibrary>(root_);
        world_ = std::make_unique<World>(library_);
    }
    void TearDown() override {
        world_.reset();
        log::setEchoToStderr(true);
        // With an error code the removal reports failure without throwing, so a leftover folder
        // doesn't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    /// Writes a content file (path relative to the content folder).
    void write(const std::string& path, const std::string& text) {
        auto full = root_ / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << text;
    }
    void writeScene(const std::string& name, const std::string& objectsJson) {
        // Both arguments are pasted in unescaped, and the second must be a complete JSON value:
        // "a" and "[]" give {"scene": "a", "objects": []}.
        write("scenes/" + name + ".json", R"({"scene": ")" + name + R"(", "objects": )" + objectsJson + "}");
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world_->frame(dt);
    }
    World& world() { return *world_; }

    std::filesystem::path root_;
    std::shared_ptr<SceneLibrary> library_;
    std::unique_ptr<World> world_;
};

}  // namespace zv::test
