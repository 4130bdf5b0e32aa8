#include "game/shell/SelectionScreenBackHandler.h"

#include "engine/input/Input.h"
#include "game/shell/GameConstants.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

void SelectionScreenBackHandler::onUpdate() {
    if (Input::instance().backPressed()) loadThroughLoadingScreen(world(), GameConstants::MainMenu);
}

}  // namespace zv::game
