/*
 * Checks that equal seeds replay the same numbers and that float and int ranges keep their bounds
 * without a visible lean.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"

namespace zv {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float x = a.value();
        EXPECT_EQ(x, b.value());
        differs = differs || x != c.value();
    }
    EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesKeepTheirBounds) {
    Random r(7);
    std::map<int, int> seen;
    for (int i = 0; i < 30000; ++i) {
        float f = r.range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
        int n = r.range(0, 3);  // the upper bound is excluded
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        ++seen[n];
    }
    // 30000 draws over three values average 10000 each with a standard deviation near 82, so 400
    // leaves almost five deviations of room.
    for (auto& [n, count] : seen) EXPECT_NEAR(count, 10000, 400) << n;  // no visible bias
    EXPECT_EQ(r.range(5, 5), 5);
    // A reversed range gives its first argument, like the empty one above.
    EXPECT_EQ(r.range(5, 2), 5);
    EXPECT_EQ(r.range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

}  // namespace
}  // namespace zv
