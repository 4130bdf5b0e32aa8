// The chase view's speed and impact feel: the field of view and the distance grow with speed and
// stop at the top speed, bumps shake and hits jolt the view and both fade, the same whatever the
// frame rate, and bad settings are named.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "game/cameras/ChaseCameraFeel.h"

namespace zv::game {
namespace {

/// `seconds` of frames of `dt` at a steady speed; returns the feel.
ChaseCameraFeel cruise(float kmh, float seconds, float dt = 1.0f / 60.0f) {
    // The arguments of update run as frame time, clock, speed in km/h, bump, hit and hit
    // direction; a cruise passes no bump and no hit, so only the speed acts on the view.
    ChaseCameraFeel f;
    float t = 0.0f;
    // The frame count is rounded rather than cut: 0.5 s of 1/30 s frames must give 15 even if the
    // division lands just under it.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / dt)); ++i, t += dt) f.update(dt, t, kmh, 0.0f, 0.0f, {});
    return f;
}

TEST(ChaseCameraFeelTest, TheViewWidensAndDropsBackWithSpeedUpToTheTop) {
    const ChaseFeelSettings s;
    // The distance starts below zero because the comparison is strict and a standing car may have
    // no extra distance at all.
    float lastFov = 0.0f, lastDistance = -1.0f;
    // A view that had already levelled off by 115 km/h would fail at 140.
    for (float kmh : {0.0f, 30.0f, 70.0f, 115.0f, 140.0f}) {
        const ChaseCameraFeel f = cruise(kmh, 3.0f);
        EXPECT_GT(f.fieldOfView(), lastFov) << kmh;
        EXPECT_GT(f.extraDistance(), lastDistance) << kmh;
        lastFov = f.fieldOfView();
        lastDistance = f.extraDistance();
    }
    EXPECT_NEAR(cruise(0.0f, 3.0f).fieldOfView(), s.restFieldOfView, 1e-3f);
    EXPECT_NEAR(cruise(300.0f, 3.0f).fieldOfView(), s.topFieldOfView, 1e-2f);
    EXPECT_NEAR(cruise(300.0f, 3.0f).extraDistance(), s.extraDistance, 1e-3f);
    EXPECT_GT(cruise(115.0f, 3.0f).fieldOfView() - cruise(30.0f, 3.0f).fieldOfView(), 5.0f) << "30 and 115 km/h look different";
}

TEST(ChaseCameraFeelTest, TheSameAtAnyFrameRate) {
    // After half a second the easing has had less time to settle than in the three-second cruises,
    // so an ease that depended on the frame rate would show more. The runs take 15 and 72 frames
    // against 30 at the default rate.
    for (float dt : {1.0f / 30.0f, 1.0f / 144.0f}) {
        EXPECT_NEAR(cruise(90.0f, 0.5f, dt).fieldOfView(), cruise(90.0f, 0.5f).fieldOfView(), 0.15f) << dt;
        EXPECT_NEAR(cruise(90.0f, 0.5f, dt).extraDistance(), cruise(90.0f, 0.5f).extraDistance(), 0.03f) << dt;
    }
}

TEST(ChaseCameraFeelTest, AHitJoltsTheViewHarderTheFasterAndItFades) {
    ChaseCameraFeel soft, hard;
    soft.update(1.0f / 60.0f, 0.0f, 40.0f, 0.0f, 4.0f, {0, 0, -1});
    hard.update(1.0f / 60.0f, 0.0f, 74.0f, 0.0f, 20.0f, {0, 0, -1});
    EXPECT_GT(soft.jolt(), 0.0f);
    EXPECT_GT(hard.jolt(), soft.jolt());
    EXPECT_LE(hard.jolt(), hard.settings.maxJolt);
    EXPECT_GT(glm::length(hard.offset()), 0.3f) << "a 74 km/h stop is not a dead stop for the eye";
    float t = 0.0f;
    // The clock moves on inside the call, so these 90 frames (1.5 s) follow the hit at time 0;
    // with no speed and no new hit, nothing renews the jolt.
    for (int i = 0; i < 90; ++i) hard.update(1.0f / 60.0f, t += 1.0f / 60.0f, 0.0f, 0.0f, 0.0f, {});
    EXPECT_LT(hard.jolt(), 0.01f);
    EXPECT_LT(glm::length(hard.offset()), 0.01f);
}

TEST(ChaseCameraFeelTest, BumpsShakeALittleAndSmoothRoadsDoNot) {
    ChaseCameraFeel smooth = cruise(80.0f, 1.0f);
    EXPECT_FLOAT_EQ(smooth.shake(), 0.0f);
    ChaseCameraFeel kerb;
    kerb.update(1.0f / 60.0f, 0.0f, 30.0f, 0.9f, 0.0f, {});
    EXPECT_GT(kerb.shake(), 0.01f);
    EXPECT_LE(kerb.shake(), kerb.settings.maxShake);
}

TEST(ChaseCameraFeelTest, BadSettingsAreNamed) {
    struct Case {
        void (*spoil)(ChaseFeelSettings&);
        const char* why;
    };
    // Each lambda spoils one field of otherwise default settings, so the message can only come
    // from that field. The first case needs a default restFieldOfView above 50. NAN is neither
    // below 1 nor above 170, so a check that only looks for values outside the range would let it
    // through.
    const Case cases[] = {
        {[](ChaseFeelSettings& s) { s.topFieldOfView = 50.0f; }, "topFieldOfView must be between restFieldOfView and 170"},
        {[](ChaseFeelSettings& s) { s.topSpeedKmh = 0.0f; }, "topSpeedKmh must be above 0"},
        {[](ChaseFeelSettings& s) { s.easeSeconds = -1.0f; }, "the time constants must be above 0"},
        {[](ChaseFeelSettings& s) { s.restFieldOfView = NAN; }, "restFieldOfView must be between 1 and 170 degrees"},
        {[](ChaseFeelSettings& s) { s.extraDistance = -2.0f; }, "distances must not be negative"},
    };
    for (const Case& c : cases) {
        ChaseFeelSettings s;
        c.spoil(s);
        const char* why = nullptr;
        EXPECT_FALSE(s.validate(&why));
        EXPECT_STREQ(why, c.why);
    }
    // The reason pointer is optional, and the defaults must pass, or the cases above would prove
    // nothing.
    EXPECT_TRUE(ChaseFeelSettings{}.validate(nullptr));
}

}  // namespace
}  // namespace zv::game
