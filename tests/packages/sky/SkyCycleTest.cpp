/*
 * Checks a day and night cycle through its visible effects: sun direction, light strength, ambient
 * and sky colours, window glow, and objects shown only by day or night. Most tests set an hour on
 * the fixture's sky and read the results straight away, so setting the hour has to apply the
 * lighting itself. Lamps driven by a separate switch component are read only after a world frame.
 * The last test lets frames alone move the clock.
 */
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"
#include "packages/sky/NightSwitch.h"
#include "packages/sky/SkyCycle.h"

namespace zv {
namespace {

// A world with one sky wired to a sun, a lamp, a parasol and a window material. The raw pointers
// refer to objects made in the world member, so they must not be used after the fixture is gone.
struct SkyFixture {
    World world;
    SkyCycle* sky;
    Light* sun;
    GameObject* lamp;
    GameObject* sunshade;
    std::shared_ptr<Material> windows = std::make_shared<Material>("Windows");
    SkyFixture() {
        registerAllTypes();
        auto& sunObject = world.createObject("Sun");
        sun = &sunObject.addComponent<Light>();
        sun->type = Light::Type::Directional;
        lamp = &world.createObject("StreetLamp");
        sunshade = &world.createObject("Parasol");
        sky = &world.createObject("Sky").addComponent<SkyCycle>();
        sky->sun = sun;
        sky->nightObjects.push_back(lamp);
        sky->dayObjects.push_back(sunshade);
        sky->windowMaterials.push_back(windows);
        world.frame(1.0 / 60.0);
    }
    // Weighted brightness, so a blue sky and an orange one compare as one number; pure green gives
    // 0.7152, pure blue only 0.0722.
    float luminance(const glm::vec4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

TEST(SkyCycleTest, ThirteenIsBrightDayAndTwentyIsNight) {
    SkyFixture f;
    f.sky->setCycleHour(13.0f);
    EXPECT_GT(f.sky->sunDirection(13.0f).y, 0.7f);
    // The light shines down from above.
    EXPECT_LT(f.sun->transform().forward().y, -0.7f);
    EXPECT_FALSE(f.sky->isNight());
    EXPECT_FALSE(f.lamp->activeSelf());
    EXPECT_TRUE(f.sunshade->activeSelf());
    // Read the daytime values before the hour changes, because the night setting overwrites the
    // same render settings and light.
    float dayAmbient = f.luminance(RenderSettings::of(f.world).ambientSky);
    float daySky = f.luminance(RenderSettings::of(f.world).skyTop);
    float daySun = f.sun->intensity;

    f.sky->setCycleHour(20.0f);
    EXPECT_LT(f.sky->sunDirection(20.0f).y, -0.3f);
    EXPECT_TRUE(f.sky->isNight());
    EXPECT_TRUE(f.lamp->activeSelf());
    EXPECT_FALSE(f.sunshade->activeSelf());
    EXPECT_LT(f.luminance(RenderSettings::of(f.world).ambientSky), dayAmbient * 0.3f);
    EXPECT_LT(f.luminance(RenderSettings::of(f.world).skyTop), daySky * 0.2f);
    EXPECT_LT(f.sun->intensity, daySun * 0.3f);
    EXPECT_FALSE(f.sun->shadows);
    EXPECT_GT(f.windows->getColor("_EmissionColor").r, 0.9f);
}

TEST(SkyCycleTest, SunRisesInTheEastAndSetsInTheWest) {
    SkyFixture f;
    EXPECT_NEAR(f.sky->sunDirection(6.0f).y, 0.0f, 1e-5f);
    EXPECT_GT(f.sky->sunDirection(7.0f).x, 0.8f);
    EXPECT_LT(f.sky->sunDirection(17.0f).x, -0.8f);
    EXPECT_LT(f.sky->sunDirection(0.0f).y, -0.85f);  // the sun is lowest at midnight
    f.sky->setCycleHour(-1.0f);  // wraps to 23:00
    EXPECT_FLOAT_EQ(f.sky->hour(), 23.0f);
    f.sky->setCycleHour(13.0f);
    EXPECT_FLOAT_EQ(f.windows->getColor("_EmissionColor").r, 0.0f);
}

TEST(SkyCycleTest, NightSwitchFollowsTheActiveSky) {
    SkyFixture f;
    auto& post = f.world.createObject("LampPost");
    auto& bulb = f.world.createObject("Bulb", &post);
    auto& sw = post.addComponent<NightSwitch>();
    // The switch sits on the post, not on the bulb, so the object carrying it stays active while
    // the bulb is off.
    sw.nightOnly.push_back(&bulb);
    f.sky->setCycleHour(13.0f);
    f.world.frame(1.0 / 60.0);
    EXPECT_FALSE(bulb.activeSelf());
    f.sky->setCycleHour(20.0f);
    f.world.frame(1.0 / 60.0);
    EXPECT_TRUE(bulb.activeSelf());
    f.sky->gameObject().setActive(false);  // no sky: daylight
    f.world.frame(1.0 / 60.0);
    EXPECT_FALSE(bulb.activeSelf());
}

TEST(SkyCycleTest, EachWorldsLampsFollowTheirOwnSky) {
    // Two worlds at once, one at night and one by day: neither world's lamps follow the other sky.
    SkyFixture night, day;
    night.sky->setCycleHour(20.0f);
    day.sky->setCycleHour(13.0f);
    // The returned reference stays usable because the bulb belongs to the fixture's world, which
    // outlives both checks.
    auto lampIn = [](SkyFixture& f) -> GameObject& {
        auto& post = f.world.createObject("LampPost");
        auto& bulb = f.world.createObject("Bulb", &post);
        post.addComponent<NightSwitch>().nightOnly.push_back(&bulb);
        return bulb;
    };
    GameObject& nightBulb = lampIn(night);
    GameObject& dayBulb = lampIn(day);
    night.world.frame(1.0 / 60.0);
    day.world.frame(1.0 / 60.0);
    EXPECT_TRUE(nightBulb.activeSelf());
    EXPECT_FALSE(dayBulb.activeSelf());
    EXPECT_EQ(night.world.service<SkyCycle>(), night.sky);
    EXPECT_EQ(day.world.service<SkyCycle>(), day.sky);
}

TEST(SkyCycleTest, TheHourAdvancesWithTheDayLength) {
    SkyFixture f;
    f.sky->setCycleHour(12.0f);
    f.sky->dayLengthMinutes = 24.0f;  // one game hour per real minute
    // 1800 frames of 1/60 s make 30 s, half a real minute, so the clock moves from 12.0 to 12.5.
    for (int i = 0; i < 60 * 30; ++i) f.world.frame(1.0 / 60.0);
    // The 0.01 hour tolerance equals 0.6 s of running time here, or 36 frames, which absorbs
    // rounding built up over many small steps.
    EXPECT_NEAR(f.sky->hour(), 12.5f, 0.01f);
}

}  // namespace
}  // namespace zv
