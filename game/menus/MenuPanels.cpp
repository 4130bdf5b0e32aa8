/*
 * Stops at the first panel that is active in its hierarchy; unset references are skipped, and an
 * empty list gives false.
 */
#include "game/menus/MenuPanels.h"

#include "engine/scene/GameObject.h"

namespace zv::game {

bool anyPanelShown(const std::vector<Ref<GameObject>>& panels) {
    for (const Ref<GameObject>& p : panels)
        if (const GameObject* o = p.get(); o && o->activeInHierarchy()) return true;
    return false;
}

}  // namespace zv::game
