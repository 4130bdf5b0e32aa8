#include "game/gameplay/GameplayButtonsHandler.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetworkApi.h"
#include "game/ads/InterstitialAds.h"
#include "game/gameplay/CollectCoin.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/LevelStars.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/drift/DriftManager.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"
#include "game/shell/GameplaySceneBackHandler.h"
#include "game/shell/MenuFocus.h"
#include "game/shell/MenuNavigation.h"
#include "game/shell/SoundAndMusicController.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

namespace {
constexpr int kRateUsEvery = 2;       // the counter value at which the dialogue opens
constexpr int kRateUsAccepted = 10;   // written on accept; the counter only grows from there
constexpr int kLevelReward = 500;

constexpr glm::vec4 kStarLit{1.0f, 0.8f, 0.2f, 1.0f};
constexpr glm::vec4 kStarDim{0.3f, 0.33f, 0.42f, 0.55f};

}  // namespace

void GameplayButtonsHandler::onCreated() { Instance = this; }

// ---- one screen at a time ----

ModalQueue& GameplayButtonsHandler::modalScreens() {
    // Filled at first use: the controller opens the objective panel from its own start step,
    // which may run before this one.
    if (!modalReady_) {
        modalReady_ = true;
        using K = ModalQueue::Kind;
        modal_.add(gamePauseScreen.get(), K::Freeze);
        if (const auto* back = world().findObjectOfType<GameplaySceneBackHandler>(true)) modal_.add(back->ExitDialogue.get(), K::Freeze);
        // Rate-us comes by itself every third start: it holds the car but lets the world run, so
        // that a run that does not expect it (a script, the autopilot) is not stopped by it.
        modal_.add(RateUsScreen.get(), K::Hold);
        modal_.add(objectiveScreen.get(), K::Hold);
        for (const Ref<GameObject>* r : {&gameCompleteScreen, &gameFailScreen, &timeUpScreen}) modal_.add(r->get(), K::Result);
    }
    return modal_;
}

bool GameplayButtonsHandler::showScreen(const Ref<GameObject>& screen) {
    GameObject* s = screen.get();
    if (!s) return true;
    ModalQueue& q = modalScreens();
    if (!q.acceptsResult(s)) return false;
    q.show(s, world().time());
    holdCar();
    return true;
}

void GameplayButtonsHandler::settle() {
    modalScreens().settle(world().time());
    holdCar();
}

void GameplayButtonsHandler::holdCar() {
    if (!car_)
        if (GameObject* player = world().findWithTag("Player")) car_ = player->getComponent<VehicleController>();
    if (VehicleController* c = car_.get()) c->inputSuspended = modal_.holdsCar();
}

void GameplayButtonsHandler::onUpdate() {
    // A player who switches to another window comes back to the pause screen (without the
    // pause button's click and interstitial); the window has already stopped the sound.
    const Input* input = world().service<Input>();
    if (!input) return;
    if (input->windowFocusLost() && !modalScreens().topmost() && showScreen(gamePauseScreen)) {
        pauseCountdown();
        return;
    }
    if (!input->getButtonDown("pause")) return;  // P or the pad's Start unless rebound
    GameObject* top = modalScreens().topmost();
    if (!top) PauseButtonPressed();
    else if (top == gamePauseScreen.get()) ResumeButtonPressed();
}

void GameplayButtonsHandler::onLateUpdate() {
    settle();
    focusObjectiveButton();
}

void GameplayButtonsHandler::focusObjectiveButton() { focusAsItOpens(objectiveScreen.get(), objectiveFocused_); }

void GameplayButtonsHandler::onDisabled() { modal_.release(world().time()); }

bool GameplayButtonsHandler::answerBackKey() {
    GameObject* top = modalScreens().topmost();
    if (!top) return false;
    // A screen opened over the pause screen (the controls) answers first.
    if (top == gamePauseScreen.get() && !isTopPanel(*top)) return false;
    if (top == gamePauseScreen.get()) ResumeButtonPressed();
    else if (top == objectiveScreen.get()) HideObjective();
    else if (top == RateUsScreen.get()) RateUsNoPressed();
    else if (top == gameCompleteScreen.get() || top == gameFailScreen.get() || top == timeUpScreen.get()) HomeButtonPressed();
    else return false;  // the leave-level dialogue: its own handler answers
    return true;
}

