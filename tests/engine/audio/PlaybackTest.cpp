// What the listener hears, measured on the loopback mix: lengths, levels, overlap, stopping,
// looping, pausing, and where a sound seems to come from.
#include "tests/engine/audio/AudioTestSupport.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"

namespace zv::testing {
namespace {

TEST_F(AudioTest, OneShotPlaysOnceForItsLength) {
    auto& s = source();
    s.playOneShot(toneClip(0.25f, 0.5f));
    EXPECT_TRUE(s.isPlaying());
    auto heard = listen(0.5);
    auto span = SignalStats::audible(heard, 2);
    EXPECT_NEAR(static_cast<double>(span.frames()) / kRate, 0.25, 0.002);
    EXPECT_LE(span.first, 4);  // starts with the first mixed frame
    float peak = SignalStats::level(heard, 2).peak;
    EXPECT_GT(peak, 0.25f);  // a centred flat source reaches each ear at less than full level
    EXPECT_LE(peak, 0.5f + 1e-3f);
    EXPECT_NEAR(SignalStats::level(heard, 2, 0).peak, SignalStats::level(heard, 2, 1).peak, 1e-4f);
    EXPECT_FALSE(s.isPlaying());
    s.playOneShot(toneClip(0.25f, 0.5f), 0.5f);  // the volume scale halves the peak
    EXPECT_NEAR(SignalStats::level(listen(0.5), 2).peak / peak, 0.5f, 0.01f);
}

TEST_F(AudioTest, OverlappingOneShotsAreLouderThanOne) {
    auto clip = toneClip(0.3f, 0.3f);
    auto& s = source();
    s.playOneShot(clip);
    float one = rms(listen(0.25));
    listen(0.2);  // let it end
    s.playOneShot(clip);
    s.playOneShot(clip);
    float two = rms(listen(0.25));
    EXPECT_GT(two, 1.8f * one);  // the same wave twice in phase: twice the level
}

TEST_F(AudioTest, StoppedSourceIsSilent) {
    auto& s = source();
    s.clip = toneClip(0.5f, 0.5f);
    s.loop = true;
    s.play();
    EXPECT_GT(rms(listen(0.1)), 0.1f);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(SignalStats::level(listen(0.2), 2).peak, 0.0f);
}

TEST_F(AudioTest, LoopingSourceKeepsPlaying) {
    auto& s = source();
    s.clip = toneClip(0.1f, 0.5f);
    s.loop = true;
    s.play();
    auto heard = listen(1.0);
    EXPECT_TRUE(s.isPlaying());
    // Ten lengths of the clip later it still sounds, in every 1/60 s of the last half second.
    for (int f = 30; f < 60; ++f)
        EXPECT_GT(SignalStats::level(heard, 2, -1, static_cast<int64_t>(f) * kFramesPerFrame, kFramesPerFrame).rms, 0.1f)
            << "frame " << f;
}

// Music decoded on a worker plays exactly what the same samples held in memory play, across the
// loop point too (the loop runs on the whole clip, so it has no seam of its own).
TEST_F(AudioTest, MusicDecodedOnAWorkerPlaysTheSameAcrossItsLoop) {
    // A stereo chord a little over the background size, then the same samples in memory.
    const size_t frames = AudioClip::kBackgroundDecodeBytes / 4 + 4000;
    std::vector<float> chord(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        chord[2 * i] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 220.0 * t));
        chord[2 * i + 1] = static_cast<float>(0.3 * std::sin(2.0 * M_PI * 330.0 * t));
    }
    const auto path = std::filesystem::temp_directory_path() / ("zv-music-" + std::to_string(::getpid()) + ".wav");
    std::string error;
    ASSERT_TRUE(WavFile::write16(path, chord, 2, kRate, error)) << error;
    auto fromFile = AudioClip::load(path, error);
    ASSERT_TRUE(fromFile) << error;
    auto inMemory = std::make_shared<AudioClip>("memory", fromFile->pcm());  // waits for the worker
    std::filesystem::remove(path);

