#include "game/shell/GameplaySceneBackHandler.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

void GameplaySceneBackHandler::onUpdate() {
    if (!Input::instance().backPressed()) return;
    GameObject* dialog = ExitDialogue.get();
    if (!dialog) return;
    if (dialog->activeSelf()) {
        world().time().setTimeScale(1.0f);
        dialog->setActive(false);
    } else {
        dialog->setActive(true);
    }
}

}  // namespace zv::game
