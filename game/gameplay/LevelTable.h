#pragma once
// The level scenes' shared answer to a stored level number that their table does not hold (Next
// after the last level stores one): one log line, and the player goes back to the level list.
#include <cstddef>

namespace zv {
class World;
}

namespace zv::game {

/// True when `level` indexes a table of `count` levels; otherwise logs the line and opens the
/// level list through the loading screen, and returns false.
bool levelInTableOrOpenList(World& world, int level, std::size_t count);

}  // namespace zv::game
