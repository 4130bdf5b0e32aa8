/*
 * Waits by a delayed call: onStart schedules LoadMainMenu by name, which then leaves through the
 * loading screen.
 */
#include "game/shell/SplashController.h"

#include "engine/scene/World.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

void SplashController::onStart() { invoke("LoadMainMenu", videoTime); }

void SplashController::LoadMainMenu() { loadThroughLoadingScreen(world(), GameConstants::MainMenu); }

}  // namespace zv::game