    const double seconds = static_cast<double>(frames) / kRate + 0.5;  // past the loop point
    std::vector<float> heard[2];
    const std::shared_ptr<AudioClip> clips[2] = {fromFile, inMemory};
    for (int k = 0; k < 2; ++k) {
        auto& s = source();
        s.clip = clips[k];
        s.loop = true;
        s.play();
        heard[k] = listen(seconds);
        s.stop();
        listen(0.1);
    }
    ASSERT_EQ(heard[0].size(), heard[1].size());
    EXPECT_EQ(heard[0], heard[1]);
    // Right after the loop point the left channel carries on at full level.
    const int64_t loopFrame = static_cast<int64_t>(frames);
    EXPECT_GT(SignalStats::level(heard[0], 2, 0, loopFrame, kFramesPerFrame).rms, 0.15f);
}

TEST_F(AudioTest, PitchChangesTheLength) {
    auto& s = source();
    s.pitch = 2.0f;
    s.playOneShot(toneClip(0.4f, 0.5f));
    auto span = SignalStats::audible(listen(0.5), 2);
    EXPECT_NEAR(static_cast<double>(span.frames()) / kRate, 0.2, 0.003);
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenActivated) {
    auto& o = world.createObject("horn");
    o.setActive(false);
    auto& s = o.addComponent<AudioSource>();
    s.clip = toneClip(0.5f, 0.5f);
    EXPECT_EQ(rms(listen(0.1)), 0.0f);
    o.setActive(true);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_GT(rms(listen(0.1)), 0.1f);
    o.setActive(false);  // deactivating stops it
    EXPECT_EQ(rms(listen(0.1)), 0.0f);
}

// The first listener to become active keeps the ears while it stays active; when it goes, the next
// one takes over (here a second camera turned round, so the same source moves to the other side).
TEST_F(AudioTest, EarsStayWithTheFirstActiveListener) {
    auto& s = source({5, 0, 0});
    s.clip = toneClip(2.0f, 0.5f);
    s.spatialBlend = 1.0f;
    s.minDistance = 10.0f;
    s.play();
    auto& second = world.createObject("second camera");
    second.transform().setEulerAngles({0, 180.0f, 0});
    second.addComponent<AudioListener>();
    auto rightOverLeft = [&] {
        auto heard = listen(0.1);
        return rms(heard, 1) / rms(heard, 0);
    };
    EXPECT_GT(rightOverLeft(), 3.0f);  // the first camera's ears: the source on the right
    listener->gameObject().setActive(false);
    EXPECT_LT(rightOverLeft(), 0.33f);  // the turned camera's: on the left
    listener->gameObject().setActive(true);  // back, but now the second in line
    EXPECT_LT(rightOverLeft(), 0.33f);
}

struct Placement {
    const char* name;
    float blend;
    glm::vec3 position;
    float yawDegrees;  // listener's turn about y
    float rightOverLeftMin, rightOverLeftMax;
};

const Placement kPlacements[] = {
    {"flat source far right is centred", 0.0f, {5, 0, 0}, 0.0f, 0.99f, 1.01f},
    {"positional source on the right", 1.0f, {5, 0, 0}, 0.0f, 3.0f, INFINITY},
    {"positional source on the left", 1.0f, {-5, 0, 0}, 0.0f, 0.0f, 0.33f},
    {"listener turned round hears right as left", 1.0f, {5, 0, 0}, 180.0f, 0.0f, 0.33f},
    {"listener facing it hears it centred", 1.0f, {5, 0, 0}, 90.0f, 0.95f, 1.05f},
    {"half blend is between", 0.5f, {5, 0, 0}, 0.0f, 1.2f, 3.0f},
};

