#pragma once
// Puts the player's sound and display settings into effect at once, on whatever this run has: the
// window (mode, size, frame limit), the renderer's scale, the driving cameras' view, the interface's
// scale, and the mixer groups of the sound controller. Headless runs have no window or renderer;
// the rest still applies.
#include "game/shell/SettingsValues.h"

namespace zv {
class World;
}

namespace zv::game {

void applyDisplaySettings(World& world, const PlayerSettings& settings);
void applySoundSettings(const PlayerSettings& settings);

}  // namespace zv::game
