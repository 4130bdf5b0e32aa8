#pragma once
// Fits a vehicle's wheels with a design from its design set. On the vehicle's template: when the
// vehicle is made it fits the design stored for its vehicle number, so the garage's choice shows
// in every scene and after a restart. The garage's wheel panel previews designs through it.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/menus/WheelDesignSet.h"

namespace zv::game {

class ApplyWheelDesign : public Component {
public:
    std::shared_ptr<WheelDesignSet> designs;
    /// The object whose descendants' mesh renderers are the wheels.
    Ref<GameObject> wheels;
    /// The vehicle number in the wheel-choice key ("0SelectedWheel").
    int vehicleNumber = 0;

    void onStart() override;
    /// Fits the stored design (0 when the stored number is not a design).
    void ApplyStoredDesign();
    /// Fits design `design`; a number outside the set is ignored with one log line.
    void Show(int design);
    /// The design fitted now, or -1 before the first.
    int shown() const { return shown_; }
    int designCount() const { return designs ? designs->size() : 0; }

private:
    int shown_ = -1;
};

}  // namespace zv::game
