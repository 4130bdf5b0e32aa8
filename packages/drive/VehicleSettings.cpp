/*
 * Looks up the world's settings, adding them on first use, and clamps the preset, so 7 reads as 3.
 */
#include "packages/drive/VehicleSettings.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace zv {

VehicleSettings& VehicleSettings::of(World& world) {
    if (VehicleSettings* s = world.service<VehicleSettings>()) return *s;
    return world.services().emplace<VehicleSettings>();
}

int VehicleSettings::presetIndex() const { return std::clamp(behaviourPreset, 0, 3); }

}  // namespace zv
