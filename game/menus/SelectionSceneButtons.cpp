#include "game/menus/SelectionSceneButtons.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsHandler.h"
#include "game/menus/LevelSelectionButton.h"
#include "game/menus/MenuSceneSupport.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

const char* SelectionSceneButtons::nextSceneFor(int mode) {
    return mode == 0 ? GameConstants::Gameplay : GameConstants::Driftplay;
}

void SelectionSceneButtons::onStart() {
    reportMissingMenuParts(world().activeSceneName(), kLoadingPart | kSoundPart | kAdsPart);
    hideMenuLoadingScreen();
    Prefs(world()).setInt(GameConstants::TotalLevels, kTotalLevels);
    // A level is always picked, level 0, even before the player picks one.
    Prefs(world()).setInt(GameConstants::SelectedLevelCareeMode, 0);
    for (const Ref<GameObject>& layout : LevelButtonStyleParents)
        if (GameObject* o = layout.get()) o->setActive(false);
    LevelButtonsParent = LevelButtonStyleParents.empty() ? Ref<GameObject>() : LevelButtonStyleParents.front();
    if (GameObject* parent = LevelButtonsParent.get()) parent->setActive(true);
    TotalLevels = Prefs(world()).getInt(GameConstants::TotalLevels, kTotalLevels);
    // Nothing opens fewer than the first level: a count below 1 (never written, or broken) is 1.
    const int stored = Prefs(world()).getInt(GameConstants::UnlockedLevels, 0);
    UnlockedLevelsCount = openLevelCount(stored);
    if (UnlockedLevelsCount != stored) Prefs(world()).setInt(GameConstants::UnlockedLevels, UnlockedLevelsCount);
    collectButtons();
    for (size_t j = 0; j < LevelButtons.size(); ++j) {
        GameObject* button = LevelButtons[j].get();
        LevelSelectionButton* level = button ? button->getComponent<LevelSelectionButton>() : nullptr;
        if (!level) {
            log::errorf("level list: button {} (\"{}\") has no LevelSelectionButton", j, button ? button->name() : "");
            continue;
        }
        if (static_cast<int>(j) < UnlockedLevelsCount) level->UnlockButton();
        else level->LockButton();
        level->ShowPicked(false);
    }
    // Keys and pad start on the level the player has just earned.
    const size_t newest = static_cast<size_t>(std::min<int>(UnlockedLevelsCount, static_cast<int>(LevelButtons.size())) - 1);
    if (ui::MenuNavigator* nav = navigator.get(); nav && newest < LevelButtons.size()) nav->firstSelected = LevelButtons[newest];
}

void SelectionSceneButtons::collectButtons() {
    LevelButtons.clear();
    GameObject* parent = LevelButtonsParent.get();
    if (!parent) {
        log::errorf("level list: \"{}\" has no button layout", gameObject().name());
        return;
    }
    const auto& children = parent->transform().children();
    const size_t count = std::min(children.size(), static_cast<size_t>(std::max(TotalLevels, 0)));
    if (children.size() != count || static_cast<int>(count) != TotalLevels)
        log::warningf("level list: \"{}\" holds {} buttons for {} levels; using {}", parent->name(), children.size(),
                      TotalLevels, count);
    for (size_t i = 0; i < count; ++i) LevelButtons.emplace_back(&children[i]->gameObject());
}

void SelectionSceneButtons::LevelDidSelected(int no) {
    playMenuClick();
    if (no < 0 || no >= static_cast<int>(LevelButtons.size())) {
        log::warningf("level list: there is no level {}; the picked level stays", no);
        return;
    }
    if (GameObject* next = nextButton.get()) next->setActive(true);
    sLevelNo = no;
    Prefs(world()).setInt(GameConstants::SelectedLevelCareeMode, no);
    for (size_t j = 0; j < LevelButtons.size(); ++j)
        if (GameObject* b = LevelButtons[j].get())
            if (auto* level = b->getComponent<LevelSelectionButton>()) level->ShowPicked(static_cast<int>(j) == no);
    if (ui::Text* label = pickedLevelText.get()) label->text = "LEVEL " + std::to_string(no + 1);
    // A player on keys or a pad goes on to START with the next press, as a tap would go there next;
    // the arrows still lead back to the grid to pick another level.
    if (ui::MenuNavigator* nav = navigator.get(); nav && nav->showing()) nav->select(nextButton.get());
}

void SelectionSceneButtons::NextButtonPressed() {
    playMenuClick();
    loadThroughLoadingScreen(world(), nextSceneFor(Prefs(world()).getInt(GameConstants::SelectedMode, 0)));
    // After the load request, so the ad shows over the loading screen.
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->ShowStartButtonAd();
}

void SelectionSceneButtons::BackButtonPress() {
    playMenuClick();
    loadThroughLoadingScreen(world(), GameConstants::MainMenu);
}

}  // namespace zv::game
