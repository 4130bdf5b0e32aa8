/*
 * Runs one Bullet world for one engine world. Registry events only queue components; sync, called
 * at the start of a step and by line casts outside one, turns the queues into actors and then
 * polls transforms and fields for changes made by game code. A step splits its time into equal
 * sub-steps, each feeding forces and kinematic poses in, advancing Bullet and collecting contacts.
 * Afterwards poses and velocities go back to the components, and only then do contact callbacks
 * run. Version numbers and last written values tell the scene's own writes from the game's.
 */
#include "engine/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/LayerMatrix.h"
#include "engine/physics/detail/PhysicsRegistry.h"
#include "engine/physics/detail/ShapeFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::detail {

namespace {

// The user pointer is set when an own actor or a body actor is created, and it leads from whatever
// Bullet reports back to the scene's data.
Actor* actorOf(const btCollisionObject* o) { return o ? static_cast<Actor*>(o->getUserPointer()) : nullptr; }

/// Layers, no static-against-static work, nothing between parts of the same body.
class PairFilter : public btOverlapFilterCallback {
public:
    // A trigger pair needs at least one side that belongs to a body, so two unattached triggers,
    // or a trigger and a static collider, are never paired. A kinematic body does set off
    // triggers, but solid pairs need a dynamic side: kinematic against static or kinematic is
    // dropped. The same-body test comes first, so a trigger riding on a car ignores the car's own
    // parts.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Actor* a = actorOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Actor* b = actorOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!LayerMatrix::collides(a->layer, b->layer)) return false;
        if (a->kind == Actor::Kind::Trigger || b->kind == Actor::Kind::Trigger) return a->body || b->body;
        const bool aDynamic = a->kind == Actor::Kind::Body && !a->kinematic;
        const bool bDynamic = b->kind == Actor::Kind::Body && !b->kinematic;
        return aDynamic || bDynamic;
    }
};

/// Per-collider friction and bounciness (averaged), also for the parts of a compound body.
bool combineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                      const btCollisionObjectWrapper* w1, int, int i1) {
    Actor* a = actorOf(w0->getCollisionObject());
    Actor* b = actorOf(w1->getCollisionObject());
    Collider* ca = a ? a->colliderAt(i0) : nullptr;
    Collider* cb = b ? b->colliderAt(i1) : nullptr;
    if (!ca || !cb) return false;
    // Friction 0.4 against 0.8 gives 0.6. Friction has no upper limit here, while bounciness is
    // held to 0..1 so a contact cannot add energy.
    cp.m_combinedFriction = std::max(0.0f, 0.5f * (ca->material.friction + cb->material.friction));
    cp.m_combinedRestitution = std::clamp(0.5f * (ca->material.bounciness + cb->material.bounciness), 0.0f, 1.0f);
    return true;
}

template <class T>
void eraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Bullet scales velocity by (1 - damping) to the power of dt, so this damping makes it decay as
// exp(-drag * dt) whatever the step length. Drag 1 gives a damping of about 0.632, and half a
// second then leaves about 61% of the speed. Negative drag counts as zero.
float dampingFromDrag(float drag) { return 1.0f - std::exp(-std::max(0.0f, drag)); }

}  // namespace

// ============================================================================================
// Lifetime
// ============================================================================================

PhysicsScene::PhysicsScene(World& world) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static colliders only get new bounds when they move (the scene tells Bullet).
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // This hook is one global for all Bullet worlds, and Bullet calls it just for objects flagged
    // CF_CUSTOM_MATERIAL_CALLBACK; both own actors and bodies set that flag.
    gContactAddedCallback = &combineMaterials;
    layerGeneration_ = LayerMatrix::generation();

    auto& members = PhysicsRegistry::attach(world, *this);
    members_ = &members;
    // These calls only fill the queues. The Bullet objects are made by the first sync, so a scene
    // can be constructed before its components have their final values.
    for (RigidBody* b : members.bodies) bodyAdded(*b);
    for (Collider* c : members.colliders) colliderAdded(*c);
    for (WheelCollider* w : members.wheels) wheelAdded(*w);
}

PhysicsScene::~PhysicsScene() {
    if (members_) PhysicsRegistry::detach(*members_, *this);
    // Components outlive us: forget every link to Bullet without callbacks.
    for (auto& a : actors_) {
        for (Collider* c : a->colliders)
            if (c) {
                c->ownActor_ = nullptr;
                c->compoundOf_ = nullptr;
                c->physicsId_ = 0;
            }
        if (a->kind == Actor::Kind::Body && a->body) a->body->actor_ = nullptr;
        // Constraints refer to the rigid body and the world refers to both, so each is taken out
        // of the world before actors_.clear() frees them.
        for (auto& link : a->wheels) world_->removeConstraint(link->tyre.get());
        if (a->object) world_->removeCollisionObject(a->object.get());
    }
    // Colliders still waiting for a sync belong to no actor, so the loop above has not reset them.
    for (Collider* c : pendingColliders_) c->physicsId_ = 0;
    actors_.clear();
}

PhysicsScene* PhysicsScene::of(const World& world) {
    const PhysicsRegistry::Members* m = PhysicsRegistry::of(world);
    return m ? m->scene : nullptr;
}

void PhysicsScene::setGravity(const glm::vec3& g) { world_->setGravity(toBt(g)); }
glm::vec3 PhysicsScene::gravity() const { return toGlm(world_->getGravity()); }

// ============================================================================================
// Registry events
// ============================================================================================

void PhysicsScene::colliderAdded(Collider& c) {
    // A non-zero id marks the collider as enabled in this scene; resolve() skips those with id 0.
    c.physicsId_ = nextColliderId_++;
    pendingColliders_.push_back(&c);
}

