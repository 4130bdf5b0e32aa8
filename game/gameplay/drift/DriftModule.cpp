// The drift module: the "Driftplay" scene's manager, the drift score and the sky hour its arena and levels set, as
// scene files name them.
#include "engine/app/Module.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/cameras/CameraOrbit.h"
#include "game/gameplay/Timer.h"
#include "game/gameplay/drift/DriftManager.h"
#include "game/gameplay/drift/DriftScore.h"
#include "game/gameplay/drift/SkyHourOnStart.h"
#include "packages/sky/SkyCycle.h"

namespace zv::game {

namespace {

// Lists what scene files may set on each drift component and which method can be called by name.
// The strings are the names the files use, so a changed spelling here, even of "driftEnvitonment",
// also needs the scene files changed.
void registerDriftTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<DriftManager>("DriftManager", [](TypeBuilder<DriftManager>& t) {
        t.field("parkingLevelsInfo", &DriftManager::parkingLevelsInfo, Required);
        t.field("vehicle", &DriftManager::vehicle, Required);
        t.field("driftEnvitonment", &DriftManager::driftEnvitonment, Required);
        t.field("driftVehiclePos", &DriftManager::driftVehiclePos, Required);
        t.field("TimeSlot", &DriftManager::TimeSlot, Required);
        t.field("timer", &DriftManager::timer, Required);
        t.field("coinsText", &DriftManager::coinsText, Required);
        t.field("speedText", &DriftManager::speedText, Required);
        // DriftManager checks the optional references before use, so a scene may leave them out.
        t.field("gameplayCamera", &DriftManager::gameplayCamera);
        t.field("hintText", &DriftManager::hintText);
        t.field("driftHint", &DriftManager::driftHint);
        t.field("driftScore", &DriftManager::driftScore);
        // showHint() schedules this by name, so the string must match the one it passes to
        // invoke().
        t.method("HideHint", &DriftManager::HideHint);
    });
    reg.add<DriftScore>("DriftScore", [](TypeBuilder<DriftScore>& t) {
        t.field("settings", &DriftScore::settings);
        t.field("panel", &DriftScore::panel, Required);
        t.field("scoreText", &DriftScore::scoreText, Required);
        // The optional labels are written through a helper that skips an empty reference.
        t.field("multiplierText", &DriftScore::multiplierText);
        t.field("resultText", &DriftScore::resultText);
        t.field("bestText", &DriftScore::bestText);
        t.field("resultSeconds", &DriftScore::resultSeconds);
    });
    // DriftScore::begin() sets this reference on the relay it finds or adds on the car.
    reg.add<DriftHitRelay>("DriftHitRelay", [](TypeBuilder<DriftHitRelay>& t) { t.field("score", &DriftHitRelay::score); });
    reg.add<SkyHourOnStart>("SkyHourOnStart", [](TypeBuilder<SkyHourOnStart>& t) {
        t.field("sky", &SkyHourOnStart::sky, Required);
        t.field("hour", &SkyHourOnStart::hour);
        t.field("followDayTime", &SkyHourOnStart::followDayTime);
    });
}

// A namespace-scope object: it is built during static initialisation and takes the module's name
// and the function, which nothing here calls directly.
const ModuleRegistration kModule{"drift", &registerDriftTypes};

}  // namespace
}  // namespace zv::game
