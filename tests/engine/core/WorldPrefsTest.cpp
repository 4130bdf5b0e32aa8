// The saved state belongs to the world that was given it: code reads and writes the store its
// world provides, so two worlds on two stores (two games, a test beside a run) never see each
// other's writes, and a world given no store says so instead of writing somewhere else.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>

#include "engine/core/PreferencesStore.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv {
namespace {

class WorldPrefsTest : public ::testing::Test {
protected:
    WorldPrefsTest() {
        a_.services().provide<PreferencesStore>(&storeA_);
        b_.services().provide<PreferencesStore>(&storeB_);
    }
    prefs_test::ScratchDir dirA_, dirB_;
    PreferencesStore storeA_{dirA_ / "prefs.bin"};
    PreferencesStore storeB_{dirB_ / "prefs.bin"};
    World a_, b_;
};

TEST_F(WorldPrefsTest, TwoWorldsWithTwoStoresDoNotSeeEachOthersWrites) {
    Prefs(a_).setInt("TotalCoins", 500);
    Prefs(a_).setFloat("RedColor", 12.0f);
    Prefs(b_).setInt("TotalCoins", 7);
    EXPECT_EQ(Prefs(a_).getInt("TotalCoins"), 500);
    EXPECT_EQ(Prefs(b_).getInt("TotalCoins"), 7);
    EXPECT_FLOAT_EQ(Prefs(b_).getFloat("RedColor", -1.0f), -1.0f) << "b never had a colour";
    EXPECT_EQ(Prefs(b_).addInt("TotalCoins", 3), 10);
    EXPECT_EQ(Prefs(a_).getInt("TotalCoins"), 500);
    EXPECT_EQ(Prefs(a_).countUp("RateUsCount", 0), 1);
    EXPECT_EQ(Prefs(b_).getInt("RateUsCount", -1), -1);

    // What each wrote is in its own file, and only there.
    ASSERT_TRUE(storeA_.close());
    ASSERT_TRUE(storeB_.close());
    PreferencesStore againA(dirA_ / "prefs.bin"), againB(dirB_ / "prefs.bin");
    EXPECT_EQ(againA.getInt("TotalCoins"), 500);
    EXPECT_EQ(againA.getInt("RateUsCount"), 1);
    EXPECT_EQ(againB.getInt("TotalCoins"), 10);
    EXPECT_EQ(againB.entries().size(), 1u);
}

TEST_F(WorldPrefsTest, TheSavedCountRulesHoldThroughTheWorld) {
    Prefs(a_).setInt("TotalCoins", INT_MAX - 1);
    EXPECT_EQ(Prefs(a_).addInt("TotalCoins", 50), INT_MAX);
    Prefs(a_).setInt("RateUsCount", INT_MAX);
    EXPECT_EQ(Prefs(a_).countUp("RateUsCount", 10), 10);
    EXPECT_EQ(storeA_.getInt("TotalCoins"), INT_MAX) << "the world's view writes the store it was given";
}

TEST_F(WorldPrefsTest, AWorldWithoutAStoreNamesTheMissingServiceAndWritesNowhere) {
    World bare;
    EXPECT_EQ(bare.service<PreferencesStore>(), nullptr);
    try {
        Prefs(bare).setInt("TotalCoins", 1);
        ADD_FAILURE() << "a world without a store took a write";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("PreferencesStore"), std::string::npos) << e.what();
    }
    EXPECT_EQ(storeA_.getInt("TotalCoins", -1), -1);
    EXPECT_EQ(storeB_.getInt("TotalCoins", -1), -1);
}

}  // namespace
}  // namespace zv
