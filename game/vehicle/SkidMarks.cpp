/*
 * Each physics step turns the wheel's contact into a bump level and a decision on whether to mark,
 * and a marking step hands one quad to the shared pool. The strip lives in `skidding` and the two
 * `lastPos` points, which carry the last edge from one quad to the next, so neighbouring quads
 * share an edge without a gap. A separate small component counts frame time and destroys its
 * object.
 */
#include "game/vehicle/SkidMarks.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/vehicle/Car.h"
#include "game/vehicle/SkidMarkPool.h"

namespace zv::game {

WheelCollider* skidMarks::wheel() const { return gameObject().getComponent<WheelCollider>(); }

void skidMarks::BumpPlay(float SuspensionStress) {
    // With the defaults a force drop of 11000 gives t = 7000 / 14000 = 0.5, so pitch 0.5 and
    // volume 0.2 + 0.4 * 0.5 = 0.4. At t = 0 only the flag is cleared; pitch and volume keep their
    // last values.
    const float t = std::clamp((SuspensionStress - bumpMinForce) / (bumpMaxForse - bumpMinForce), 0.0f, 1.0f);
    if (t > 0.0f) {
        bumpPitch = t;
        bumpVolume = bumpMinVolume + (bumpMaxVolume - bumpMinVolume) * t;
        bump = true;
    } else {
        bump = false;
    }
}

void skidMarks::onPhysicsStep() {
    if (car1 && !car1->controlled) return;
    WheelCollider* w = wheel();
    if (!w) return;
    // In the air the contact reads as empty: no force, no slip, nothing under the tyre.
    const bool grounded = w->getGroundHit(hit);
    if (!grounded) hit = WheelHit{};
    currentfrictionValue = std::abs(hit.sidewaysSlip);
    // Must run before `force` is overwritten. Positive means the load fell: 9000 to 0 on take-off
    // gives 9000, while landing gives a negative value and no bump.
    stress = force - hit.force;
    force = hit.force;
    BumpPlay(stress);
    const Input* input = world().service<Input>();
    if (marks(grounded, currentfrictionValue, skidAt, rear, w->rpm(), minToSlip, input ? input->getAxis("Vertical") : 0.0f,
              hit.collider != nullptr)) {
        SkidMesh();
        skid = true;
    } else {
        skidding = 0;  // the strip ends
        skid = false;
    }
}

bool skidMarks::marks(bool grounded, float slip, float skidAt, bool rear, float rpm, float minToSlip, float throttle,
                      bool onSomething) {
    if (!grounded) return false;
    return skidAt <= std::abs(slip) || (rpm < minToSlip && throttle > 0.0f && rear && onSomething);
}

void skidMarks::layAt(const glm::vec3& point) {
    const glm::quat r = transform().rotation();
    const glm::vec3 plus = point + r * glm::vec3(markWidth, markLift, 0.0f);
    const glm::vec3 minus = point + r * glm::vec3(-markWidth, markLift, 0.0f);
    // A jump of the contact (a reset, a teleport, a long step) starts a new strip instead of
    // stretching a quad across the gap.
    if (skidding != 0 && glm::distance((plus + minus) * 0.5f, (lastPos[0] + lastPos[1]) * 0.5f) > maxStep) skidding = 0;
    glm::vec3 q[4];
    if (skidding != 0) {
        q[0] = lastPos[1], q[1] = lastPos[0], q[2] = minus, q[3] = plus;
    } else {
        q[0] = plus, q[1] = minus, q[2] = minus, q[3] = plus;  // no area: it only starts the strip
        skidding = 1;
    }
    lastPos[0] = q[2];
    lastPos[1] = q[3];
    SkidMarkPool& pool = SkidMarkPool::of(world());
    // Set before addQuad(), because the pool reads its material when the first quad makes it build
    // its chunks.
    if (!pool.material && skidMaterial) pool.material = skidMaterial;
    pool.addQuad(q, r * glm::vec3(0, 1, 0));
}

void destroyAfter::onUpdate() {
    timer += world().time().delta();
    if (destroyTime <= timer) world().destroy(gameObject());
}

}  // namespace zv::game
