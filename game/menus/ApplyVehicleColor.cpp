#include "game/menus/ApplyVehicleColor.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/menus/VehiclePaint.h"

namespace zv::game {

void ApplyVehicleColor::onStart() { ApplyColor(); }

void ApplyVehicleColor::ApplyColor() {
    // No paint chosen (or a damaged one): the bodies keep their own colour.
    if (const auto color = paint::stored(Prefs(world()))) {
        const int painted = paint::paintBodies(world(), *color, -1.0f);
        log::infof("stored paint ({}, {}, {}) on {} body materials", color->r, color->g, color->b, painted);
    }
}

}  // namespace zv::game
