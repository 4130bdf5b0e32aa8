// The traffic module: the city's cars that drive the roads on their own.
#include "engine/app/Module.h"
#include "engine/scene/Reflection.h"
#include "game/traffic/TrafficCar.h"

namespace zv::game {
namespace {

void registerTrafficTypes() {
    TypeRegistry::global().add<TrafficCar>("TrafficCar", [](TypeBuilder<TrafficCar>& t) {
        t.field("route", &TrafficCar::route, Required);
        t.field("speedKmh", &TrafficCar::speedKmh);
        t.field("stopDistance", &TrafficCar::stopDistance);
        t.field("brakeSeconds", &TrafficCar::brakeSeconds);
        t.field("startAt", &TrafficCar::startAt);
    });
}

const ModuleRegistration kTrafficModule{"traffic", &registerTrafficTypes};

}  // namespace
}  // namespace zv::game
