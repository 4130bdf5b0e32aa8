/*
 * Runs the driving camera's view switch and its placement each frame. The start checks the
 * designer's values, hands them to the collision and top-down helpers and applies the first view;
 * from then on a switch changes the lens, the layers and the orbit rig once, while the late update
 * places the camera. In the chase view the orbit rig must already have placed the camera that
 * frame, because the speed effects and then the obstacle test each start from the position they
 * find.
 */
#include "game/cameras/GameplayCameraSwitch.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/cameras/CameraOrbit.h"
#include "game/gameplay/ImpactSparks.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

// Looks the car up on first need and again while none is found, so the result can be null and
// callers must check it.
GameObject* GameplayCameraSwitch::car() {
    if (!target) target = world().findWithTag("Player");
    return target.get();
}

void GameplayCameraSwitch::onStart() {
    ChaseCollisionSettings wanted;
    wanted.probeSpread = collisionProbeSpread;
    wanted.margin = collisionMargin;
    wanted.easeOutSeconds = collisionEaseOutSeconds;
    wanted.groundClearance = collisionGroundClearance;
    wanted.obstacleLayers = static_cast<uint32_t>(collisionLayers);
    // A bad value must not let the camera into walls: the standard tuning stands in for it.
    if (const char* why = nullptr; !wanted.validate(&why)) {
        log::errorf("GameplayCameraSwitch on '{}': {}; the standard camera collision is used", gameObject().name(), why);
        wanted = ChaseCollisionSettings{};
    }
    collision_.settings = wanted;
    topDown_.collisionSettings() = wanted;  // the same margin, easing and layers over the car
    TopDownSettings over{topDownHeight, topDownCastFrom};
    if (const char* why = nullptr; !over.validate(&why)) {
        log::errorf("GameplayCameraSwitch on '{}': {}; the standard top-down view is used", gameObject().name(), why);
        over = TopDownSettings{};
    }
    topDown_.settings = over;
    // Written as a negated range so that NaN, which fails every comparison, is replaced too.
    if (!(cockpitNearClip > 0.001f && cockpitNearClip <= 0.3f)) {
        log::errorf("GameplayCameraSwitch on '{}': cockpitNearClip must be above 0.001 and at most 0.3 metres; 0.05 is used",
                    gameObject().name());
        cockpitNearClip = 0.05f;
    }
    if (interiorLayer < 1 || interiorLayer > 31) {
        log::errorf("GameplayCameraSwitch on '{}': interiorLayer must be 1 to 31 (layer 0 is the world's); 9 is used",
                    gameObject().name());
        interiorLayer = 9;
    }
    // Must come last: it uses the near plane and interior layer corrected above.
    SetView(view);
}

void GameplayCameraSwitch::NextView() { SetView((view + 1) % 3); }

void GameplayCameraSwitch::onUpdate() {
    // The camera button's key (C, or the pad's Y, unless the player rebound it).
    const Input* input = world().service<Input>();
    if (input && input->getButtonDown("camera")) NextView();
}

// Any number outside 0 to 2 falls back to Chase. Both collision helpers are reset so that a
// distance held in the view being left does not carry over into the new one.
void GameplayCameraSwitch::SetView(int v) {
    view = v < Chase || v > TopDown ? Chase : v;
    collision_.reset();
    topDown_.reset();
    if (CameraOrbit* o = orbit.get()) o->setEnabled(view == Chase);
    if (auto* cam = gameObject().getComponent<Camera>()) {
        cam->followsPlayerFieldOfView = true;  // the player's field of view setting widens every driving view
        cam->fieldOfView = view == Cockpit ? cockpitFieldOfView : chaseFieldOfView;
        // The negative start value marks the near plane as not yet kept. Saving it again on a
        // later switch could take the cockpit's 0.05 for the camera's own value.
        if (farViewsNearClip_ < 0.0f) farViewsNearClip_ = cam->nearClip;
        cam->nearClip = view == Cockpit ? cockpitNearClip : farViewsNearClip_;
        // This needs a flag of its own, since any int, 0 and negatives included, can be a real
        // mask.
        if (!cullingMaskKept_) ownCullingMask_ = cam->cullingMask;
        cullingMaskKept_ = true;
        // Layer 9 gives bit 512. The shift is unsigned so that layer 31 is well defined, and the &
        // 31 keeps it in range if interiorLayer is changed after the start.
        const int interior = static_cast<int>(1u << (static_cast<unsigned>(interiorLayer) & 31u));
        cam->cullingMask = view == Cockpit ? ownCullingMask_ | interior : ownCullingMask_ & ~interior;
    }
}