class PlacementTest : public AudioTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PlacementTest, SidesMatchTheScene) {
    const Placement& p = GetParam();
    listener->transform().setEulerAngles({0, p.yawDegrees, 0});
    auto& s = source(p.position);
    s.clip = toneClip(1.0f, 0.5f);
    s.spatialBlend = p.blend;
    s.minDistance = 10.0f;  // inside: no distance loss, only direction
    s.play();
    auto heard = listen(0.25);
    float left = rms(heard, 0), right = rms(heard, 1);
    ASSERT_GT(left + right, 0.05f);
    EXPECT_GE(right / left, p.rightOverLeftMin) << "left " << left << " right " << right;
    EXPECT_LE(right / left, p.rightOverLeftMax) << "left " << left << " right " << right;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacementTest, ::testing::ValuesIn(kPlacements), [](const auto& param) {
    std::string n = param.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(AudioTest, PositionalSoundFallsOffWithDistanceBeyondMin) {
    auto clip = toneClip(1.0f, 0.5f);
    auto& near = source({0, 0, 2});
    near.clip = clip;
    near.spatialBlend = 1.0f;
    near.minDistance = 2.0f;
    near.play();
    float atMin = rms(listen(0.2));
    near.stop();
    near.transform().setPosition({0, 0, 8});  // four times min distance: a quarter of the level
    near.play();
    float atFour = rms(listen(0.2));
    EXPECT_NEAR(atFour / atMin, 0.25f, 0.01f);
    near.maxDistance = 4.0f;  // no quieter beyond max distance
    listen(0.05);
    float clamped = rms(listen(0.2));
    EXPECT_NEAR(clamped / atMin, 0.5f, 0.01f);
}

TEST_F(AudioTest, MixerGroupVolumeAndMuteScaleTheSource) {
    std::string error;
    auto mixer = AudioMixer::fromJson(nlohmann::json::parse(R"({"groups": ["Master", "Effects"]})"), error);
    ASSERT_TRUE(mixer) << error;
    auto& s = source();
    s.clip = toneClip(1.0f, 0.5f);
    s.outputAudioMixerGroup = mixer->findGroup("Effects");
    s.play();
    float full = rms(listen(0.2));
    mixer->findGroup("Master")->setVolume(0.5f);  // the parent's volume reaches the child
    listen(0.05);  // OpenAL glides to a new gain over a few milliseconds
    EXPECT_NEAR(rms(listen(0.2)) / full, 0.5f, 0.01f);
    s.mute = true;
    listen(0.05);
    EXPECT_EQ(rms(listen(0.2)), 0.0f);
    EXPECT_TRUE(s.isPlaying());  // muted, not stopped
}

TEST_F(AudioTest, MinimisedWindowPausesEverythingAndResumes) {
    auto& s = source();
    s.clip = toneClip(0.5f, 0.5f);
    s.play();
    auto before = listen(0.1);
    system->setPausedByApp(true);
    auto& late = source();  // started during the pause: waits with the others
    late.playOneShot(toneClip(0.2f, 0.5f));
    EXPECT_EQ(rms(listen(0.5)), 0.0f);
    EXPECT_TRUE(s.isPlaying());
    system->setPausedByApp(false);
    auto after = listen(0.5);
    // The rest of the clip (0.4 s) and the late one-shot play out after the pause.
    EXPECT_NEAR(static_cast<double>(SignalStats::audible(after, 2).frames()) / kRate, 0.4, 0.02);
    EXPECT_GT(rms(before), 0.1f);
}

TEST_F(AudioTest, GamePauseOfOneSourceSurvivesTheAppPause) {
    auto& s = source();
    s.clip = toneClip(1.0f, 0.5f);
    s.play();
    s.pause();
    EXPECT_FALSE(s.isPlaying());
    system->setPausedByApp(true);
    system->setPausedByApp(false);
    EXPECT_EQ(rms(listen(0.1)), 0.0f);  // still paused by the game
    s.unPause();
    EXPECT_GT(rms(listen(0.1)), 0.1f);
}

TEST_F(AudioTest, ListenerVolumeScalesEverything) {
    auto& s = source();
    s.clip = toneClip(1.0f, 0.5f);
    s.play();
    float full = rms(listen(0.2));
    listener->volume = 0.25f;
    listen(0.05);  // the gain glides over a few milliseconds
    EXPECT_NEAR(rms(listen(0.2)) / full, 0.25f, 0.01f);
}

TEST(AudioSilentTest, WithoutADeviceSoundsKeepTimeAndMakeNoNoise) {
    registerAllTypes();
    AudioSystem silent(nullptr);
    World world;
    world.addSystem(&silent);
    auto& s = world.createObject("horn").addComponent<AudioSource>();
    s.clip = toneClip(0.05f, 0.5f);
    s.play();
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(silent.mix(100) == std::vector<float>(200, 0.0f));
    std::this_thread::sleep_for(std::chrono::milliseconds(80));
    EXPECT_FALSE(s.isPlaying());  // its 50 ms are over
}

TEST(AudioDeviceTest, UnknownOutputDeviceIsAnErrorNotACrash) {
    std::string error;
    auto d = AudioDevice::openOutput("no such sound card", false, error);
    EXPECT_FALSE(d);
    EXPECT_NE(error.find("no such sound card"), std::string::npos);
}

}  // namespace
}  // namespace zv::testing
