#pragma once
// Trigger overlaps and solid contacts between colliders, pair by pair, from Bullet's contact
// manifolds after every sub-step; turns their starts and ends into the components' callbacks.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/scene/Ref.h"

namespace zv {
class Collider;
}

namespace zv::detail {

class ContactTracker {
public:
    /// After each sub-step: new pairs become enter / collision-begin events, trigger pairs no
    /// longer overlapping become exits.
    void collect(btCollisionDispatcher& dispatcher);
    /// After the whole step: runs the callbacks recorded since the last delivery.
    void deliver();
    /// `c` leaves the world: its pairs end; trigger exits run at once when `notify`.
    void forget(Collider& c, bool notify);
    /// Ends everything without callbacks.
    void clear();

private:
    struct Pair {
        Ref<Collider> a, b;
        uint32_t idA = 0, idB = 0;
        bool trigger = false;
        uint64_t seen = 0;
        uint64_t created = 0;
        size_t event = 0;  // index of its collision-begin event while new
    };
    enum class Kind { Enter, Exit, Begin };
    struct Event {
        Kind kind;
        Ref<Collider> a, b;
        uint32_t idA = 0, idB = 0;
        Collision forA, forB;
    };
    void queue(Kind kind, const Pair& p, Collision forA = {}, Collision forB = {});
    static void triggerCallback(Collider& self, Collider& other, bool enter);

    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<uint64_t> order_;  // pair keys in the order they started (deterministic walks)
    std::vector<Event> events_;
    uint64_t stamp_ = 0;
};

}  // namespace zv::detail
