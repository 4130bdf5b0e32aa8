// The main menu's button handler: the stored mode and time of day shown on their toggles at start
// without a click or a write, choices stored as they are made, Play routed by the stored mode, the
// garage and the showroom, the store and privacy links, a menu opened on its own, and the back key
// closing the topmost panel over the menu before it offers to quit.
#include <gtest/gtest.h>

#include <map>

#include "engine/app/AppServices.h"
#include "engine/core/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MainMenuButtonsHandler.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MainMenuBackHandler.h"
#include "game/shell/SettingsController.h"
#include "packages/sky/SkyCycle.h"
#include "tests/game/menus/MenuScreensTestSupport.h"

namespace zv::game::test {
namespace {

/// A screen opened over another (the controls over the settings): it answers the back key and, as
/// the controls screen does, closes only in the next frame.
struct CoverScreen : Component, BackKeyPanels {
    // Counts the keys it took while open, so a test can tell that the key reached this screen
    // exactly once.
    int answers = 0;
    // Returning false while hidden leaves the key to whatever else can take it. Returning true
    // claims the key although the screen is still active, so a claimed key does not mean that the
    // panel has closed.
    bool answerBackKey() override {
        if (!gameObject().activeSelf()) return false;
        ++answers;
        return true;
    }
};

// A test stores what the menu should read, adds the loading, sound or ad parts it wants, calls
// menu() and runs one frame to start it. After that it calls the handlers directly or taps the
// toggles, and reads the store, the labels and the recorded loads.
class MainMenuTest : public MenuScreensTest {
protected:
    // The link test hands these services pointers to Settings objects local to its loop. They are
    // cleared here while the world still exists, because both services are looked up through
    // world() and the base class's TearDown comes after.
    void TearDown() override {
        AppSettings::of(world()).setCurrent(nullptr);
        AppServices::of(world()).bind(nullptr, nullptr, true);
        MenuScreensTest::TearDown();
    }
    /// The menu with its toggles, panels and labels; started by the next frame.
    MainMenuButtonsHandler& menu() {
        // Three modes and two times of day; a toggle's place in its list is the number stored for
        // it.
        modes = toggles("Mode", 3);
        days = toggles("Day", 2);
        auto& m = world().createObject("MainMenuController").addComponent<MainMenuButtonsHandler>();
        for (ui::Toggle* t : modes) m.modeToggles.emplace_back(t);
        for (ui::Toggle* t : days) m.dayTimeToggles.emplace_back(t);
        m.modeSelection = &hiddenObject("ModeSelection");
        m.dayTimeSelection = &hiddenObject("DayTimeSelection");
        m.coinsText = &label("Coins");
        m.modeLabel = &label("ModeLabel");
        m.dayTimeLabel = &label("DayLabel");
        return m;
    }
    static std::vector<bool> states(const std::vector<ui::Toggle*>& ts) {
        std::vector<bool> out;
        for (ui::Toggle* t : ts) out.push_back(t->isOn);
        return out;
    }
    // Looks through the stored entries themselves, because getInt() answers with its default for a
    // missing key and so cannot tell it from a stored value.
    bool written(const char* key) const {
        for (auto& e : prefs().store().entries())
            if (e.key == key) return true;
        return false;
    }
    std::vector<ui::Toggle*> modes, days;
};

TEST_F(MainMenuTest, StoredModeAndDayTimeShowOnTheTogglesWithoutAClickOrAWrite) {
    // -100 leaves the key out, so the first row shows what a first visit gives: CAREER and the
    // first time of day, as with a stored 0. The last rows try the numbers just past both ends, 3
    // and -1 for the mode, 2 and -1 for the time of day.
    const struct {
        int mode;  // -100: never stored
        std::vector<bool> modeToggles;
        const char* modeName;
        int day;
        std::vector<bool> dayToggles;
    } cases[] = {
        {-100, {true, false, false}, "CAREER", -100, {true, false}},
        {0, {true, false, false}, "CAREER", 0, {true, false}},
        {1, {false, true, false}, "DRIFT", 1, {false, true}},
        {2, {false, false, true}, "PARKING", 0, {true, false}},
        // Values the menu does not know leave the toggles as the scene set them (all off here).
        {3, {false, false, false}, "", 2, {false, false}},
        {-1, {false, false, false}, "", -1, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " day " << c.day);
        TearDown();
        SetUp();
        if (c.mode != -100) prefs().setInt(GameConstants::SelectedMode, c.mode);
        if (c.day != -100) prefs().setInt(GameConstants::SelectedDayTime, c.day);
        // The sound controller exists before the menu starts, so a click made while the toggles
        // are being set would be noticed.
        SoundAndMusicController& sound = soundController();
        MainMenuButtonsHandler& m = menu();
        frames(1);
        EXPECT_EQ(states(modes), c.modeToggles);
        EXPECT_EQ(states(days), c.dayToggles);
        EXPECT_EQ(m.modeLabel->text, c.modeName);
        EXPECT_FALSE(sound.buttonClick->isPlaying()) << "showing the stored choice is not a click";
        EXPECT_EQ(written(GameConstants::SelectedMode), c.mode != -100) << "nor a write";
        EXPECT_EQ(written(GameConstants::SelectedDayTime), c.day != -100);
    }
}

TEST_F(MainMenuTest, StartHidesTheLoadingScreenStartsTheMenuMusicShowsCoinsAndTheBanner) {
    LoadingManager& l = loader();
    l.loadingScreen->setActive(true);
    SoundAndMusicController& sound = soundController();
    interstitialAdapter();
    prefs().setInt(GameConstants::TotalCoins, 4250);
    MainMenuButtonsHandler& m = menu();
    frames(1);
    EXPECT_FALSE(l.loadingScreen->activeSelf());
    EXPECT_EQ(sound.Music->clip, sound.mainMenuMusic);
    EXPECT_TRUE(sound.Music->isPlaying());
    EXPECT_EQ(m.coinsText->text, "4250");
    EXPECT_TRUE(log::contains("Showing banner ad"));
    // Loading manager, sound and interstitial ads are all present here, so the line naming missing
    // parts must not appear.
    EXPECT_FALSE(log::contains("runs without"));
}

TEST_F(MainMenuTest, OpenedOnItsOwnTheMenuSkipsTheMissingPartsWithOneLine) {
    MainMenuButtonsHandler& m = menu();
    frames(1);
    EXPECT_EQ(log::count("runs without"), 1);
    EXPECT_TRUE(log::contains("MainMenu runs without the loading manager, the sound controller, the interstitial ads"));
    EXPECT_TRUE(modes[0]->isOn);
    m.PlayButtonPressed();  // no loading manager: the scene is loaded directly
    m.Banner();
    m.Interstitial();
    frames(1);
}

TEST_F(MainMenuTest, TurningAToggleOnStoresItsChoiceOnceWithOneClick) {
    soundController();
    MainMenuButtonsHandler& m = menu();
    frames(1);
    SoundAndMusicController& sound = *SoundAndMusicController::Instance.get();
    sound.buttonClick->stop();
    modes[2]->tap();  // career goes off, parking on: one choice
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedMode, -9), 2);
    EXPECT_TRUE(sound.buttonClick->isPlaying());
    EXPECT_EQ(m.modeLabel->text, "PARKING");
    // modeNo stays 0 while the store already holds 2, so code that needs the current mode has to
    // read the store.
    EXPECT_EQ(m.modeNo, 0) << "the field keeps the value read at start";
    days[1]->tap();
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedDayTime, -9), 1);
    EXPECT_EQ(m.dayTimeLabel->text, "NIGHT");
}

