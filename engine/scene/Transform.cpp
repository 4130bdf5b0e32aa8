/*
 * Keeps a tree of poses: local position, rotation and scale are stored, and world values are
 * derived from them through the parent chain. World setters convert their input to local values
 * and end in a local setter, which calls markDirty(); that invalidates the cached matrix of the
 * whole subtree, and localToWorld() rebuilds it on demand. detach() and attach() only change
 * links, so a caller that changes the parent must mark the transform dirty itself.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace zv {

namespace {
// fmod keeps the sign, so -30 needs the added 360 to become 330. A tiny negative plus 360 can
// round to exactly 360, which the second test turns into 0.
float wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
}  // namespace

glm::quat quatFromEuler(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied to a vector right to left: z first, then x, then y.
    return qy * qx * qz;
}

glm::vec3 eulerFromQuat(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
    // For R = Ry * Rx * Rz: R[2][1] (row 1, col 2) = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, and asin would then return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        // Holds while cos(x) is clearly above zero: column 2 is (cos x sin y, -sin x, cos x cos
        // y), so the cosine cancels in atan2.
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 the matrix only tells y - z: angles (90, 50, 20) come back as (90, 30, 0),
        // which is the same rotation.
        z = 0.0f;
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // Scale applies first, then rotation, then translation, as the matrices act right to left.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

// Multiplies the local rotations up the chain instead of reading the matrix, where scale would be
// mixed in.
glm::quat Transform::rotation() const {
    glm::quat q = localRotation_;
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    if (parent_)
        setLocalPosition(glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1.0f)));
    else
        setLocalPosition(p);
}

void Transform::setRotation(const glm::quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::rotate(const glm::vec3& degrees) { setLocalRotation(localRotation_ * quatFromEuler(degrees)); }

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    glm::vec3 p = position();
    // For position (2,0,0), point (1,0,0) and 90 degrees about y, the offset (1,0,0) turns to
    // (0,0,-1), giving (1,0,-1).
    setPosition(point + turn * (p - point));
    setRotation(turn * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // A direction almost parallel to up gives a near-zero cross product, so another up is taken.
    glm::vec3 u = std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f ? glm::vec3(0, 0, 1) : up;
    // Our forward is +z: build a basis whose third column is the direction.
    glm::vec3 right = glm::normalize(glm::cross(u, dir));
    glm::vec3 realUp = glm::cross(dir, right);
    setRotation(glm::quat_cast(glm::mat3(right, realUp, dir)));
}

void Transform::markDirty() {
    ++version_;
    dirty_ = true;
    // There is no early exit for children that are already dirty, since their version must still
    // rise for those who poll it.
    for (Transform* c : children_) c->markDirty();
}

uint64_t Transform::version() const { return version_; }

void Transform::detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::attach(Transform* parent, int index) {
    parent_ = parent;
    if (!parent) return;
    auto& sib = parent->children_;
    if (index < 0 || index > static_cast<int>(sib.size()))
        sib.push_back(this);
    else
        sib.insert(sib.begin() + index, this);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->isChildOf(*this))) return;  // would make a cycle
    // Read before relinking, as these values depend on the old parent chain.
    glm::vec3 p = position();
    glm::quat r = rotation();
    glm::vec3 s = lossyScale();
    owner_.reparent(parent ? &parent->gameObject() : nullptr, [&] {
        detach();
        attach(parent, -1);
    });
    if (worldPositionStays) {
        setPosition(p);
        setRotation(r);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            if (std::abs(ps[i]) < 1e-6f) ps[i] = 1.0f;  // a flattened parent keeps the child's scale
        // World scale 2 under a parent of scale 4 gives a local scale of 0.5.
        setLocalScale(s / ps);
    } else {
        // The local values stay, but the new parent changes the world matrix.
        markDirty();
    }
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "A//B" equals "A/B", and an empty path returns this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* c : cur->children_)
            if (c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::siblingIndex() const {
    if (!parent_) return owner_.rootIndex();
    const auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) {
        owner_.setRootIndex(index);
        return;
    }
    Transform* p = parent_;
    detach();
    // The range is taken after detaching: in [A, B, C], moving A to 2 leaves [B, C] and then
    // appends A.
    attach(p, std::clamp(index, 0, static_cast<int>(p->children_.size())));
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform, so a transform counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

}  // namespace zv
