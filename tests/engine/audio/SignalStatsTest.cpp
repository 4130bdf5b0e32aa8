// The measurements the sound checks rely on: levels in dBFS and the click detector at a loop's seam.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/SignalStats.h"

namespace zv {
namespace {

std::vector<float> sine(int frames, double cycles, float amplitude) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * cycles * i / frames));
    return s;
}

TEST(SignalStatsTest, SineLevels) {
    auto s = sine(48000, 100, 0.5f);
    auto l = SignalStats::level(s, 1);
    EXPECT_NEAR(l.peakDb(), -6.02f, 0.01f);
    EXPECT_NEAR(l.rmsDb(), -9.03f, 0.01f);  // a sine's RMS is 3 dB under its peak
    EXPECT_TRUE(std::isinf(SignalStats::level(std::vector<float>(10, 0.0f), 1).rmsDb()));
}

TEST(SignalStatsTest, LevelOfOneChannelAndARange) {
    std::vector<float> s = {0.1f, -0.8f, 0.2f, 0.4f, 0.3f, 0.0f};  // left 0.1 0.2 0.3, right -0.8 0.4 0
    EXPECT_FLOAT_EQ(SignalStats::level(s, 2, 0).peak, 0.3f);
    EXPECT_FLOAT_EQ(SignalStats::level(s, 2, 1).peak, 0.8f);
    EXPECT_FLOAT_EQ(SignalStats::level(s, 2, 1, 1, 2).peak, 0.4f);
}

TEST(SignalStatsTest, AudibleSpan) {
    std::vector<float> s(100, 0.0f);
    s[20] = 0.5f;
    s[61] = -0.5f;  // frame 30 of two channels
    auto span = SignalStats::audible(s, 2);
    EXPECT_EQ(span.first, 10);
    EXPECT_EQ(span.last, 30);
    EXPECT_EQ(span.frames(), 21);
    EXPECT_EQ(SignalStats::audible(std::vector<float>(8, 0.0f), 2).frames(), 0);
}

TEST(SignalStatsTest, WholeCyclesLoopCleanlyAndACutCycleClicks) {
    EXPECT_TRUE(SignalStats::loopSeam(sine(4800, 50, 0.5f), 1).clean());
    auto cut = SignalStats::loopSeam(sine(4800, 50.25, 0.5f), 1);  // ends a quarter cycle early, at the crest
    EXPECT_FALSE(cut.clean());
    EXPECT_GT(cut.seamStep, 10.0f * cut.typicalStep);
}

}  // namespace
}  // namespace zv
