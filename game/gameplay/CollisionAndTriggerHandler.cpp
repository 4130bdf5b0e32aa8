/*
 * Relays a tagged contact to bound calls, with a separate arming flag for triggers and for
 * collisions. Both start disarmed.
 */
#include "game/gameplay/CollisionAndTriggerHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

void CollisionAndTriggerHandler::onTriggerEnter(Collider& other) {
    if (removed_ || !isTriggerToBeCalled) return;
    if (!other.gameObject().compareTag(comparingTag)) return;
    log::info("Trigger Called");
    isTriggerToBeCalled = false;  // before the calls: the relay fires once
    triggerCallBack.invoke();
    if (isDestroyAfterTrigger) {
        // Both halves test this flag, so a removal asked for here also silences the collision
        // half.
        removed_ = true;
        world().destroy(*this);
    }
}

void CollisionAndTriggerHandler::onCollisionBegin(const Collision& collision) {
    if (removed_ || !isCollisionToBeCalled) return;
    if (!collision.gameObject || !collision.gameObject->compareTag(comparingTag)) return;
    log::info("Collision called");
    // Cleared before the calls so that a contact they cause cannot run them again; a call that
    // sets the flag back to true re-arms the relay.
    isCollisionToBeCalled = false;
    collisionCallBack.invoke();
    if (isDestroyAfterCollision) {
        removed_ = true;
        world().destroy(*this);
    }
}

}  // namespace zv::game
