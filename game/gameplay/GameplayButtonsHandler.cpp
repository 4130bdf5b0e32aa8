#include "game/gameplay/GameplayButtonsHandler.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/ads/InterstitialAds.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/Timer.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

namespace {
constexpr int kRateUsEvery = 2;       // the counter value at which the dialogue opens
constexpr int kRateUsAccepted = 10;   // written on accept; the counter only grows from there
constexpr int kLevelReward = 500;

void setActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void GameplayButtonsHandler::onCreated() { Instance = this; }

void GameplayButtonsHandler::onStart() {
    RateusCountCheck = Prefs::getInt(GameConstants::RateUsCount, 0);
    if (RateusCountCheck == kRateUsEvery) {
        ShowRateUsDialogue();
        Prefs::setInt(GameConstants::RateUsCount, 0);
    } else {
        // Past the int limit the count goes on from the accepted value: the dialogue stays away.
        Prefs::countUp(GameConstants::RateUsCount, kRateUsAccepted);
    }
}

void GameplayButtonsHandler::click() {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayButtonPressedSound();
}

void GameplayButtonsHandler::pauseCountdown() {
    if (Timer* t = Timer::Instance.get()) t->PauseTimer();
}

void GameplayButtonsHandler::showInterstitial() {
    if (InterstitialAds* ads = InterstitialAds::Instance.get()) {
        ads->ShowInterstitial();
        return;
    }
    log::warning("no InterstitialAds object in this scene: the interstitial is skipped");
}

bool GameplayButtonsHandler::completedTheLastLevel() const {
    const GameplayController* c = GameplayController::Instance.get();
    if (!c || c->levelsInfo.empty()) return false;
    const int level = Prefs::getInt(GameConstants::SelectedLevelCareeMode, 0);
    return level + 1 >= static_cast<int>(c->levelsInfo.size());
}

// ---- results ----

bool GameplayButtonsHandler::levelLost() const {
    const auto shown = [](const Ref<GameObject>& screen) { return screen && screen->activeSelf(); };
    return shown(timeUpScreen) || shown(gameFailScreen);
}

void GameplayButtonsHandler::LevelCompleted() {
    // A level already lost (time's up or a hazard hit) stays lost: a car still rolling into the
    // finish behind the result screen neither pays nor opens the next level.
    if (levelLost()) {
        log::info("level completed after it was lost: ignored");
        return;
    }
    const int played = Prefs::getInt(GameConstants::SelectedLevelCareeMode, 0);
    const int open = Prefs::getInt(GameConstants::UnlockedLevels, 0);
    if (static_cast<long long>(played) == static_cast<long long>(open) - 1) Prefs::addInt(GameConstants::UnlockedLevels, 1);
    Prefs::addInt(GameConstants::TotalCoins, kLevelReward);  // stops at the int limit
    // After the last level there is no next one: the screen offers the level list instead.
    if (GameObject* list = levelListButton.get()) {
        const bool last = completedTheLastLevel();
        list->setActive(last);
        setActive(nextButton, !last);
    }
    setActive(gameCompleteScreen, true);
    pauseCountdown();
    showInterstitial();
}

void GameplayButtonsHandler::LevelFailed() {
    setActive(gameFailScreen, true);
    pauseCountdown();
    showInterstitial();
}

void GameplayButtonsHandler::TimesUp() {
    setActive(timeUpScreen, true);
    pauseCountdown();
    showInterstitial();
}

// ---- pause ----

void GameplayButtonsHandler::PauseButtonPressed() {
    click();
    setActive(gamePauseScreen, true);
    pauseCountdown();
    showInterstitial();
}

void GameplayButtonsHandler::ResumeButtonPressed() {
    click();
    if (world().activeSceneName() == GameConstants::Gameplay)
        if (Timer* t = Timer::Instance.get()) t->ResumeTimer();
    setActive(gamePauseScreen, false);
}

// ---- leaving or repeating the level ----

void GameplayButtonsHandler::leave(const std::string& sceneName) {
    world().time().setTimeScale(1.0f);
    loadThroughLoadingScreen(world(), sceneName);
}

void GameplayButtonsHandler::HomeButtonPressed() {
    click();
    leave(GameConstants::MainMenu);
}

void GameplayButtonsHandler::RestartButtonPressed() {
    click();
    leave(world().activeSceneName());
}

void GameplayButtonsHandler::NextButtonPressed() {
    click();
    Prefs::addInt(GameConstants::SelectedLevelCareeMode, 1);
    leave(world().activeSceneName());
}

void GameplayButtonsHandler::LevelListButtonPressed() {
    click();
    leave(GameConstants::LevelSelection);
}

// ---- rate us ----

std::string GameplayButtonsHandler::storeDetailsUrl(const std::string& storeAddress, const std::string& appId) {
    std::string base = storeAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/store/apps/details?id=" + appId;
}

void GameplayButtonsHandler::ShowRateUsDialogue() { setActive(RateUsScreen, true); }

void GameplayButtonsHandler::RateUsYesPressed() {
    click();
    const Settings* s = AppSettings::current();
    const std::string store = s ? s->getString("storeUrl", "https://play.google.com") : "https://play.google.com";
    AppServices::instance().openUrl(storeDetailsUrl(store, AppServices::instance().applicationIdentifier()));
    Prefs::setInt(GameConstants::RateUsCount, kRateUsAccepted);
    setActive(RateUsScreen, false);
}

void GameplayButtonsHandler::RateUsNoPressed() {
    click();
    setActive(RateUsScreen, false);
    Prefs::setInt(GameConstants::RateUsCount, 0);
}

// ---- objective panel ----

void GameplayButtonsHandler::ShowObjective() {
    pauseCountdown();
    setActive(objectiveScreen, true);
}

void GameplayButtonsHandler::HideObjective() {
    click();
    if (Prefs::getInt(GameConstants::SelectedMode, 0) == 0) {
        const GameplayController* c = GameplayController::Instance.get();
        if (c && c->selectedLevelInfo && c->selectedLevelInfo->isTimedLevel)
            if (Timer* t = Timer::Instance.get()) t->ResumeTimer();
    }
    setActive(objectiveScreen, false);
}

void GameplayButtonsHandler::LevelObjectiveOKButtonPressed() {
    click();
    world().time().setTimeScale(1.0f);
    if (Timer* t = Timer::Instance.get()) t->ResumeTimer();
    setActive(objectiveScreen, false);
}

}  // namespace zv::game
