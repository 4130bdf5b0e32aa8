// The sound and display rows of the settings screen: each change reaches what it sets at once (the
// mixer group, the driving camera, the render scale, the interface scale), stops at the ends of its
// range and is kept in the player's settings file; values read from the settings come in range.
#include <gtest/gtest.h>

#include <functional>

#include "engine/app/UserSettingsFile.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/ui/Text.h"
#include "game/shell/AppSettings.h"
#include "game/shell/SettingsOptionsPanel.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

using nlohmann::json;

// Presses and drags the rows of a SettingsOptionsPanel and checks what each change reaches: the
// mixer groups, cameras, canvas or quality level it drives, the row's label, and the settings
// file. The fixture's world carries the shared state, namely the player's settings, the file they
// are kept in and the three player scales, so it is put back to neutral around each test. Tests
// build the panel, and where needed the mixer, then act and read the file back through a second
// reader. Three tests work without a panel: volumes at start, canvas fitting and the ranges of
// loaded values.
class SettingsOptionsTest : public ShellTest {
protected:
    // The base step comes first because it creates the world and the scratch folder used here.
    // Level 2 is made current because the render scale test measures against that level's preset.
    void SetUp() override {
        ShellTest::SetUp();
        file_ = std::make_unique<UserSettingsFile>(root_ / "config" / "settings.json");
        AppSettings::of(world()).setUserFile(file_.get());
        AppSettings::of(world()).player() = PlayerSettings{};
        quality().set(2);
    }
    // The resets go through world(), which the base step destroys, so that step comes last. The
    // file is detached first because AppSettings was handed a raw pointer to an object this
    // fixture owns.
    void TearDown() override {
        AppSettings::of(world()).setUserFile(nullptr);
        AppSettings::of(world()).player() = PlayerSettings{};
        Camera::setPlayerFieldOfViewOffset(world(), 0.0f);
        ui::Canvas::setPlayerScale(world(), 1.0f);
        quality().setPlayerRenderScale(1.0f);
        ShellTest::TearDown();
    }

    ui::Text& label(const std::string& name) { return world().createObject(name).addComponent<ui::Text>(); }

    /// The panel with a label on every row and the two volume bars.
    SettingsOptionsPanel& panel() {
        GameObject& o = world().createObject("Options");
        auto& p = o.addComponent<SettingsOptionsPanel>();
        p.musicVolumeValue = &label("Music");
        p.effectsVolumeValue = &label("Effects");
        p.windowModeValue = &label("WindowMode");
        p.resolutionValue = &label("Resolution");
        p.renderScaleValue = &label("RenderScale");
        p.frameLimitValue = &label("FrameLimit");
        p.fieldOfViewValue = &label("FieldOfView");
        p.uiScaleValue = &label("UiScale");
        p.musicVolumeFill = &rectObject("MusicBar", {100, 10});
        p.effectsVolumeFill = &rectObject("EffectsBar", {100, 10});
        // The labels must be in place before this frame: the panel's start step fills them, and
        // tests read texts such as "BORDERLESS" without pressing anything.
        frames(1);
        return p;
    }

    /// The sound controller routed through a mixer like the game's; `atStart`: routed before its
    /// start step, as a scene sets it up.
    SoundAndMusicController& mixedSound(bool atStart = false) {
        std::string error;
        mixer_ = AudioMixer::fromJson(json::parse(R"({"groups": ["Master", "Music", "Effects", "UI",
                                                   {"name": "collisions", "parent": "Effects"}]})"), error);
        EXPECT_TRUE(mixer_) << error;
        // Effects and UI are both driven by the effects volume, while Effects also takes the
        // sources that name no group. "collisions" is left out on purpose of the check: it has to
        // follow through its parent.
        auto route = [this](SoundAndMusicController& s) {
            s.mixer = mixer_;
            s.musicGroups = {mixer_->findGroup("Music")};
            s.effectGroups = {mixer_->findGroup("Effects"), mixer_->findGroup("UI")};
            s.unroutedGroup = mixer_->findGroup("Effects");
        };
        // soundController() runs a frame itself, so routing on this path comes after the start
        // step. The other path routes first and then runs the frame, which lets the start step
        // find the groups.
        if (!atStart) {
            SoundAndMusicController& s = soundController();
            route(s);
            return s;
        }
        auto& s = world().createObject("SoundAndMusic").addComponent<SoundAndMusicController>();
        route(s);
        frames(1);
        return s;
    }

    /// The file as the next run reads it.
    json saved() {
        // A second object on the same path reads what is on disk, so a change held only in file_'s
        // memory does not count as saved.
        UserSettingsFile again(file_->path());
        again.load();
        return again.sections();
    }

    std::unique_ptr<UserSettingsFile> file_;
    std::shared_ptr<AudioMixer> mixer_;
};

