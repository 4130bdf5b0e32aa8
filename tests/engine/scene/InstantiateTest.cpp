// An instantiated prefab's references reach its own objects first, then the current scene's: each
// copy points at its own parts, never at another copy's, however many were made before it, in this
// world or in an earlier one of the same program (an editor, a test run, a scene reloaded).
#include "tests/engine/scene/SceneTestSupport.h"

namespace zv::test {
namespace {

using InstantiateTest = WorldTest;

TEST_F(InstantiateTest, EachCopyReachesItsOwnPartsThenTheScenesObjects) {
    // The lamp's own "bulb" hides the scene's; "ground" only the scene has.
    write("prefabs/lamp.json", R"({"prefab": {"id": "lamp", "name": "Lamp",
        "components": [{"type": "Recorder", "fields": {"label": "lamp", "target": "bulb"}}],
        "children": [{"id": "bulb", "name": "Bulb",
            "components": [{"type": "Recorder", "fields": {"label": "bulb", "target": "ground"}}]}]}})");
    writeScene("Street", R"([{"id": "bulb", "name": "Street bulb"}, {"id": "ground", "name": "Ground"}])");

    auto checkCopies = [](World& w, const char* which) {
        SCOPED_TRACE(which);
        ASSERT_TRUE(w.loadSceneNow("Street"));
        GameObject* ground = w.find("Ground");
        for (int i = 0; i < 3; ++i) {
            GameObject* lamp = w.instantiate("prefabs/lamp.json");
            ASSERT_NE(lamp, nullptr);
            GameObject& bulb = lamp->transform().child(0)->gameObject();
            EXPECT_EQ(lamp->getComponent<Recorder>()->target.get(), &bulb) << "copy " << i;
            EXPECT_EQ(bulb.getComponent<Recorder>()->target.get(), ground) << "copy " << i;
        }
        // A copy of a copy points at its own bulb too.
        GameObject* again = w.instantiate(*w.find("Lamp"));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->getComponent<Recorder>()->target.get(), &again->transform().child(0)->gameObject());
    };
    checkCopies(world(), "the first world");
    world_.reset();
    World second(library_);
    checkCopies(second, "a second world of the same program");
}

}  // namespace
}  // namespace zv::test
