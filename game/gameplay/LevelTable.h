#pragma once
// What the level scenes share about their level tables: the answer to a stored level number the
// table does not hold (Next after the last level stores one: one log line, and the player goes
// back to the level list), and the start of the chosen level's content and countdown.
#include <cstddef>

#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::game {

struct LevelInfo;
class Timer;

/// True when `level` indexes a table of `count` levels; otherwise logs the line and opens the
/// level list through the loading screen, and returns false.
bool levelInTableOrOpenList(World& world, int level, std::size_t count);

/// Starts the chosen level: shows its content, and for a timed level starts `timer` at the level's
/// count and shows the countdown slot; an untimed level hides the slot.
void startChosenLevel(const LevelInfo& info, const Ref<Timer>& timer, const Ref<GameObject>& timeSlot);

}  // namespace zv::game
