#include "engine/app/UserFolders.h"

#include <cstdlib>

namespace zv {
namespace {

/// An environment variable that names an absolute path (XDG ignores relative ones), or empty.
std::filesystem::path absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return {};
    std::filesystem::path p(v);
    return p.is_absolute() ? p : std::filesystem::path();
}

}  // namespace

std::filesystem::path stateFolder(const std::string& dataDirFlag) {
    if (auto own = absoluteEnv("ZELVORA_STATE_DIR"); !own.empty()) return own;
    if (!dataDirFlag.empty()) return std::filesystem::path(dataDirFlag);
    if (const char* data = std::getenv("ZELVORA_DATA_DIR"); data && *data) return std::filesystem::path(data);
    if (auto xdg = absoluteEnv("XDG_STATE_HOME"); !xdg.empty()) return xdg / "zelvora";
    if (auto home = absoluteEnv("HOME"); !home.empty()) return home / ".local" / "state" / "zelvora";
    return {};
}

}  // namespace zv
