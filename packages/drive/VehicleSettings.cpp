#include "packages/drive/VehicleSettings.h"

#include <algorithm>

namespace zv {

VehicleSettings& VehicleSettings::instance() {
    static VehicleSettings settings;
    return settings;
}

int VehicleSettings::presetIndex() const { return std::clamp(behaviourPreset, 0, 3); }

}  // namespace zv