void PhysicsScene::colliderRemoved(Collider& c, bool silently) {
    // The queue holds plain pointers, and the collider may be in its destructor, so it must leave
    // the queue first.
    eraseValue(pendingColliders_, &c);
    const bool notify = !silently && !quiet_;
    contacts_.forget(c, notify);
    // Silent, because forget() has just ended the pairs and sent the exits that were wanted.
    if (c.ownActor_) destroyOwnActor(c, true);
    if (c.compoundOf_) leaveCompound(c, true);
    c.physicsId_ = 0;
}

void PhysicsScene::bodyAdded(RigidBody& b) { pendingBodies_.push_back(&b); }

void PhysicsScene::bodyRemoved(RigidBody& b, bool silently) {
    eraseValue(pendingBodies_, &b);
    Actor* a = b.actor_;
    if (!a) return;
    const bool notify = !silently && !quiet_;
    // The solid parts lose their compound but stay enabled. They are queued so that the next sync
    // attaches them to a body further up or makes them static.
    for (Collider* c : a->colliders) {
        if (!c) continue;
        contacts_.forget(*c, notify);
        c->compoundOf_ = nullptr;
        if (c->physicsId_) pendingColliders_.push_back(c);
    }
    a->colliders.clear();
    // Triggers that rode on this body find a new place.
    for (Actor* own : std::vector<Actor*>(ownActors_))
        if (own->body == &b && !own->colliders.empty() && own->colliders[0]) {
            Collider* c = own->colliders[0];
            destroyOwnActor(*c, !notify);
            pendingColliders_.push_back(c);
        }
    // The links die with the actor, so the wheels are queued to look for another body, with their
    // state reset until they find one.
    for (auto& link : a->wheels) {
        link->wheel->state_ = WheelState{};
        pendingWheels_.push_back(link->wheel);
    }
    // Cleared before anything is placed again: ownerBody() skips bodies without an actor, so the
    // queued parts cannot come back to this one.
    b.actor_ = nullptr;
    destroyActor(a);
}

void PhysicsScene::wheelAdded(WheelCollider& w) { pendingWheels_.push_back(&w); }

void PhysicsScene::wheelRemoved(WheelCollider& w, bool) {
    eraseValue(pendingWheels_, &w);
    for (Actor* a : bodies_) {
        auto& list = a->wheels;
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->wheel == &w) {
                // The world must drop the constraint first, because erasing the link frees it.
                world_->removeConstraint(list[i]->tyre.get());
                list.erase(list.begin() + static_cast<long>(i));
                w.state_ = WheelState{};
                return;
            }
    }
}

// ============================================================================================
// Placement of colliders, bodies and wheels
// ============================================================================================

RigidBody* PhysicsScene::ownerBody(const Collider& c) const {
    // The search starts at the collider's own object, so the nearest body wins. Bodies without an
    // actor are passed over, which is why sync() creates body actors before it resolves colliders
    // and wheels.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (RigidBody* rb : t->gameObject().getComponents<RigidBody>())
            if (rb->actor_) return rb;
    return nullptr;
}

RigidBody* PhysicsScene::ownerBody(const WheelCollider& w) const {
    for (const Transform* t = &w.transform(); t; t = t->parent())
        for (RigidBody* rb : t->gameObject().getComponents<RigidBody>())
            if (rb->actor_) return rb;
    return nullptr;
}

// Bullet puts a body's origin at its centre of mass, not at the object's pivot. With the object at
// x = 10, scale 2, no rotation and a local centre of x = 1, the frame sits at x = 12; writeBack()
// undoes this offset.
btTransform PhysicsScene::bodyFrameFromObject(const RigidBody& b) const {
    const Transform& t = b.transform();
    return toBt(t.transformPoint(b.comLocal()), t.rotation());
}

btTransform PhysicsScene::colliderPose(const Collider& c) const {
    const Transform& t = c.transform();
    return toBt(t.transformPoint(c.center), t.rotation());
}

void PhysicsScene::addToWorld(Actor& a) {
    if (!a.object) return;
    // Every object gets the same group and mask, because PairFilter alone decides which pairs
    // exist.
    if (btRigidBody* rb = a.rigid()) world_->addRigidBody(rb, 1, -1);
    else world_->addCollisionObject(a.object.get(), 1, -1);
}

void PhysicsScene::removeFromWorld(Actor& a) {
    if (!a.object) return;
    if (btRigidBody* rb = a.rigid()) world_->removeRigidBody(rb);
    else world_->removeCollisionObject(a.object.get());
}

