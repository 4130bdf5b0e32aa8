#pragma once
// The splash screen of the "Splash" scene: stays for videoTime seconds, then asks the loading
// manager for the main menu.
#include "engine/scene/Component.h"

namespace zv::game {

class SplashController : public Component {
public:
    /// Seconds the splash stays on screen (designer-set).
    float videoTime = 3.0f;

    void onStart() override;
    void LoadMainMenu();
};

}  // namespace zv::game
