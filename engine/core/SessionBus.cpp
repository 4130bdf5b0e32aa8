#include "engine/core/SessionBus.h"

#include <sys/stat.h>

#include <cstdlib>

namespace zv::sessionbus {

namespace {
// An address of no transport libdbus knows: connecting fails at once, without a fork.
constexpr const char* kNoBus = "disabled:";
}  // namespace

std::string addressToSet(const char* address, const char* runtimeDir,
                         const std::function<bool(const std::string&)>& isSocket) {
    if (address && *address) return "";
    // libdbus's own next choice: the session's socket in the runtime folder.
    if (runtimeDir && *runtimeDir && isSocket(std::string(runtimeDir) + "/bus")) return "";
    return kNoBus;
}

void preventAutolaunch() {
    std::string set = addressToSet(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"),
                                   [](const std::string& path) {
                                       struct stat st {};
                                       return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
                                   });
    if (!set.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", set.c_str(), 1);
}

}  // namespace zv::sessionbus
