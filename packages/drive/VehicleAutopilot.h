#pragma once
// Drives a car with a VehicleController on the same object, in place of the player and through the
// same pedals (it takes the car as its VehicleDriver; the brake pedal at a standstill selects
// reverse, the accelerator takes it forward again, the handbrake holds it still): it steers
// towards a target object (pure pursuit), holds a speed that lets it stop on the target, and brakes
// to a stop there. It can follow a list of waypoints first (the chase's fleeing car loops round
// them), arrive along the target's forward axis, or back into it (reverse parking: the car ends
// facing the target's forward direction). Used by tests, the "drive_to" script step and the game.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "packages/drive/DriveCommand.h"
#include "packages/drive/ReverseParkPlanner.h"
#include "packages/drive/VehicleDriver.h"

namespace zv {

class GameObject;
class VehicleController;

class VehicleAutopilot : public Component, public VehicleDriver {
public:
    // ---- designer-set fields ----
    /// Where to stop; empty with waypoints: stop on the last waypoint (unless they loop).
    Ref<GameObject> target;
    /// Passed in order before the target.
    std::vector<Ref<GameObject>> waypoints;
    /// Starts again at the first waypoint after the last one (never stops).
    bool loopWaypoints = false;
    /// Arrive along the target's forward (+z) axis, facing it.
    bool alignWithTarget = false;
    /// Back into the target (implies the alignment): a bay square to the car's way ends nose along
    /// the target's forward axis; a space along the kerb the car lies beside is taken with an S
    /// backwards and a pull forward, ending along the axis facing the way the car came.
    bool reverseIntoTarget = false;
    /// Speed limits, km/h.
    float maxSpeed = 60.0f;
    float maxReverseSpeed = 6.0f;
    /// A waypoint counts as passed within this many metres.
    float waypointRadius = 5.0f;
    /// The car counts as on the target within this many metres (car origin to target).
    float stopTolerance = 0.4f;
    /// Comfort limits, m/s^2: braking towards the stop and sideways in bends.
    float stopDeceleration = 3.0f;
    float cornerAcceleration = 4.0f;

    /// Drives to `goal` (replaces target and clears waypoints); `reverse` backs into it.
    void driveTo(GameObject* goal, bool reverse = false);
    /// Lets go: the player drives again.
    void release();
    /// True while it has somewhere to go or to hold (the controller then asks command()).
    bool driving() const;
    /// True once the car stands on the target (within stopTolerance, below 0.1 m/s).
    bool arrived() const { return arrived_; }
    /// Metres from the car's origin to the final goal along the ground (0 when there is none).
    float distanceToGoal() const;
    /// The waypoint being driven to, or -1 when heading for the target.
    int currentWaypoint() const { return waypoint_; }

    /// The controller asks every physics step while driving(): the pedals for the step.
    bool wantsToDrive() const override { return driving(); }
    DriverPedals pedals(const VehicleController& car) override;

    /// Takes the car on the same object (when there is one) as its driver.
    void onStart() override;
    /// Keeps hold of the car (it may have been added after this component).
    void onPhysicsStep() override;
    void onDestroyed() override;

    // Scene-file methods.
    void Release() { release(); }

    /// The pedals that give `cmd` (throttle signed by the wanted direction) on a car whose pedals
    /// drive `pedalDirection` and which moves at `forwardSpeed` m/s along its nose.
    static DriverPedals pedalsFor(const DriveCommand& cmd, int pedalDirection, float forwardSpeed);

private:
    /// What it wants of the car this step, before it is put on the pedals.
    DriveCommand command(const VehicleController& car);
    void takeCar();

    /// Where the rear axle should head for on the reverse-parking path (plans it first).
    bool parkingAim(const VehicleController& car, const glm::vec3& rearAxle, float rearOffset, glm::vec3& aim,
                    int& direction, float& remaining);
    GameObject* goalObject() const;
    GameObject* finalObject() const;
    bool goalIsFinal() const;

    int waypoint_ = 0;
    // Stuck against something: how long the throttle has pushed without the car moving, and the
    // time left of backing off the other way.
    float stuckFor_ = 0.0f;
    float backOff_ = 0.0f;
    int backOffDirection_ = -1;
    // Reverse parking: the planned legs of the rear axle's path and the one being driven, or a
    // drive forward to make room first.
    std::vector<ReverseParkPlanner::Leg> legs_;
    size_t leg_ = 0;
    size_t pathIndex_ = 0;
    bool planned_ = false;
    float forwardLeft_ = 0.0f;
    glm::vec3 forwardFrom_{0.0f};
    bool arrived_ = false;
    bool released_ = false;
};

}  // namespace zv
