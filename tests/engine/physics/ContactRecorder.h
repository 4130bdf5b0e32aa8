#pragma once
// A component that records the physics callbacks its object receives.
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace zv::test {

class ContactRecorder : public Component {
public:
    int enters = 0;
    int exits = 0;
    std::vector<std::string> log;  // "enter:<other object>", "exit:<other object>"
    std::vector<Collision> collisions;

    void onTriggerEnter(Collider& other) override {
        ++enters;
        log.push_back("enter:" + other.gameObject().name());
    }
    void onTriggerExit(Collider& other) override {
        ++exits;
        log.push_back("exit:" + other.gameObject().name());
    }
    void onCollisionBegin(const Collision& c) override { collisions.push_back(c); }
};

}  // namespace zv::test
