/*
 * Checks the back key on every update and spends each press on a single action: closing the
 * dialog, letting a panel answer, or opening the dialog.
 */
#include "game/shell/GameplaySceneBackHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/shell/BackKeyPanels.h"
#include "game/shell/MenuFocus.h"

namespace zv::game {

void GameplaySceneBackHandler::onUpdate() {
    const Input* input = world().service<Input>();
    if (!input || !input->backPressed()) return;
    GameObject* dialog = ExitDialogue.get();
    if (!dialog) return;
    // The open dialog is handled before the panels, so no panel reacts to the press that closes
    // it.
    if (dialog->activeSelf()) {
        world().time().setTimeScale(1.0f);
        dialog->setActive(false);
        return;
    }
    // A panel over the level (pause, objective, a result) is closed or answered first.
    for (BackKeyPanels* panels : world().findObjectsOfType<BackKeyPanels>(false))
        if (panels->answerBackKey()) return;
    dialog->setActive(true);
}

void GameplaySceneBackHandler::onLateUpdate() { focusAsItOpens(ExitDialogue.get(), dialogFocused_); }

}  // namespace zv::game