// Gives a collider a Bullet object of its own: a static one, or a trigger that rides on `follow`
// when that is set. The caller makes sure that the collider has no own actor yet and that
// `follow`, if given, already has its actor.
void PhysicsScene::createOwnActor(Collider& c, RigidBody* follow) {
    auto owned = std::make_unique<Actor>();
    Actor& a = *owned;
    a.kind = c.isTrigger ? Actor::Kind::Trigger : Actor::Kind::Static;
    a.body = c.isTrigger ? follow : nullptr;
    a.colliders = {&c};
    a.layer = c.gameObject().layer();
    // These copies record what the object was built from; pollOwnActors() compares them with the
    // live values to notice a change.
    c.builtShape_ = c.shape();
    c.builtScale_ = c.transform().lossyScale();
    c.builtTrigger_ = c.isTrigger;
    std::string error;
    BuiltShape built = buildShape(c.builtShape_, c.builtScale_, a.body != nullptr, error);
    if (!built.shape) {
        // The actor is still registered, just without an object, so polling goes on and tries
        // again once the shape changes. That is why other code checks a.object before using it.
        log::errorf("Collider on '{}' is left out of the physics world: {}", c.gameObject().name(), error);
    } else {
        a.shape = std::move(built.shape);
        if (built.mesh) a.meshes.push_back(std::move(built.mesh));
        a.object = std::make_unique<btCollisionObject>();
        a.object->setCollisionShape(a.shape.get());
        a.object->setUserPointer(&a);
        a.object->setFriction(c.material.friction);
        a.object->setRestitution(c.material.bounciness);
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (a.kind == Actor::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (a.body) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // The world refreshes bounds just for active objects, so a trigger that moves with a
            // body must never fall asleep.
            a.object->setActivationState(DISABLE_DEACTIVATION);
            // The offset is taken from the transforms, then applied to the body's current Bullet
            // pose. A body that has just been created has no real pose yet; followBodies() places
            // the trigger again before every sub-step.
            a.followLocal = bodyFrameFromObject(*a.body).inverse() * colliderPose(c);
            a.object->setWorldTransform(a.body->actor_->object->getWorldTransform() * a.followLocal);
        } else {
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            // A sleeping object is skipped when bounds are refreshed, which keeps large static
            // levels cheap. pollOwnActors() therefore updates the bounds itself after a move.
            a.object->setActivationState(ISLAND_SLEEPING);
            a.object->setWorldTransform(colliderPose(c));
        }
        a.object->setCollisionFlags(flags);
        addToWorld(a);
    }
    a.seenVersion = c.transform().version();
    c.ownActor_ = &a;
    ownActors_.push_back(&a);
    if (a.body) followers_.push_back(&a);
    // The actor lives on the heap, so the plain pointers stored above and in the Bullet object
    // stay valid when actors_ grows.
    actors_.push_back(std::move(owned));
}

void PhysicsScene::destroyOwnActor(Collider& c, bool silently) {
    Actor* a = c.ownActor_;
    if (!a) return;
    contacts_.forget(c, !silently && !quiet_);
    c.ownActor_ = nullptr;
    eraseValue(ownActors_, a);
    destroyActor(a);
}

void PhysicsScene::leaveCompound(Collider& c, bool) {
    RigidBody* b = c.compoundOf_;
    // The removed child's shape is still owned by the actor's parts, so the compound stays usable
    // until rebuildBody() replaces it.
    c.compoundOf_ = nullptr;
    if (!b || !b->actor_) return;
    for (auto& slot : b->actor_->colliders)
        if (slot == &c) slot = nullptr;  // the child index keeps its place until the rebuild
    b->actor_->rebuild = true;
}

void PhysicsScene::destroyActor(Actor* a) {
    if (!a) return;
    // Tyre constraints refer to the rigid body, so they leave the world before it does.
    for (auto& link : a->wheels) world_->removeConstraint(link->tyre.get());
    a->wheels.clear();
    removeFromWorld(*a);
    eraseValue(bodies_, a);
    eraseValue(ownActors_, a);
    eraseValue(followers_, a);
    // Erasing the entry frees the actor, so this comes last, after every list of plain pointers
    // has let go of it.
    auto it = std::find_if(actors_.begin(), actors_.end(), [a](const auto& p) { return p.get() == a; });
    if (it != actors_.end()) actors_.erase(it);
}

// Creates the body with an empty shape and does not add it to the world. The colliders below it
// are queued here, and the rebuild flag makes pollBodies() build the real shape and add the body
// within the same sync.
Actor& PhysicsScene::createBodyActor(RigidBody& b) {
    auto owned = std::make_unique<Actor>();
    Actor& a = *owned;
    a.kind = Actor::Kind::Body;
    a.body = &b;
    a.layer = b.gameObject().layer();
    a.shape = std::make_unique<btEmptyShape>();
    // Bullet treats mass 0 as static, so a dynamic body keeps at least 0.001.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(b.mass, 0.001f), nullptr, a.shape.get(), btVector3(1, 1, 1));
    auto rb = std::make_unique<btRigidBody>(info);
    rb->setUserPointer(&a);
    // Sleep only when nearly still (Bullet's own thresholds would stop a ball rolling at 0.5 m/s).
    rb->setSleepingThresholds(0.05f, 0.05f);
    a.object = std::move(rb);
    a.rebuild = true;
    b.actor_ = &a;
    // An impossible last written value makes the comparison in pollBodies() see a change, even
    // when the initial velocity is zero.
    b.writtenVelocity_ = b.velocity + glm::vec3(1e30f);  // push the designer's initial velocity
    b.writtenAngular_ = b.angularVelocity + glm::vec3(1e30f);
    b.hasPoses_ = false;
    bodies_.push_back(&a);
    actors_.push_back(std::move(owned));
    // Colliders, triggers and wheels below it may belong to it now.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>(true))
        if (c->physicsId_ && std::find(pendingColliders_.begin(), pendingColliders_.end(), c) == pendingColliders_.end())
            pendingColliders_.push_back(c);
    for (WheelCollider* w : b.gameObject().getComponentsInChildren<WheelCollider>(true))
        if (w->registered_ && std::find(pendingWheels_.begin(), pendingWheels_.end(), w) == pendingWheels_.end())
            pendingWheels_.push_back(w);
    return a;
}

