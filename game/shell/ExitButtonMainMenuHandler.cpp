/*
 * Carries out the two answers of the quit dialog. Each plays the click and sets the time scale
 * back to 1 before it acts; yes then goes to the application service, while no hides the object
 * that holds this component.
 */
#include "game/shell/ExitButtonMainMenuHandler.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void ExitButtonMainMenuHandler::onStart() { log::info("Exit Dialogue"); }

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    SoundAndMusicController::playButtonClick();
    world().time().setTimeScale(1.0f);
    log::info("Quting Application");
    AppServices::of(world()).quit();
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    SoundAndMusicController::playButtonClick();
    world().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

}  // namespace zv::game
