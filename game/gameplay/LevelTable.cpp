/*
 * Checks a level number against the table size and switches on the chosen level's content and
 * countdown.
 */
#include "game/gameplay/LevelTable.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/gameplay/LevelInfo.h"
#include "game/gameplay/Timer.h"
#include "game/shell/GameConstants.h"
#include "game/shell/MenuNavigation.h"

namespace zv::game {

bool levelInTableOrOpenList(World& world, int level, std::size_t count) {
    if (level >= 0 && static_cast<std::size_t>(level) < count) return true;
    log::warningf("level {} is not in this scene's table of {} levels; opening the level list", level, count);
    // The caller must stop on false: the level list is already being opened, and the number must
    // not index the table.
    loadThroughLoadingScreen(world, GameConstants::LevelSelection);
    return false;
}

void startChosenLevel(const LevelInfo& info, const Ref<Timer>& timer, const Ref<GameObject>& timeSlot) {
    if (GameObject* root = info.LevelObject.get()) root->setActive(true);
    if (info.isTimedLevel)
        if (Timer* t = timer.get()) t->StartTimer(info.levelTime);
    // Set for both kinds of level, so a slot left visible in the scene is hidden when there is no
    // countdown.
    if (GameObject* slot = timeSlot.get()) slot->setActive(info.isTimedLevel);
}

}  // namespace zv::game
