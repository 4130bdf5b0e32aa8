#include "game/gameplay/missions/CarArrow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game {

void CarArrow::onStart() { target = world().findWithTag(kTargetTag); }

void CarArrow::onUpdate() {
    GameObject* t = target.get();
    if (!t || !t->activeInHierarchy()) {
        // The current one was passed (hidden): the next shown one is picked up; no turn this frame.
        target = world().findWithTag(kTargetTag);
        return;
    }
    transform().lookAt(t->transform().position(), {0.0f, 1.0f, 0.0f});
}

}  // namespace zv::game
