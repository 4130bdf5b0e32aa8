#pragma once
// The settings of this run (content/settings.json, the player's file and --set flags), for the
// game's components, with the player's settings file the menus write to and the sound and display
// settings in effect now. A service of the world: the shell module records them in the world as
// the application starts its modules; tests set their own world's.
#include "game/shell/SettingsValues.h"

namespace zv {
class Settings;
class UserSettingsFile;
class World;
}

namespace zv::game {

class AppSettings {
public:
    /// The app settings of `world` (empty, made on first use, until the shell module records them).
    static AppSettings& of(World& world);

    /// The settings of the running game, or nullptr outside a game run (then components use defaults).
    const Settings* current() const { return settings_; }
    void setCurrent(const Settings* settings) { settings_ = settings; }

    /// The player's settings file, or nullptr (tests, tools): changes then last for the run only.
    UserSettingsFile* userFile() const { return userFile_; }
    void setUserFile(UserSettingsFile* file) { userFile_ = file; }
    /// The sound and display settings in effect (the panel changes them).
    PlayerSettings& player() { return player_; }

private:
    const Settings* settings_ = nullptr;
    UserSettingsFile* userFile_ = nullptr;
    PlayerSettings player_;
};

}  // namespace zv::game
