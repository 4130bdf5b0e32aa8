/*
 * Switches the garage between its main buttons, the paint panel and the wheel panel. paintval and
 * wheelVal record which panel is open, and each handler changes flag and panel together. Opening
 * one panel closes the other.
 */
#include "game/menus/CustomMainMenuButtons.h"

#include "game/menus/GarageStore.h"
#include "game/menus/GarageUi.h"

namespace zv::game {

void CustomMainMenuButtons::onCreated() { Instance = this; }

void CustomMainMenuButtons::onStart() {
    // Both panels start closed; one a press opened in the scene's very first frame stays open.
    garage::setShown(colorScreen, paintval);
    garage::setShown(WheelScreen, wheelVal);
    invoke("DisablePaint", 0.01f);
}

// Runs shortly after onStart() and reads the flag again, so a paint panel opened by a press in
// between stays open.
void CustomMainMenuButtons::DisablePaint() {
    if (!paintval) garage::setShown(colorScreen, false);
}

void CustomMainMenuButtons::PaintButtonPressed() {
    garage::playClick();
    garage::setShown(WheelScreen, false);
    garage::setShown(mainButtons, false);
    wheelVal = false;
    paintval = !paintval;
    garage::setShown(colorScreen, paintval);
}

void CustomMainMenuButtons::WheelButtonPressed() {
    garage::playClick();
    garage::setShown(colorScreen, false);
    paintval = false;
    wheelVal = !wheelVal;
    garage::setShown(WheelScreen, wheelVal);
}

void CustomMainMenuButtons::PaintDoneButtonPressed() {
    garage::playClick();
    paintval = false;
    garage::setShown(colorScreen, false);
    garage::setShown(mainButtons, true);
}

// Closes both panels but leaves the main buttons as they are.
void CustomMainMenuButtons::DisableMenu() {
    paintval = wheelVal = false;
    garage::setShown(colorScreen, false);
    garage::setShown(WheelScreen, false);
}

void CustomMainMenuButtons::PlayButtonPressed() { garage::playClick(); }

}  // namespace zv::game
