/*
 * Turns a JSON material description into a Material, refusing keys it does not know. The path
 * overloads read and parse the file within limits and hand the object to materialFromJson, which
 * checks the key names first and then the values one key at a time. The first problem ends the
 * work with nullptr, and the error string gains context on the way out: the key, then the file
 * path. Keys left out keep the Material's own defaults.
 */
#include "engine/render/MaterialFile.h"

#include <cfloat>
#include <fstream>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/render/ContentPath.h"
#include "engine/scene/Assets.h"

namespace zv {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The key must be present, because operator[] on a const json does not insert a missing one. `out`
// starts as opaque white, so three components leave alpha at 1: [0.2, 0.4, 0.6] gives (0.2, 0.4,
// 0.6, 1). After a failure `out` may hold part of the colour, so callers must drop it.
bool readColor(const json& j, const char* key, glm::vec4& out, std::string& error) {
    const json& v = j[key];
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        error = std::string("\"") + key + "\" must be an array of 3 or 4 numbers from 0 to 1";
        return false;
    }
    out = glm::vec4(1.0f);
    for (size_t i = 0; i < v.size(); ++i) {
        // Above 1 is allowed (bright emission); beyond the float range it would become infinity.
        if (!v[i].is_number() || v[i].get<double>() < 0.0 || v[i].get<double>() > static_cast<double>(FLT_MAX)) {
            error = std::string("\"") + key + "\" must be an array of 3 or 4 numbers from 0 to 1";
            return false;
        }
        out[static_cast<int>(i)] = v[i].get<float>();
    }
    return true;
}

bool readTexture(const json& j, const char* key, const fs::path& root, const fs::path& baseDir,
                 std::shared_ptr<Texture>& out, std::string& error) {
    if (!j[key].is_string()) {
        error = std::string("\"") + key + "\" must be a texture path";
        return false;
    }
    std::string rel = j[key].get<std::string>();
    std::string why;
    fs::path full = findInContent(root, baseDir, rel, why);
    if (full.empty()) {
        error = std::string("\"") + key + "\": " + why;
        return false;
    }
    // The canonical path gives one spelling per file, so "a/../x.png" and "x.png" ask the registry
    // for the same asset.
    auto asset = AssetRegistry::global().hasLoader(typeid(Texture))
                     ? AssetRegistry::global().load(typeid(Texture), full, fs::weakly_canonical(full).string(), why)
                     : nullptr;
    // With no Texture loader registered, or when the registry returns nothing, the PNG is read
    // directly. The static cast relies on the load having asked for typeid(Texture).
    out = asset ? std::static_pointer_cast<Texture>(asset) : Texture::loadPng(full, why);
    if (!out) {
        error = std::string("\"") + key + "\": " + why;
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Material> materialFromJson(const json& j, const fs::path& contentRoot, const fs::path& baseDir,
                                           std::string& error) {
    if (!j.is_object()) {
        error = "a material file must hold a JSON object";
        return nullptr;
    }
    static const char* known[] = {"name", "color", "texture", "emissionMap", "emissionColor", "tintColor",
                                  "glossiness", "shading", "blend", "doubleSided"};
    // Unknown keys are refused before any value is read, so a misspelling such as "colour" is
    // reported instead of silently leaving the default.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) {
            error = "unknown key \"" + it.key() + "\"";
            return nullptr;
        }
    }
    auto m = std::make_shared<Material>();
    if (j.contains("name")) {
        if (!j["name"].is_string()) {
            error = "\"name\" must be a text";
            return nullptr;
        }
        m->setName(j["name"].get<std::string>());
    }
    // Shared by the three colour keys; readColor resets it each time, so an alpha of 0.5 from
    // "color" does not leak into a three-number "emissionColor".
    glm::vec4 c;
    if (j.contains("color")) {
        if (!readColor(j, "color", c, error)) return nullptr;
        m->setColor("_Color", c);
    }
    if (j.contains("emissionColor")) {
        if (!readColor(j, "emissionColor", c, error)) return nullptr;
        m->setColor("_EmissionColor", c);
    }
    if (j.contains("tintColor")) {
        if (!readColor(j, "tintColor", c, error)) return nullptr;
        m->setColor("_TintColor", c);
    }
    std::shared_ptr<Texture> t;
    if (j.contains("texture")) {
        if (!readTexture(j, "texture", contentRoot, baseDir, t, error)) return nullptr;
        m->setTexture("_MainTex", t);
    }
    if (j.contains("emissionMap")) {
        if (!readTexture(j, "emissionMap", contentRoot, baseDir, t, error)) return nullptr;
        m->setTexture("_EmissionMap", t);
        // A missing _EmissionColor reads as black from getColor, so a map given alone is paired
        // with white instead.
        if (!j.contains("emissionColor")) m->setColor("_EmissionColor", glm::vec4(1.0f));
    }
    if (j.contains("glossiness")) {
        // The type test must come first, since get<double>() throws on a text, for example. Both
        // ends of the range are accepted.
        if (!j["glossiness"].is_number() || j["glossiness"].get<double>() < 0 || j["glossiness"].get<double>() > 1) {
            error = "\"glossiness\" must be a number from 0 to 1";
            return nullptr;
        }
        m->setFloat("_Glossiness", j["glossiness"].get<float>());
    }
    if (j.contains("shading")) {
        std::string s = j["shading"].is_string() ? j["shading"].get<std::string>() : "";
        // Matching is exact and case-sensitive, so "Lit" is refused.
        if (s == "lit") m->shading = Material::Shading::Lit;
        else if (s == "unlit") m->shading = Material::Shading::Unlit;
        else {
            error = "\"shading\" must be \"lit\" or \"unlit\"";
            return nullptr;
        }
    }
    if (j.contains("blend")) {
        std::string s = j["blend"].is_string() ? j["blend"].get<std::string>() : "";
        if (s == "opaque") m->blend = Material::Blend::Opaque;
        else if (s == "alpha") m->blend = Material::Blend::Alpha;
        else if (s == "additive") m->blend = Material::Blend::Additive;
        else {
            error = "\"blend\" must be \"opaque\", \"alpha\" or \"additive\"";
            return nullptr;
        }
    }
    if (j.contains("doubleSided")) {
        if (!j["doubleSided"].is_boolean()) {
            error = "\"doubleSided\" must be true or false";
            return nullptr;
        }
        m->doubleSided = j["doubleSided"].get<bool>();
    }
    return m;
}

std::shared_ptr<Material> loadMaterialFile(const fs::path& path, std::string& error) {
    return loadMaterialFile(path, contentRootOf(path), error);
}

std::shared_ptr<Material> loadMaterialFile(const fs::path& path, const fs::path& contentRoot, std::string& error) {
    // On failure `error` comes back holding the reason, which is then wrapped with the path.
    auto text = readFileText(path, file_limits::kSmallJson, error);
    if (!text) {
        error = "the material file " + path.string() + " " + error;
        return nullptr;
    }
    // A material is an object of colours, numbers and texture paths.
    auto parsed = parseJsonBounded(*text, JsonLimits{file_limits::kSmallJson, 16}, error);
    if (!parsed) {
        error = path.string() + " " + error;
        return nullptr;
    }
    // The parsed value is kept after the conversion because the name check below still needs it.
    json j = std::move(*parsed);
    auto m = materialFromJson(j, contentRoot, path.parent_path(), error);
    // Without a "name" key the file stem replaces the default name: "paints/red.json" becomes
    // "red".
    if (!m) error = path.string() + ": " + error;
    else if (!j.contains("name")) m->setName(path.stem().string());
    return m;
}

}  // namespace zv
