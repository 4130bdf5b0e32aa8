/*
 * Switches one material's emission between two colours from the car's pedal and handbrake.
 * onStart() settles the references and paints the resting glow, then onLateUpdate() passes the
 * brake state to show(), which writes to the material only when that state changes.
 */
#include "game/vehicle/BrakeLights.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

void BrakeLights::onStart() {
    if (!vehicle) {
        for (Transform* t = &transform(); t && !vehicle; t = t->parent())
            if (auto* v = t->gameObject().getComponent<VehicleController>()) vehicle = v;
    }
    if (!vehicle) log::warningf("{}: BrakeLights found no VehicleController; the brake lenses stay dim", gameObject().name());
    MeshRenderer* r = lights.get();
    if (r && (materialIndex < 0 || materialIndex >= static_cast<int>(r->sharedMaterials().size()))) {
        log::errorf("{}: BrakeLights material {} is not one of the renderer's {} materials", gameObject().name(), materialIndex,
                    r->sharedMaterials().size());
        // Clearing the reference makes show() return before it can index past the end of the
        // materials.
        lights = nullptr;
    }
    show(false);
}

void BrakeLights::onLateUpdate() {
    const VehicleController* v = vehicle.get();
    show(v && (v->brakeInput() > threshold || v->handbrakeInput()));
}

void BrakeLights::show(bool on) {
    if (applied_ && on == lit_) return;
    lit_ = on;
    MeshRenderer* r = lights.get();
    // Without a renderer applied_ stays false, so the colour is still written once one is present.
    if (!r) return;
    applied_ = true;
    const glm::vec3 e = on ? brakeEmission : restEmission;
    r->materials()[static_cast<size_t>(materialIndex)]->setColor("_EmissionColor", glm::vec4(e, 1.0f));
}

}  // namespace zv::game
