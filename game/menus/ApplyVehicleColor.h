#pragma once
// Repaints the vehicle bodies from the stored paint when the vehicle is made, so that the garage's
// choice shows in every scene. Sits on the vehicle's template, so it starts once the vehicle exists.
#include "engine/scene/Component.h"

namespace zv::game {

class ApplyVehicleColor : public Component {
public:
    void onStart() override;
    void ApplyColor();
};

}  // namespace zv::game
