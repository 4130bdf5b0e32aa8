#pragma once
// `skidMarks`, on a wheel collider's object: while the wheel slides sideways past `skidAt`, or a
// rear wheel spins slowly under throttle on the ground, it lays one quad of a dark strip under the
// tyre per physics step into the scene's SkidMarkPool. It also measures the drop of the wheel's
// contact force and publishes a bump level, pitch and volume for the car's sounds.
// `destroyAfter` removes its object a set time after it starts.
#include <glm/glm.hpp>

#include "engine/physics/WheelHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace zv {
class Material;
class WheelCollider;
}  // namespace zv

namespace zv::game {

class car;

class skidMarks : public Component {
public:
    float bumpMinForce = 4000.0f;
    float bumpMaxForse = 18000.0f;
    /// The car whose `controlled` flag gates the marks; optional (the player vehicle has none).
    Ref<car> car1;
    float minToSlip = 150.0f;  ///< rpm below which a rear wheel under throttle marks
    bool rear = false;
    float skidAt = 5.5f;       ///< sideways slip, m/s
    float markWidth = 0.2f;    ///< half the mark's width, metres
    /// How far above the contact the mark lies, metres: above the drawn road, which may sit a little
    /// over the ground the wheel touches.
    float markLift = 0.01f;
    std::shared_ptr<Material> skidMaterial;  ///< the pool's material when it is made by this wheel
    Ref<GameObject> skidSmoke;
    /// A strip breaks when the new edge is further than this from the last one (a jump, a reset).
    float maxStep = 1.0f;
    float currentfrictionValue = 0.0f;
    bool skid = false;
    bool bump = false;
    float bumpPitch = 0.0f;
    float bumpVolume = 0.0f;

    void BumpPlay(float SuspensionStress);
    /// Lays one quad for this step's contact `hit`.
    void SkidMesh() { layAt(hit.point); }
    /// One quad of the strip whose new edge lies across `point`, 2 x markWidth wide along this
    /// object's x axis and markLift above the point; the first quad of a strip has no area.
    void layAt(const glm::vec3& point);
    /// Whether a wheel marks: sliding sideways from `skidAt` on, or (a rear wheel on something)
    /// turning slower than `minToSlip` rpm under throttle. Never in the air.
    static bool marks(bool grounded, float slip, float skidAt, bool rear, float rpm, float minToSlip, float throttle,
                      bool onSomething);
    bool stripRunning() const { return skidding != 0; }

    void onPhysicsStep() override;

private:
    WheelCollider* wheel() const;

    float bumpMinVolume = 0.2f;
    float bumpMaxVolume = 0.6f;
    int skidding = 0;
    glm::vec3 lastPos[2]{glm::vec3(0.0f), glm::vec3(0.0f)};
    WheelHit hit;
    float force = 0.0f;
    float stress = 0.0f;
};

class destroyAfter : public Component {
public:
    float destroyTime = 5.0f;
    void onUpdate() override;

private:
    float timer = 0.0f;
};

}  // namespace zv::game