// The rows run on one panel and build on each other: music goes 100, 70, 0, 40, 100 in steps of
// 10. The overlong runs show that presses past an end are dropped, since four presses up from 0
// give exactly 40 after twelve presses down from 70.
TEST_F(SettingsOptionsTest, VolumesReachTheMixerGroupsAtOnceAndStopAtTheirEnds) {
    mixedSound(/*atStart=*/true);
    SettingsOptionsPanel& p = panel();
    // A source made in code with no group of its own (the car's engine): it plays through Effects.
    AudioSource& engine = source("Engine");
    // A volume other than 1 shows that the group's volume multiplies the source's own: with
    // effects at 50 % the gain is 0.5 * 0.5 = 0.25.
    engine.volume = 0.5f;
    struct Case {
        void (SettingsOptionsPanel::*press)(int);
        int presses, step;
        const char* key;
        int percent;
    };
    const Case cases[] = {
        {&SettingsOptionsPanel::MusicVolumePressed, 3, -1, "musicVolume", 70},
        {&SettingsOptionsPanel::MusicVolumePressed, 12, -1, "musicVolume", 0},
        {&SettingsOptionsPanel::MusicVolumePressed, 4, +1, "musicVolume", 40},
        {&SettingsOptionsPanel::MusicVolumePressed, 20, +1, "musicVolume", 100},
        {&SettingsOptionsPanel::EffectsVolumePressed, 5, -1, "effectsVolume", 50},
        {&SettingsOptionsPanel::EffectsVolumePressed, 30, -1, "effectsVolume", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.percent));
        for (int i = 0; i < c.presses; ++i) (p.*c.press)(c.step);
        const float v = static_cast<float>(c.percent) / 100.0f;
        // The key is a C string, so it is wrapped in std::string to compare the text and not the
        // pointers.
        const bool music = std::string(c.key) == "musicVolume";
        EXPECT_FLOAT_EQ(mixer_->findGroup(music ? "Music" : "Effects")->volume(), v);
        if (!music) {
            EXPECT_FLOAT_EQ(mixer_->findGroup("UI")->volume(), v) << "the clicks follow the effects";
            EXPECT_FLOAT_EQ(mixer_->findGroup("collisions")->effectiveVolume(), v) << "and every group under Effects";
            EXPECT_FLOAT_EQ(engine.voiceSettings().gain, 0.5f * v) << "and the sources that name no group";
        }
        // A key missing from the file reads as null through operator[], so the comparison fails
        // without throwing.
        EXPECT_EQ(saved()[c.key], c.percent);
        const auto* text = (music ? p.musicVolumeValue : p.effectsVolumeValue).get();
        EXPECT_EQ(text->text, std::to_string(c.percent) + " %");
        // The fill shows its value through its right anchor, a fraction of the parent's width: 70
        // % puts it at 0.7.
        EXPECT_FLOAT_EQ((music ? p.musicVolumeFill : p.effectsVolumeFill)->anchorMax.x, v);
    }
    EXPECT_FLOAT_EQ(mixer_->findGroup("Master")->volume(), 1.0f) << "the master group is not the player's";
}

// No panel exists here, so the volumes can only come from the controller's own start step. They
// are set before mixedSound() because that call runs the frame in which the controller starts.
TEST_F(SettingsOptionsTest, AStartingSoundControllerSetsTheVolumesOfTheRun) {
    AppSettings::of(world()).player().musicVolume = 30;
    AppSettings::of(world()).player().effectsVolume = 60;
    mixedSound(/*atStart=*/true);
    EXPECT_FLOAT_EQ(mixer_->findGroup("Music")->volume(), 0.3f);
    EXPECT_FLOAT_EQ(mixer_->findGroup("Effects")->volume(), 0.6f);
    EXPECT_FLOAT_EQ(mixer_->findGroup("UI")->volume(), 0.6f);
}