// Brings a collider to its proper home and undoes the wrong one first. A trigger gets its own
// actor, riding on the nearest body if there is one; a solid collider under a body becomes a part
// of that body's compound; any other is static. A collider already in place is left alone, so
// queueing it twice does no harm.
void PhysicsScene::resolve(Collider& c) {
    if (!c.physicsId_) return;
    RigidBody* owner = ownerBody(c);
    if (c.isTrigger) {
        if (c.compoundOf_) leaveCompound(c, false);
        if (c.ownActor_ && (c.ownActor_->kind != Actor::Kind::Trigger || c.ownActor_->body != owner))
            destroyOwnActor(c, false);
        if (!c.ownActor_) createOwnActor(c, owner);
        return;
    }
    if (owner) {
        if (c.ownActor_) destroyOwnActor(c, false);
        if (c.compoundOf_ != owner) {
            if (c.compoundOf_) leaveCompound(c, false);
            // Appending is enough for now: the part has no child shape until rebuildBody() runs,
            // and pollBodies() recognises it by its missing entry in memberVersions.
            owner->actor_->colliders.push_back(&c);
            owner->actor_->rebuild = true;
            c.compoundOf_ = owner;
        }
        return;
    }
    if (c.compoundOf_) leaveCompound(c, false);
    if (c.ownActor_ && c.ownActor_->kind != Actor::Kind::Static) destroyOwnActor(c, false);
    if (!c.ownActor_) createOwnActor(c, nullptr);
}

// Links the wheel to the nearest body above it, dropping a link to any other body first.
void PhysicsScene::resolve(WheelCollider& w) {
    if (!w.registered_) return;
    RigidBody* owner = ownerBody(w);
    for (Actor* a : bodies_)
        for (auto& link : a->wheels)
            if (link->wheel == &w) {
                if (a->body == owner) return;
                // This erases from the list being walked, so both loops have to be left at once,
                // hence the goto.
                wheelRemoved(w, true);
                goto place;
            }
place:
    if (!owner) {
        // The wheel is not queued again from here; createBodyActor() queues it when a body appears
        // above it.
        log::warningf("WheelCollider on '{}' has no RigidBody above it and does nothing", w.gameObject().name());
        return;
    }
    Actor& car = *owner->actor_;
    auto link = std::make_unique<WheelLink>();
    link->wheel = &w;
    link->tyre = std::make_unique<TyreConstraint>(*car.rigid());
    world_->addConstraint(link->tyre.get(), false);
    WheelSolver::refreshMount(bodyFrameFromObject(*owner), *link);
    link->seenVersion = w.transform().version();
    car.wheels.push_back(std::move(link));
    car.rebuild = true;  // wheels keep the car awake
}

// Builds the compound shape, mass and pose of a body afresh from its current colliders, taking the
// body out of the world for the swap and keeping its velocities. Needed whenever parts join,
// leave, change shape or shift relative to the body, or the kinematic flag flips.
void PhysicsScene::rebuildBody(Actor& a) {
    a.rebuild = false;
    RigidBody& b = *a.body;
    btRigidBody* rb = a.rigid();
    // Slots emptied by leaveCompound() can go now, because the child indices are renumbered below.
    a.colliders.erase(std::remove(a.colliders.begin(), a.colliders.end(), nullptr), a.colliders.end());

    struct Part {
        Collider* c;
        BuiltShape built;
        btTransform pose;
    };
    std::vector<Part> parts;
    glm::vec3 centroid(0.0f);
    float volume = 0.0f;
    for (Collider* c : a.colliders) {
        std::string error;
        c->builtShape_ = c->shape();
        c->builtScale_ = c->transform().lossyScale();
        c->builtTrigger_ = c->isTrigger;
        if (c->builtShape_.kind == ColliderShape::Kind::TriangleMesh)
            log::warningf("MeshCollider on '{}' moves with a rigid body: using its convex hull", c->gameObject().name());
        BuiltShape built = buildShape(c->builtShape_, c->builtScale_, true, error);
        if (!built.shape) {
            log::errorf("Collider on '{}' is left out of its body: {}", c->gameObject().name(), error);
            continue;
        }
        btTransform pose = colliderPose(*c);
        // Volumes weight the centre of mass: a part of volume 3 at x = 0 and one of volume 1 at x
        // = 4 give x = 1. The small floor lets parts without volume count and keeps the division
        // valid.
        float v = std::max(built.volume, 1e-6f);
        centroid += toGlm(pose.getOrigin()) * v;
        volume += v;
        parts.push_back(Part{c, std::move(built), pose});
    }
    if (volume > 0.0f) b.autoCom_ = b.transform().inverseTransformPoint(centroid / volume);
    else b.autoCom_ = glm::vec3(0.0f);

    const btTransform frame = bodyFrameFromObject(b);
    const btTransform inv = frame.inverse();
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> newParts;
    std::vector<std::unique_ptr<MeshStore>> newMeshes;
    std::vector<Collider*> order;
    if (parts.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(parts.size()));
        for (auto& p : parts) {
            // Child poses are relative to the centre of mass frame, since that is the origin
            // Bullet turns the body about.
            compound->addChildShape(inv * p.pose, p.built.shape.get());
            newParts.push_back(std::move(p.built.shape));
            if (p.built.mesh) newMeshes.push_back(std::move(p.built.mesh));
            // Parts are listed in the order they were added, so a child index from Bullet is also
            // an index into a.colliders. Colliders that failed to build go behind them, where no
            // child index can reach.
            order.push_back(p.c);
        }
        shape = std::move(compound);
    }
    // Colliders that failed to build stay members (they retry when they change).
    for (Collider* c : a.colliders)
        if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);

    // Bullet gives an object a broadphase handle when it is added, so a null handle means the body
    // has not been in the world yet.
    const bool wasInWorld = rb->getBroadphaseHandle() != nullptr;
    const btVector3 lin = rb->getLinearVelocity();
    const btVector3 ang = rb->getAngularVelocity();
    // Removal throws away the cached pairs and contacts, which were computed for the old shape.
    if (wasInWorld) world_->removeRigidBody(rb);
    // The new shape is set before a.shape is reassigned, because that assignment frees the old one
    // and the body must not be left pointing to it.
    rb->setCollisionShape(shape.get());
    a.shape = std::move(shape);
    a.parts = std::move(newParts);
    a.meshes = std::move(newMeshes);
    a.colliders = std::move(order);
    a.memberVersions.clear();
    a.memberPoses.clear();
    for (Collider* c : a.colliders) {
        a.memberVersions.push_back(c->transform().version());
        a.memberPoses.push_back(inv * colliderPose(*c));
    }

    a.kinematic = b.isKinematic;
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (a.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    a.appliedMass = -1.0f;  // re-apply mass properties below
    applyBodyFields(a);
    // setActivationState() does not leave DISABLE_DEACTIVATION, so a body that lost its wheels or
    // stopped being kinematic has to be forced back to the normal state before it can sleep again.
    if (a.kinematic || !a.wheels.empty()) rb->setActivationState(DISABLE_DEACTIVATION);
    else if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);

    rb->setWorldTransform(frame);
    // Bullet works out a kinematic body's velocity from the distance between this pose and the
    // current one; an old value here would show up as sudden motion.
    rb->setInterpolationWorldTransform(frame);
    a.kinematicFrom = a.kinematicTo = frame;
    a.seenVersion = b.transform().version();
    if (wasInWorld) {
        rb->setLinearVelocity(lin);
        rb->setAngularVelocity(ang);
    }
    world_->addRigidBody(rb, 1, -1);
    rb->activate(true);
    for (auto& link : a.wheels) {
        WheelSolver::refreshMount(frame, *link);
        link->seenVersion = link->wheel->transform().version();
    }
}

