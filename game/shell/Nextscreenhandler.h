#pragma once
// Marks the object that leads to the next screen in a menu layout; the buttons on it carry the
// behaviour, this component has none of its own.
#include "engine/scene/Component.h"

namespace zv::game {

class Nextscreenhandler : public Component {};

}  // namespace zv::game
