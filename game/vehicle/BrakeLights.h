#pragma once
// The brake lenses of the player's car: they glow dim with the tail lamps and light up brightly
// while the driver brakes (pedal or handbrake). Works on the body renderer's own copy of the brake
// lenses' material, so other cars keep theirs.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class MeshRenderer;
class VehicleController;
}  // namespace zv

namespace zv::game {

class BrakeLights : public Component {
public:
    // ---- designer-set ----
    Ref<MeshRenderer> lights;        ///< the body renderer that carries the brake lenses
    int materialIndex = 5;           ///< which of its materials the lenses use
    Ref<VehicleController> vehicle;  ///< the car read; when unset, the one on this object or above
    /// The lenses' glow off the brake (dimmer than the tail lamps beside them) and on it.
    glm::vec3 restEmission{0.08f, 0.0f, 0.0f};
    glm::vec3 brakeEmission{1.6f, 0.22f, 0.14f};
    /// Pedal travel (0..1) that counts as braking.
    float threshold = 0.05f;

    /// True while the lenses show the brake (read by tests and the HUD).
    bool lit() const { return lit_; }

    void onStart() override;
    void onLateUpdate() override;

private:
    void show(bool on);
    bool lit_ = false;
    bool applied_ = false;
};

}  // namespace zv::game
