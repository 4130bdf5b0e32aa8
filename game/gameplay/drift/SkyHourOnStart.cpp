/*
 * Hands the sky one hour at start, either the fixed one or one picked from the saved choice, where
 * no saved choice counts as day.
 */
#include "game/gameplay/drift/SkyHourOnStart.h"

#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "game/shell/GameConstants.h"
#include "packages/sky/SkyCycle.h"

namespace zv::game {

float SkyHourOnStart::chosenHour() const {
    if (!followDayTime) return hour;
    return Prefs(world()).getInt(GameConstants::SelectedDayTime, 0) == 0 ? kDayHour : kNightHour;
}

void SkyHourOnStart::onStart() {
    if (SkyCycle* s = sky.get()) s->setCycleHour(chosenHour());
}

}  // namespace zv::game
