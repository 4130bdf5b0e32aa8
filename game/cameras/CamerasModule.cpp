// Registers the camera rigs with the scene files.
#include "engine/app/Module.h"
#include "engine/scene/Reflection.h"
#include "game/cameras/CameraOrbit.h"
#include "game/cameras/CameraRotate.h"
#include "game/cameras/DragMouseOrbitDefault.h"
#include "game/cameras/GameplayCameraSwitch.h"

namespace zv::game {
namespace {

// Each `add` ties a type name to a list of field names and member pointers. The strings are
// separate from the C++ identifiers, so renaming a member leaves the registered name as it was
// unless the string is edited too.
void registerCameraTypes() {
    // Must stay a reference, so that the types are added to the shared registry itself.
    auto& reg = TypeRegistry::global();
    // The angles and the three working distances are left out because `onStart` overwrites them
    // from the transform and `distance`.
    reg.add<CameraOrbit>("CameraOrbit", [](TypeBuilder<CameraOrbit>& t) {
        t.field("target", &CameraOrbit::target);
        t.field("targetHeight", &CameraOrbit::targetHeight);
        // Only a starting value: 25 with a `maxDistance` of 20 is cut to 20 by the first late
        // update that gets past its early returns.
        t.field("distance", &CameraOrbit::distance);
        t.field("maxDistance", &CameraOrbit::maxDistance);
        t.field("minDistance", &CameraOrbit::minDistance);
        t.field("xSpeed", &CameraOrbit::xSpeed);
        t.field("ySpeed", &CameraOrbit::ySpeed);
        t.field("yMinLimit", &CameraOrbit::yMinLimit);
        t.field("yMaxLimit", &CameraOrbit::yMaxLimit);
        t.field("zoomRate", &CameraOrbit::zoomRate);
        t.field("rotationDampening", &CameraOrbit::rotationDampening);
        t.field("zoomDampening", &CameraOrbit::zoomDampening);
    });
    // Yaw, pitch and the working distances are not listed, since `Init` derives them again each
    // time the rig becomes active.
    reg.add<CameraRotate>("CameraRotate", [](TypeBuilder<CameraRotate>& t) {
        t.field("targetObject", &CameraRotate::targetObject);
        // Being subtracted, a y of -1 raises the camera by 1.
        t.field("targetOffset", &CameraRotate::targetOffset);
        t.field("averageDistance", &CameraRotate::averageDistance);
        t.field("maxDistance", &CameraRotate::maxDistance);
        t.field("minDistance", &CameraRotate::minDistance);
        t.field("xSpeed", &CameraRotate::xSpeed);
        t.field("ySpeed", &CameraRotate::ySpeed);
        t.field("yMinLimit", &CameraRotate::yMinLimit);
        t.field("yMaxLimit", &CameraRotate::yMaxLimit);
        t.field("zoomSpeed", &CameraRotate::zoomSpeed);
        t.field("panSpeed", &CameraRotate::panSpeed);
        t.field("zoomDampening", &CameraRotate::zoomDampening);
        // At 1.0, fifty frames without a drag bring the clock to 1.0, which is not yet above the
        // limit; the turntable starts on the fifty-first.
        t.field("rotateOnOff", &CameraRotate::rotateOnOff);
    });
    reg.add<DragMouseOrbitDefault>("DragMouseOrbitDefault", [](TypeBuilder<DragMouseOrbitDefault>& t) {
        t.field("target", &DragMouseOrbitDefault::target);
        t.field("distance", &DragMouseOrbitDefault::distance);
        t.field("xSpeed", &DragMouseOrbitDefault::xSpeed);
        t.field("ySpeed", &DragMouseOrbitDefault::ySpeed);
        t.field("yMinLimit", &DragMouseOrbitDefault::yMinLimit);
        t.field("yMaxLimit", &DragMouseOrbitDefault::yMaxLimit);
        t.field("distanceMin", &DragMouseOrbitDefault::distanceMin);
        t.field("distanceMax", &DragMouseOrbitDefault::distanceMax);
        t.field("smoothTime", &DragMouseOrbitDefault::smoothTime);
        t.field("Layermask", &DragMouseOrbitDefault::Layermask);
    });
    reg.add<GameplayCameraSwitch>("GameplayCameraSwitch", [](TypeBuilder<GameplayCameraSwitch>& t) {
        t.field("orbit", &GameplayCameraSwitch::orbit);
        t.field("target", &GameplayCameraSwitch::target);
        t.field("cockpitEye", &GameplayCameraSwitch::cockpitEye);
        t.field("cockpitPitch", &GameplayCameraSwitch::cockpitPitch);
        t.field("cockpitFieldOfView", &GameplayCameraSwitch::cockpitFieldOfView);
        t.field("cockpitNearClip", &GameplayCameraSwitch::cockpitNearClip);
        t.field("interiorLayer", &GameplayCameraSwitch::interiorLayer);
        t.field("speedFieldOfView", &GameplayCameraSwitch::speedFieldOfView);
        t.field("speedExtraDistance", &GameplayCameraSwitch::speedExtraDistance);
        t.field("speedForFullEffect", &GameplayCameraSwitch::speedForFullEffect);
        t.field("chaseFieldOfView", &GameplayCameraSwitch::chaseFieldOfView);
        t.field("topDownHeight", &GameplayCameraSwitch::topDownHeight);
        t.field("topDownCastFrom", &GameplayCameraSwitch::topDownCastFrom);
        // `ChaseCollisionSettings::validate` quotes this name and the other four `collision` names
        // below in its messages, so a rename here has to be made there as well.
        t.field("collisionProbeSpread", &GameplayCameraSwitch::collisionProbeSpread);
        t.field("collisionMargin", &GameplayCameraSwitch::collisionMargin);
        t.field("collisionEaseOutSeconds", &GameplayCameraSwitch::collisionEaseOutSeconds);
        t.field("collisionGroundClearance", &GameplayCameraSwitch::collisionGroundClearance);
        // A mask of bits, one per layer; `validate` rejects 0.
        t.field("collisionLayers", &GameplayCameraSwitch::collisionLayers);
        t.field("view", &GameplayCameraSwitch::view);
        // This type also registers methods, which makes them known by name alongside its fields.
        t.method("NextView", &GameplayCameraSwitch::NextView);
        t.method("SetView", &GameplayCameraSwitch::SetView);
    });
}

// The function has internal linkage and is named nowhere else, so this object is the only route to
// the registrations above.
const ModuleRegistration kCamerasModule{"cameras", &registerCameraTypes};

}  // namespace
}  // namespace zv::game