TEST_F(MainMenuTest, OutOfRangeChoicesAreIgnored) {
    MainMenuButtonsHandler& m = menu();
    frames(1);
    // Written straight to the store after the menu's start, so store and label differ. The calls
    // below must leave both as they are: the store at 1 and the label at CAREER.
    prefs().setInt(GameConstants::SelectedMode, 1);
    prefs().setInt(GameConstants::SelectedDayTime, 1);
    for (int bad : {3, -1, 100}) {
        m.ModeSelected(bad);
        // There are three modes but two times of day, so the first number past the end is 3 for
        // one and 2 for the other.
        m.DayTimeSelected(bad == 3 ? 2 : bad);
    }
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedMode, -9), 1);
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedDayTime, -9), 1);
    EXPECT_EQ(m.modeLabel->text, "CAREER") << "the label still shows what was read at start";
}

TEST_F(MainMenuTest, PlayLoadsTheSceneOfTheStoredModeGarageAndShowroomTheirOwn) {
    loader();
    MainMenuButtonsHandler& m = menu();
    frames(1);
    // Career and parking go through the level list, and drift goes straight to its scene. Numbers
    // outside 0 to 2 load nothing, which the check below expects as an empty list.
    const struct {
        int mode;
        const char* scene;  // nullptr: nothing loads
    } cases[] = {{0, "LevelSelection"}, {1, "Driftplay"}, {2, "LevelSelection"}, {3, nullptr}, {-1, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        loads.clear();
        // Chosen after the menu started: Play reads the store, not the value read at start.
        prefs().setInt(GameConstants::SelectedMode, c.mode);
        m.PlayButtonPressed();
        EXPECT_EQ(loads, c.scene ? std::vector<std::string>{c.scene} : std::vector<std::string>{});
    }
    loads.clear();
    m.GarageButtonPressed();
    m.ShowroomButtonPressed();
    EXPECT_EQ(loads, (std::vector<std::string>{"VehicleSelection", "Showroom"}));
}

TEST_F(MainMenuTest, PanelsOpenAndCloseWithoutUndoingTheChoice) {
    MainMenuButtonsHandler& m = menu();
    frames(1);
    m.ModeSelectionButtonPressed();
    EXPECT_TRUE(m.modeSelection->activeSelf());
    m.ModeSelected(1);
    // Back only hides the panel; the mode was already stored by ModeSelected() and remains 1.
    m.ModeSelectionBackButtonPressed();
    EXPECT_FALSE(m.modeSelection->activeSelf());
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedMode, 0), 1);
    m.DayNightButtonPressed();
    EXPECT_TRUE(m.dayTimeSelection->activeSelf());
    m.DayNightBackButtonPressed();
    EXPECT_FALSE(m.dayTimeSelection->activeSelf());
}

