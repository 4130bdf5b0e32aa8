#include "engine/physics/detail/WheelSolver.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/scene/GameObject.h"

namespace zv::detail {

namespace {

constexpr btScalar kCastMargin = 0.05f;     // metres looked beyond full extension
constexpr btScalar kHoldEnter = 0.05f;      // m/s: below this a braked wheel anchors
constexpr btScalar kHoldLeave = 0.15f;      // m/s: above this it lets go
constexpr btScalar kHoldSlip = 0.10f;       // metres: an anchor dragged this far is re-set
constexpr btScalar kHoldGain = 0.2f;        // share of the anchor error corrected per sub-step
constexpr btScalar kBumpGain = 0.2f;        // share of over-compression corrected per sub-step
constexpr btScalar kMinNormalDot = 0.3f;    // steeper than this is a wall, not ground
constexpr btScalar kCreepSlide = 0.05f;     // m/s: slower slides share the ellipse by need alone
constexpr btScalar kSlideBlend = 0.25f;     // m/s over that to share it by the slide's direction
constexpr btScalar kRadToDeg = 57.29577951f;

/// Closest ground along the suspension: skips the car itself, triggers, masked layers and loose
/// bodies lighter than `minMass` (the tyre rows and the bump stop push against the fixed world, so
/// whatever the wheel stands on holds like the road; a light body must be knocked aside instead).
struct GroundCast : btCollisionWorld::ClosestConvexResultCallback {
    GroundCast(const btVector3& from, const btVector3& to, const btCollisionObject* self, int layer, btScalar minMass)
        : ClosestConvexResultCallback(from, to), self_(self), layer_(layer), minMass_(minMass) {}
    int childIndex = -1;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj == self_) return false;
        auto* a = static_cast<const Actor*>(obj->getUserPointer());
        if (!a || a->kind == Actor::Kind::Trigger) return false;
        if (obj->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
        if (const btRigidBody* rb = btRigidBody::upcast(obj); rb && !rb->isStaticOrKinematicObject() &&
                                                             rb->getInvMass() * minMass_ > 1.0f)
            return false;
        return LayerMatrix::collides(layer_, a->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction < m_closestHitFraction)
            childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const btCollisionObject* self_;
    int layer_;
    btScalar minMass_;
};

btScalar effectiveMass(const btRigidBody& rb, const btVector3& arm, const btVector3& axis) {
    const btVector3 c = arm.cross(axis);
    return rb.getInvMass() + c.dot(rb.getInvInertiaTensorWorld() * c * rb.getAngularFactor());
}

btVector3 groundVelocity(const btCollisionObject* ground, const btVector3& p) {
    const btRigidBody* g = btRigidBody::upcast(ground);
    if (!g) return {0, 0, 0};
    return g->getVelocityInLocalPoint(p - g->getCenterOfMassPosition());
}

btScalar sign(btScalar x) { return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f; }

/// The wheel's spin after torques act for `h` seconds; a brake that can stop it locks it.
btScalar spinWithBrake(btScalar omega, btScalar torqueImpulse, btScalar brakeImpulse, btScalar inertia) {
    btScalar w = omega + torqueImpulse / inertia;
    const btScalar stop = brakeImpulse / inertia;
    if (std::abs(w) <= stop) return 0.0f;
    return w - sign(w) * stop;
}

struct WheelNumbers {
    btScalar r, travel, inertia;
};

WheelNumbers numbersOf(const WheelCollider& w) {
    WheelNumbers n;
    n.r = std::max(w.radius, 0.01f);
    n.travel = std::max(w.suspensionDistance, 0.0f);
    n.inertia = std::max(0.5f * std::max(w.mass, 0.1f) * n.r * n.r, 1e-3f);
    return n;
}

}  // namespace

void WheelSolver::refreshMount(const btTransform& bodyFrame, WheelLink& link) {
    const Transform& t = link.wheel->transform();
    link.mount = bodyFrame.inverse() * toBt(t.position(), t.rotation());
}

void WheelSolver::prepare(Actor& car, const Step& step) {
    btRigidBody& rb = *static_cast<btRigidBody*>(car.object.get());
    const btTransform& X = rb.getWorldTransform();
    const btVector3 com = X.getOrigin();

    // Pass 1: ground and suspension (forces first, so the grip rows see their effect).
    for (auto& linkPtr : car.wheels) {
        WheelLink& L = *linkPtr;
        WheelCollider& w = *L.wheel;
        WheelState& s = w.state_;
        const WheelNumbers n = numbersOf(w);
        const btTransform mount = X * L.mount;
        const btVector3 up = mount.getBasis().getColumn(1).normalized();
        const btVector3 top = mount.getOrigin();
        L.tyre->rowCount = 0;
        L.tyre->clearFeedback();
        L.bump = false;

        btScalar t = n.travel;
        bool contact = false;
        if (step.castGround) {
            if (!L.caster || L.casterRadius != n.r) {
                L.caster = std::make_unique<btSphereShape>(n.r);
                L.casterRadius = n.r;
            }
            const btScalar length = n.r + n.travel + kCastMargin;
            const btVector3 from = top + up * n.r;
            const btVector3 to = from - up * length;
            GroundCast cast(from, to, &rb, car.layer, std::max(w.minGroundMass, 0.0f));
            btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
            step.world->convexSweepTest(L.caster.get(), a, b, cast, 0.0f);
            L.ground = nullptr;
            if (cast.hasHit() && cast.m_hitCollisionObject) {
                L.ground = cast.m_hitCollisionObject;
                L.normal = cast.m_hitNormalWorld.normalized();
                L.point = cast.m_hitPointWorld;  // a point of the ground plane
                auto* ga = static_cast<const Actor*>(L.ground->getUserPointer());
                s.hit.collider = ga ? ga->colliderAt(cast.childIndex) : nullptr;
            }
        }
        if (L.ground) {
            const btScalar facing = up.dot(L.normal);
            if (facing > kMinNormalDot) {
                // Where the wheel's sphere meets the ground plane along the suspension axis.
                t = ((top - L.point).dot(L.normal) - n.r) / facing;
                contact = t <= n.travel;
            }
        }
        L.contact = contact;
        if (!contact) {
            L.load = 0;
            s.travel = n.travel;
            continue;
        }
        const btVector3 centre = top - up * std::max<btScalar>(t, -n.r);
        const btVector3 p = centre - L.normal * n.r;
        L.point = p;
        s.travel = std::clamp<btScalar>(t, 0, n.travel);

        const btVector3 vTop = rb.getVelocityInLocalPoint(top - com) - groundVelocity(L.ground, p);
        const btScalar rest = n.travel * (1.0f - std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f));
        const btScalar compressionRate = -vTop.dot(L.normal) / up.dot(L.normal);
        btScalar load = w.suspensionSpring.spring * (rest - t) + w.suspensionSpring.damper * compressionRate;
        load = std::max<btScalar>(load, 0);
        L.load = load;
        rb.applyForce(L.normal * load, p - com);
        L.bump = t < 0;
        L.bumpDepth = -t;
    }

