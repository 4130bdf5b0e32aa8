#pragma once
// The back key in the main menu (Escape, the pad's B): closes the quit dialog when it is open, else
// the topmost panel over the menu (mode, time of day, settings, controls: see BackKeyPanels), and
// only with no panel open opens the quit dialog.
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
