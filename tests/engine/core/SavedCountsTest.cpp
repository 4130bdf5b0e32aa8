// Saved counts cannot overflow: adds saturate at the int range, counters wrap to their rule's start.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/Prefs.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv {
namespace {

class SavedCountsTest : public ::testing::Test {
protected:
    prefs_test::ScratchDir dir_;
    PreferencesStore store_{dir_ / "prefs.bin"};
    Prefs prefs_{store_};
};

TEST_F(SavedCountsTest, AddsStopAtTheIntRange) {
    struct Case {
        int start;
        int delta;
        int after;
    };
    const Case cases[] = {
        {INT_MAX, 2, INT_MAX},          // a coin on a full balance
        {INT_MAX - 100, 500, INT_MAX},  // a level's pay
        {INT_MAX - 500, 500, INT_MAX},  // exactly to the limit
        {INT_MIN + 10, -800, INT_MIN},  // a price on a balance someone set far below zero
        {1000, -800, 200},
        {0, 30000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.delta);
        prefs_.setInt("TotalCoins", c.start);
        EXPECT_EQ(prefs_.addInt("TotalCoins", c.delta), c.after);
        EXPECT_EQ(prefs_.getInt("TotalCoins"), c.after);
    }
    EXPECT_EQ(prefs_.addInt("Fresh", 2, 10), 12) << "the default is where an absent key starts";
    prefs_.setFloat("Mixed", 1.5f);
    EXPECT_EQ(prefs_.addInt("Mixed", 3), 3) << "a float key reads as absent and becomes an int";
}

TEST_F(SavedCountsTest, CountersWrapToTheirStart) {
    prefs_.setInt("RateUsCount", INT_MAX - 1);
    EXPECT_EQ(prefs_.countUp("RateUsCount", 10), INT_MAX);
    EXPECT_EQ(prefs_.countUp("RateUsCount", 10), 10) << "past the limit the rule starts again";
    EXPECT_EQ(prefs_.countUp("RateUsCount", 10), 11);
    EXPECT_EQ(prefs_.countUp("Absent", 0), 1);
}

TEST_F(SavedCountsTest, SaturatedValuesSurviveARestart) {
    prefs_.setInt("TotalCoins", INT_MAX);
    prefs_.addInt("TotalCoins", 2);
    ASSERT_TRUE(store_.close());
    PreferencesStore again(dir_ / "prefs.bin");
    EXPECT_EQ(again.getInt("TotalCoins"), INT_MAX);
}

}  // namespace
}  // namespace zv
