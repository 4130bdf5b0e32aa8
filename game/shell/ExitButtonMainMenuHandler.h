#pragma once
// The quit dialog of the main menu: yes quits the game, no closes the dialog.
#include "engine/scene/Component.h"

namespace zv::game {

class ExitButtonMainMenuHandler : public Component {
public:
    void onStart() override;
    void ExitGameplayYesPressed();
    void ExitGameplayNoPressed();
};

}  // namespace zv::game