// Copies the component's settings to Bullet, comparing most of them with the values applied last.
// It runs in every sync and also inside rebuildBody(), which sets a.kinematic beforehand so that
// the early return is not taken there.
void PhysicsScene::applyBodyFields(Actor& a) {
    RigidBody& b = *a.body;
    btRigidBody* rb = a.rigid();
    if (b.isKinematic != a.kinematic) {
        // Switching between kinematic and dynamic changes flags, mass and activation together, so
        // it is left to a rebuild; pollBodies() checks the flag right after this call.
        a.rebuild = true;
        return;
    }
    const float mass = std::max(b.mass, 0.001f);
    if (mass != a.appliedMass) {
        if (a.kinematic) {
            rb->setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(0, 0, 0);
            // Without parts there is no shape to take inertia from, so a plain value stands in:
            // mass 10 gives 1 on each axis. It keeps the body able to turn under torque.
            if (a.parts.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);
            else a.shape->calculateLocalInertia(mass, inertia);
            rb->setMassProps(mass, inertia);
        }
        // setMassProps() changes the local inertia only; the world-space tensor used for torques
        // has to be refreshed separately.
        rb->updateInertiaTensor();
        a.appliedMass = mass;
    }
    if (b.drag != a.appliedDrag || b.angularDrag != a.appliedAngularDrag) {
        rb->setDamping(dampingFromDrag(b.drag), dampingFromDrag(b.angularDrag));
        a.appliedDrag = b.drag;
        a.appliedAngularDrag = b.angularDrag;
    }
    // Bullet applies this factor along the world axes, so freezing Y on a tilted body stops its
    // turning about the world's Y, not its own.
    const btVector3 factor(b.freezeRotationX ? 0.0f : 1.0f, b.freezeRotationY ? 0.0f : 1.0f,
                           b.freezeRotationZ ? 0.0f : 1.0f);
    if (factor != a.appliedAngularFactor) {
        rb->setAngularFactor(factor);
        a.appliedAngularFactor = factor;
    }
    if (b.useGravity != a.appliedGravity || (rb->getFlags() & BT_DISABLE_WORLD_GRAVITY) == 0) {
        // Each body takes the world's gravity (or none) explicitly.
        rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        a.appliedGravity = b.useGravity;
    }
    // Set on every call, so a change of the world's gravity reaches all bodies at the next sync.
    rb->setGravity(b.useGravity && !a.kinematic ? world_->getGravity() : btVector3(0, 0, 0));
}

// ============================================================================================
// Sync before a step
// ============================================================================================

void PhysicsScene::sync() {
    if (LayerMatrix::generation() != layerGeneration_) {
        layerGeneration_ = LayerMatrix::generation();
        // Refreshing a proxy drops its pairs and finds them again through PairFilter, which then
        // sees the new layer table. Bodies not yet added have no handle and are filtered when they
        // enter.
        for (auto& a : actors_)
            if (a->object && a->object->getBroadphaseHandle()) world_->refreshBroadphaseProxy(a->object.get());
    }
    // Bodies first, so colliders and wheels find them.
    for (size_t i = 0; i < pendingBodies_.size(); ++i) {
        RigidBody* b = pendingBodies_[i];
        if (!b->actor_ && b->registered_) createBodyActor(*b);
    }
    pendingBodies_.clear();
    // resolve() can run trigger exit callbacks, and those may enable more colliders. Swapping the
    // queue out keeps the walk valid while it grows, and the loop goes on until nothing is left.
    while (!pendingColliders_.empty()) {
        std::vector<Collider*> list;
        list.swap(pendingColliders_);
        for (Collider* c : list) resolve(*c);
    }
    {
        std::vector<WheelCollider*> list;
        list.swap(pendingWheels_);
        for (WheelCollider* w : list) resolve(*w);
    }
    // Own actors come first: a static collider that now belongs to a body joins it before
    // pollBodies() rebuilds, so one sync is enough.
    pollOwnActors();
    pollBodies();
}

