#pragma once
// The goal of a parking level: the player's car must stand inside the bay's painted lines, nearly
// stopped (and, where the level says so, facing the right way), for holdSeconds of game time while
// the hold indicator fills; then the level is completed, once. Unlike the mission bays this one
// looks at the car's whole footprint, not at colliders crossing a trigger, so a car with one
// wheel over the line does not count. The object's pose is the bay's centre, its forward (+z)
// axis the bay's length.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class ParkingLevelBay : public Component {
public:
    enum Facing { AnyWay = 0, NoseForward = 1, NoseBack = 2 };

    // ---- designer-set ----
    /// The hold indicator: an object with a UI Image whose fill shows the hold (0 to 1).
    Ref<GameObject> Parking;
    /// Half the bay's width (local x) and length (local z) inside its lines, metres.
    float halfWidth = 2.0f;
    float halfLength = 3.0f;
    /// Faster than this (km/h) the car is not parked yet.
    float maxSpeed = 1.5f;
    /// Seconds of game time the car must stay parked.
    float holdSeconds = 3.0f;
    /// Which way the car's nose must point along the bay's axis.
    int facing = AnyWay;
    /// Largest angle between the car's and the bay's axes, degrees.
    float maxAngle = 20.0f;

    void onStart() override;
    void onUpdate() override;

    /// True while the car stands in the bay as the level asks.
    bool carParked() const { return parked_; }
    /// Seconds held so far in this stay.
    float heldSeconds() const { return held_; }
    bool completed() const { return completed_; }

private:
    bool carInBay() const;
    void showHold(bool shown);

    float held_ = 0.0f;
    bool parked_ = false;
    bool completed_ = false;
};

}  // namespace zv::game
