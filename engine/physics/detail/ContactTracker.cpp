/*
 * Turns Bullet's contact manifolds into trigger enter and exit and collision begin callbacks.
 * collect compares the current contacts with the pairs remembered in pairs_ and queues events, and
 * deliver later hands them to components, so no game code runs while manifolds are being read.
 * order_ lists the pair keys in the order they were first seen, which fixes the order of exits.
 * Callbacks may destroy objects, so colliders are held as references and looked up again after
 * each round of calls.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Actor.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/scene/GameObject.h"

namespace zv::detail {

namespace {
// Sorting the ids makes the key independent of argument order: (7, 3) and (3, 7) both give 3 in
// the high half and 7 in the low half.
uint64_t keyOf(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Reads the velocities saved before the sub-step, because the solver has already changed the
// current ones in resolving the contact. Anything that is not a rigid body counts as at rest.
btVector3 pointVelocity(const Actor* a, const btVector3& p) {
    const btRigidBody* rb = a ? a->rigid() : nullptr;
    if (!rb) return {0, 0, 0};
    return a->preLinear + a->preAngular.cross(p - rb->getCenterOfMassPosition());
}

/// Every active component on the collider's object and its rigid body's object.
template <class Fn>
void forTargets(Collider& c, Fn&& fn) {
    // The second slot stays empty when the body sits on the collider's own object, so its
    // components are not called twice.
    GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (RigidBody* rb = c.attachedRigidBody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (GameObject* o : objects) {
        if (!o || !o->alive()) continue;
        // Copied before any call, since a callback may add or remove components and upset a direct
        // loop. Each entry is checked again just before its turn.
        std::vector<Ref<Component>> list;
        for (const auto& comp : o->components()) list.emplace_back(comp.get());
        for (auto& r : list)
            if (Component* comp = r.get(); comp && comp->isActiveAndEnabled()) fn(*comp);
    }
}

Collision makeCollision(Collider& other) {
    Collision col;
    col.collider = &other;
    col.rigidBody = other.attachedRigidBody();
    col.gameObject = col.rigidBody ? &col.rigidBody->gameObject() : &other.gameObject();
    return col;
}
}  // namespace

void ContactTracker::queue(Kind kind, const Pair& p, Collision forA, Collision forB) {
    events_.push_back(Event{kind, p.a, p.b, p.idA, p.idB, std::move(forA), std::move(forB)});
}

// Works in two passes: the first stamps every pair still in contact, and the second ends those
// whose stamp is old.
void ContactTracker::collect(btCollisionDispatcher& dispatcher) {
    ++stamp_;
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Bullet can keep a manifold for two objects that are near each other but have no contact
        // points.
        if (count == 0) continue;
        auto* A = static_cast<Actor*>(m->getBody0()->getUserPointer());
        auto* B = static_cast<Actor*>(m->getBody1()->getUserPointer());
        if (!A || !B) continue;
        const bool trigger = A->kind == Actor::Kind::Trigger || B->kind == Actor::Kind::Trigger;
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (trigger && pt.getDistance() > 0) continue;  // near but not overlapping
            Collider* ca = A->colliderAt(pt.m_index0);
            Collider* cb = B->colliderAt(pt.m_index1);
            // An id of zero marks a collider that is not in the simulation.
            if (!ca || !cb || !ca->physicsId_ || !cb->physicsId_) continue;
            const uint64_t key = keyOf(ca->physicsId_, cb->physicsId_);
            auto it = pairs_.find(key);
            if (it == pairs_.end()) {
                Pair p;
                // A consistent order: lower id first.
                const bool swap = ca->physicsId_ > cb->physicsId_;
                Collider* first = swap ? cb : ca;
                Collider* second = swap ? ca : cb;
                p.a = first;
                p.b = second;
                p.idA = first->physicsId_;
                p.idB = second->physicsId_;
                p.trigger = trigger;
                p.created = stamp_;
                if (trigger) {
                    queue(Kind::Enter, p);
                } else {
                    // The index is taken before queue appends, so it is this event's own position.
                    // An index also survives events_ reallocating, which a pointer would not.
                    p.event = events_.size();
                    queue(Kind::Begin, p, makeCollision(*second), makeCollision(*first));
                }
                it = pairs_.emplace(key, p).first;
                order_.push_back(key);
            }
            it->second.seen = stamp_;
            // The stored index is good only during the collect that created the pair, as deliver
            // empties events_ afterwards. Older solid pairs therefore just refresh their stamp.
            if (trigger || it->second.created != stamp_) continue;
            // A collision that began in this sub-step collects its contact points.
            Event* ev = &events_[it->second.event];
            // Bullet's normal points from body 1 towards body 0.
            const bool aIsBody0 = ca == ev->a.get();
            const btVector3 mid = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            const btVector3 n0 = pt.m_normalWorldOnB;
            const glm::vec3 nA = toGlm(aIsBody0 ? n0 : -n0);
            // Penetration depth, never negative: a distance of -0.02 gives 0.02, and a small gap
            // of 0.01 gives 0.
            const float sep = -std::min<btScalar>(pt.getDistance(), 0);
            Collider* selfA = ev->a.get();
            Collider* selfB = ev->b.get();
            ev->forA.contacts.push_back(ContactPoint{toGlm(mid), nA, sep, selfA, selfB});
            ev->forB.contacts.push_back(ContactPoint{toGlm(mid), -nA, sep, selfB, selfA});
            // Only the first contact point sets the impact velocity. It is the other side's motion
            // seen from the receiver: if A rests and B falls at 5 m/s, A is told 5 m/s down and B
            // 5 m/s up.
            if (ev->forA.contacts.size() == 1) {
                const Actor* actA = aIsBody0 ? A : B;
                const Actor* actB = aIsBody0 ? B : A;
                btVector3 rel = pointVelocity(actB, mid) - pointVelocity(actA, mid);
                ev->forA.relativeVelocity = toGlm(rel);
                ev->forB.relativeVelocity = -toGlm(rel);
            }
        }
    }
    // Trigger pairs not seen in this sub-step have ended; solid pairs end quietly.
    std::vector<uint64_t> kept;
    kept.reserve(order_.size());
    for (uint64_t key : order_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        if (it->second.seen == stamp_) {
            kept.push_back(key);
            continue;
        }
        // The event copies the references and ids, so erasing the pair next does not affect it.
        if (it->second.trigger) queue(Kind::Exit, it->second);
        pairs_.erase(it);
    }
    order_.swap(kept);
}

void ContactTracker::triggerCallback(Collider& self, Collider& other, bool enter) {
    // Looked up again for each component, as an earlier one may have destroyed the other collider.
    Ref<Collider> otherRef(&other);
    forTargets(self, [&](Component& comp) {
        if (Collider* o = otherRef.get()) {
            if (enter) comp.onTriggerEnter(*o);
            else comp.onTriggerExit(*o);
        }
    });
}

void ContactTracker::deliver() {
    std::vector<Event> events;
    // Moving the queue to a local list keeps the loop valid even if a callback leads to clear or
    // new events.
    events.swap(events_);
    for (auto& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // Ids are compared with those at queueing time, so a collider that has since left gets no
        // enter or begin. An exit still goes out, to balance the earlier enter.
        const bool current = a->physicsId_ == e.idA && b->physicsId_ == e.idB;
        if (e.kind != Kind::Exit && !current) continue;  // one of them left meanwhile
        switch (e.kind) {
            case Kind::Enter:
            case Kind::Exit: {
                const bool enter = e.kind == Kind::Enter;
                triggerCallback(*a, *b, enter);
                if (Collider* b2 = e.b.get(); b2 && e.a.get()) triggerCallback(*b2, *e.a.get(), enter);
                break;
            }
            case Kind::Begin:
                forTargets(*a, [&](Component& comp) { comp.onCollisionBegin(e.forA); });
                if (e.b.get()) forTargets(*e.b.get(), [&](Component& comp) { comp.onCollisionBegin(e.forB); });
                break;
        }
    }
}

// Ends every pair of one collider at once, without waiting for the next collect. Call it while
// physicsId_ is still set, as a zero id returns early. Solid pairs vanish silently; trigger pairs
// send exits to both sides if notify is true.
void ContactTracker::forget(Collider& c, bool notify) {
    const uint32_t id = c.physicsId_;
    if (!id) return;
    std::vector<Pair> ended;
    std::vector<uint64_t> kept;
    for (uint64_t key : order_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) continue;
        if (it->second.idA == id || it->second.idB == id) {
            if (it->second.trigger) ended.push_back(it->second);
            pairs_.erase(it);
        } else {
            kept.push_back(key);
        }
    }
    // The lists are consistent again before any callback runs, so a callback that leads back into
    // forget finds these pairs already gone.
    order_.swap(kept);
    if (!notify) return;
    for (auto& p : ended) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (!a || !b) continue;
        triggerCallback(*a, *b, false);
        if (p.a.get() && p.b.get()) triggerCallback(*p.b.get(), *p.a.get(), false);
    }
}

// Drops pairs and undelivered events without sending exits.
void ContactTracker::clear() {
    pairs_.clear();
    order_.clear();
    events_.clear();
}

}  // namespace zv::detail
