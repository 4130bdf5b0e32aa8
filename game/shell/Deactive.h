#pragma once
// Switches its own object off when asked (bound to a close button or an animation's end).
#include "engine/scene/Component.h"

namespace zv::game {

class Deactive : public Component {
public:
    void Deactivate();
};

}  // namespace zv::game
