#include "game/vehicle/Help.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Gui.h"

namespace zv::game {

const char* const help::kText =
    "Press 'C' to switch cameras \nPress 'H' to hide help\nfor driving switch button 'controlled' \n on the car script ";

// The key is read in the physics step: two steps in one frame see one press twice.
void help::onPhysicsStep() {
    const Input* input = world().service<Input>();
    if (input && input->getKeyDown(SDLK_h)) hide = !hide;
}

void help::onGui() {
    if (!hide) ui::Gui::of(world()).box({0, 0, 300, 80}, kText);
}

}  // namespace zv::game
