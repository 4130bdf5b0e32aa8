#pragma once
// The Bullet side of one World's physics: the dynamics world, one actor per static collider,
// trigger and rigid body, and the sync between scene objects and Bullet before every step.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsRegistry.h"

namespace zv {
class World;
class Collider;
class RigidBody;
class WheelCollider;
}  // namespace zv

namespace zv::detail {

class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    /// The scene simulating `world`, or nullptr.
    static PhysicsScene* of(const World& world);
    /// The world went before its physics system: nothing is left to unbind from.
    void worldGone() { members_ = nullptr; }

    /// One fixed step of `dt` seconds in `subSteps` equal sub-steps; delivers the callbacks.
    void step(float dt);
    void setSubSteps(int n) { subSteps_ = n < 1 ? 1 : n; }
    int subSteps() const { return subSteps_; }
    void setGravity(const glm::vec3& g);
    glm::vec3 gravity() const;

    bool lineCast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit, uint32_t layerMask, bool triggers);

    /// Scene changes: no trigger exits while the old scene is torn down.
    void setQuiet(bool on) { quiet_ = on; }

    // ---- from the registry ----
    void colliderAdded(Collider& c);
    void colliderRemoved(Collider& c, bool silently);
    void bodyAdded(RigidBody& b);
    void bodyRemoved(RigidBody& b, bool silently);
    void wheelAdded(WheelCollider& w);
    void wheelRemoved(WheelCollider& w, bool silently);

    // ---- for RigidBody ----
    static bool isSleeping(const RigidBody& b);
    static void sleep(RigidBody& b);
    static void wake(RigidBody& b);
    static glm::vec3 pointVelocity(const RigidBody& b, const glm::vec3& p);

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    /// Brings Bullet up to date with the scene objects (also before queries).
    void sync();

private:
    // placement
    RigidBody* ownerBody(const Collider& c) const;
    RigidBody* ownerBody(const WheelCollider& w) const;
    void resolve(Collider& c);
    void resolve(WheelCollider& w);
    void createOwnActor(Collider& c, RigidBody* follow);
    void destroyOwnActor(Collider& c, bool silently);
    void leaveCompound(Collider& c, bool silently);
    Actor& createBodyActor(RigidBody& b);
    void rebuildBody(Actor& a);
    void destroyActor(Actor* a);
    void addToWorld(Actor& a);
    void removeFromWorld(Actor& a);
    // per step
    void pollOwnActors();
    void pollBodies();
    void applyBodyFields(Actor& a);
    void preSubStep(int index, btScalar h);
    void postSubStep(btScalar h);
    void followBodies();
    void writeBack();
    btTransform bodyFrameFromObject(const RigidBody& b) const;
    btTransform colliderPose(const Collider& c) const;

    PhysicsRegistry::Members* members_ = nullptr;  // of the world simulated, while it lives
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    ContactTracker contacts_;

    std::vector<std::unique_ptr<Actor>> actors_;  // creation order (deterministic)
    std::vector<Actor*> bodies_;
    std::vector<Actor*> ownActors_;
    std::vector<Actor*> followers_;  // own actors riding on a body (triggers)
    size_t geometryCursor_ = 0;      // round-robin position of the static geometry check
    std::vector<Collider*> pendingColliders_;
    std::vector<RigidBody*> pendingBodies_;
    std::vector<WheelCollider*> pendingWheels_;
    uint32_t nextColliderId_ = 1;
    uint64_t layerGeneration_ = 0;
    int subSteps_ = 2;
    bool quiet_ = false;
    bool inStep_ = false;
};

}  // namespace zv::detail
