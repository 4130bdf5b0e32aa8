/*
 * Loads scenes at once, at the end of a frame and in the background, and checks what the world
 * holds afterwards. The tests write their scene and prefab files first, load them by name, then
 * look at objects, fields, references, the hook journal and the log. A load that succeeds replaces
 * the objects not marked as kept; one that fails leaves the current scene in place and logs the
 * reason. Background loads hand back a shared handle that tells progress, completion and failure
 * while frames go on running.
 */
#include "SceneTestSupport.h"

#include <chrono>
#include <thread>

namespace zv::test {
namespace {

using SceneLoadTest = WorldTest;

TEST_F(SceneLoadTest, FieldsReferencesAndPrefabInstancesWithOverrides) {
    write("prefabs/lamp.json", R"({"prefab": {"id": "lamp", "name": "Lamp",
        "components": [{"type": "Recorder", "fields": {"label": "lamp", "counter": 1, "target": "bulb"}}],
        "children": [{"id": "bulb", "name": "Bulb", "position": [0, 2, 0]}]}})");
    // Both instances come from one prefab, and only the left one has overrides, so the right one
    // shows the prefab's own values. An empty override path means the instance's root. Override
    // paths go by object name ("Bulb"), while references go by id ("left/bulb").
    writeScene("A", R"([
        {"id": "boss", "name": "Boss", "tag": "Player", "layer": 3, "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Recorder", "fields": {"label": "boss", "speed": 2.5, "target": "left/bulb",
            "onFire": [{"target": "left", "component": "Recorder", "method": "Add", "arg": 5}]}}]},
        {"instance": "prefabs/lamp.json", "id": "left", "name": "LeftLamp", "position": [-5, 0, 0],
         "overrides": [{"path": "", "component": "Recorder", "fields": {"counter": 7}},
                       {"path": "Bulb", "active": false}]},
        {"instance": "prefabs/lamp.json", "id": "right", "position": [5, 0, 0]}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    GameObject* boss = world().find("Boss");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->tag(), "Player");
    EXPECT_EQ(boss->layer(), 3);
    EXPECT_NEAR(glm::distance(boss->transform().position(), glm::vec3(1, 2, 3)), 0.0f, 1e-6f);
    auto* r = boss->getComponent<Recorder>();
    EXPECT_FLOAT_EQ(r->speed, 2.5f);
    GameObject* left = world().find("LeftLamp");
    // The left instance was renamed and the right one was not, so the prefab's name finds the
    // right one.
    GameObject* right = world().find("Lamp");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Each instance points at its own bulb; the scene reaches into an instance by "left/bulb".
    EXPECT_EQ(left->getComponent<Recorder>()->target.get(), &left->transform().child(0)->gameObject());
    EXPECT_EQ(right->getComponent<Recorder>()->target.get(), &right->transform().child(0)->gameObject());
    EXPECT_EQ(r->target.get(), &left->transform().child(0)->gameObject());
    // The override's 7 replaces the prefab's 1 on this instance alone.
    EXPECT_EQ(left->getComponent<Recorder>()->counter, 7);
    EXPECT_EQ(right->getComponent<Recorder>()->counter, 1);
    EXPECT_FALSE(left->transform().child(0)->gameObject().activeSelf());
    EXPECT_NEAR(right->transform().child(0)->position().y, 2.0f, 1e-6f);
    // The scene-bound call, then a run-time listener; removing listeners keeps the bound call.
    int heard = 0;
    r->onFire.addListener([&] { ++heard; });
    r->onFire.invoke();
    // The bound call runs Add with 5 on the left lamp: 7 + 5 = 12. The second invoke makes it 17,
    // while heard stays at 1 because its listener is gone.
    EXPECT_EQ(left->getComponent<Recorder>()->counter, 12);
    EXPECT_EQ(heard, 1);
    r->onFire.removeAllListeners();
    r->onFire.invoke();
    EXPECT_EQ(left->getComponent<Recorder>()->counter, 17);
    EXPECT_EQ(heard, 1);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveALoadAndOthersAreDestroyed) {
    writeScene("A", R"([{"name": "keeper", "components": [{"type": "Recorder", "fields": {"label": "k"}}]},
                       {"name": "local", "components": [{"type": "Recorder", "fields": {"label": "l"}}]}])");
    writeScene("B", R"([{"name": "other"}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    // An object has to be marked before the next load starts, since that load destroys whatever is
    // not marked.
    world().keepAcrossLoads(*world().find("keeper"));
    frames(1);
    world().loadScene("B");  // outside a frame: at once
    EXPECT_EQ(world().activeSceneName(), "B");
    EXPECT_NE(world().find("keeper"), nullptr);
    EXPECT_EQ(world().find("local"), nullptr);
    EXPECT_NE(world().find("other"), nullptr);
    // The journal shows that the destroyed hook really ran for the object left behind, not just
    // that lookups no longer find it.
    EXPECT_GE(journalIndex("destroyed:l"), 0);
    EXPECT_EQ(journalIndex("destroyed:k"), -1);
}

