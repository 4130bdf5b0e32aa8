#include "packages/sky/NightSwitch.h"

#include "engine/scene/World.h"
#include "packages/sky/SkyCycle.h"

namespace zv {

void NightSwitch::refresh() {
    // Setting the same state again costs nothing, so the lists may change at any time.
    const SkyCycle* sky = world().service<SkyCycle>();
    const bool night = sky && sky->isNight();
    for (auto& o : nightOnly)
        if (o) o->setActive(night);
    for (auto& o : dayOnly)
        if (o) o->setActive(!night);
}

}  // namespace zv
