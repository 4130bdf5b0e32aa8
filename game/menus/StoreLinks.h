#pragma once
// Addresses of the app store's pages that the menus open: a store's web address, a page path and
// the page's "id" query value (the game's identifier or a developer's store name).
#include <string>

namespace zv::game {

inline constexpr const char* kStoreDetailsPath = "/store/apps/details";
inline constexpr const char* kStoreDeveloperPath = "/store/apps/developer";

/// "https://store.example/store/apps/details?id=com.game" (a trailing slash of the address dropped).
std::string storePageUrl(const std::string& storeAddress, const std::string& path, const std::string& id);

}  // namespace zv::game
