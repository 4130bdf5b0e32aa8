#pragma once
// `MouseLook2`: turns its object while the player drags on free screen (not over the UI):
// sideways drags turn it about its vertical axis, vertical drags tilt it within limits.
#include "engine/scene/Component.h"

namespace zv::game {

enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

class MouseLook2 : public Component {
public:
    RotationAxes axes = RotationAxes::MouseXAndY;
    float sensitivityX = 5.0f;
    float sensitivityY = 5.0f;
    float minimumX = -360.0f;  ///< kept for designers; the turn is not limited
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float rotationY = 0.0f;  ///< the tilt, degrees; held here so it stays within its limits

    void onStart() override;
    void onUpdate() override;
};

}  // namespace zv::game
