/*
 * Gives a panel its initial selection once per opening, with the caller's flag as the only memory
 * between calls.
 */
#include "game/shell/MenuFocus.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/MenuNavigator.h"

namespace zv::game {

void focusAsItOpens(GameObject* panel, bool& focused) {
    if (!panel || !panel->activeInHierarchy()) {
        focused = false;
        return;
    }
    if (focused) return;
    if (auto* nav = panel->getComponent<ui::MenuNavigator>()) {
        nav->select(nav->firstSelected.get());
        // If the selection did not take, the flag stays false and the next call tries again.
        focused = nav->selected() != nullptr;
    }
}

}  // namespace zv::game
