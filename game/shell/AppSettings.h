#pragma once
// The settings of this run (content/settings.json, the player's file and --set flags), for the
// game's components, with the player's settings file the menus write to and the sound and display
// settings in effect now. The shell module records them when the application starts its modules;
// tests set their own.
#include "game/shell/SettingsValues.h"

namespace zv {
class Settings;
class UserSettingsFile;
}

namespace zv::game {

class AppSettings {
public:
    /// The settings of the running game, or nullptr outside a game run (then components use defaults).
    static const Settings* current();
    static void setCurrent(const Settings* settings);

    /// The player's settings file, or nullptr (tests, tools): changes then last for the run only.
    static UserSettingsFile* userFile();
    static void setUserFile(UserSettingsFile* file);
    /// The sound and display settings in effect (the panel changes them).
    static PlayerSettings& player();
};

}  // namespace zv::game