    // Pass 2: the grip rows.
    const btVector3 accel = rb.getTotalForce() * rb.getInvMass() + rb.getGravity();
    for (auto& linkPtr : car.wheels) {
        WheelLink& L = *linkPtr;
        if (!L.contact) continue;
        WheelCollider& w = *L.wheel;
        WheelState& s = w.state_;
        const WheelNumbers n = numbersOf(w);
        const btTransform mount = X * L.mount;
        const btScalar steer = w.steerAngle / kRadToDeg;
        const btVector3 heading = mount.getBasis() * btVector3(std::sin(steer), 0, std::cos(steer));
        btVector3 f = heading - L.normal * heading.dot(L.normal);
        if (f.length2() < 1e-8f) f = mount.getBasis().getColumn(2);
        f.normalize();
        const btVector3 side = L.normal.cross(f).normalized();
        L.forward = f;
        L.side = side;
        const btVector3 arm = L.point - com;
        const btVector3 v = rb.getVelocityInLocalPoint(arm) - groundVelocity(L.ground, L.point);
        const btVector3 vPred = v + accel * step.h;
        const btScalar vx = v.dot(f), vy = v.dot(side);

        // Combined slip: both curves at the same share of their peak.
        const btScalar ref = std::max<btScalar>(std::abs(vx), 1.0f);
        const btScalar kappa = (s.spin * n.r - vx) / ref;
        const btScalar alpha = std::atan2(std::abs(vy), ref) * kRadToDeg;
        const btScalar kp = std::max(w.forwardFriction.extremumSlip, 1e-4f);
        const btScalar ap = std::max(w.sidewaysFriction.extremumSlip, 1e-4f);
        const btScalar share = std::sqrt((kappa / kp) * (kappa / kp) + (alpha / ap) * (alpha / ap));
        const btScalar muX = w.forwardFriction.evaluateShare(share);
        const btScalar muY = w.sidewaysFriction.evaluateShare(share);
        const btScalar limX = muX * L.load * step.h;
        const btScalar limY = muY * L.load * step.h;

        // The axle: drive torque minus brake (and rolling resistance), as a range of forward impulse,
        // plus the momentum of the wheel's spin past the peak slip over (or under) the road speed,
        // which the ground takes back first: a spinning wheel pushes until it grips again, a locked
        // one drags. Within the peak slip the wheel is a massless roller, as a rolling tyre is.
        const btScalar brake = std::max(w.brakeTorque, 0.0f) + std::max(w.rollingResistance, 0.0f) * L.load * n.r;
        const btScalar surplus = s.spin * n.r - vx;  // m/s of the tyre's surface over the road
        const btScalar band = kp * ref;
        const btScalar spinMomentum = n.inertia * (surplus - std::clamp(surplus, -band, band)) / (n.r * n.r);
        L.torqueLow = (w.motorTorque - brake) * step.h / n.r + spinMomentum;
        L.torqueHigh = (w.motorTorque + brake) * step.h / n.r + spinMomentum;

        // Parked hold: a braked (or undriven) wheel that stands still keeps to an anchor.
        const btScalar speed = std::sqrt(vx * vx + vy * vy);
        const bool mayHold = w.brakeTorque > 0 || w.motorTorque == 0;
        const bool groundMoves = btRigidBody::upcast(L.ground) && !L.ground->isStaticOrKinematicObject();
        if (mayHold && !groundMoves && speed < (s.holding ? kHoldLeave : kHoldEnter)) {
            if (!s.holding) {
                s.holding = true;
                s.anchorWorld = toGlm(L.point);
                s.anchorLocal = toGlm(X.inverse() * L.point);
            }
        } else {
            s.holding = false;
        }
        btScalar targetX = 0, targetY = 0;
        if (s.holding) {
            btVector3 e = X * toBt(s.anchorLocal) - toBt(s.anchorWorld);
            e -= L.normal * e.dot(L.normal);
            if (e.length() > kHoldSlip) {
                s.anchorWorld = toGlm(L.point);
                s.anchorLocal = toGlm(X.inverse() * L.point);
                e.setZero();
            }
            targetX = -kHoldGain * e.dot(f) / step.h;
            targetY = -kHoldGain * e.dot(side) / step.h;
        }

        // Friction ellipse. While the rows can stick, each gets its full limit; when they cannot,
        // the tyre slides, and a sliding tyre's force points against the contact's sliding velocity
        // over the road: the ellipse is shared in proportion to the slide's direction (a wheel
        // spinning faster than the road slides backwards, so its force turns forward; a rolling
        // wheel sliding sideways keeps nothing for the forward row). The share blends in from the
        // impulse the rows are about to need as the overload grows and the slide gets faster than
        // a creep, so a car at parking speed keeps both rows.
        const btScalar mX = effectiveMass(rb, arm, f), mY = effectiveMass(rb, arm, side);
        const btScalar needX = std::clamp((targetX - vPred.dot(f)) / mX, L.torqueLow, L.torqueHigh);
        const btScalar needY = (targetY - vPred.dot(side)) / mY;
        btScalar boundX = limX, boundY = limY;
        if (limX > 0 && limY > 0) {
            const btScalar q = std::sqrt((needX / limX) * (needX / limX) + (needY / limY) * (needY / limY));
            if (q > 1) {
                boundX = std::abs(needX) / q;
                boundY = std::abs(needY) / q;
                const btScalar slide = std::sqrt(surplus * surplus + vy * vy);
                const btScalar sliding = std::min<btScalar>(q - 1.0f, 1.0f) *
                                         std::clamp<btScalar>((slide - kCreepSlide) / kSlideBlend, 0.0f, 1.0f);
                if (sliding > 0) {
                    boundX += sliding * (limX * std::abs(surplus) / slide - boundX);
                    boundY += sliding * (limY * std::abs(vy) / slide - boundY);
                }
            }
        }
        L.limitX = boundX;
        L.limitY = boundY;
        L.gripX = limX;
        L.gripY = limY;

        TyreConstraint& c = *L.tyre;
        c.rowCount = 2;
        c.rows[0] = {f, arm, targetX, 0, std::clamp(L.torqueLow, -boundX, boundX), std::clamp(L.torqueHigh, -boundX, boundX)};
        c.rows[1] = {side, arm, targetY, 0, -boundY, boundY};
        if (L.bump) {
            c.rows[2] = {L.normal, arm, std::min<btScalar>(kBumpGain * L.bumpDepth / step.h, 2.0f), 0, 0, SIMD_INFINITY};
            c.rowCount = 3;
        }
        s.hit.force = L.load;
    }
}

