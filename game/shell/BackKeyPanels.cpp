#include "game/shell/BackKeyPanels.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace zv::game {

bool isTopPanel(const GameObject& panel) {
    if (!panel.activeInHierarchy()) return false;
    const Transform* parent = panel.transform().parent();
    if (!parent) return true;
    bool after = false;
    for (const Transform* child : parent->children()) {
        const GameObject& o = child->gameObject();
        if (&o == &panel) {
            after = true;
            continue;
        }
        if (!after || !o.activeSelf()) continue;
        // A later sibling is drawn over the panel; one with a shade that takes taps covers it.
        for (const ui::Graphic* g : o.getComponents<ui::Graphic>())
            if (g->enabled() && g->raycastTarget) return false;
    }
    return true;
}

}  // namespace zv::game
