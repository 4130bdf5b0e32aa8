/*
 * Feeds the wheel's prepared rows to Bullet's solver as velocity constraints between the car and
 * the fixed world, then reads the applied impulses back from the joint feedback.
 */
#include "engine/physics/detail/TyreConstraint.h"

namespace zv::detail {

TyreConstraint::TyreConstraint(btRigidBody& car) : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, car, getFixedBody()) {
    setJointFeedback(&feedback_);
    clearFeedback();
}

void TyreConstraint::clearFeedback() {
    feedback_.m_appliedForceBodyA.setZero();
    feedback_.m_appliedTorqueBodyA.setZero();
    feedback_.m_appliedForceBodyB.setZero();
    feedback_.m_appliedTorqueBodyB.setZero();
}

// Feedback holds force, so multiplying by the sub-step gives impulse: 500 N over 0.01 s is 5 N s.
btScalar TyreConstraint::impulseAlong(const btVector3& axis, btScalar h) const {
    return feedback_.m_appliedForceBodyA.dot(axis) * h;
}

void TyreConstraint::getInfo1(btConstraintInfo1* info) {
    info->m_numConstraintRows = rowCount;
    info->nub = 6 - rowCount;
}

void TyreConstraint::getInfo2(btConstraintInfo2* info) {
    for (int i = 0; i < rowCount; ++i) {
        const Row& r = rows[i];
        // Bullet's row arrays are interleaved, so row i starts at i times rowskip.
        const int s = i * info->rowskip;
        btVector3 ang = r.arm.cross(r.axis);
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[s + k] = r.axis[k];
            info->m_J1angularAxis[s + k] = ang[k];
        }
        info->m_constraintError[s] = r.target;
        info->cfm[s] = r.softness;
        info->m_lowerLimit[s] = r.lower;
        info->m_upperLimit[s] = r.upper;
    }
}

}  // namespace zv::detail
