/*
 * Switches a level button between open and locked and shows its picked mark. LockButton and
 * UnlockButton each change the pressable state and the badge together, so the two agree.
 */
#include "game/menus/LevelSelectionButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace zv::game {

void LevelSelectionButton::setInteractable(bool on) {
    if (ui::Button* button = gameObject().getComponent<ui::Button>()) button->interactable = on;
    if (ui::Toggle* toggle = gameObject().getComponent<ui::Toggle>()) toggle->interactable = on;
}

void LevelSelectionButton::LockButton() {
    setInteractable(false);
    if (GameObject* l = Lock.get()) l->setActive(true);
}

void LevelSelectionButton::UnlockButton() {
    setInteractable(true);
    if (GameObject* l = Lock.get()) l->setActive(false);
}

// Independent of the lock: the mark changes neither the badge nor whether the button can be
// pressed.
void LevelSelectionButton::ShowPicked(bool picked) {
    if (GameObject* m = selectedMark.get()) m->setActive(picked);
}

}  // namespace zv::game
