#pragma once
// A spinning prop: one degree a frame about its own vertical axis.
#include "engine/scene/Component.h"

namespace zv::game {

class RotattionScript : public Component {
public:
    void onUpdate() override;
};

}  // namespace zv::game
