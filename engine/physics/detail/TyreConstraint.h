#pragma once
// The rows one wheel adds to Bullet's solver each sub-step: forward grip, sideways grip and, at
// full suspension compression, a bump stop. The wheel code fills the rows before the sub-step
// (targets, softness and impulse limits from the friction ellipse); Bullet solves them together
// with the car's contacts, so gravity and grip are balanced within the same step.
#include <btBulletDynamicsCommon.h>

namespace zv::detail {

class TyreConstraint : public btTypedConstraint {
public:
    struct Row {
        btVector3 axis{0, 0, 0};    // unit direction on the car body (world space)
        btVector3 arm{0, 0, 0};     // contact point relative to the body's centre of mass
        btScalar target = 0;        // wanted velocity of the contact along axis, m/s
        btScalar softness = 0;      // m/s per N s of impulse (the spinning wheel's give)
        btScalar lower = 0, upper = 0;  // impulse limits for the sub-step, N s
    };
    static constexpr int kMaxRows = 3;

    explicit TyreConstraint(btRigidBody& car);

    Row rows[kMaxRows];
    int rowCount = 0;

    /// Impulse the solver applied along `axis` in the last sub-step (rows are orthogonal).
    btScalar impulseAlong(const btVector3& axis, btScalar h) const;
    void clearFeedback();

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btJointFeedback feedback_;
};

}  // namespace zv::detail
