#include "packages/sky/NightSwitch.h"

#include "packages/sky/SkyCycle.h"

namespace zv {

void NightSwitch::refresh(bool force) {
    const SkyCycle* sky = SkyCycle::active();
    int state = sky && sky->isNight() ? 1 : 0;
    if (state == state_ && !force) return;
    state_ = state;
    for (auto& o : nightOnly)
        if (o) o->setActive(state == 1);
    for (auto& o : dayOnly)
        if (o) o->setActive(state == 0);
}

}  // namespace zv
