#include "game/menus/ColorSelection.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/menus/GarageStore.h"
#include "game/menus/GarageUi.h"
#include "game/menus/VehiclePaint.h"

namespace zv::game {

void ColorSelection::ColorSelected(int colorNo) {
    garage::playClick();
    const auto color = paint::paletteColor(colorNo);
    if (!color) {
        // A button wired to a number the palette does not have must not store or paint anything:
        // the saved paint stays as it is.
        log::warningf("colour {} is not in the garage's palette of {}", colorNo, paint::kPaletteSize);
        return;
    }
    vehicleColor = glm::vec4(*color, 1.0f);
    paint::store(Prefs(world()), *color);
    paint::paintBodies(world(), *color, 1.0f);
}

}  // namespace zv::game