void PhysicsScene::pollOwnActors() {
    // Moves are checked every step; geometry, trigger flag and layer of a static collider once
    // every kGeometryRounds steps (a level's thousands of statics cost next to nothing).
    constexpr size_t kGeometryRounds = 8;
    const size_t count = ownActors_.size();
    // With 20 colliders the slice is 3, so eight steps cover 24 places and reach them all. The
    // cursor moves on by one slice per call and wraps through the modulo above.
    const size_t slice = (count + kGeometryRounds - 1) / kGeometryRounds;
    const size_t begin = count ? geometryCursor_ % count : 0;
    geometryCursor_ = begin + slice;
    for (size_t i = 0; i < ownActors_.size(); ++i) {
        Actor* a = ownActors_[i];
        Collider* c = a->colliders.empty() ? nullptr : a->colliders[0];
        if (!c) continue;
        const Transform& t = c->transform();
        const uint64_t version = t.version();
        const bool moved = version != a->seenVersion;
        // Distance from the cursor, going round the end. With 20 colliders and a cursor at 18,
        // indices 18, 19 and 0 have offsets 0, 1 and 2 and are examined.
        const size_t offset = (i + count - begin) % (count ? count : 1);
        const bool examine = moved || a->body || offset < slice;
        if (!examine) continue;
        if (c->isTrigger != c->builtTrigger_) {
            // Queued instead of resolved on the spot, because resolve() would change the list
            // being walked.
            pendingColliders_.push_back(c);
            continue;
        }
        if (!c->shape().sameAs(c->builtShape_) || (moved && t.lossyScale() != c->builtScale_)) {
            // New geometry: rebuild the object in place (its pairs carry on).
            Collider* keep = c;
            RigidBody* follow = a->body;
            c->ownActor_ = nullptr;
            eraseValue(ownActors_, a);
            destroyActor(a);
            createOwnActor(*keep, follow);
            --i;
            continue;
        }
        if (moved) {
            a->seenVersion = version;
            if (a->body) a->followLocal = bodyFrameFromObject(*a->body).inverse() * colliderPose(*c);
            else if (a->object) {
                a->object->setWorldTransform(colliderPose(*c));
                world_->updateSingleAabb(a->object.get());
            }
        }
        if (const int layer = c->gameObject().layer(); layer != a->layer) {
            // Stored before the refresh, because PairFilter reads the actor's layer while the
            // pairs are found again.
            a->layer = layer;
            if (a->object) world_->refreshBroadphaseProxy(a->object.get());
        }
    }
    // Trigger flips found above move between compound and own object.
    while (!pendingColliders_.empty()) {
        std::vector<Collider*> list;
        list.swap(pendingColliders_);
        for (Collider* c : list) resolve(*c);
    }
}

