#include "game/shell/ExitButtonMainMenuHandler.h"

#include "engine/app/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

namespace {
void click() {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayButtonPressedSound();
}
}  // namespace

void ExitButtonMainMenuHandler::onStart() { log::info("Exit Dialogue"); }

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
    click();
    world().time().setTimeScale(1.0f);
    log::info("Quting Application");
    AppServices::instance().quit();
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
    click();
    world().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

}  // namespace zv::game