// The two cameras differ in followsPlayerFieldOfView, which the menu camera leaves at its default.
// The designed 60 degrees equals the player's starting value, so the driving camera's angle
// matches the number on the row.
TEST_F(SettingsOptionsTest, FieldOfViewWidensOnlyTheDrivingCameras) {
    SettingsOptionsPanel& p = panel();
    auto& driving = world().createObject("Chase").addComponent<Camera>();
    driving.fieldOfView = 60.0f;
    driving.followsPlayerFieldOfView = true;
    auto& menu = world().createObject("MenuCamera").addComponent<Camera>();
    menu.fieldOfView = 38.0f;
    struct Case {
        int presses, step, degrees;
    };
    // Each case starts where the last one stopped, in steps of 5 degrees: 60 to 70, back to 65,
    // then held at 90 and at 50.
    for (const Case& c : {Case{2, +1, 70}, Case{1, -1, 65}, Case{20, +1, 90}, Case{20, -1, 50}}) {
        SCOPED_TRACE(c.degrees);
        for (int i = 0; i < c.presses; ++i) p.FieldOfViewPressed(c.step);
        EXPECT_FLOAT_EQ(driving.effectiveFieldOfView(), static_cast<float>(c.degrees));
        const glm::mat4 drawn = driving.projectionMatrix(16.0f / 9.0f);
        // Element [1][1] of a perspective matrix is 1 / tan(half the vertical angle), about 1.428
        // at 70 degrees, so this checks the matrix itself and not just the reported angle.
        EXPECT_NEAR(drawn[1][1], 1.0f / std::tan(glm::radians(c.degrees * 0.5f)), 1e-4f) << "the camera draws it";
        EXPECT_FLOAT_EQ(menu.effectiveFieldOfView(), 38.0f) << "menu and showroom framing stays as designed";
        EXPECT_EQ(saved()["fieldOfView"], c.degrees);
        EXPECT_EQ(p.fieldOfViewValue->text, std::to_string(c.degrees) + "\u00b0");
    }
}

TEST_F(SettingsOptionsTest, RenderScaleUiScaleAndFrameLimitTakeEffectAndAreKept) {
    SettingsOptionsPanel& p = panel();
    // The player's scale multiplies the preset's and does not replace it: two presses down from
    // 100 % give preset * 0.8. Ten presses up would then reach 180 %, but the row holds at 150 %.
    const float preset = quality().level(2).renderScale;
    p.RenderScalePressed(-1);
    p.RenderScalePressed(-1);
    EXPECT_FLOAT_EQ(quality().level().renderScale, preset * 0.8f);
    EXPECT_EQ(p.renderScaleValue->text, "80 %");
    for (int i = 0; i < 10; ++i) p.RenderScalePressed(+1);
    EXPECT_FLOAT_EQ(quality().level().renderScale, preset * 1.5f) << "stops at 150 %";

    const ui::Canvas& canvas = world().createObject("Canvas").addComponent<ui::Canvas>();
    // Read while the player's scale is still 1, so the later factor can be compared as a plain
    // product.
    const float before = canvas.scaleFactor();
    p.UiScalePressed(-1);
    EXPECT_FLOAT_EQ(ui::Canvas::playerScale(world()), 0.75f);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), before * 0.75f);
    EXPECT_EQ(p.uiScaleValue->text, "75 %");

    // Frame limits run from 30 up to none, and stop there.
    p.FrameLimitPressed(-1);
    EXPECT_EQ(p.frameLimitValue->text, "240 FPS");
    for (int i = 0; i < 10; ++i) p.FrameLimitPressed(-1);
    EXPECT_EQ(p.frameLimitValue->text, "30 FPS");
    for (int i = 0; i < 10; ++i) p.FrameLimitPressed(+1);
    EXPECT_EQ(p.frameLimitValue->text, "OFF");

    // The whole content is compared, so rows that were not pressed must not appear in the file. No
    // limit is kept as 0.
    EXPECT_EQ(saved(), (json{{"renderScale", 150}, {"uiScale", 75}, {"frameLimit", 0}}));
}

// The screen's own scale is the geometric mean of its ratios to 1920 x 1080: for 800 x 600,
// sqrt(0.4167 * 0.5556) = 0.4811. At a player scale of 2 that would be 0.962, but the limit is
// min(800 / 1200, 600 / 900) = 0.6667.
TEST_F(SettingsOptionsTest, ALargerInterfaceGrowsOnlyAsFarAsTheLayoutFits) {
    // Pixels per canvas unit: the screen's own scale times the player's, held where the canvas
    // would shrink below the smallest layout (1200 x 900 units).
    struct Case {
        glm::vec2 screen;
        float player, factor;
    };
    const Case cases[] = {
        {{1920, 1080}, 1.0f, 1.0f},
        {{1920, 1080}, 1.5f, 1.2f},           // 1080 / 900
        {{800, 600}, 1.0f, 0.4811252f},       // the reference scaled down: small text
        {{800, 600}, 2.0f, 0.6666667f},       // readable, and the 1200-unit layout still fits
        {{3840, 2160}, 1.0f, 2.0f},
        {{3840, 2160}, 2.0f, 2.4f},           // 2160 / 900
        {{1280, 720}, 0.75f, 0.5f},
    };
    ui::Canvas& canvas = world().createObject("Canvas").addComponent<ui::Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y) + " at " + std::to_string(c.player));
        // This size outlives the world, and the base SetUp sets it back to 1280 x 720 for the next
        // test.
        ui::Canvas::setHeadlessScreenSize(c.screen);
        ui::Canvas::setPlayerScale(world(), c.player);
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-5f);
        const glm::vec2 units = canvas.rect().size();
        // Only enlarging can squeeze the layout, so smaller scales pass at once. The tenth of a
        // unit allows for float rounding where the canvas lands exactly on 1200 or 900.
        EXPECT_TRUE(c.player <= 1.0f || (units.x >= 1199.9f && units.y >= 899.9f)) << units.x << "x" << units.y;
    }
}

