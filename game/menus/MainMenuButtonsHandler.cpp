/*
 * Sets up the main menu at its start, then turns presses into stored choices, shown or hidden
 * panels, scene loads and opened pages. The shared state is the preferences store: a toggle that
 * goes on calls ModeSelected or DayTimeSelected, which write the choice, and PlayButtonPressed
 * reads the mode back to pick a scene. The start shows the stored choices without running the
 * toggles' events, so showing a choice does not store it again.
 */
#include "game/menus/MainMenuButtonsHandler.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/InterstitialAds.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "game/menus/MenuSceneSupport.h"
#include "game/menus/StoreLinks.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"
#include "game/shell/SoundAndMusicController.h"
#include "packages/sky/SkyCycle.h"

namespace zv::game {

namespace {

// Absent settings and an absent key look the same to the caller: both give an empty string.
std::string setting(World& world, const char* key) {
    const Settings* s = AppSettings::of(world).current();
    return s ? s->getString(key, "") : std::string();
}

void showBannerAd() {
    if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->ShowBanner();
}

}  // namespace

// Career and parking go through the level list, while drift starts its scene directly. An unknown
// mode gives an empty string rather than null, because PlayButtonPressed builds a std::string from
// the result.
const char* MainMenuButtonsHandler::playSceneFor(int mode) {
    switch (mode) {
    case 0:
    case 2: return GameConstants::LevelSelection;
    case 1: return GameConstants::Driftplay;
    default: return "";
    }
}

const char* MainMenuButtonsHandler::modeName(int mode) {
    static const char* names[kModes] = {"CAREER", "DRIFT", "PARKING"};
    // The range test must come before the lookup, since mode 3 would read past the array.
    // Returning "" instead of null lets showLabels look at the first character without a null
    // test.
    return mode >= 0 && mode < kModes ? names[mode] : "";
}

const char* MainMenuButtonsHandler::dayTimeName(int time) {
    static const char* names[kDayTimes] = {"DAY", "NIGHT"};
    return time >= 0 && time < kDayTimes ? names[time] : "";
}

void MainMenuButtonsHandler::listenToToggles() {
    // A toggle acts when the player turns it on; the one of the same group that goes off at that
    // moment is not a choice of its own.
    Ref<MainMenuButtonsHandler> self(this);
    // One loop serves both groups: choose is the method to call, and the toggle's position is the
    // number passed to it. Turning on modeToggles[2] calls ModeSelected(2), which is parking. An
    // unset entry is skipped but still takes up its number.
    auto listen = [&self](const std::vector<Ref<ui::Toggle>>& toggles, void (MainMenuButtonsHandler::*choose)(int)) {
        for (size_t i = 0; i < toggles.size(); ++i)
            if (ui::Toggle* t = toggles[i].get())
                t->onValueChanged.addListener([self, choose, i](bool on) {
                    // The listener holds a Ref and tests it on each call, so an event that finds
                    // no menu component is ignored.
                    if (on && self) (self.get()->*choose)(static_cast<int>(i));
                });
    };
    listen(modeToggles, &MainMenuButtonsHandler::ModeSelected);
    listen(dayTimeToggles, &MainMenuButtonsHandler::DayTimeSelected);
}

void MainMenuButtonsHandler::onStart() {
    listenToToggles();
    const unsigned missing = reportMissingMenuParts(GameConstants::MainMenu, kLoadingPart | kSoundPart | kInterstitialPart);
    hideMenuLoadingScreen();
    // A clear sound bit means the controller's Instance was found, which is what permits the
    // dereference below without another null test.
    if (!(missing & kSoundPart)) {
        SoundAndMusicController& sound = *SoundAndMusicController::Instance.get();
        sound.SetMainMenuMusic();
        sound.PlayMusic();
    }
    // With nothing stored yet, both defaults are 0: career mode by day.
    modeNo = Prefs(world()).getInt(GameConstants::SelectedMode, 0);
    dayTime = Prefs(world()).getInt(GameConstants::SelectedDayTime, 0);
    SetModeToggles();
    SetDayTimeToggles();
    showLabels(modeNo, dayTime);
    showSky(dayTime);
    if (ui::Text* coins = coinsText.get()) coins->text = std::to_string(Prefs(world()).getInt(GameConstants::TotalCoins, 0));
    showBannerAd();
}

// With on = 1 and count = 3, toggles 0 and 2 go off and then 1 goes on. The list may be shorter
// than count, as both steps check its size; toggles beyond count are left alone.
void MainMenuButtonsHandler::showChoice(const std::vector<Ref<ui::Toggle>>& toggles, int on, int count) {
    if (on < 0 || on >= count) return;  // a value the menu does not know leaves the toggles as they are
    // Showing the stored choice is not a choice: no click, no second write. The ones that go off
    // first, lower index first, then the one that goes on, so that a group never sees two on.
    for (int i = 0; i < count && i < static_cast<int>(toggles.size()); ++i)
        if (i != on)
            if (ui::Toggle* t = toggles[static_cast<size_t>(i)].get()) t->setIsOn(false, false);
    if (on < static_cast<int>(toggles.size()))
        if (ui::Toggle* t = toggles[static_cast<size_t>(on)].get()) t->setIsOn(true, false);
}

void MainMenuButtonsHandler::SetModeToggles() { showChoice(modeToggles, modeNo, kModes); }
void MainMenuButtonsHandler::SetDayTimeToggles() { showChoice(dayTimeToggles, dayTime, kDayTimes); }

void MainMenuButtonsHandler::showLabels(int mode, int time) {
    // An empty name leaves the label as it is. Callers use this by passing -1 for the part that
    // did not change, as ModeSelected does for the time.
    if (ui::Text* l = modeLabel.get(); l && *modeName(mode)) l->text = modeName(mode);
    if (ui::Text* l = dayTimeLabel.get(); l && *dayTimeName(time)) l->text = dayTimeName(time);
}

void MainMenuButtonsHandler::showSky(int time) {
    // The hours the levels play at: the menu shows the city as the level will look.
    if (SkyCycle* sky = skyManager.get()) sky->setCycleHour(time == 0 ? 13.0f : 20.0f);
}

void MainMenuButtonsHandler::ModeSelected(int mode) {
    playMenuClick();
    if (mode < 0 || mode >= kModes) {
        log::warningf("main menu: there is no mode {}; the stored mode stays", mode);
        return;
    }
    // Only the store changes here, while modeNo keeps the value read at the start.
    Prefs(world()).setInt(GameConstants::SelectedMode, mode);
    showLabels(mode, -1);
}

// Uses the same methods as the panels' own back buttons, so the key also plays the click. One call
// closes at most one panel, and false says that neither panel was on top.
bool MainMenuButtonsHandler::answerBackKey() {
    if (GameObject* g = modeSelection.get(); g && isTopPanel(*g)) {
        ModeSelectionBackButtonPressed();
        return true;
    }
    if (GameObject* g = dayTimeSelection.get(); g && isTopPanel(*g)) {
        DayNightBackButtonPressed();
        return true;
    }
    return false;
}

void MainMenuButtonsHandler::DayTimeSelected(int time) {
    playMenuClick();
    if (time < 0 || time >= kDayTimes) {
        log::warningf("main menu: there is no time of day {}; the stored one stays", time);
        return;
    }
    Prefs(world()).setInt(GameConstants::SelectedDayTime, time);
    showLabels(-1, time);
    // The sky changes with the choice, so the player sees the new time of day at once.
    showSky(time);
}

void MainMenuButtonsHandler::ModeSelectionButtonPressed() {
    playMenuClick();
    missions::setShown(modeSelection, true);
}

void MainMenuButtonsHandler::ModeSelectionBackButtonPressed() {
    playMenuClick();
    missions::setShown(modeSelection, false);
}

void MainMenuButtonsHandler::DayNightButtonPressed() {
    playMenuClick();
    missions::setShown(dayTimeSelection, true);
}

void MainMenuButtonsHandler::DayNightBackButtonPressed() {
    playMenuClick();
    missions::setShown(dayTimeSelection, false);
}

void MainMenuButtonsHandler::PlayButtonPressed() {
    playMenuClick();
    // The store, not the field: a choice made since the menu opened counts.
    const int mode = Prefs(world()).getInt(GameConstants::SelectedMode, 0);
    // Empty only for a stored mode outside 0 to 2. A stored 3, for example, logs the warning and
    // the menu stays open.
    const std::string scene = playSceneFor(mode);
    if (scene.empty()) {
        log::warningf("main menu: the stored mode {} has no scene to play; choose a mode", mode);
        return;
    }
    loadThroughLoadingScreen(world(), scene);
}

void MainMenuButtonsHandler::GarageButtonPressed() {
    playMenuClick();
    loadThroughLoadingScreen(world(), GameConstants::VehicleSelection);
}

void MainMenuButtonsHandler::ShowroomButtonPressed() {
    playMenuClick();
    loadThroughLoadingScreen(world(), "Showroom");
}

// RateUs and MoreApps build their address from the same "storeUrl" setting and differ in the path
// and the query value: the application identifier here, the developer name there. Both values are
// encoded because they may hold characters with a meaning of their own in a URL.
void MainMenuButtonsHandler::RateUs() {
    playMenuClick();
    AppServices& app = AppServices::of(world());
    app.openUrl(
        storePageUrl(setting(world(), "storeUrl"), kStoreDetailsPath, encodeQueryValue(app.applicationIdentifier())));
}

void MainMenuButtonsHandler::MoreApps() {
    playMenuClick();
    AppServices::of(world()).openUrl(
        storePageUrl(setting(world(), "storeUrl"), kStoreDeveloperPath,
                     encodeQueryValue(setting(world(), "storeDeveloperName"))));
}

void MainMenuButtonsHandler::PrivacyPolicy() {
    playMenuClick();
    // Passed on as configured: this setting is a whole address, not a query value, so it must not
    // be encoded.
    AppServices::of(world()).openUrl(setting(world(), "privacyPolicyUrl"));
}

void MainMenuButtonsHandler::Banner() { showBannerAd(); }

void MainMenuButtonsHandler::Interstitial() {
    if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->ShowInterstitial();
}

}  // namespace zv::game
