#pragma once
// A world that plays through an OpenAL Soft loopback device: nothing reaches a sound card, every
// frame mixes exactly 1/60 s (800 frames at 48 kHz) and the tests measure what the listener heard.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Module.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SignalStats.h"
#include "engine/scene/World.h"

namespace zv::testing {

inline constexpr int kRate = 48000;
inline constexpr int kFramesPerFrame = kRate / 60;

/// A mono sine tone made in memory.
inline std::shared_ptr<AudioClip> toneClip(float seconds, float amplitude, float hz = 440.0f, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(seconds * static_cast<float>(rate)));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * M_PI * hz * static_cast<double>(i) / rate));
    std::string error;
    auto clip = AudioClip::fromSamples("tone", s, 1, rate, error);
    EXPECT_TRUE(clip) << error;
    return clip;
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        std::string error;
        auto device = AudioDevice::openLoopback(kRate, error);
        ASSERT_TRUE(device) << error;
        system = std::make_unique<AudioSystem>(std::move(device));
        system->setFramesPerFrame(kFramesPerFrame);
        world.addSystem(system.get());
        world.services().provide<AudioDevice>(system->device());
        listener = &world.createObject("camera").addComponent<AudioListener>();
    }

    /// Runs frames for `seconds` and returns what was mixed meanwhile (interleaved stereo).
    std::vector<float> listen(double seconds) {
        system->clearCapture();
        int n = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < n; ++i) world.frame(1.0 / 60.0);
        return system->capture();
    }
    AudioSource& source(const glm::vec3& position = {0, 0, 0}) {
        auto& o = world.createObject("speaker");
        o.transform().setPosition(position);
        auto& s = o.addComponent<AudioSource>();
        return s;
    }
    static float rms(const std::vector<float>& s, int channel = -1) { return SignalStats::level(s, 2, channel).rms; }

    std::unique_ptr<AudioSystem> system;  // outlives the world: voices free their sources first
    World world;
    AudioListener* listener = nullptr;
};

}  // namespace zv::testing
