// The controls screen's type, as the main menu's scene file names it.
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsScreen.h"
#include "game/menus/MenusTypes.h"

namespace zv::game {

// Registers ControlsScreen by name, so that a scene file can create it, fill its fields and wire
// buttons to its methods. This must run before such a scene loads. The strings are what scene
// files refer to: renaming one here means changing it there too.
void registerControlsTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<ControlsScreen>("ControlsScreen", [](TypeBuilder<ControlsScreen>& t) {
        t.field("screen", &ControlsScreen::screen, Required);
        t.field("actions", &ControlsScreen::actions, Required);
        t.field("keyLabels", &ControlsScreen::keyLabels, Required);
        t.field("altKeyLabels", &ControlsScreen::altKeyLabels, Required);
        t.field("padLabels", &ControlsScreen::padLabels, Required);
        t.field("altPadLabels", &ControlsScreen::altPadLabels, Required);
        t.field("message", &ControlsScreen::message, Required);
        t.field("sliderFills", &ControlsScreen::sliderFills, Required);
        t.field("sliderValues", &ControlsScreen::sliderValues, Required);
        t.field("sliderBars", &ControlsScreen::sliderBars, Required);
        t.field("vibrationLabel", &ControlsScreen::vibrationLabel, Required);
        // Not marked Required, unlike the fields above: when it is empty, onUpdate() skips the
        // check that closes this screen along with the one beneath.
        t.field("openOver", &ControlsScreen::openOver);
        // Methods a button can call. BindingSelected takes a cell number as cellOf() counts them;
        // the slider methods take a Slider number.
        t.method("OpenPressed", &ControlsScreen::OpenPressed);
        t.method("BackPressed", &ControlsScreen::BackPressed);
        t.method("BindingSelected", &ControlsScreen::BindingSelected);
        t.method("SliderDownPressed", &ControlsScreen::SliderDownPressed);
        t.method("SliderUpPressed", &ControlsScreen::SliderUpPressed);
        t.method("SliderTapped", &ControlsScreen::SliderTapped);
        t.method("VibrationPressed", &ControlsScreen::VibrationPressed);
        t.method("ResetPressed", &ControlsScreen::ResetPressed);
    });
}

}  // namespace zv::game