void PhysicsScene::pollBodies() {
    for (Actor* a : bodies_) {
        RigidBody& b = *a->body;
        for (size_t i = 0; i < a->colliders.size(); ++i) {
            Collider* c = a->colliders[i];
            if (!c) continue;
            if (c->isTrigger != c->builtTrigger_) {
                pendingColliders_.push_back(c);
                continue;
            }
            // A collider appended since the last build has no stored version yet.
            if (i >= a->memberVersions.size() || !c->shape().sameAs(c->builtShape_)) {
                a->rebuild = true;
                continue;
            }
            if (c->transform().version() == a->memberVersions[i]) continue;
            // Moved: only a change relative to the body needs a rebuild.
            a->memberVersions[i] = c->transform().version();
            const btTransform rel = bodyFrameFromObject(b).inverse() * colliderPose(*c);
            // Compared with the pose at the last build, not the last step, so slow drift adds up
            // until it passes the limit of 1e-5 units. The absolute dot product is used because a
            // quaternion and its negative are the same rotation.
            const btTransform& old = a->memberPoses[i];
            if ((rel.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
                std::abs(std::abs(rel.getRotation().dot(old.getRotation())) - 1.0f) > 1e-6f ||
                c->transform().lossyScale() != c->builtScale_)
                a->rebuild = true;
        }
        // Runs after the index loop, since resolve() may empty slots in this body's collider list.
        for (Collider* c : pendingColliders_) resolve(*c);
        pendingColliders_.clear();
        if (a->rebuild) rebuildBody(*a);
        btRigidBody* rb = a->rigid();
        const Transform& t = b.transform();
        if (t.version() != a->seenVersion) {
            // Moved by game code (a teleport) or animated (kinematic).
            const btTransform frame = bodyFrameFromObject(b);
            if (a->kinematic) {
                // The body is not moved here; preSubStep() carries it to this target over the
                // coming sub-steps, so that it has a velocity and pushes what it meets.
                a->kinematicTo = frame;
            } else {
                rb->setWorldTransform(frame);
                rb->setInterpolationWorldTransform(frame);
                rb->activate(true);
                // Makes writeBack() start the pose history again, so the previous and current
                // poses do not span the jump.
                b.hasPoses_ = false;
            }
            a->seenVersion = t.version();
            for (auto& link : a->wheels) {
                WheelSolver::refreshMount(frame, *link);
                link->seenVersion = link->wheel->transform().version();
            }
        }
        for (auto& link : a->wheels)
            if (link->wheel->transform().version() != link->seenVersion) {
                WheelSolver::refreshMount(bodyFrameFromObject(b), *link);
                link->seenVersion = link->wheel->transform().version();
            }
        if (const int layer = b.gameObject().layer(); layer != a->layer) {
            a->layer = layer;
            world_->refreshBroadphaseProxy(rb);
        }
        applyBodyFields(*a);
        // Checked a second time because applyBodyFields() asks for a rebuild when the kinematic
        // flag has changed.
        if (a->rebuild) rebuildBody(*a);
        // The component's velocity differs from the last written one only if game code changed it.
        // Otherwise Bullet's own value stays untouched and a sleeping body is not woken.
        if (b.velocity != b.writtenVelocity_) {
            rb->setLinearVelocity(a->kinematic ? btVector3(0, 0, 0) : toBt(b.velocity));
            rb->activate(true);
        }
        if (b.angularVelocity != b.writtenAngular_) {
            rb->setAngularVelocity(a->kinematic ? btVector3(0, 0, 0) : toBt(b.angularVelocity) * rb->getAngularFactor());
            rb->activate(true);
        }
        b.writtenVelocity_ = b.velocity;
        b.writtenAngular_ = b.angularVelocity;
        // Bodies with wheels and kinematic ones are kept awake by design, so a sleep request on
        // them is dropped.
        if (b.wantSleep_ && a->wheels.empty() && !a->kinematic) {
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            rb->setActivationState(ISLAND_SLEEPING);
        }
        // If both were requested, waking comes last: the velocities have been zeroed, but the body
        // stays active.
        if (b.wantWake_) rb->activate(true);
        b.wantSleep_ = b.wantWake_ = false;
    }
}

// ============================================================================================
// The step
// ============================================================================================

void PhysicsScene::step(float dt) {
    if (dt <= 0.0f) return;
    sync();
    // While this is set, lineCast() does not sync, which would otherwise rebuild actors in the
    // middle of a step.
    inStep_ = true;
    const btScalar h = dt / static_cast<btScalar>(subSteps_);
    for (int i = 0; i < subSteps_; ++i) {
        preSubStep(i, h);
        // With zero as the maximum, Bullet makes one step of exactly h instead of dividing the
        // time by its own fixed rate.
        world_->stepSimulation(h, 0);
        postSubStep(h);
    }
    writeBack();
    inStep_ = false;
    // Delivered after the write-back and outside the step, so callbacks see the final transforms,
    // and queries they make can sync again.
    contacts_.deliver();
}

void PhysicsScene::followBodies() {
    for (Actor* a : followers_)
        if (a->body && a->body->actor_ && a->object)
            a->object->setWorldTransform(a->body->actor_->object->getWorldTransform() * a->followLocal);
}

void PhysicsScene::preSubStep(int index, btScalar h) {
    WheelSolver::Step ws;
    ws.world = world_.get();
    ws.gravity = world_->getGravity();
    ws.h = h;
    ws.castGround = index == 0;
    for (Actor* a : bodies_) {
        RigidBody& b = *a->body;
        btRigidBody* rb = a->rigid();
        if (a->kinematic) {
            btTransform pose;
            // With 4 sub-steps the fractions are 0.25, 0.5, 0.75 and 1, so the last one lands
            // exactly on the target.
            const btScalar s = static_cast<btScalar>(index + 1) / static_cast<btScalar>(subSteps_);
            pose.setOrigin(a->kinematicFrom.getOrigin().lerp(a->kinematicTo.getOrigin(), s));
            pose.setRotation(a->kinematicFrom.getRotation().slerp(a->kinematicTo.getRotation(), s));
            rb->setWorldTransform(pose);
            a->preLinear = rb->getLinearVelocity();
            a->preAngular = rb->getAngularVelocity();
            continue;
        }
        bool pushed = false;
        if (b.force_ != glm::vec3(0.0f) || b.torque_ != glm::vec3(0.0f) || b.angularAcceleration_ != glm::vec3(0.0f)) {
            // Bullet clears forces after each stepSimulation() call, so they are applied in every
            // sub-step and reset only in writeBack().
            rb->applyCentralForce(toBt(b.force_));
            btVector3 torque = toBt(b.torque_);
            // An angular acceleration becomes a torque by multiplying it with the world inertia,
            // the inverse of the tensor Bullet stores.
            if (b.angularAcceleration_ != glm::vec3(0.0f))
                torque += rb->getInvInertiaTensorWorld().inverse() * toBt(b.angularAcceleration_);
            rb->applyTorque(torque);
            pushed = true;
        }
        // Impulses change velocity at once, so they are applied in the first sub-step alone and
        // cleared; repeating them would multiply their effect by the number of sub-steps.
        if (index == 0 && (b.impulse_ != glm::vec3(0.0f) || b.angularImpulse_ != glm::vec3(0.0f) ||
                           b.angularVelocityChange_ != glm::vec3(0.0f))) {
            rb->applyCentralImpulse(toBt(b.impulse_));
            btVector3 angular = toBt(b.angularImpulse_);
            if (b.angularVelocityChange_ != glm::vec3(0.0f))
                angular += rb->getInvInertiaTensorWorld().inverse() * toBt(b.angularVelocityChange_);
            rb->applyTorqueImpulse(angular);
            b.impulse_ = b.angularImpulse_ = b.angularVelocityChange_ = glm::vec3(0.0f);
            pushed = true;
        }
        if (pushed) rb->activate(true);
        // Taken after the impulses but before Bullet integrates forces and solves contacts, so it
        // is the velocity this sub-step starts from.
        a->preLinear = rb->getLinearVelocity();
        a->preAngular = rb->getAngularVelocity();
        if (!a->wheels.empty()) WheelSolver::prepare(*a, ws);
    }
    // Comes after the loop, because kinematic bodies get their new pose in it and the triggers
    // must follow that pose.
    followBodies();
}

void PhysicsScene::postSubStep(btScalar h) {
    WheelSolver::Step ws;
    ws.world = world_.get();
    ws.gravity = world_->getGravity();
    ws.h = h;
    for (Actor* a : bodies_)
        if (!a->wheels.empty() && !a->kinematic) WheelSolver::finish(*a, ws);
    // Contacts are read after each sub-step, because the next one overwrites the manifolds and a
    // brief touch would be lost.
    contacts_.collect(*dispatcher_);
}

void PhysicsScene::writeBack() {
    for (Actor* a : bodies_) {
        RigidBody& b = *a->body;
        btRigidBody* rb = a->rigid();
        Transform& t = b.transform();
        b.force_ = b.torque_ = b.angularAcceleration_ = glm::vec3(0.0f);
        if (a->kinematic) {
            a->kinematicFrom = a->kinematicTo;
        } else if (rb->isActive() || !b.hasPoses_) {
            // Sleeping bodies skip this, so their transforms keep their version and cause no work
            // in the next sync.
            const btTransform& frame = rb->getWorldTransform();
            const glm::quat rot = toGlm(frame.getRotation());
            // Reverses bodyFrameFromObject(): a frame at x = 12 with a local centre of x = 1 and
            // scale 2 puts the pivot back at x = 10.
            const glm::vec3 pos = toGlm(frame.getOrigin()) - rot * (b.comLocal() * t.lossyScale());
            t.setPositionAndRotation(pos, rot);
        }
        // Read after the transform was written, so that this change is not taken for a teleport in
        // the next sync. The versions of the parts and wheels below are renewed for the same
        // reason.
        a->seenVersion = t.version();
        for (size_t i = 0; i < a->colliders.size() && i < a->memberVersions.size(); ++i)
            if (a->colliders[i]) a->memberVersions[i] = a->colliders[i]->transform().version();
        for (auto& link : a->wheels) link->seenVersion = link->wheel->transform().version();
        b.velocity = b.writtenVelocity_ = toGlm(rb->getLinearVelocity());
        b.angularVelocity = b.writtenAngular_ = toGlm(rb->getAngularVelocity());
        const glm::vec3 pos = t.position();
        const glm::quat rot = t.rotation();
        // After creation or a teleport both poses start equal; otherwise the current pose becomes
        // the previous one.
        if (!b.hasPoses_) {
            b.prevPosition_ = pos;
            b.prevRotation_ = rot;
        } else {
            b.prevPosition_ = b.currPosition_;
            b.prevRotation_ = b.currRotation_;
        }
        b.currPosition_ = pos;
        b.currRotation_ = rot;
        b.hasPoses_ = true;
    }
    // Triggers riding on a body moved along with it; without this they would look as if game code
    // had moved them.
    for (Actor* a : followers_)
        if (!a->colliders.empty() && a->colliders[0]) a->seenVersion = a->colliders[0]->transform().version();
}

// ============================================================================================
// Queries and body helpers
// ============================================================================================

namespace {
struct LineCallback : btCollisionWorld::RayResultCallback {
    uint32_t mask = ~0u;
    bool triggers = false;
    btVector3 normal{0, 0, 0};
    Collider* collider = nullptr;

    // Layers are not tested here: a body is one proxy, but its parts may sit on objects with
    // different layers. addSingleResult() checks the collider that was hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Actor* a = actorOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return a && (triggers || a->kind != Actor::Kind::Trigger);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Actor* a = actorOf(r.m_collisionObject);
        // For a compound shape Bullet reports the child index in this field; a simple shape gives
        // no shape info, hence -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = a ? a->colliderAt(index) : nullptr;
        // Returning the unchanged fraction rejects the hit without shortening the ray, so objects
        // behind it can still be found. Layer 3 passes when bit 3 of the mask, value 8, is set.
        if (!c || !((mask >> static_cast<uint32_t>(std::clamp(c->gameObject().layer(), 0, 31))) & 1u))
            return m_closestHitFraction;
        if (c->isTrigger && !triggers) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        collider = c;
        return r.m_hitFraction;
    }
};
}  // namespace

