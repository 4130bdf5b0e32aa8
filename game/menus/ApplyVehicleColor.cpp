#include "game/menus/ApplyVehicleColor.h"

#include "game/menus/VehiclePaint.h"

namespace zv::game {

void ApplyVehicleColor::onStart() { ApplyColor(); }

void ApplyVehicleColor::ApplyColor() {
    // No paint chosen (or a damaged one): the bodies keep their own colour.
    if (const auto color = paint::stored()) paint::paintBodies(world(), *color, -1.0f);
}

}  // namespace zv::game
