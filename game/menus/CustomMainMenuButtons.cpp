#include "game/menus/CustomMainMenuButtons.h"

#include "game/menus/GarageStore.h"

namespace zv::game {

namespace {
void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void CustomMainMenuButtons::onCreated() { Instance = this; }

void CustomMainMenuButtons::onStart() {
    // Both panels start closed; one a press opened in the scene's very first frame stays open.
    show(colorScreen, paintval);
    show(WheelScreen, wheelVal);
    invoke("DisablePaint", 0.01f);
}

void CustomMainMenuButtons::DisablePaint() {
    if (!paintval) show(colorScreen, false);
}

void CustomMainMenuButtons::PaintButtonPressed() {
    garage::playClick();
    show(WheelScreen, false);
    show(mainButtons, false);
    wheelVal = false;
    paintval = !paintval;
    show(colorScreen, paintval);
}

void CustomMainMenuButtons::WheelButtonPressed() {
    garage::playClick();
    show(colorScreen, false);
    paintval = false;
    wheelVal = !wheelVal;
    show(WheelScreen, wheelVal);
}

void CustomMainMenuButtons::PaintDoneButtonPressed() {
    garage::playClick();
    paintval = false;
    show(colorScreen, false);
    show(mainButtons, true);
}

void CustomMainMenuButtons::DisableMenu() {
    paintval = wheelVal = false;
    show(colorScreen, false);
    show(WheelScreen, false);
}

void CustomMainMenuButtons::PlayButtonPressed() { garage::playClick(); }

}  // namespace zv::game