bool PhysicsScene::lineCast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit, uint32_t layerMask,
                            bool triggers) {
    // Makes changes since the last step visible to the query, at the cost of doing the pending
    // work now.
    if (!inStep_) sync();
    // The limit is on the squared length, so lines shorter than 1e-6 units miss; they have no
    // usable direction. On any miss `hit` is left as it was.
    if (glm::dot(to - from, to - from) < 1e-12f) return false;
    LineCallback cb;
    cb.mask = layerMask;
    cb.triggers = triggers;
    world_->rayTest(toBt(from), toBt(to), cb);
    if (!cb.collider) return false;
    // A fraction of 0.25 on a line from x = 0 to x = 10 gives a hit at x = 2.5 and a distance of
    // 2.5.
    hit.point = from + (to - from) * cb.m_closestHitFraction;
    hit.normal = glm::normalize(toGlm(cb.normal));
    hit.distance = glm::length(to - from) * cb.m_closestHitFraction;
    hit.collider = cb.collider;
    hit.rigidBody = cb.collider->attachedRigidBody();
    return true;
}

bool PhysicsScene::isSleeping(const RigidBody& b) {
    return b.actor_ && b.actor_->object && b.actor_->object->getActivationState() == ISLAND_SLEEPING;
}

// Requests are only noted here and carried out by pollBodies() in the next sync, so they also work
// for a body that has no actor yet.
void PhysicsScene::sleep(RigidBody& b) { b.wantSleep_ = true; }
void PhysicsScene::wake(RigidBody& b) { b.wantWake_ = true; }

glm::vec3 PhysicsScene::pointVelocity(const RigidBody& b, const glm::vec3& p) {
    if (b.actor_ && b.actor_->rigid()) {
        btRigidBody* rb = b.actor_->rigid();
        return toGlm(rb->getVelocityInLocalPoint(toBt(p) - rb->getCenterOfMassPosition()));
    }
    // The same rigid motion formula as Bullet's, for a body without an actor: a spin of 2 about Y
    // adds a velocity of -2 along Z at a point 1 unit along X from the centre.
    return b.velocity + glm::cross(b.angularVelocity, p - b.worldCenterOfMass());
}

}  // namespace zv::detail
