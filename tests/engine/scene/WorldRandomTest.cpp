// Each world draws from its own random stream: a second world in the same process (a test, a
// content check) neither shares nor disturbs the first one's draws, and seeding one world repeats
// its run exactly.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/World.h"

namespace zv::test {
namespace {

std::vector<float> draws(World& w, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(w.random().value());
    return out;
}

TEST(WorldRandomTest, TwoWorldsDrawTheSameFreshStreamIndependently) {
    World a, b;
    std::vector<float> first = draws(a, 20);
    // b starts where a started, although a has drawn twenty numbers since.
    EXPECT_EQ(draws(b, 20), first);
    EXPECT_NE(&a.random(), &b.random());
}

TEST(WorldRandomTest, SeedingOneWorldLeavesTheOtherAlone) {
    World seeded, plain, reference;
    seeded.random().setSeed(1234);
    std::vector<float> plainDraws = draws(plain, 10);
    EXPECT_EQ(plainDraws, draws(reference, 10));

    Random expected(1234);
    for (float v : draws(seeded, 10)) EXPECT_EQ(v, expected.value());
    // The unseeded worlds kept the default stream, so a --seed run differs from a plain one.
    EXPECT_NE(draws(seeded, 10), draws(reference, 10));
}

}  // namespace
}  // namespace zv::test
