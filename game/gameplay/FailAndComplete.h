#pragma once
// A marker some level objects carry; it has no fields and does nothing.
#include "engine/scene/Component.h"

namespace zv::game {

class FailAndComplete : public Component {};

}  // namespace zv::game
