// The time-of-day module: the sky cycle and the night switches for the scene files.
#include "engine/app/Module.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Reflection.h"
#include "packages/sky/NightSwitch.h"
#include "packages/sky/SkyCycle.h"

namespace zv {

namespace {
// Ties each name to a member, so renaming a string here breaks whatever looks the field up by it.
void registerSkyTypes() {
    TypeRegistry::global().add<SkyCycle>("SkyCycle", [](TypeBuilder<SkyCycle>& t) {
        t.field("cycleHour", &SkyCycle::cycleHour);
        t.field("dayLengthMinutes", &SkyCycle::dayLengthMinutes);
        t.field("maxSunElevation", &SkyCycle::maxSunElevation);
        t.field("sun", &SkyCycle::sun);
        t.field("nightObjects", &SkyCycle::nightObjects);
        t.field("dayObjects", &SkyCycle::dayObjects);
        t.field("windowMaterials", &SkyCycle::windowMaterials);
        t.field("windowGlow", &SkyCycle::windowGlow);
        t.field("cloudCover", &SkyCycle::cloudCover);
        // Calling this wraps the hour and applies it at once; a value written to the cycleHour
        // field waits for the next onUpdate.
        t.method("setCycleHour", &SkyCycle::setCycleHour);
    });
    TypeRegistry::global().add<NightSwitch>("NightSwitch", [](TypeBuilder<NightSwitch>& t) {
        t.field("nightOnly", &NightSwitch::nightOnly);
        t.field("dayOnly", &NightSwitch::dayOnly);
    });
}
// Built during static initialisation, it passes on the function's address; nothing else here
// refers to registerSkyTypes.
const ModuleRegistration kSkyModule{"sky", &registerSkyTypes};
}  // namespace

}  // namespace zv
