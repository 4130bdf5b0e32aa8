// The car's engine and tyre loops: pitch follows the engine, the tyre loop fades with the slide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "packages/drive/VehicleSound.h"

using namespace zv;

namespace {
std::shared_ptr<AudioClip> tone(const char* name) {
    std::vector<float> samples(4410);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(static_cast<float>(i) * 0.1f);
    std::string error;
    auto clip = AudioClip::fromSamples(name, samples, 1, 44100, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}
}  // namespace

TEST(VehicleSound, EnginePitchFollowsRpmAndTheTyresFadeWithTheSlide) {
    World world;
    GameObject& car = world.createObject("car");
    VehicleSound sound;
    sound.attach(car, tone("engine"), tone("skid"));
    ASSERT_NE(sound.engine(), nullptr);
    ASSERT_NE(sound.skid(), nullptr);
    EXPECT_TRUE(sound.engine()->loop);
    EXPECT_EQ(sound.engine()->spatialBlend, 1.0f);

    sound.update(0.0f, 0.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(sound.engine()->pitch, sound.minPitch);
    const float idleVolume = sound.engine()->volume;
    sound.update(1.0f, 1.0f, 0.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(sound.engine()->pitch, sound.maxPitch);
    EXPECT_GT(sound.engine()->volume, idleVolume);
    EXPECT_EQ(sound.skid()->volume, 0.0f);

    // A clear skid (8 m/s of sliding) fades in within half a second, and out again.
    for (int i = 0; i < 30; ++i) sound.update(0.5f, 0.5f, 8.0f, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(sound.skid()->volume, sound.skidVolume);
    sound.update(0.5f, 0.5f, 1.0f, 1.0f / 60.0f);
    EXPECT_LT(sound.skid()->volume, sound.skidVolume);
    for (int i = 0; i < 60; ++i) sound.update(0.5f, 0.5f, 1.0f, 1.0f / 60.0f);
    EXPECT_EQ(sound.skid()->volume, 0.0f);
}

TEST(VehicleSound, WithoutClipsItAddsNothing) {
    World world;
    GameObject& car = world.createObject("car");
    VehicleSound sound;
    sound.attach(car, nullptr, nullptr);
    sound.update(1.0f, 1.0f, 10.0f, 0.1f);
    EXPECT_EQ(sound.engine(), nullptr);
    EXPECT_EQ(sound.skid(), nullptr);
    EXPECT_EQ(car.getComponent<AudioSource>(), nullptr);
}

// A tyre is heard sliding sideways at any speed, and along its roll only where the skid marks see a
// skid too: locked under the brakes or the handbrake, or spinning up from rest; not the wheel spin of
// full throttle at speed, which kept the tyre loop at full on a straight as loud as a slide.
TEST(VehicleSound, AWheelSlidesSidewaysOrLockedNotSpinningAtSpeed) {
    struct Case {
        const char* what;
        float sideways, rpm, spinSpeed, groundSpeed, slide;
    };
    const Case cases[] = {
        {"rolling straight", 0.2f, 600.0f, 22.0f, 22.0f, 0.2f},
        {"spinning 10 m/s over the road at speed", 0.3f, 900.0f, 33.0f, 23.0f, 0.3f},
        {"locked by the handbrake at 10 m/s", 0.5f, 0.0f, 0.0f, 10.0f, 10.0f},
        {"locked, rolling backwards at 4 m/s", 0.0f, 0.0f, 0.0f, -4.0f, 4.0f},
        {"the tail out, turning freely", -7.0f, 700.0f, 25.0f, 25.0f, 7.0f},
        {"spinning up from rest at 120 rpm", 0.0f, 120.0f, 4.4f, 0.5f, 3.9f},
        {"just at the limit, 150 rpm", 0.0f, 150.0f, 5.5f, 1.0f, 0.0f},
    };
    VehicleSound sound;
    for (const Case& c : cases)
        EXPECT_NEAR(sound.wheelSlide(c.sideways, c.rpm, c.spinSpeed, c.groundSpeed), c.slide, 1e-4f) << c.what;
}