void GameplayCameraSwitch::applyChaseFeel(GameObject& c) {
    auto* cam = gameObject().getComponent<Camera>();
    if (!cam) return;
    // Copied from the public fields every frame, so changes made while the game runs take effect
    // at once.
    ChaseFeelSettings& s = feel_.settings;
    s.restFieldOfView = chaseFieldOfView;
    s.topFieldOfView = speedFieldOfView;
    s.extraDistance = speedExtraDistance;
    s.topSpeedKmh = speedForFullEffect;
    if (const char* why = nullptr; !s.validate(&why)) {
        // Static, so the warning appears once per run for all instances together, not once a
        // frame.
        static bool told = false;
        if (!told) log::warningf("the chase camera's speed effects are off: {}", why);
        told = true;
        return;
    }
    const VehicleController* vc = c.getComponent<VehicleController>();
    const RigidBody* rb = c.getComponent<RigidBody>();
    const float vy = rb ? rb->velocity.y : 0.0f;
    // The bump is the change in vertical speed since the last call: landing from -3 m/s to 0 gives
    // a kick of 3. Without a rigid body it stays 0.
    const float kick = vy - lastVerticalSpeed_;
    lastVerticalSpeed_ = vy;
    const ImpactSparks* sparks = c.getComponent<ImpactSparks>();
    const float impact = sparks ? sparks->impactThisFrame() : 0.0f;
    const glm::vec3 pushed = sparks ? sparks->impactDirection() : glm::vec3(0.0f);
    const Time& time = world().time();
    feel_.update(time.delta(), static_cast<float>(time.time()), vc ? vc->currentSpeed() : 0.0f, kick, impact, pushed);
    cam->fieldOfView = feel_.fieldOfView();
    // After the orbit rig has placed the camera this frame: back along the view, then the shake.
    transform().setPosition(transform().position() - transform().forward() * feel_.extraDistance() + feel_.offset());
}

void GameplayCameraSwitch::keepOutOfObstacles(GameObject& c) {
    const CameraOrbit* o = orbit.get();
    // The pivot is the orbit rig's own target raised by its targetHeight; without a rig or a rig
    // target, the car stands in.
    const GameObject* looked = o && o->target ? o->target.get() : &c;
    const glm::vec3 pivot = looked->transform().position() + glm::vec3(0, o ? o->targetHeight : 0.0f, 0);
    transform().setPosition(collision_.resolve(world(), pivot, transform().position(), world().time().delta()));
}

void GameplayCameraSwitch::onLateUpdate() {
    GameObject* c = car();
    if (!c) return;
    if (view == Chase) {
        applyChaseFeel(*c);
        keepOutOfObstacles(*c);  // last: after the speed effects have moved the camera back
        return;
    }
    const Transform& t = c->transform();
    if (view == Cockpit) {
        transform().setPosition(t.transformPoint(cockpitEye));
        // The pitch is multiplied on the right, so it tilts within the car's frame and the view
        // pitches and rolls with the body.
        transform().setRotation(t.rotation() * quatFromEuler({cockpitPitch, 0.0f, 0.0f}));
    } else {
        glm::vec3 p;
        glm::quat r;
        topDown_.place(world(), t, world().time().delta(), p, r);
        transform().setPositionAndRotation(p, r);
    }
}

}  // namespace zv::game
