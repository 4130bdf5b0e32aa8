#include "game/shell/WindowModeKeeper.h"

namespace zv::game {

bool WindowModeKeeper::observe(WindowMode now, PlayerSettings& settings) {
    const std::optional<WindowMode> before = seen_;
    seen_ = now;
    // The first frame only learns the mode the window opened in.
    if (!before || *before == now) return false;
    if (settings.windowMode == now) return false;
    settings.windowMode = now;
    return true;
}

}  // namespace zv::game
