#pragma once
// The on-screen steering wheel: the player grabs it and drags it round (clockwise steers right),
// and it springs back to centre when let go. Draws itself turned: its sprite, or a rim with three
// spokes when it has none. Its turn goes to OnScreenDriveInput::wheelSteer.
#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace zv {

class SteeringWheelControl : public ui::Graphic {
public:
    /// The turn, degrees, that gives full lock.
    float maxAngle = 180.0f;
    /// How fast it springs back, degrees per second.
    float returnSpeed = 540.0f;
    /// The wheel's picture (drawn turned); none draws a plain rim and spokes in `color`.
    std::shared_ptr<Texture> sprite;

    /// Turn now, degrees, positive clockwise (right).
    float angle() const { return angle_; }
    /// -1..1.
    float steer() const { return maxAngle > 0.0f ? angle_ / maxAngle : 0.0f; }
    bool grabbed() const { return grabbed_; }

    /// Every frame: follows the finger that holds the wheel, or springs back.
    void onUpdate() override;
    /// Lets go and centres when hidden.
    void onDisabled() override;
    /// Draws the wheel turned by angle() (pixels, y up; called by the UI renderer).
    void populate(ui::UiGeometry& out, const ui::Rect& rect, float scale) override;

private:
    bool grabbed_ = false;
    int64_t finger_ = 0;
    float lastBearing_ = 0.0f;  // radians, counter-clockwise in canvas units
    float angle_ = 0.0f;
};

}  // namespace zv
