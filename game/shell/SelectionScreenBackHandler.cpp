/*
 * Leaves for the main menu on a back key press, with no dialog in between; without an input
 * service the update does nothing.
 */
#include "game/shell/SelectionScreenBackHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/shell/GameConstants.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

void SelectionScreenBackHandler::onUpdate() {
    const Input* input = world().service<Input>();
    if (input && input->backPressed()) loadThroughLoadingScreen(world(), GameConstants::MainMenu);
}

}  // namespace zv::game
