// Music and effects following "Music" and "Sound", and the animated switches that set them.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/shell/GameConstants.h"
#include "game/shell/ToggleController.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

using Effect = void (SoundAndMusicController::*)();

// Checks that sound effects and music obey the stored Sound and Music preferences, and that the
// animated switches change those preferences. A test writes a preference or calls Switching() on a
// switch, advances the world with frames(), then looks at the audio sources, the handle position
// and the stored value. The switches also share the static progress ToggleController::t, which
// outlives a single test and a single switch. A switch has to run one frame after it is made
// before its state and positions are checked.
class SoundAndMusicTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The progress is static, so a value left by an earlier test would start the next slide
        // partway and upset the frame counts.
        ToggleController::t = 0.0f;
    }
    /// A switch of the given frame and handle widths, as the menu holds it.
    ToggleController& makeSwitch(const std::string& name, bool music, float speed = 2.5f) {
        ui::RectTransform& frame = rectObject(name, {150, 70});
        auto& bg = frame.gameObject().addComponent<ui::Image>();
        ui::RectTransform& handle = rectObject("Handle", {56, 56}, &frame.gameObject());
        frame.gameObject().setActive(false);  // fields first, creation after, as a scene load does
        auto& sw = frame.gameObject().addComponent<ToggleController>();
        sw.IsMusicToggle = music;
        sw.toggleBgImage = &bg;
        sw.toggle = &frame;
        sw.handle = &handle.gameObject();
        sw.handleOffset = 7.0f;
        sw.speed = speed;
        frame.gameObject().setActive(true);
        return sw;
    }
    float handleX(ToggleController& sw) {
        // Without a RectTransform the result lies far outside the slide, so a position check fails
        // instead of dereferencing null.
        auto* r = sw.handle->getComponent<ui::RectTransform>();
        return r ? r->anchoredPosition.x : -1e9f;
    }
    /// Frames until the switch stops animating (at most `limit`).
    int runSwitch(ToggleController& sw, int limit = 600) {
        // Returns 0 for a switch that is not animating. The limit ends the loop if an animation
        // never finishes, so the test fails on its checks rather than hanging.
        int n = 0;
        while (sw.switching() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(SoundAndMusicTest, FreshInstallPlaysEffectsAndMusic) {
    SoundAndMusicController& c = soundController();
    // This test writes neither preference, so it covers what the controller does before the player
    // has chosen anything.
    c.PlayButtonPressedSound();
    EXPECT_TRUE(c.buttonClick->isPlaying());
    c.SetMainMenuMusic();
    c.PlayMusic();
    EXPECT_TRUE(c.Music->isPlaying());
    EXPECT_EQ(c.Music->clip, c.mainMenuMusic);
    c.SetGameplayMusic();
    EXPECT_EQ(c.Music->clip, c.gameplayMusic);
}

TEST_F(SoundAndMusicTest, EffectsFollowSoundAtEveryPlay) {
    struct Case {
        const char* name;
        Effect play;
        // A member pointer to the source is kept beside the method that plays it, so one loop can
        // check the four effects on the same controller.
        Ref<AudioSource> SoundAndMusicController::*source;
    };
    const Case cases[] = {{"click", &SoundAndMusicController::PlayButtonPressedSound, &SoundAndMusicController::buttonClick},
                          {"coin", &SoundAndMusicController::PlayCoinsCollectSound, &SoundAndMusicController::coinCollect},
                          {"fail", &SoundAndMusicController::PlayMissionFailSound, &SoundAndMusicController::missionFailed},
                          {"complete", &SoundAndMusicController::PlayMissionCompleteSound,
                           &SoundAndMusicController::missionCompleted}};
    SoundAndMusicController& c = soundController();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AudioSource& s = *(c.*k.source);
        // The off values come before the on value: a source already started by 1 could still be
        // playing and would spoil the check for silence.
        for (int value : {0, 2}) {  // off, and a stray value that also counts as off
            prefs().setInt(GameConstants::Sound, value);
            (c.*k.play)();
            EXPECT_FALSE(s.isPlaying()) << "Sound " << value;
        }
        prefs().setInt(GameConstants::Sound, 1);  // on again: heard at once, no scene change needed
        (c.*k.play)();
        EXPECT_TRUE(s.isPlaying());
        s.stop();
    }
}

TEST_F(SoundAndMusicTest, MusicOnlyWhenMusicIsOne) {
    SoundAndMusicController& c = soundController();
    c.SetMainMenuMusic();
    prefs().setInt(GameConstants::Music, 0);
    c.PlayMusic();
    EXPECT_FALSE(c.Music->isPlaying());
    prefs().setInt(GameConstants::Music, 1);
    c.PlayMusic();
    EXPECT_TRUE(c.Music->isPlaying());
    // The preference is still 1 here, so muting stops the track by itself and not through the
    // stored value.
    c.MuteMusic();
    EXPECT_FALSE(c.Music->isPlaying());
}

TEST_F(SoundAndMusicTest, LaterControllerDestroysItselfInItsStartStep) {
    SoundAndMusicController& first = soundController();
    GameObject& copy = world().createObject("SecondRig");
    copy.addComponent<SoundAndMusicController>();
    // The handle turns false once the object is gone. After the frame below, the plain reference
    // copy dangles and must not be used.
    Ref<GameObject> copyRef(&copy);  // the object itself is freed once destroyed
    EXPECT_TRUE(copyRef) << "it registers in its start step, not at creation";
    frames(1);
    EXPECT_FALSE(copyRef);
    EXPECT_EQ(SoundAndMusicController::Instance.get(), &first);
    EXPECT_TRUE(first.gameObject().keptAcrossLoads());
}

TEST_F(SoundAndMusicTest, SwitchShowsTheStoredStateAtStart) {
    // Only Music is stored. Sound is left unwritten, so its switch has to come up as on.
    prefs().setInt(GameConstants::Music, 0);
    ToggleController& sound = makeSwitch("Sound", false);
    ToggleController& music = makeSwitch("Music", true);
    frames(1);
    // Half the frame less half the handle less the offset: 75 - 28 - 7 = 40, so the handle rests
    // at 40 for on and -40 for off.
    EXPECT_FLOAT_EQ(sound.onPosX(), 75.0f - 28.0f - 7.0f);
    EXPECT_FLOAT_EQ(sound.offPosX(), -sound.onPosX());
    EXPECT_TRUE(sound.isOn);
    EXPECT_FLOAT_EQ(handleX(sound), sound.onPosX());
    EXPECT_EQ(sound.toggleBgImage->color, sound.onColorBg);
    EXPECT_FALSE(music.isOn);
    EXPECT_FLOAT_EQ(handleX(music), music.offPosX());
    EXPECT_EQ(music.toggleBgImage->color, music.offColorBg);
}

TEST_F(SoundAndMusicTest, SoundSwitchWritesAtOnceAndSlidesToOff) {
    SoundAndMusicController& c = soundController();
    ToggleController& sw = makeSwitch("Sound", false, 2.5f);
    frames(1);
    sw.Switching();
    frames(1);
    // The default of 1 is the opposite of the expected 0, so a write that never happened cannot
    // pass.
    EXPECT_EQ(prefs().getInt(GameConstants::Sound, 1), 0) << "written while it animates";
    EXPECT_TRUE(sw.isOn) << "the state flips when the animation ends";
    float mid = handleX(sw);
    EXPECT_LT(mid, sw.onPosX());
    EXPECT_GT(mid, sw.offPosX());
    c.PlayButtonPressedSound();
    EXPECT_FALSE(c.buttonClick->isPlaying()) << "already silent";
    // The extra 1 counts the frame already run after Switching(), so n covers the whole animation.
    int n = runSwitch(sw) + 1;
    EXPECT_FALSE(sw.isOn);
    EXPECT_FLOAT_EQ(handleX(sw), sw.offPosX());
    EXPECT_EQ(sw.toggleBgImage->color, sw.offColorBg);
    EXPECT_FLOAT_EQ(ToggleController::t, 0.0f);
    EXPECT_TRUE(log::contains("false"));
    // About 1 / (2 x speed) seconds: 0.2 s at 60 frames a second.
    EXPECT_NEAR(n, 12, 1);
}

TEST_F(SoundAndMusicTest, MusicSwitchedOnStartsTheTrackAtTheEnd) {
    // Stored before the switch is made, because the switch takes its starting state from it.
    prefs().setInt(GameConstants::Music, 0);
    SoundAndMusicController& c = soundController();
    c.SetMainMenuMusic();
    ToggleController& sw = makeSwitch("Music", true);
    frames(1);
    ASSERT_FALSE(sw.isOn);
    sw.Switching();
    runSwitch(sw);
    EXPECT_TRUE(sw.isOn);
    // The 0 stored at the top makes this meaningful: without a write by the switch the result
    // would be 0, not the default.
    EXPECT_EQ(prefs().getInt(GameConstants::Music, 1), 1);
    EXPECT_TRUE(c.Music->isPlaying());
    sw.Switching();
    runSwitch(sw);
    EXPECT_FALSE(c.Music->isPlaying());
    EXPECT_EQ(prefs().getInt(GameConstants::Music, 1), 0);
}

TEST_F(SoundAndMusicTest, TwoSwitchesShareOneProgress) {
    // Measures one undisturbed slide as the yardstick. At speed 1.5 it takes about 1 / 3 s, or 20
    // frames, and the switch is idle again before the other two start.
    ToggleController& lone = makeSwitch("Lone", false, 1.5f);
    frames(1);
    lone.Switching();
    int aloneFrames = runSwitch(lone);

    ToggleController& a = makeSwitch("A", false, 1.5f);
    // One switch is for sound and one for music, so the two write different preferences and share
    // only the progress.
    ToggleController& b = makeSwitch("B", true, 1.5f);
    frames(1);
    a.Switching();
    b.Switching();
    int first = 0;
    while (a.switching() && b.switching() && first < 600) {
        frames(1);
        ++first;
    }
    // Both push the one value, so the first finishes in about half the lone time...
    EXPECT_LE(first, aloneFrames / 2 + 1);
    // ...and its reset sends the other back to the start of its slide.
    ToggleController& other = a.switching() ? a : b;
    ASSERT_TRUE(other.switching());
    // The other switch may have added a step after the reset, at this speed about 0.05, so the
    // check allows a little more than zero.
    EXPECT_LT(ToggleController::t, 0.1f);
    int second = runSwitch(other);
    // With 20 frames alone, the second switch needs at least 18 more after the first has finished
    // in about 10: it repeats its slide almost in full.
    EXPECT_GE(second, aloneFrames - 2);
    EXPECT_FALSE(a.switching());
    EXPECT_FALSE(b.switching());
}

}  // namespace
}  // namespace zv::game::test
