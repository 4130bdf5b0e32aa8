#pragma once
// The back key in the main menu: opens the quit dialog, or closes it when it is open.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class MainMenuBackHandler : public Component {
public:
    /// The quit dialog (designer-set).
    Ref<GameObject> ExitDialogue;

    void onUpdate() override;
    /// The main menu's quit button, and the back key while the dialog is closed.
    void GameExitButtonPressed();
};

}  // namespace zv::game
