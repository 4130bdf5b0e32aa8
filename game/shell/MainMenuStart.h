#pragma once
// The main menu's opening steps, in the order the menu runs them: hide the loading screen, start
// the menu music, show the banner. The menu's button handler takes these steps over once the menu
// has one; until then this component is the menu's controller.
#include "engine/scene/Component.h"

namespace zv::game {

class MainMenuStart : public Component {
public:
    void onStart() override;
};

}  // namespace zv::game
