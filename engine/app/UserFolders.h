#pragma once
// The folders the game writes for the player, after the XDG base directories. Saved state (the
// preferences store) stays in SDL's per-user folder (the XDG data folder); the player's settings
// file goes to the config folder; logs and crash reports go to the state folder. A test or a
// portable install that names a data folder keeps all of them inside it.
#include <filesystem>
#include <string>

namespace zv {

/// The state folder: $ZELVORA_STATE_DIR; else the data folder when one was chosen (--data-dir or
/// $ZELVORA_DATA_DIR, so a run kept in a folder of its own writes nothing elsewhere); else
/// $XDG_STATE_HOME/zelvora; else ~/.local/state/zelvora. Empty when none can be named (no HOME).
std::filesystem::path stateFolder(const std::string& dataDirFlag);

/// The player's settings file: $ZELVORA_CONFIG_DIR/settings.json; else settings.json in the data
/// folder when one was chosen (as for the state folder); else $XDG_CONFIG_HOME/zelvora/settings.json;
/// else ~/.config/zelvora/settings.json. Empty when none can be named (no HOME).
std::filesystem::path userSettingsFile(const std::string& dataDirFlag);

/// The log every run writes unless --log names another: zelvora.log in the state folder. Empty when
/// there is no state folder.
std::filesystem::path defaultLogFile(const std::string& dataDirFlag);

/// Where F12 saves screenshots: $ZELVORA_PICTURES_DIR; else the desktop's pictures folder
/// ($XDG_PICTURES_DIR, or XDG_PICTURES_DIR in ~/.config/user-dirs.dirs); else ~/Pictures.
/// Empty when none can be named.
std::filesystem::path picturesFolder();

}  // namespace zv
