#include "game/gameplay/LevelTable.h"

#include "engine/core/Log.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

bool levelInTableOrOpenList(World& world, int level, std::size_t count) {
    if (level >= 0 && static_cast<std::size_t>(level) < count) return true;
    log::warningf("level {} is not in this scene's table of {} levels; opening the level list", level, count);
    loadThroughLoadingScreen(world, GameConstants::LevelSelection);
    return false;
}

}  // namespace zv::game
