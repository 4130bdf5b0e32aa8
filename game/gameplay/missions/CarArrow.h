#pragma once
// The guiding arrow over the player's car (its "CarArrow" object): every frame it turns to look at
// the active object tagged "CarArrowTarget" (each checkpoint of a chain carries the tag, so the
// arrow moves on to the next one as soon as it shows). With no target it keeps its heading and
// looks for one again the next frame.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class CarArrow : public Component {
public:
    static constexpr const char* kTargetTag = "CarArrowTarget";

    /// What the arrow points at; found by its tag, not set by the designer.
    Ref<GameObject> target;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace zv::game
