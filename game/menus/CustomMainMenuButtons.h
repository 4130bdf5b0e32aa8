#pragma once
// The garage's menu: switches between the main button bar, the paint panel and the wheel panel.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv::game {

class CustomMainMenuButtons : public Component {
public:
    Ref<GameObject> mainButtons;
    Ref<GameObject> colorScreen;
    Ref<GameObject> WheelScreen;
    bool paintval = false;  ///< the paint panel is open
    bool wheelVal = false;  ///< the wheel panel is open

    static inline Ref<CustomMainMenuButtons> Instance;

    void onCreated() override;
    void onStart() override;

    void DisablePaint();
    void PaintButtonPressed();
    void WheelButtonPressed();
    void PaintDoneButtonPressed();
    void DisableMenu();
    void PlayButtonPressed();
};

}  // namespace zv::game
