#pragma once
// Keeps the window mode the player picks with F11 or Alt+Enter. The window switches itself on those
// keys; this notices the switch from one frame to the next and makes it the player's window mode, so
// that the settings file keeps it as it keeps the WINDOW row's choice and the row shows it. A change
// the settings panel made (the player's settings already say so) or the mode the run opened in (a
// --windowed or --fullscreen run) is not a new choice and is not written.
#include <optional>

#include "game/shell/SettingsValues.h"

namespace zv::game {

class WindowModeKeeper {
public:
    /// Called once a frame with the window's mode now. True when the window changed mode by itself
    /// since the last call: `settings.windowMode` then holds the new mode, to be kept.
    bool observe(WindowMode now, PlayerSettings& settings);

private:
    std::optional<WindowMode> seen_;
};

}  // namespace zv::game