void WheelSolver::finish(Actor& car, const Step& step) {
    btRigidBody& rb = *static_cast<btRigidBody*>(car.object.get());
    const btVector3 com = rb.getCenterOfMassPosition();
    const btScalar h = step.h;
    for (auto& linkPtr : car.wheels) {
        WheelLink& L = *linkPtr;
        WheelCollider& w = *L.wheel;
        WheelState& s = w.state_;
        const WheelNumbers n = numbersOf(w);
        const btScalar brakeImpulse = std::max(w.brakeTorque, 0.0f) * h;
        if (!L.contact) {
            s.grounded = false;
            s.holding = false;
            s.spin = spinWithBrake(s.spin, w.motorTorque * h, brakeImpulse, n.inertia);
            s.hit = WheelHit{};
        } else {
            const btScalar ix = L.tyre->impulseAlong(L.forward, h);
            const btScalar iy = L.tyre->impulseAlong(L.side, h);
            const btVector3 v = rb.getVelocityInLocalPoint(L.point - com) - groundVelocity(L.ground, L.point);
            const btScalar vx = v.dot(L.forward), vy = v.dot(L.side);
            // At the grip limit while the axle (or the wheel's own surplus spin) wanted more, the wheel
            // spins up, spins down or locks on its own; otherwise it rolls with the ground.
            const bool atLimit = (ix >= 0.999f * L.limitX && L.torqueHigh > L.limitX) ||
                                 (ix <= -0.999f * L.limitX && L.torqueLow < -L.limitX);
            if (atLimit) {
                const btScalar rolling = std::max(w.rollingResistance, 0.0f) * L.load * n.r * h;
                s.spin = spinWithBrake(s.spin, w.motorTorque * h - ix * n.r, brakeImpulse + rolling, n.inertia);
            } else {
                s.spin = vx / n.r;
            }
            const btScalar ref = std::max<btScalar>(std::abs(vx), 1.0f);
            s.grounded = true;
            s.hit.point = toGlm(L.point);
            s.hit.normal = toGlm(L.normal);
            s.hit.forwardDir = toGlm(L.forward);
            s.hit.sidewaysDir = toGlm(L.side);
            s.hit.force = L.load;
            s.hit.forwardSlip = (s.spin * n.r - vx) / ref;
            s.hit.sidewaysSlip = vy;
            s.hit.slipAngle = std::atan2(vy, ref) * kRadToDeg;
            const btScalar gx = L.gripX > 0 ? ix / L.gripX : 0, gy = L.gripY > 0 ? iy / L.gripY : 0;
            s.hit.saturation = std::min<btScalar>(1.0f, std::sqrt(gx * gx + gy * gy));
            // The ground feels the tyre and the spring (a sub-step late for moving ground).
            if (btRigidBody* g = btRigidBody::upcast(const_cast<btCollisionObject*>(L.ground));
                g && !g->isStaticOrKinematicObject()) {
                const btVector3 impulse = -(L.forward * ix + L.side * iy + L.normal * (L.load * h));
                g->applyImpulse(impulse, L.point - g->getCenterOfMassPosition());
                g->activate(true);
            }
        }
        s.angle = std::fmod(s.angle + s.spin * h, 6.28318530718f);
    }
}

}  // namespace zv::detail
