#pragma once
// The panels a menu opens over itself (mode, time of day, settings, controls, the quit dialog), as
// the components that change with them (the back key's hint, the banner ad) name them.
#include <vector>

#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

/// True while one of `panels` shows.
bool anyPanelShown(const std::vector<Ref<GameObject>>& panels);

}  // namespace zv::game
