#pragma once
// One button of the level list: open (pressable, no lock) or locked (not pressable, lock badge
// shown). The level list decides which at its start.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class LevelSelectionButton : public Component {
public:
    // ---- designer-set ----
    /// The lock badge over the button.
    Ref<GameObject> Lock;
    /// Unused by the game; kept so that scenes may name the button's label.
    Ref<ui::Text> t;
    /// Shown while this is the level picked for play; may be empty.
    Ref<GameObject> selectedMark;

    /// Not pressable, lock shown (the button and the toggle on this object, whichever exist).
    void LockButton();
    /// Pressable, lock hidden.
    void UnlockButton();
    /// Shows or hides the picked mark.
    void ShowPicked(bool picked);

private:
    void setInteractable(bool on);
};

}  // namespace zv::game
