#pragma once
// The one way the game writes a speed for the player: km/h with exactly one decimal, halves
// rounded away from zero (0.25 reads "0.3", 45.45 reads "45.5"), as the HUD's speed readout and
// the speed trap's "Your Speed" both show it.
#include <string>

namespace zv::game {

std::string speedReadout(float kmh);

}  // namespace zv::game
