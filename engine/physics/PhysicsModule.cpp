// The physics module: its component types for scene files and its frame system.
#include "engine/app/Module.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Reflection.h"

namespace zv {

namespace {

// Adds the fields shared by the four collider types. When a member is inherited, &C::center has
// the type of a pointer into the base class, so each cast turns it into a pointer to a member of
// C, the type this builder describes.
template <class C>
void colliderFields(TypeBuilder<C>& t) {
    t.field("center", static_cast<glm::vec3 C::*>(&C::center));
    t.field("isTrigger", static_cast<bool C::*>(&C::isTrigger));
    t.field("material", static_cast<PhysicsMaterial C::*>(&C::material));
}

// Fills the process-wide registry with one entry per component type. The quoted names are
// independent of the C++ identifiers: renaming a member leaves its string as it was, while
// changing a string changes the name the registry knows.
void registerPhysicsTypes() {
    auto& r = TypeRegistry::global();
    r.add<RigidBody>("RigidBody", [](TypeBuilder<RigidBody>& t) {
        t.field("mass", &RigidBody::mass);
        t.field("velocity", &RigidBody::velocity);
        t.field("angularVelocity", &RigidBody::angularVelocity);
        t.field("automaticCenterOfMass", &RigidBody::automaticCenterOfMass);
        t.field("centerOfMass", &RigidBody::centerOfMass);
        t.field("freezeRotationX", &RigidBody::freezeRotationX);
        t.field("freezeRotationY", &RigidBody::freezeRotationY);
        t.field("freezeRotationZ", &RigidBody::freezeRotationZ);
        t.field("isKinematic", &RigidBody::isKinematic);
        t.field("drag", &RigidBody::drag);
        t.field("angularDrag", &RigidBody::angularDrag);
        t.field("useGravity", &RigidBody::useGravity);
        // The registered method names are capitalised, unlike the C++ methods they call.
        t.method("WakeUp", &RigidBody::wakeUp);
        t.method("Sleep", &RigidBody::sleep);
    });
    r.add<BoxCollider>("BoxCollider", [](TypeBuilder<BoxCollider>& t) {
        colliderFields(t);
        t.field("size", &BoxCollider::size);
    });
    r.add<SphereCollider>("SphereCollider", [](TypeBuilder<SphereCollider>& t) {
        colliderFields(t);
        t.field("radius", &SphereCollider::radius);
    });
    r.add<CapsuleCollider>("CapsuleCollider", [](TypeBuilder<CapsuleCollider>& t) {
        colliderFields(t);
        t.field("radius", &CapsuleCollider::radius);
        t.field("height", &CapsuleCollider::height);
        t.field("direction", &CapsuleCollider::direction);
    });
    r.add<MeshCollider>("MeshCollider", [](TypeBuilder<MeshCollider>& t) {
        colliderFields(t);
        t.field("convex", &MeshCollider::convex);
        t.field("vertices", &MeshCollider::vertices);
        t.field("indices", &MeshCollider::indices);
    });
    // WheelCollider derives from Component rather than Collider, so it has no center, isTrigger or
    // material and does not go through colliderFields.
    r.add<WheelCollider>("WheelCollider", [](TypeBuilder<WheelCollider>& t) {
        t.field("radius", &WheelCollider::radius);
        t.field("suspensionDistance", &WheelCollider::suspensionDistance);
        t.field("suspensionSpring", &WheelCollider::suspensionSpring);
        t.field("forwardFriction", &WheelCollider::forwardFriction);
        t.field("sidewaysFriction", &WheelCollider::sidewaysFriction);
        t.field("mass", &WheelCollider::mass);
        t.field("rollingResistance", &WheelCollider::rollingResistance);
        t.field("minGroundMass", &WheelCollider::minGroundMass);
        // Rejects a negative, NaN or infinite minGroundMass by throwing LoadError.
        t.checkAfterLoad(&WheelCollider::checkMinGroundMass);
        t.field("motorTorque", &WheelCollider::motorTorque);
        t.field("brakeTorque", &WheelCollider::brakeTorque);
        t.field("steerAngle", &WheelCollider::steerAngle);
    });
}

// PhysicsSystem keeps a reference to its World and so cannot exist without one; a context with no
// world gives a null system instead.
std::unique_ptr<FrameSystem> createPhysicsSystem(AppContext& ctx) {
    if (!ctx.world) return nullptr;
    return std::make_unique<PhysicsSystem>(*ctx.world);
}

// A namespace-scope constant, set up during static initialisation. Both functions have internal
// linkage, so their addresses given here are how code outside reaches them.
const ModuleRegistration kModule{"physics", &registerPhysicsTypes, &createPhysicsSystem};

}  // namespace

}  // namespace zv
