#include "game/menus/ApplyWheelDesign.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"
#include "game/menus/GarageStore.h"

namespace zv::game {

void ApplyWheelDesign::onStart() { ApplyStoredDesign(); }

void ApplyWheelDesign::ApplyStoredDesign() {
    if (designCount() == 0) return;
    Show(garage::storedWheelChoice(Prefs(world()), vehicleNumber, designCount()));
    if (shown_ >= 0)
        log::infof("vehicle {} wears wheel design {} ({})", vehicleNumber, shown_, designs->designs[static_cast<size_t>(shown_)].name);
}

void ApplyWheelDesign::Show(int design) {
    if (design < 0 || design >= designCount()) {
        log::warningf("wheel design {} is not one of the {} designs", design, designCount());
        return;
    }
    GameObject* root = wheels.get();
    if (!root) return;
    const WheelDesign& d = designs->designs[static_cast<size_t>(design)];
    // Each wheel renderer is pointed at the design's own mesh and materials; nothing shared is
    // changed, so the next scene fits the wheels from the stored choice, not from what was left.
    for (MeshRenderer* r : root->getComponentsInChildren<MeshRenderer>(true)) {
        r->mesh = d.mesh;
        r->setSharedMaterials(d.materials);
    }
    shown_ = design;
}

}  // namespace zv::game