TEST_F(SceneLoadTest, LoadRequestedInAFrameTakesEffectAtItsEnd) {
    struct Loader : Component {
        std::string seenScene;
        void onUpdate() override {
            // seenScene is filled in by the first update, so the load is requested once and the
            // name read then is not overwritten in scene B.
            if (!seenScene.empty()) return;
            world().loadScene("B");
            // Read straight after the request and within the same update, so "A" here shows that
            // the load has not happened yet.
            seenScene = world().activeSceneName();
        }
    };
    writeScene("A", "[]");
    writeScene("B", R"([{"name": "b"}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    auto& l = world().createObject("loader").addComponent<Loader>();
    // Without this the load would destroy the loader, and l would be a dangling reference in the
    // checks below.
    world().keepAcrossLoads(l.gameObject());
    frames(2);
    EXPECT_EQ(l.seenScene, "A");
    EXPECT_EQ(world().activeSceneName(), "B");
}

TEST_F(SceneLoadTest, BackgroundLoadReportsProgressThenReplacesTheScene) {
    std::string many = "[";
    for (int i = 0; i < 400; ++i) many += std::string(i ? "," : "") + R"({"name": "n)" + std::to_string(i) + R"("})";
    writeScene("Big", many + "]");
    writeScene("A", R"([{"name": "old"}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    // In this mode a frame does not wait for the reading, so the test has to poll until the load
    // is done.
    world().setBackgroundLoads(World::BackgroundLoads::RealTime);
    auto load = world().loadSceneAsync("Big");
    float last = 0.0f;
    // The limit is in wall-clock time because the number of frames says nothing about how long the
    // reading takes. It keeps a stuck load from hanging the test.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!load->isDone() && std::chrono::steady_clock::now() < deadline) {
        float p = load->progress();
        EXPECT_GE(p, last);
        EXPECT_LE(p, 0.9f);  // below 1 until the scene has replaced the old one
        last = p;
        // Checked before the frame runs, because that frame may be the one that puts the new scene
        // in place.
        EXPECT_EQ(world().activeSceneName(), "A");
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A loop that ran out of time ends the test here, before the checks that need a finished load.
    ASSERT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(world().activeSceneName(), "Big");
    EXPECT_EQ(world().find("old"), nullptr);
    // The last of the 400 objects, n0 to n399, shows that the list was built to its end.
    EXPECT_NE(world().find("n399"), nullptr);
}

// Frame-locked loads land at the end of the frame after the request, however slow the reading:
// the request frame never waits, the next one always does.
TEST_F(SceneLoadTest, FrameLockedLoadReplacesTheSceneAtTheFrameAfterTheRequest) {
    std::string many = "[";
    for (int i = 0; i < 2000; ++i) many += std::string(i ? "," : "") + R"({"name": "n)" + std::to_string(i) + R"("})";
    writeScene("Big", many + "]");
    writeScene("A", R"([{"name": "old"}])");
    // The text stops after the colon with no value to follow, so the file cannot be parsed.
    writeScene("Broken", R"([{"name": )");
    ASSERT_TRUE(world().loadSceneNow("A"));
    ASSERT_EQ(world().backgroundLoads(), World::BackgroundLoads::FrameLocked);  // the default

    struct Requester : Component {
        std::string scene;
        std::shared_ptr<AsyncSceneLoad> load;
        void onUpdate() override {
            // Asks once and keeps the handle; without the check each update would start another
            // load.
            if (!load) load = world().loadSceneAsync(scene);
        }
    };
    // The order matters: "Broken" is requested while "Big" is the active scene, so finding "Big"
    // still active afterwards shows that the refusal changed nothing.
    for (const char* name : {"Big", "Broken"}) {
        SCOPED_TRACE(name);
        auto& requester = world().createObject("requester").addComponent<Requester>();
        // Must be set before the first frame, because the component's update reads it there.
        requester.scene = name;
        frames(1);  // asks during its update: this frame does not wait for the reading
        // The handle is copied out before the next frame. The requester is not kept across loads,
        // so replacing the scene destroys it, and reading requester.load after that would touch a
        // dead component.
        auto load = requester.load;
        ASSERT_TRUE(load);
        frames(1);  // waits for the reading, then replaces the scene (or refuses it)
        EXPECT_TRUE(load->isDone());
        if (std::string(name) == "Big") {
            EXPECT_FALSE(load->failed());
            EXPECT_EQ(world().activeSceneName(), "Big");
            EXPECT_NE(world().find("n1999"), nullptr);
        } else {
            EXPECT_TRUE(load->failed());
            EXPECT_EQ(world().activeSceneName(), "Big");
        }
    }
}

TEST_F(SceneLoadTest, BackgroundLoadOfABadSceneLeavesTheCurrentOne) {
    writeScene("A", R"([{"name": "old"}])");
    write("scenes/Broken.json", R"({"scene": "Broken", "objects": [ {"name": )");
    ASSERT_TRUE(world().loadSceneNow("A"));
    auto load = world().loadSceneAsync("Broken");
    // A refused load also ends up done, which is what stops this loop. The count is only a cap for
    // a load that does not finish.
    for (int i = 0; i < 10000 && !load->isDone(); ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(world().activeSceneName(), "A");
    EXPECT_NE(world().find("old"), nullptr);
    EXPECT_TRUE(log::contains("scenes/Broken.json"));
}

// Each bad file is refused whole with one line naming the file and what is wrong; the current
// scene stays and nothing of the bad one remains.
TEST_F(SceneLoadTest, BadFilesAreRefusedWithAClearLine) {
    // One bad file and the piece of the log line it must produce. The expected text is searched
    // for inside the line, so it may leave out the start of the path.
    struct Case {
        const char* name;
        const char* objects;  // the scene's "objects" (or the whole file when it starts with '!')
        const char* expect;
    };
    // These two prefabs instance each other, so expanding either one would go on without end.
    write("prefabs/loopA.json", R"({"prefab": {"name": "a", "children": [{"instance": "prefabs/loopB.json"}]}})");
    write("prefabs/loopB.json", R"({"prefab": {"name": "b", "children": [{"instance": "prefabs/loopA.json"}]}})");
    // 500 nested lists are well past the limit of 96 levels. The string has to outlive the table
    // below, which keeps only a pointer to its characters.
    std::string deep = "!" + std::string(500, '[') + std::string(500, ']');
    // Numeric cases sit just past what a field can hold: 2147483648 is one more than the largest
    // 32-bit int, and 1e39 is above the largest float, about 3.4e38.
    const Case cases[] = {
        {"syntax error", R"([{"name": "x",}])", "is not valid JSON (line 1"},
        {"wrong type", R"([{"name": "x", "components": [{"type": "Recorder", "fields": {"label": 5}}]}])",
         "/objects/0/components/0/fields/label: expected a text, found the number 5"},
        {"fraction into an int", R"([{"components": [{"type": "Recorder", "fields": {"label": "a", "counter": 3.7}}]}])",
         "fields/counter: expected an integer, found the number 3.7"},
        {"int out of range", R"([{"components": [{"type": "Recorder", "fields": {"label": "a", "counter": 2147483648}}]}])",
         "fields/counter: expected an integer from -2147483648 to 2147483647"},
        {"float out of range", R"([{"components": [{"type": "Recorder", "fields": {"label": "a", "speed": 1e39}}]}])",
         "fields/speed: expected a number within the float range"},
        {"unknown field", R"([{"components": [{"type": "Recorder", "fields": {"label": "a", "colour": 1}}]}])",
         "fields/colour: expected a field of Recorder, found an unknown field \"colour\""},
        {"unknown object key", R"([{"nmae": "x"}])", "/objects/0/nmae: expected one of the keys"},
        {"unknown component", R"([{"components": [{"type": "Teleporter"}]}])",
         "/objects/0/components/0/type: expected a known component type, found \"Teleporter\""},
        {"dangling reference", R"([{"components": [{"type": "Recorder", "fields": {"label": "a", "target": "ghost"}}]}])",
         "fields/target: expected the id of an object in this scene, found \"ghost\", which no object has"},
        {"missing prefab", R"([{"instance": "prefabs/nothere.json"}])", "/objects/0/instance: expected an existing content file"},
        {"path out of content", R"([{"instance": "../../etc/passwd"}])", "which leaves it"},
        {"reference cycle in prefabs", R"([{"instance": "prefabs/loopA.json"}])",
         "prefab cycle: prefabs/loopA.json -> prefabs/loopB.json -> prefabs/loopA.json"},
        {"duplicate id", R"([{"id": "a"}, {"id": "a"}])", "expected an id used once in the file"},
        {"event method unknown", R"([{"id": "a", "components": [{"type": "Recorder", "fields": {"label": "a",
            "onFire": [{"target": "a", "component": "Recorder", "method": "Fly"}]}}]}])",
         "onFire/0/method: expected a callable method of Recorder"},
        {"event argument missing", R"([{"id": "a", "components": [{"type": "Recorder", "fields": {"label": "a",
            "onFire": [{"target": "a", "component": "Recorder", "method": "Add"}]}}]}])",
         "onFire/0/arg: expected an integer for Recorder.Add, found nothing"},
        {"nesting too deep", deep.c_str(), "nests deeper than 96 levels"},
        {"not an object", "![1, 2]", "expected a scene object, found a list of 2"},
    };
    // Gives each refusal a scene to leave untouched; all the cases run against this one load.
    writeScene("Good", R"([{"name": "survivor"}])");
    ASSERT_TRUE(world().loadSceneNow("Good"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The history is emptied for each case, so that the single line expected below belongs to
        // this file and not to an earlier one.
        log::clearHistory();
        std::string body = c.objects;
        // The mark itself is cut off before writing; the rest becomes the whole file instead of
        // the scene's object list.
        if (body[0] == '!') write("scenes/Bad.json", body.substr(1));
        else writeScene("Bad", body);
        size_t before = world().objectCount();
        EXPECT_FALSE(world().loadSceneNow("Bad"));
        auto lines = log::lines();
        // Stops the test when the count is wrong, because the checks below read lines[0], which an
        // empty log would not have.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("scene \"Bad\" was not loaded"), std::string::npos) << lines[0];
        // The file at fault is named: the scene, or the prefab that holds the cycle.
        EXPECT_TRUE(lines[0].find("scenes/Bad.json") != std::string::npos || lines[0].find("prefabs/loop") != std::string::npos)
            << lines[0];
        EXPECT_NE(lines[0].find(c.expect), std::string::npos) << lines[0];
        EXPECT_EQ(world().activeSceneName(), "Good");
        EXPECT_NE(world().find("survivor"), nullptr);
        // Destruction can wait for the end of a frame, so objects are counted again only after one
        // has run. A leftover from the bad scene would raise the number.
        frames(1);
        EXPECT_EQ(world().objectCount(), before);
    }
}

