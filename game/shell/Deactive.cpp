/*
 * Gives other objects an argument-free call that hides this component's object.
 */
#include "game/shell/Deactive.h"

#include "engine/scene/GameObject.h"

namespace zv::game {

void Deactive::Deactivate() { gameObject().setActive(false); }

}  // namespace zv::game