TEST_F(MainMenuTest, TheSkyFollowsTheChosenTimeOfDay) {
    prefs().setInt(GameConstants::SelectedDayTime, 1);
    MainMenuButtonsHandler& m = menu();
    auto& sky = world().createObject("Sky").addComponent<SkyCycle>();
    m.skyManager = &sky;
    frames(1);
    EXPECT_FLOAT_EQ(sky.hour(), 20.0f);
    // The hour goes from 20 to 13 within the call; no frame runs before the check.
    m.DayTimeSelected(0);
    EXPECT_FLOAT_EQ(sky.hour(), 13.0f);
}

TEST_F(MainMenuTest, LinksOpenTheStorePagesAndThePrivacyPolicyFromTheSettings) {
    const struct {
        const char* appId;
        const char* developer;
        const char* privacy;
        std::vector<std::string> opened;
    } cases[] = {
        {"com.zelvora.drive", "Zelvora+Games", "https://zelvora.example/privacy.html",
         {"https://store.example/store/apps/details?id=com.zelvora.drive",
          "https://store.example/store/apps/developer?id=Zelvora+Games", "https://zelvora.example/privacy.html"}},
        // A setting cannot add query keys or a fragment to the store's address; a privacy address
        // that is not a web page is not opened at all.
        {"com.x&ref=evil", "Dev#Studio", "file:///etc/passwd",
         {"https://store.example/store/apps/details?id=com.x%26ref%3Devil",
          "https://store.example/store/apps/developer?id=Dev%23Studio"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        TearDown();
        SetUp();
        Settings settings;
        // The store address ends in a slash and the expected pages carry a single slash there, so
        // joining must not double it.
        settings.set("storeUrl", "https://store.example/");
        settings.set("applicationId", c.appId);
        settings.set("storeDeveloperName", c.developer);
        settings.set("privacyPolicyUrl", c.privacy);
        AppSettings::of(world()).setCurrent(&settings);
        AppServices::of(world()).bind(nullptr, &settings, true);
        MainMenuButtonsHandler& m = menu();
        frames(1);
        m.RateUs();
        m.MoreApps();
        m.PrivacyPolicy();
        // In the second row & becomes %26, = becomes %3D and # becomes %23, so the whole value
        // stays inside the id. The + of the first row is kept as it is. The second row expects two
        // addresses from three calls, because its privacy address is not opened.
        EXPECT_EQ(AppServices::of(world()).openedUrls(), c.opened);
    }
}

TEST_F(MainMenuTest, BannerAndInterstitialControlsMakeNoSound) {
    soundController();
    interstitialAdapter();
    MainMenuButtonsHandler& m = menu();
    frames(1);
    SoundAndMusicController::Instance->buttonClick->stop();
    // Either counter may take the ad, so the sum is compared. It is read after the menu's start,
    // and the banner must not add to it.
    const int before = ads.interstitials + networks.interstitials;
    m.Interstitial();
    m.Banner();
    EXPECT_EQ(ads.interstitials + networks.interstitials, before + 1);
    EXPECT_FALSE(SoundAndMusicController::Instance->buttonClick->isPlaying());
}

TEST_F(MainMenuTest, TheBackKeyClosesTheTopmostPanelAndOnlyThenOffersToQuit) {
    // With the dialog over the mode panel, the dialog goes and the mode panel stays; with nothing
    // open, the key opens the dialog instead. The controls remain in their row's result because
    // CoverScreen answers without hiding itself.
    const struct {
        const char* what;
        std::vector<std::string> open;   // the panels open before the back key, in drawing order
        std::vector<std::string> after;  // those open after it
    } cases[] = {
        {"the game-mode panel", {"ModeSelection"}, {}},
        {"the time-of-day panel", {"DayTimeSelection"}, {}},
        {"the settings", {"SettingsPanel"}, {}},
        {"the controls over the settings: the controls answer, the settings stay", {"SettingsPanel", "Controls"},
         {"SettingsPanel", "Controls"}},
        {"nothing open: the quit dialog", {}, {"ExitDialogue"}},
        {"the quit dialog over a panel closes first", {"ModeSelection", "ExitDialogue"}, {"ModeSelection"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        MainMenuButtonsHandler& m = menu();
        // The panels of the menu's canvas, in the scene's drawing order, each with a shade that takes taps.
        GameObject& canvas = world().createObject("Canvas");
        std::map<std::string, GameObject*> panels;
        // The order of creation under the canvas is the drawing order, so a later name lies over
        // an earlier one: ExitDialogue is above all the others, and Controls is above
        // SettingsPanel.
        for (const char* name : {"ModeSelection", "DayTimeSelection", "SettingsPanel", "Controls", "ExitDialogue"}) {
            GameObject& p = world().createObject(name, &canvas);
            p.addComponent<ui::RectTransform>();
            p.addComponent<ui::Image>();
            p.setActive(false);
            panels[name] = &p;
        }
        m.modeSelection = panels["ModeSelection"];
        m.dayTimeSelection = panels["DayTimeSelection"];
        auto& settings = m.gameObject().addComponent<SettingsController>();
        settings.settingsScreen = panels["SettingsPanel"];
        auto& back = m.gameObject().addComponent<MainMenuBackHandler>();
        back.ExitDialogue = panels["ExitDialogue"];
        auto& cover = panels["Controls"]->addComponent<CoverScreen>();
        frames(1);
        // Panels are opened only after the menu has started, and they get a frame of their own
        // before the key is pressed.
        for (const std::string& name : c.open) panels[name]->setActive(true);
        frames(1);
        pressBack();
        std::vector<std::string> after;
        for (const char* name : {"ModeSelection", "DayTimeSelection", "SettingsPanel", "Controls", "ExitDialogue"})
            if (panels[name]->activeSelf()) after.emplace_back(name);
        EXPECT_EQ(after, c.after);
        // One press may be counted once at most, and a hidden controls screen counts none.
        EXPECT_EQ(cover.answers, panels["Controls"]->activeSelf() ? 1 : 0);
    }
}

}  // namespace
}  // namespace zv::game::test
