#pragma once
// Loaders for the asset types that scene files name by path (textures, meshes, clips, ...).
// Each engine subsystem registers a loader for its own types; loaded assets are cached by path.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace zv {

class AssetRegistry {
public:
    /// Reads the file at `fullPath`; returns nullptr and sets `error` when it cannot be used.
    using Loader = std::function<std::shared_ptr<void>(const std::filesystem::path& fullPath, std::string& error)>;

    static AssetRegistry& global();

    template <class T>
    void registerLoader(std::function<std::shared_ptr<T>(const std::filesystem::path&, std::string&)> fn) {
        loaders_[std::type_index(typeid(T))] = [fn](const std::filesystem::path& p, std::string& e) -> std::shared_ptr<void> {
            return fn(p, e);
        };
    }
    bool hasLoader(const std::type_info& t) const { return loaders_.count(std::type_index(t)) > 0; }

    /// The cached asset, or a fresh load. Returns nullptr with `error` set on failure.
    std::shared_ptr<void> load(const std::type_info& t, const std::filesystem::path& fullPath, const std::string& key,
                               std::string& error);
    /// Forgets cached assets nobody holds any more (after a scene change).
    void trim();
    void clear() { cache_.clear(); }

private:
    std::unordered_map<std::type_index, Loader> loaders_;
    std::unordered_map<std::string, std::shared_ptr<void>> cache_;
};

}  // namespace zv
