#pragma once
// A line of key hints whose words for the back key follow what Escape (or the pad's B) does now: with
// none of `panels` open it says one thing ("Esc to quit" in the main menu), while any of them shows it
// says the other ("Esc to close"), since the back key then closes the topmost panel instead.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class BackKeyHint : public Component {
public:
    // ---- designer-set ----
    Ref<ui::Text> label;
    /// The panels the back key closes before it does anything else.
    std::vector<Ref<GameObject>> panels;
    /// The line with no panel open, and with one open.
    std::string withoutPanel;
    std::string withPanel;

    void onStart() override { onUpdate(); }
    void onUpdate() override;

    /// True while one of `panels` shows.
    bool panelOpen() const;
};

}  // namespace zv::game