void GameplayButtonsHandler::onStart() {
    // The menus' banner stays in the menus (their start shows it again): over a level it hid the
    // coin count and the countdown at the top of the HUD.
    AdNetworkApi& ads = AdNetworkApi::of(world());
    if (ads.bannerShown()) ads.hideBanner();
    RateusCountCheck = Prefs(world()).getInt(GameConstants::RateUsCount, 0);
    if (RateusCountCheck == kRateUsEvery) {
        ShowRateUsDialogue();
        Prefs(world()).setInt(GameConstants::RateUsCount, 0);
    } else {
        // Past the int limit the count goes on from the accepted value: the dialogue stays away.
        Prefs(world()).countUp(GameConstants::RateUsCount, kRateUsAccepted);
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
    // The career table in "Gameplay", the parking table in "Driftplay".
    size_t levels = 0;
    if (const GameplayController* c = GameplayController::Instance.get()) levels = c->levelsInfo.size();
    else if (const DriftManager* d = DriftManager::Instance.get()) levels = d->parkingLevelsInfo.size();
    if (levels == 0) return false;
    const int level = Prefs(world()).getInt(GameConstants::SelectedLevelCareeMode, 0);
    return level + 1 >= static_cast<int>(levels);
}

// ---- results ----

bool GameplayButtonsHandler::levelLost() const {
    const auto shown = [](const Ref<GameObject>& screen) { return screen && screen->activeSelf(); };
    return shown(timeUpScreen) || shown(gameFailScreen);
}

void GameplayButtonsHandler::LevelCompleted() {
    // A level already lost (time's up or a hazard hit) stays lost: a car still rolling into the
    // finish behind the result screen neither pays nor opens the next level.
    if (levelLost() || !modalScreens().acceptsResult(gameCompleteScreen.get())) {
        log::info("level completed after it was lost: ignored");
        return;
    }
    const int played = Prefs(world()).getInt(GameConstants::SelectedLevelCareeMode, 0);
    const int open = Prefs(world()).getInt(GameConstants::UnlockedLevels, 0);
    if (static_cast<long long>(played) == static_cast<long long>(open) - 1) Prefs(world()).addInt(GameConstants::UnlockedLevels, 1);
    Prefs(world()).addInt(GameConstants::TotalCoins, kLevelReward);  // stops at the int limit
    // After the last level there is no next one: the screen offers the level list instead.
    if (GameObject* list = levelListButton.get()) {
        const bool last = completedTheLastLevel();
        list->setActive(last);
        missions::setShown(nextButton, !last);
    }
    pauseCountdown();
    showStars();
    showScreen(gameCompleteScreen);
    showInterstitial();
}

void GameplayButtonsHandler::showStars() {
    const GameplayController* c = GameplayController::Instance.get();
    const LevelInfo* info = c ? c->selectedLevelInfo : nullptr;
    LevelRun run;
    if (info) {
        if (GameObject* root = info->LevelObject.get())
            for (const CollectCoin* coin : root->getComponentsInChildren<CollectCoin>(true)) {
                ++run.coins;
                if (coin->takenOnce()) ++run.coinsTaken;
            }
        run.timed = info->isTimedLevel;
        run.countdownStart = info->levelTime;
        if (const Timer* t = Timer::Instance.get()) run.countdownLeft = t->currentTime();
    }
    const int earned = levelStars(run);
    for (size_t i = 0; i < stars.size(); ++i)
        if (ui::Image* star = stars[i].get()) star->color = static_cast<int>(i) < earned ? kStarLit : kStarDim;
    if (ui::Text* t = starsText.get()) t->text = starsLine(run);
}

void GameplayButtonsHandler::LevelFailed() {
    // A paid level stays paid: a hazard touched behind the completed screen changes nothing.
    if (!modalScreens().acceptsResult(gameFailScreen.get())) return;
    pauseCountdown();
    showScreen(gameFailScreen);
    showInterstitial();
}

void GameplayButtonsHandler::TimesUp() {
    if (!modalScreens().acceptsResult(timeUpScreen.get())) return;
    pauseCountdown();
    showScreen(timeUpScreen);
    showInterstitial();
}

// ---- pause ----

void GameplayButtonsHandler::PauseButtonPressed() {
    click();
    showScreen(gamePauseScreen);
    pauseCountdown();
    showInterstitial();
}

void GameplayButtonsHandler::ResumeButtonPressed() {
    click();
    // In "Driftplay" only a timed parking level has a countdown to go on with; drift mode and the
    // untimed levels keep theirs stopped.
    const DriftManager* drift = DriftManager::Instance.get();
    const bool timedParking = drift && drift->selectedLevelInfo && drift->selectedLevelInfo->isTimedLevel;
    if (world().activeSceneName() == GameConstants::Gameplay || timedParking)
        if (Timer* t = Timer::Instance.get()) t->ResumeTimer();
    missions::setShown(gamePauseScreen, false);
    settle();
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
    Prefs(world()).addInt(GameConstants::SelectedLevelCareeMode, 1);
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

void GameplayButtonsHandler::ShowRateUsDialogue() { showScreen(RateUsScreen); }

void GameplayButtonsHandler::RateUsYesPressed() {
    click();
    const Settings* s = AppSettings::of(world()).current();
    const std::string store = s ? s->getString("storeUrl", "https://play.google.com") : "https://play.google.com";
    AppServices& app = AppServices::of(world());
    app.openUrl(storeDetailsUrl(store, app.applicationIdentifier()));
    Prefs(world()).setInt(GameConstants::RateUsCount, kRateUsAccepted);
    missions::setShown(RateUsScreen, false);
    settle();
}

void GameplayButtonsHandler::RateUsNoPressed() {
    click();
    missions::setShown(RateUsScreen, false);
    Prefs(world()).setInt(GameConstants::RateUsCount, 0);
    settle();
}

// ---- objective panel ----

void GameplayButtonsHandler::ShowObjective() {
    pauseCountdown();
    showScreen(objectiveScreen);
}

void GameplayButtonsHandler::HideObjective() {
    click();
    if (Prefs(world()).getInt(GameConstants::SelectedMode, 0) == 0) {
        const GameplayController* c = GameplayController::Instance.get();
        if (c && c->selectedLevelInfo && c->selectedLevelInfo->isTimedLevel)
            if (Timer* t = Timer::Instance.get()) t->ResumeTimer();
    }
    missions::setShown(objectiveScreen, false);
    settle();
}

void GameplayButtonsHandler::LevelObjectiveOKButtonPressed() {
    click();
    world().time().setTimeScale(1.0f);
    if (Timer* t = Timer::Instance.get()) t->ResumeTimer();
    missions::setShown(objectiveScreen, false);
    settle();
}

}  // namespace zv::game
