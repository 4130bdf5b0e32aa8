#pragma once
// The player's car's reversing lights: shown while the gearbox is in reverse, so the player sees at
// night where the car is backing into and others see it is backing out. On the car's root object.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
class VehicleController;
}  // namespace zv

namespace zv::game {

class ReversingLights : public Component {
public:
    /// The lamps (their glow and their light); required.
    Ref<GameObject> lights;

    void onStart() override;
    void onUpdate() override;

private:
    Ref<VehicleController> controller_;
};

}  // namespace zv::game
