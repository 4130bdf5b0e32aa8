/*
 * Turns a design file into meshes, materials and icons that are ready to fit. `load` reads and
 * parses the text, `fromJson` checks each design in order, and `loadAsset` resolves each path
 * through the shared asset registry. The first problem ends the work with nullptr and a message in
 * `error`, so a caller gets either the complete set or nothing.
 */
#include "game/menus/WheelDesignSet.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/core/BoundedFile.h"
#include "engine/render/ContentPath.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneFile.h"

namespace zv::game {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Loads a content-relative asset through the shared cache (the same key a scene file's path uses).
template <class T>
std::shared_ptr<T> loadAsset(const json& value, const fs::path& root, const std::string& where, std::string& error) {
    if (!value.is_string()) {
        error = where + " must be a content path";
        return nullptr;
    }
    const std::string rel = value.get<std::string>();
    std::string why;
    fs::path full = findInContent(root, root, rel, why);
    if (full.empty()) {
        error = where + ": " + why;
        return nullptr;
    }
    // generic_string writes forward slashes on every platform, so the cache key does not depend on
    // the system's path separator.
    const std::string key = fs::relative(full, fs::weakly_canonical(root)).generic_string();
    auto asset = AssetRegistry::global().load(typeid(T), full, key, why);
    if (!asset) {
        error = where + " \"" + rel + "\": " + why;
        return nullptr;
    }
    // The registry's result carries no static type. The cast back to T relies on the load above
    // having asked for typeid(T).
    return std::static_pointer_cast<T>(asset);
}

}  // namespace

std::shared_ptr<WheelDesignSet> WheelDesignSet::fromJson(const json& j, const fs::path& contentRoot, std::string& error) {
    // The order of the tests matters: `j` is const, and operator[] on a const json must not be
    // used with a key that is absent, so `contains` comes first.
    if (!j.is_object() || !j.contains("designs") || !j["designs"].is_array() || j["designs"].empty()) {
        error = "a wheel design file must hold {\"designs\": [...]} with at least one design";
        return nullptr;
    }
    auto set = std::make_shared<WheelDesignSet>();
    for (size_t i = 0; i < j["designs"].size(); ++i) {
        const json& d = j["designs"][i];
        const std::string at = fmt::format("design {}", i);
        if (!d.is_object()) {
            error = at + " must be an object";
            return nullptr;
        }
        // Unknown keys are refused so that a misspelled optional key, such as "icn", is reported
        // instead of silently ignored. A new key has to be added to this list as well as read
        // below.
        for (auto it = d.begin(); it != d.end(); ++it)
            if (it.key() != "name" && it.key() != "mesh" && it.key() != "materials" && it.key() != "icon") {
                error = at + ": unknown key \"" + it.key() + "\"";
                return nullptr;
            }
        WheelDesign design;
        if (d.contains("name")) {
            if (!d["name"].is_string()) {
                error = at + ": \"name\" must be a text";
                return nullptr;
            }
            design.name = d["name"].get<std::string>();
        }
        // A missing "mesh" becomes a null json, which loadAsset refuses as not being a string, so
        // absent and mistyped values give the same message: design 1 reports `design 1 "mesh" must
        // be a content path`.
        design.mesh = loadAsset<Mesh>(d.value("mesh", json()), contentRoot, at + " \"mesh\"", error);
        if (!design.mesh) return nullptr;
        const json materials = d.value("materials", json());
        if (!materials.is_array() || materials.empty()) {
            error = at + ": \"materials\" must be a list of material paths";
            return nullptr;
        }
        // The order of the file is kept, because a material's position decides which sub-mesh it
        // covers.
        for (size_t m = 0; m < materials.size(); ++m) {
            auto material = loadAsset<Material>(materials[m], contentRoot, fmt::format("{} material {}", at, m), error);
            if (!material) return nullptr;
            design.materials.push_back(std::move(material));
        }
        // The icon may be left out, which leaves the pointer null, but one that is named must load
        // or the whole file is refused.
        if (d.contains("icon")) {
            design.icon = loadAsset<Texture>(d["icon"], contentRoot, at + " \"icon\"", error);
            if (!design.icon) return nullptr;
        }
        set->designs.push_back(std::move(design));
    }
    return set;
}

std::shared_ptr<WheelDesignSet> WheelDesignSet::load(const fs::path& path, std::string& error) {
    // Through the bounded reader: a FIFO or an oversized file is refused instead of read.
    auto text = readFileText(path, file_limits::kSmallJson, error);
    if (!text) return nullptr;
    // Parsing, and the file system calls made while paths are resolved, can throw. Here that
    // becomes the same nullptr and `error` result as a failed check, so callers have one kind of
    // failure to handle.
    try {
        return fromJson(parseJsonGuarded(*text, path.filename().string()), contentRootOf(path), error);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

}  // namespace zv::game
