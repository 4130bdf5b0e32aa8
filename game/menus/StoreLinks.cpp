#include "game/menus/StoreLinks.h"

namespace zv::game {

// Plain joining: `path` must bring its own leading slash, since the address loses all its trailing
// ones.
std::string storePageUrl(const std::string& storeAddress, const std::string& path, const std::string& id) {
    std::string base = storeAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path + "?id=" + id;
}

}  // namespace zv::game