TEST_F(SceneLoadTest, UnknownSceneNameIsRefused) {
    EXPECT_FALSE(world().loadSceneNow("Nowhere"));
    // A name with path steps in it is turned down as well, even though it points back into the
    // scenes folder.
    EXPECT_FALSE(world().loadSceneNow("../scenes/Nowhere"));
    EXPECT_TRUE(log::contains("there is no scene named \"Nowhere\""));
}

TEST_F(SceneLoadTest, InstantiateACopyOfASceneObject) {
    writeScene("A", R"([{"id": "t", "name": "Template", "position": [1, 0, 0],
        "components": [{"type": "Recorder", "fields": {"label": "t", "target": "kid"}}],
        "children": [{"id": "kid", "name": "Kid"}]}])");
    ASSERT_TRUE(world().loadSceneNow("A"));
    GameObject* original = world().find("Template");
    // The file puts the template at y = 0. The copy is expected at y = 5, so it takes the position
    // the original has now and not the one in the file.
    original->transform().setPosition({4, 5, 6});
    GameObject* copy = world().instantiate(*original);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_NEAR(copy->transform().position().y, 5.0f, 1e-6f);
    // Its reference points at its own child, not the original's.
    EXPECT_EQ(copy->getComponent<Recorder>()->target.get(), &copy->transform().child(0)->gameObject());
    auto& plain = world().createObject("made in code");
    // An object built with createObject gives null instead of a copy, so callers have to check the
    // result.
    EXPECT_EQ(world().instantiate(plain), nullptr);
}

}  // namespace
}  // namespace zv::test
