// A source plays on the sound device of its own world: a second world without the audio module
// (a test's, a content check's) stays silent even while another world's device is open, and a
// voice whose device has closed neither frees nor touches the ids of the device opened after it.
#include "tests/engine/audio/AudioTestSupport.h"

namespace zv::testing {
namespace {

TEST_F(AudioTest, ASourceInAWorldWithoutADeviceIsNotHeardOnAnotherWorldsDevice) {
    World silentWorld;
    auto& elsewhere = silentWorld.createObject("elsewhere").addComponent<AudioSource>();
    elsewhere.clip = toneClip(1.0f, 0.5f);
    elsewhere.play();
    EXPECT_TRUE(elsewhere.isPlaying()) << "it keeps time without a device";
    EXPECT_LT(rms(listen(0.2)), 1e-4f);

    auto& here = source();
    here.clip = toneClip(1.0f, 0.5f);
    here.play();
    EXPECT_GT(rms(listen(0.2)), 0.1f);
}

TEST(AudioDeviceRefTest, AVoiceOutlivingItsDeviceLeavesTheNextDeviceAlone) {
    registerAllTypes();
    std::string error;
    auto clip = toneClip(1.0f, 0.5f);
    AudioVoice voice;
    {
        auto first = AudioDevice::openLoopback(kRate, error);
        ASSERT_TRUE(first) << error;
        voice.start(first.get(), clip, VoiceSettings{});
        EXPECT_TRUE(voice.playing());
    }
    // The first device closed with the voice's sources and the clip's buffer in it.
    auto second = AudioDevice::openLoopback(kRate, error);
    ASSERT_TRUE(second) << error;
    const unsigned fresh = second->newSource();
    EXPECT_NE(fresh, 0u);
    voice.stop();
    EXPECT_FALSE(voice.playing());
    voice.start(second.get(), clip, VoiceSettings{});
    EXPECT_TRUE(voice.playing()) << "started again on the device open now";
    std::vector<float> out(2 * 800);
    second->render(out.data(), 800);
    EXPECT_GT(SignalStats::level(out, 2, -1).rms, 0.1f);
    second->deleteSource(fresh);
}

TEST(UnroutedGroupTest, TheGroupForSourcesWithoutOneIsTheirWorldsOwn) {
    registerAllTypes();
    World quiet, loud;
    auto effects = std::make_shared<AudioMixerGroup>("Effects", 0.25f, nullptr);
    AudioSource::setUnroutedGroup(quiet, effects);
    auto& engineHum = quiet.createObject("engine").addComponent<AudioSource>();
    auto& otherHum = loud.createObject("engine").addComponent<AudioSource>();
    EXPECT_FLOAT_EQ(engineHum.voiceSettings().gain, 0.25f);
    EXPECT_FLOAT_EQ(otherHum.voiceSettings().gain, 1.0f) << "another world's effects volume is not this one's";
    effects->setVolume(0.5f);
    EXPECT_FLOAT_EQ(engineHum.voiceSettings().gain, 0.5f);
    // A source with a group of its own keeps to it.
    engineHum.outputAudioMixerGroup = std::make_shared<AudioMixerGroup>("Music", 0.8f, nullptr);
    EXPECT_FLOAT_EQ(engineHum.voiceSettings().gain, 0.8f);
    AudioSource::setUnroutedGroup(quiet, nullptr);
    EXPECT_FLOAT_EQ(otherHum.voiceSettings().gain, 1.0f);
}

}  // namespace
}  // namespace zv::testing
