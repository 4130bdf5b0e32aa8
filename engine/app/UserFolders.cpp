/*
 * Picks the places for screenshots, settings, saved state and the log from environment variables
 * and an optional data folder. The lookups are chains tried in order: the first non-empty path
 * wins, and an empty path means "not named", so it falls through to the next candidate and at last
 * to the caller. Folders are neither created nor checked for existence here.
 */
#include "engine/app/UserFolders.h"

#include <cstdlib>
#include <sstream>

#include "engine/core/BoundedFile.h"

namespace zv {
namespace {

/// An environment variable that names an absolute path (XDG ignores relative ones), or empty.
std::filesystem::path absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    // An empty variable counts the same as an unset one.
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
}

/// XDG_PICTURES_DIR="$HOME/Pictures" from the user-dirs file (the desktop's own setting).
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& home) {
    std::filesystem::path config = absoluteEnv("XDG_CONFIG_HOME");
    if (config.empty()) config = home / ".config";
    // A small text file of the desktop's; read through the bounded reader (a FIFO there must not hang).
    std::string error;
    // A missing, unreadable or oversized file (over 65536 bytes) becomes empty text, so the loop
    // finds nothing and the caller falls back to ~/Pictures.
    std::istringstream in(readFileText(config / "user-dirs.dirs", 64u << 10, error).value_or(std::string()));
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(in, line)) {
        // The size test stops the key's own opening quote from passing as the closing one; the
        // length in the substr below would then wrap around.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // "$HOME/Pictures" drops 6 characters and gives home / "Pictures". The slash has to go:
        // appending "/Pictures", an absolute path, would replace home.
        if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        std::filesystem::path p(value);
        return p.is_absolute() ? p : std::filesystem::path();
    }
    return {};
}

}  // namespace

std::filesystem::path picturesFolder() {
    if (auto own = absoluteEnv("ZELVORA_PICTURES_DIR"); !own.empty()) return own;
    if (auto xdg = absoluteEnv("XDG_PICTURES_DIR"); !xdg.empty()) return xdg;
    auto home = absoluteEnv("HOME");
    if (home.empty()) return {};
    if (auto dirs = picturesFromUserDirs(home); !dirs.empty()) return dirs;
    return home / "Pictures";
}

/// The data folder the player chose for this run (--data-dir, else $ZELVORA_DATA_DIR), or empty.
static std::filesystem::path chosenDataFolder(const std::string& dataDirFlag) {
    // A chosen folder may be relative, unlike the paths that absoluteEnv accepts.
    if (!dataDirFlag.empty()) return std::filesystem::path(dataDirFlag);
    if (const char* data = std::getenv("ZELVORA_DATA_DIR"); data && *data) return std::filesystem::path(data);
    return {};
}

std::filesystem::path stateFolder(const std::string& dataDirFlag) {
    if (auto own = absoluteEnv("ZELVORA_STATE_DIR"); !own.empty()) return own;
    if (auto chosen = chosenDataFolder(dataDirFlag); !chosen.empty()) return chosen;
    // The XDG and home folders are shared with other programs, so they get a subfolder; a folder
    // named for the game is used as it is.
    if (auto xdg = absoluteEnv("XDG_STATE_HOME"); !xdg.empty()) return xdg / "zelvora";
    if (auto home = absoluteEnv("HOME"); !home.empty()) return home / ".local" / "state" / "zelvora";
    return {};
}

std::filesystem::path userSettingsFile(const std::string& dataDirFlag) {
    const char* name = "settings.json";
    if (auto own = absoluteEnv("ZELVORA_CONFIG_DIR"); !own.empty()) return own / name;
    if (auto chosen = chosenDataFolder(dataDirFlag); !chosen.empty()) return chosen / name;
    if (auto xdg = absoluteEnv("XDG_CONFIG_HOME"); !xdg.empty()) return xdg / "zelvora" / name;
    if (auto home = absoluteEnv("HOME"); !home.empty()) return home / ".config" / "zelvora" / name;
    return {};
}

std::filesystem::path defaultLogFile(const std::string& dataDirFlag) {
    auto state = stateFolder(dataDirFlag);
    // Appending to an empty path would name a log in the working directory.
    return state.empty() ? state : state / "zelvora.log";
}

}  // namespace zv
