#pragma once
// The folders the game writes for the player, after the XDG base directories. Saved state (the
// preferences store) stays in SDL's per-user folder (the XDG data folder); logs and crash reports
// go to the state folder, which a test or a portable install moves with the data folder.
#include <filesystem>
#include <string>

namespace zv {

/// The state folder: $ZELVORA_STATE_DIR; else the data folder when one was chosen (--data-dir or
/// $ZELVORA_DATA_DIR, so a run kept in a folder of its own writes nothing elsewhere); else
/// $XDG_STATE_HOME/zelvora; else ~/.local/state/zelvora. Empty when none can be named (no HOME).
std::filesystem::path stateFolder(const std::string& dataDirFlag);

/// Where F12 saves screenshots: $ZELVORA_PICTURES_DIR; else the desktop's pictures folder
/// ($XDG_PICTURES_DIR, or XDG_PICTURES_DIR in ~/.config/user-dirs.dirs); else ~/Pictures.
/// Empty when none can be named.
std::filesystem::path picturesFolder();

}  // namespace zv
