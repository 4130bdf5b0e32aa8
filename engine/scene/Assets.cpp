/*
 * Loads assets through the loader registered for their type and shares each result through a cache
 * that itself holds a reference.
 */
#include "engine/scene/Assets.h"

namespace zv {

AssetRegistry& AssetRegistry::global() {
    static AssetRegistry r;
    return r;
}

std::shared_ptr<void> AssetRegistry::load(const std::type_info& t, const std::filesystem::path& fullPath,
                                          const std::string& key, std::string& error) {
    // The type is part of the key: the result is an untyped pointer, so one path loaded as two
    // types must not share an entry.
    std::string cacheKey = std::string(t.name()) + "|" + key;
    if (auto it = cache_.find(cacheKey); it != cache_.end()) return it->second;
    auto loader = loaders_.find(std::type_index(t));
    if (loader == loaders_.end()) {
        error = "no loader is registered for this kind of asset";
        return nullptr;
    }
    auto asset = loader->second(fullPath, error);
    // Failures are not cached, so a later call tries the file again.
    if (asset) cache_[cacheKey] = asset;
    return asset;
}

void AssetRegistry::trim() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A count of 1 means the cache is the sole holder. erase returns the next iterator, so
        // only the other branch advances.
        if (it->second.use_count() == 1) it = cache_.erase(it);
        else ++it;
    }
}

}  // namespace zv
