/*
 * Turns a back key press in the main menu into one step: the open quit dialog closes, or else a
 * panel answers, or else the quit dialog opens. Without a dialog set, the press is dropped before
 * any panel is asked.
 */
#include "game/shell/MainMenuBackHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/BackKeyPanels.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void MainMenuBackHandler::onUpdate() {
    const Input* input = world().service<Input>();
    if (!input || !input->backPressed()) return;
    GameObject* dialog = ExitDialogue.get();
    if (!dialog) return;
    if (!dialog->activeSelf()) {
        // A panel over the menu (mode, time of day, settings, controls) is closed first.
        for (BackKeyPanels* panels : world().findObjectsOfType<BackKeyPanels>(false))
            if (panels->answerBackKey()) return;
        GameExitButtonPressed();
    } else {
        world().time().setTimeScale(1.0f);
        dialog->setActive(false);
    }
}

// Shared by the button and the back key, so both give the same click sound; a missing sound
// controller only leaves out the sound.
void MainMenuBackHandler::GameExitButtonPressed() {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayButtonPressedSound();
    if (GameObject* dialog = ExitDialogue.get()) dialog->setActive(true);
}

}  // namespace zv::game
