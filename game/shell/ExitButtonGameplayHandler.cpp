/*
 * Carries out the two answers of the leave-level dialog. The no answer switches off the
 * component's own object, so the component has to sit on the dialog itself.
 */
#include "game/shell/ExitButtonGameplayHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
    world().time().setTimeScale(1.0f);
    loadThroughLoadingScreen(world(), GameConstants::MainMenu);
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
    world().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

}  // namespace zv::game
