// The parking module: the pick-up and drop-off bays with their hold, the cut-scene camera rig and
// the bay of a parking level, as scene files name them.
#include "engine/app/Module.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Text.h"
#include "game/gameplay/parking/CutsceneRig.h"
#include "game/gameplay/parking/FinalParkingController.h"
#include "game/gameplay/parking/ParkingController.h"
#include "game/gameplay/parking/ParkingLevelBay.h"

namespace zv::game {

namespace {

/// The hold's references, shared by both bays.
template <class Bay>
void holdFields(TypeBuilder<Bay>& t) {
    // These members belong to ParkingHold, so their addresses are pointers to members of
    // ParkingHold. The casts turn them into pointers to members of Bay, the type the builder is
    // made for, and compile only when Bay derives from ParkingHold.
    t.field("Parking", static_cast<Ref<GameObject> Bay::*>(&ParkingHold::Parking), Required);
    t.field("blackout", static_cast<Ref<GameObject> Bay::*>(&ParkingHold::blackout), Required);
    t.field("helpText", static_cast<Ref<ui::Text> Bay::*>(&ParkingHold::helpText), Required);
}

// Ties each component type to the names that scene files use for it and its fields. The strings
// are therefore a file format: renaming a C++ member is harmless, but changing its string breaks
// the scenes that use it.
void registerParkingTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<ParkingController>("ParkingController", [](TypeBuilder<ParkingController>& t) {
        holdFields(t);
        t.field("destPoint", &ParkingController::destPoint, Required);
        t.field("gameplayUI", &ParkingController::gameplayUI, Required);
        t.field("AnimationObject", &ParkingController::AnimationObject, Required);
        t.field("playerPickPos", &ParkingController::playerPickPos, Required);
        t.field("MainCamera", &ParkingController::MainCamera, Required);
        t.field("parkingObject", &ParkingController::parkingObject, Required);
        // The same strings that ParkingController passes to invoke. A step renamed here must be
        // renamed in that call too, or the sequence stops before it.
        t.method("InitAnimation", &ParkingController::InitAnimation);
        t.method("InitDestination", &ParkingController::InitDestination);
        t.method("removeBlackout", &ParkingController::removeBlackout);
    });
    reg.add<FinalParkingController>("FinalParkingController", [](TypeBuilder<FinalParkingController>& t) {
        holdFields(t);
        t.field("coinsRewardUI", &FinalParkingController::coinsRewardUI, Required);
        t.field("gameplayUI", &FinalParkingController::gameplayUI, Required);
        t.field("AnimationObject", &FinalParkingController::AnimationObject, Required);
        t.field("playerDropPos", &FinalParkingController::playerDropPos, Required);
        t.field("MainCamera", &FinalParkingController::MainCamera, Required);
        // Spelled with a small i, unlike the pick-up bay's InitAnimation; each type has its own
        // list of method names.
        t.method("initAnimation", &FinalParkingController::initAnimation);
        t.method("JobDone", &FinalParkingController::JobDone);
        t.method("removeBlackout", &FinalParkingController::removeBlackout);
        t.method("RemoveUI", &FinalParkingController::RemoveUI);
    });
    reg.add<ParkingLevelBay>("ParkingLevelBay", [](TypeBuilder<ParkingLevelBay>& t) {
        t.field("Parking", &ParkingLevelBay::Parking, Required);
        // From here on the fields are not marked Required; the class's own initialisers supply
        // values such as a half-width of 2 and a half-length of 3 metres.
        t.field("halfWidth", &ParkingLevelBay::halfWidth);
        t.field("halfLength", &ParkingLevelBay::halfLength);
        t.field("maxSpeed", &ParkingLevelBay::maxSpeed);
        t.field("holdSeconds", &ParkingLevelBay::holdSeconds);
        // Stored as a plain int, so a scene gives 0, 1 or 2. carInBay treats any other number like
        // AnyWay.
        t.field("facing", &ParkingLevelBay::facing);
        t.field("maxAngle", &ParkingLevelBay::maxAngle);
    });
    reg.add<CutsceneRig>("CutsceneRig", [](TypeBuilder<CutsceneRig>& t) {
        t.field("rigCamera", &CutsceneRig::rigCamera, Required);
        t.field("focus", &CutsceneRig::focus);
        t.field("duration", &CutsceneRig::duration);
        t.field("startAngle", &CutsceneRig::startAngle);
        t.field("sweepDegrees", &CutsceneRig::sweepDegrees);
        t.field("startDistance", &CutsceneRig::startDistance);
        t.field("endDistance", &CutsceneRig::endDistance);
        t.field("startHeight", &CutsceneRig::startHeight);
        t.field("endHeight", &CutsceneRig::endHeight);
        t.field("lookHeight", &CutsceneRig::lookHeight);
    });
}

// The one use of registerParkingTypes, which is local to this file. Without this object none of
// the four types above would be registered here.
const ModuleRegistration kModule{"parking", &registerParkingTypes};

}  // namespace
}  // namespace zv::game
