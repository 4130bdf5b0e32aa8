// The career levels as shipped: each level of the Gameplay scene is its own prefab file, instanced
// under /CareerMode/Levels/LevelN and named by the level table's record N-1, and the ten levels
// together hold every kind of mission and goal.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "engine/scene/Reflection.h"
#include "engine/scene/SceneFile.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

const ObjectDesc* childNamed(const ObjectDesc& parent, const std::string& name) {
    for (const auto& c : parent.children)
        if (c->name == name) return c.get();
    return nullptr;
}

void componentTypes(const ObjectDesc& d, std::set<std::string>& out) {
    for (const ComponentDesc& c : d.components) out.insert(c.type->name());
    for (const auto& child : d.children) componentTypes(*child, out);
}

class CareerLevelsContentTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        library_ = std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
        scene_ = library_->parseScene("Gameplay");
        for (const auto& root : scene_->roots) {
            if (root->name == "CareerMode") levels_ = childNamed(*root, "Levels");
            if (root->name == "GameplayManager")
                for (const ComponentDesc& c : root->components)
                    if (c.type->name() == "GameplayController") table_ = c.fields.at("levelsInfo");
        }
    }

    std::shared_ptr<SceneLibrary> library_;
    std::shared_ptr<const SceneDesc> scene_;
    const ObjectDesc* levels_ = nullptr;
    nlohmann::json table_;
};

TEST_F(CareerLevelsContentTest, EachLevelIsItsOwnPrefabNamedByItsRecord) {
    ASSERT_NE(levels_, nullptr);
    ASSERT_EQ(levels_->children.size(), 10u);
    ASSERT_EQ(table_.size(), 10u);
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        const ObjectDesc& level = *levels_->children[n - 1];
        EXPECT_EQ(level.name, "Level" + std::to_string(n));
        // An instance's root is placed by the scene; what it holds comes from its prefab.
        EXPECT_EQ(level.file, "scenes/Gameplay.json");
        ASSERT_FALSE(level.children.empty());
        EXPECT_EQ(level.children.front()->file, "prefabs/levels/Level" + std::to_string(n) + ".json");
        EXPECT_FALSE(level.active) << "the controller shows the chosen level only";
        EXPECT_EQ(table_[n - 1]["LevelObject"], level.id);
        EXPECT_EQ(table_[n - 1]["playerPos"], level.id + "/start" + std::to_string(n));
    }
}

TEST_F(CareerLevelsContentTest, TheTenLevelsTogetherUseEveryMissionKind) {
    ASSERT_NE(levels_, nullptr);
    std::map<std::string, std::set<int>> levelsWith;  // component type -> level numbers
    bool checkpointLevel = false;  // a chain in the level's root, counted by the level table
    for (size_t i = 0; i < levels_->children.size(); ++i) {
        std::set<std::string> types;
        componentTypes(*levels_->children[i], types);
        for (const std::string& t : types) levelsWith[t].insert(static_cast<int>(i) + 1);
        const bool offered = types.count("TimedCheckpointLevel") || types.count("TimeLessCheckpointsLevel");
        if (types.count("CheckPointScript") && !offered && table_[i].value("isCheckpointLevel", false)) checkpointLevel = true;
    }
    for (const char* kind : {"TimedCheckpointLevel", "TimeLessCheckpointsLevel", "CheckPointScript", "StartCarChaseLevel",
                             "ChaseCatch", "StartPickDropLevel", "ParkingController", "FinalParkingController",
                             "ParkAndHoldLevel", "CollectCoin", "speedCheck", "LevelfailonCollision", "FinishScript"})
        EXPECT_FALSE(levelsWith[kind].empty()) << "no level has a " << kind;
    EXPECT_TRUE(checkpointLevel) << "no career checkpoint level";
}

}  // namespace
}  // namespace zv::game::test