// The modes cycle borderless, fullscreen, windowed. A borderless window shows "DESKTOP" in place
// of a size; once windowed, the row starts at 1280 x 720 and steps from there. The file keeps the
// size as one "WxH" string.
TEST_F(SettingsOptionsTest, WindowModeCyclesAndTheResolutionStepsThroughTheOfferedSizes) {
    SettingsOptionsPanel& p = panel();
    EXPECT_EQ(p.windowModeValue->text, "BORDERLESS");
    EXPECT_EQ(p.resolutionValue->text, "DESKTOP");
    p.WindowModePressed(+1);
    EXPECT_EQ(p.windowModeValue->text, "FULLSCREEN");
    p.WindowModePressed(+1);
    EXPECT_EQ(p.windowModeValue->text, "WINDOWED") << "wraps round";
    EXPECT_EQ(p.resolutionValue->text, "1280 x 720");
    p.ResolutionPressed(+1);
    EXPECT_EQ(p.resolutionValue->text, "1366 x 768");
    p.ResolutionPressed(-1);
    p.ResolutionPressed(-1);
    EXPECT_EQ(p.resolutionValue->text, "1024 x 768");
    EXPECT_EQ(saved(), (json{{"windowMode", "windowed"}, {"size", "1024x768"}}));
}

TEST_F(SettingsOptionsTest, ValuesFromTheSettingsComeInsideTheirRanges) {
    struct Case {
        const char* json;
        std::function<bool(const PlayerSettings&)> holds;
        int lines;  // log lines about the value
    };
    // A number out of range is pulled to the nearest end and a value that cannot be used gives the
    // default, with one log line each. The "fullscreen" key alone still picks the mode, but
    // "windowMode" wins when both are present.
    const Case cases[] = {
        {R"({})", [](const PlayerSettings& p) { return p == PlayerSettings{}; }, 0},
        {R"({"musicVolume": 140, "effectsVolume": -5})",
         [](const PlayerSettings& p) { return p.musicVolume == 100 && p.effectsVolume == 0; }, 2},
        {R"({"fieldOfView": 170, "uiScale": 10, "renderScale": 400})",
         [](const PlayerSettings& p) { return p.fieldOfView == 90 && p.uiScale == 75 && p.renderScale == 150; }, 3},
        {R"({"musicVolume": "loud"})", [](const PlayerSettings& p) { return p.musicVolume == 100; }, 1},
        {R"({"windowMode": "windowed", "size": "1600x900", "frameLimit": 144})",
         [](const PlayerSettings& p) {
             return p.windowMode == WindowMode::Windowed && p.size == glm::ivec2(1600, 900) && p.frameLimit == 144;
         }, 0},
        {R"({"fullscreen": false})", [](const PlayerSettings& p) { return p.windowMode == WindowMode::Windowed; }, 0},
        {R"({"fullscreen": false, "windowMode": "fullscreen"})",
         [](const PlayerSettings& p) { return p.windowMode == WindowMode::Fullscreen; }, 0},
        {R"({"windowMode": "maximised"})", [](const PlayerSettings& p) { return p.windowMode == WindowMode::Borderless; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The history is emptied for each case so that the count below covers this case's values
        // alone.
        log::clearHistory();
        Settings s;
        std::string error;
        ASSERT_TRUE(s.loadText(c.json, "test", error)) << error;
        const PlayerSettings p = PlayerSettings::fromSettings(s);
        EXPECT_TRUE(c.holds(p));
        EXPECT_EQ(log::count("setting \"") + log::count("window mode \""), c.lines);
    }
}

}  // namespace
}  // namespace zv::game::test

