#pragma once
// The settings of this run (content/settings.json, the player's file and --set flags), for the
// game's components. The shell module records them when the application starts its modules; tests
// set their own.
namespace zv {
class Settings;
}

namespace zv::game {

class AppSettings {
public:
    /// The settings of the running game, or nullptr outside a game run (then components use defaults).
    static const Settings* current();
    static void setCurrent(const Settings* settings);
};

}  // namespace zv::game
