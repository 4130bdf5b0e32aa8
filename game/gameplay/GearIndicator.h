#pragma once
// The HUD's gear letter next to the speed: D driving forwards, R reversing, N standing without
// throttle (held on the brake, or held by a screen). It reads the player's car (the object tagged "Player").
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class VehicleController;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class GearIndicator : public Component {
public:
    Ref<ui::Text> label;
    glm::vec4 driveColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 reverseColor{1.0f, 0.62f, 0.14f, 1.0f};

    void onUpdate() override;

    /// 'R' in a reverse gear; 'N' below 0.5 m/s without throttle; 'D' otherwise.
    static char letter(int gear, float forwardSpeed, float throttle);

private:
    Ref<VehicleController> car_;
};

}  // namespace zv::game