namespace zv::game::test {
namespace {

// The last argument of slideTo tells a drag from a release: false changes the value and label
// without saving, true also writes the file.
TEST_F(SettingsOptionsTest, ARowsBarSetsTheValueUnderThePointerAndKeepsItWhenLetGo) {
    SettingsOptionsPanel& p = panel();
    // A fraction maps onto the row's range and then snaps to its step. Render scale runs from 50
    // to 150, so 0.53 gives 103 and snaps to 105; interface scale runs from 75 to 200, so 0.45
    // gives 131.25 and snaps to 125.
    const struct {
        const char* key;
        float fraction;
        const char* shown;
        json kept;
    } cases[] = {
        {"musicVolume", 0.0f, "0 %", 0},
        {"musicVolume", 0.374f, "37 %", 37},  // a drag moves on whole percents, finer than the buttons
        {"musicVolume", 1.0f, "100 %", 100},
        {"musicVolume", 1.7f, "100 %", 100},  // past the end: the end
        {"effectsVolume", -0.2f, "0 %", 0},
        {"renderScale", 0.5f, "100 %", 100},
        {"renderScale", 0.52f, "100 %", 100},  // on steps of 5 %
        {"renderScale", 0.53f, "105 %", 105},
        {"fieldOfView", 0.25f, "60\u00b0", 60},
        {"uiScale", 1.0f, "200 %", 200},
        {"uiScale", 0.45f, "125 %", 125},  // text sizes keep their 25 % steps
        {"frameLimit", 0.0f, "30 FPS", 30},
        {"frameLimit", 0.5f, "120 FPS", 120},
        {"frameLimit", 1.0f, "OFF", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.fraction));
        ASSERT_TRUE(SettingsOptionsPanel::isSlider(c.key));
        p.slideTo(c.key, c.fraction, false);
        const ui::Text* shown = std::string(c.key) == "musicVolume"     ? p.musicVolumeValue.get()
                                : std::string(c.key) == "effectsVolume" ? p.effectsVolumeValue.get()
                                : std::string(c.key) == "renderScale"   ? p.renderScaleValue.get()
                                : std::string(c.key) == "fieldOfView"   ? p.fieldOfViewValue.get()
                                : std::string(c.key) == "uiScale"       ? p.uiScaleValue.get()
                                                                        : p.frameLimitValue.get();
        EXPECT_EQ(shown->text, c.shown);
        EXPECT_FALSE(saved().contains(c.key)) << "not written while the pointer still holds it";
        p.slideTo(c.key, c.fraction, true);
        EXPECT_EQ(saved()[c.key], c.kept);
        const float f = p.sliderFraction(c.key);
        EXPECT_TRUE(f >= 0.0f && f <= 1.0f);
        // The key is taken out of the file again, or the next row with the same key would find it
        // there and fail the "not written" check.
        file_->removeSection(c.key);
        std::string error;
        ASSERT_TRUE(file_->save(error)) << error;
    }
    // Where the bar's fill ends for a value.
    p.slideTo("musicVolume", 0.3f, true);
    EXPECT_FLOAT_EQ(p.sliderFraction("musicVolume"), 0.3f);
    p.slideTo("frameLimit", 1.0f, true);
    EXPECT_FLOAT_EQ(p.sliderFraction("frameLimit"), 1.0f);
    // The limits are seven evenly spaced stops, with 30 at 0, 120 at 3/6 and none at 1. The value
    // is set directly because the panel can only reach the stops; 75 falls back to the second one,
    // at 1/6.
    AppSettings::of(world()).player().frameLimit = 75;  // a hand-set limit sits at the one below it
    EXPECT_FLOAT_EQ(p.sliderFraction("frameLimit"), 1.0f / 6.0f);
}

// Steps match the buttons, 10 % for volume and 5 degrees for field of view, and are saved at once.
// The final comparison also shows that the ignored "windowMode" step wrote nothing.
TEST_F(SettingsOptionsTest, LeftAndRightOnABarStepItAsItsButtonsDo) {
    SettingsOptionsPanel& p = panel();
    p.stepSlider("musicVolume", -1);
    EXPECT_EQ(p.musicVolumeValue->text, "90 %");
    p.stepSlider("fieldOfView", +1);
    EXPECT_EQ(p.fieldOfViewValue->text, "65\u00b0");
    p.stepSlider("windowMode", +1);  // no slider: nothing happens
    EXPECT_EQ(p.windowModeValue->text, "BORDERLESS");
    EXPECT_FALSE(SettingsOptionsPanel::isSlider("windowMode"));
    EXPECT_FLOAT_EQ(p.sliderFraction("windowMode"), 0.0f);
    EXPECT_EQ(saved(), (json{{"musicVolume", 90}, {"fieldOfView", 65}}));
}

}  // namespace
}  // namespace zv::game::test
