/*
 * Applies a fixed turn on each update, so the speed follows the frame rate.
 */
#include "game/shell/RotattionScript.h"

#include "engine/scene/Transform.h"

namespace zv::game {

void RotattionScript::onUpdate() { transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f)); }

}  // namespace zv::game
