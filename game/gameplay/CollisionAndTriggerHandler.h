#pragma once
// A general relay: the first time an object with the tag comparingTag enters this trigger (or
// collides with this object), it runs the calls the designer bound, then disarms that half; it can
// also remove itself afterwards. The trigger half and the collision half are independent.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/EventList.h"

namespace zv::game {

class CollisionAndTriggerHandler : public Component {
public:
    /// Tag the other party must have.
    std::string comparingTag = "PlayerCar";
    /// Should be checked for working of collision.
    bool isCollisionToBeCalled = false;
    bool isDestroyAfterCollision = false;
    EventList collisionCallBack;
    /// Should be checked for working of trigger.
    bool isTriggerToBeCalled = false;
    bool isDestroyAfterTrigger = false;
    EventList triggerCallBack;

    void onTriggerEnter(Collider& other) override;
    void onCollisionBegin(const Collision& collision) override;

private:
    bool removed_ = false;  // removal asked for; it takes effect at the end of the frame
};

}  // namespace zv::game
