#pragma once
// The garage's paint: the eight-colour palette, the stored paint and repainting the vehicle bodies.
// Colours are kept on the 0-255 scale in the palette and in the store (saved games hold them so);
// materials take 0..1, so a channel is divided by 255 where it reaches a material.
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/Prefs.h"

namespace zv {
class World;
}

namespace zv::game::paint {

constexpr int kPaletteSize = 8;

/// Palette colour `colorNo` (0-255 channels), or nothing for a number outside 0-7.
std::optional<glm::vec3> paletteColor(int colorNo);

/// Stores the three channels under "RedColor", "GreenColor" and "BlueColor".
void store(const Prefs& prefs, const glm::vec3& rgb255);
/// The stored paint, or nothing when none was chosen (all three -1) or a channel lies outside
/// 0-255 (a damaged value, logged once per read).
std::optional<glm::vec3> stored(const Prefs& prefs);

/// Sets the colour of every material whose name contains "Body" on the renderers of the objects
/// tagged "VehicleBody" (each renderer's own material copies). `alpha` < 0 keeps each material's
/// own alpha. Returns the number of materials painted.
int paintBodies(World& world, const glm::vec3& rgb255, float alpha);

}  // namespace zv::game::paint
