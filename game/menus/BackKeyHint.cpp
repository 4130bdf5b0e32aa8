/*
 * Each frame picks one of two lines by whether a listed panel shows, and writes it only when the
 * label differs.
 */
#include "game/menus/BackKeyHint.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuPanels.h"

namespace zv::game {

bool BackKeyHint::panelOpen() const { return anyPanelShown(panels); }

void BackKeyHint::onUpdate() {
    ui::Text* t = label.get();
    if (!t) return;
    const std::string& want = panelOpen() ? withPanel : withoutPanel;
    if (t->text != want) t->text = want;
}

}  // namespace zv::game
