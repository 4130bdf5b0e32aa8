#pragma once
// The back key in a level: opens the leave-level dialog, or closes it when it is open. A panel
// shown over the level (see BackKeyPanels) is answered first: the back key closes the topmost.
// The dialog opens with its first choice selected, so Return or the pad's A answers it at once.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class GameplaySceneBackHandler : public Component {
public:
    /// The leave-level dialog (designer-set).
    Ref<GameObject> ExitDialogue;

    void onUpdate() override;
    void onLateUpdate() override;

private:
    bool dialogFocused_ = false;
};

}  // namespace zv::game
