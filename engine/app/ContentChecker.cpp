#include "engine/app/ContentChecker.h"

#include <algorithm>
#include <set>

#include "engine/core/BoundedFile.h"
#include "engine/core/Settings.h"
#include "engine/render/QualityPresets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"

namespace zv {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Builds descriptions in a world that runs no hooks, collecting the reference and asset errors the
/// builder finds (required fields are RequiredFieldCheck's).
void buildAndCollect(World& scratch, const std::vector<std::shared_ptr<ObjectDesc>>& roots, std::vector<std::string>& problems) {
    SceneBuilder builder(scratch);
    try {
        auto built = builder.build(roots, nullptr);
        for (GameObject* o : built) scratch.discardUnbuilt(*o);
    } catch (const LoadError& e) {
        problems.push_back(e.what());
    }
}

/// Files named like content (*.json) that the loaders would refuse: FIFOs, devices and folders
/// (sceneNames() skips them, so without this a FIFO scene would pass unnoticed) and links that
/// lead out of the content folder.
void checkFileKinds(const fs::path& root, const char* folder, bool recursive, std::vector<std::string>& problems) {
    std::error_code ec;
    auto check = [&](const fs::directory_entry& e) {
        if (e.path().extension() != ".json") return;
        const std::string shown = fs::relative(e.path(), root, ec).generic_string();
        if (!isInsideFolder(root, e.path())) {
            problems.push_back(shown + ": leads out of the content folder (through a symbolic link)");
            return;
        }
        const std::string kind = describeFileKind(e.path());
        if (kind != "a regular file") problems.push_back(shown + ": is not a regular file (" + kind + ")");
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) check(*it);
    } else {
        for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) check(*it);
    }
}

/// Required fields that nothing sets. A prefab may leave a required field for the file that
/// instances it to set through the instance's overrides (a level's links to the scene's HUD); a
/// field set neither by the prefab nor by the instance is reported at the instance, naming the
/// instancing file, the instance and the object. A prefab that no file instances, or that the game
/// spawns by itself (a prefab-path field names it), must set its required fields on its own.
class RequiredFieldCheck {
public:
    /// Notes which prefabs are instanced and which are spawned, from one parsed file's objects.
    void survey(const ObjectDesc& d) {
        if (std::string prefab = instancedFrom(d); !prefab.empty()) instanced_.insert(prefab);
        for (const ComponentDesc& c : d.components) {
            if (!c.type) continue;
            for (auto it = c.fields.begin(); it != c.fields.end(); ++it)
                if (const FieldInfo* f = c.type->field(it.key()); f && namesPrefabs(*f)) spawned(*it);
        }
        for (const auto& child : d.children) survey(*child);
    }

    /// Checks the objects of a scene.
    void scene(const std::vector<std::shared_ptr<ObjectDesc>>& roots) {
        for (const auto& r : roots) walk(*r, "", nullptr);
    }
    /// Checks a prefab on its own, unless every use of it is an instance whose file sets the rest.
    void prefab(const std::string& path, const ObjectDesc& root) {
        if (instanced_.count(path) && !spawned_.count(path)) return;
        walk(root, "", nullptr);
    }

    std::vector<std::string> problems;

private:
    /// The prefab that `d` is an instance root of, or nothing: an instance's root takes the name of
    /// the file that places it, while its components and children keep their prefab's.
    static std::string instancedFrom(const ObjectDesc& d) {
        for (const ComponentDesc& c : d.components)
            if (c.file != d.file) return c.file;
        for (const auto& child : d.children)
            if (child->file != d.file) return child->file;
        return {};
    }
    static bool namesPrefabs(const FieldInfo& f) {
        return f.typeName == FieldCodec<PrefabRef>::describe() ||
               f.typeName == FieldCodec<std::vector<PrefabRef>>::describe();
    }
    void spawned(const json& value) {
        if (value.is_string()) spawned_.insert(fs::path(value.get<std::string>()).lexically_normal().generic_string());
        if (value.is_array())
            for (const json& v : value) spawned(v);
    }

    /// `site` is the outermost prefab instance of the checked file that holds `d`, if any.
    void walk(const ObjectDesc& d, const std::string& parentPath, const ObjectDesc* site) {
        const std::string path = parentPath + "/" + d.name;
        if (!site && !instancedFrom(d).empty()) site = &d;
        for (const ComponentDesc& c : d.components) {
            if (!c.type) continue;
            for (const FieldInfo& f : c.type->fields()) {
                if (!f.required) continue;
                auto v = c.fields.find(f.name);
                if (v != c.fields.end() && !v->is_null()) continue;
                if (!site) {
                    problems.push_back(c.file + ": " + c.pointer + "/fields/" + f.name + ": required field \"" + f.name +
                                       "\" of " + c.type->name() + " is not set");
                } else {
                    const ObjectDesc& at = *site;
                    problems.push_back(at.file + ": " + at.pointer + ": required field \"" + f.name + "\" of " +
                                       c.type->name() + " on " + path + " is set neither by " + instancedFrom(at) +
                                       " nor by its instance here");
                }
            }
        }
        for (const auto& child : d.children) walk(*child, path, site);
    }

    std::set<std::string> instanced_;
    std::set<std::string> spawned_;
};

/// Every scene name the content and the code load, with where it is named.
class SceneNameCheck {
public:
    explicit SceneNameCheck(std::vector<std::string> known) : known_(known.begin(), known.end()) {}

    void object(const ObjectDesc& d) {
        for (const ComponentDesc& c : d.components) component(c);
        for (const auto& child : d.children) object(*child);
    }

    void codeOfEveryType(std::vector<std::string>& out) const {
        for (const ComponentType* t : TypeRegistry::global().all())
            for (const std::string& scene : t->scenesLoaded())
                if (!known_.count(scene))
                    out.push_back("component " + t->name() + " loads the scene \"" + scene + "\", which does not exist");
    }

    std::vector<std::string> problems;

private:
    void component(const ComponentDesc& c) {
        if (!c.type) return;
        const std::string where = c.file + ": " + c.pointer + "/fields/";
        for (auto it = c.fields.begin(); it != c.fields.end(); ++it) {
            const FieldInfo* f = c.type->field(it.key());
            if (f && f->sceneName && it->is_string()) name(it->get<std::string>(), where + it.key());
            calls(*it, where + it.key());
        }
    }

    /// Scene-bound calls ({"target", "component", "method", "arg"}) anywhere inside a field's value,
    /// whose method takes a scene name.
    void calls(const json& j, const std::string& where) {
        if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i) calls(j[i], where + "/" + std::to_string(i));
            return;
        }
        if (!j.is_object()) return;
        auto type = j.find("component"), method = j.find("method"), arg = j.find("arg");
        if (type != j.end() && method != j.end() && arg != j.end() && type->is_string() && method->is_string() &&
            arg->is_string()) {
            const ComponentType* t = TypeRegistry::global().find(type->get<std::string>());
            const MethodInfo* m = t ? t->method(method->get<std::string>()) : nullptr;
            if (m && m->sceneNameArg) name(arg->get<std::string>(), where + "/arg");
        }
        for (auto it = j.begin(); it != j.end(); ++it) calls(*it, where + "/" + it.key());
    }

    void name(const std::string& scene, const std::string& where) {
        if (!known_.count(scene)) problems.push_back(where + ": names the scene \"" + scene + "\", which does not exist");
    }

    std::set<std::string> known_;
};

}  // namespace

std::vector<std::string> checkContent(const std::filesystem::path& contentRoot) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentRoot / "scenes", ec)) {
        problems.push_back(contentRoot.string() + ": has no scenes folder");
        return problems;
    }
    auto settingsFile = contentRoot / "settings.json";
    if (std::filesystem::exists(settingsFile, ec)) {
        Settings s;
        std::string error;
        if (!s.loadFile(settingsFile.string(), error)) problems.push_back(error);
    }
    if (std::string error; !readQualityPresets(qualityFileIn(contentRoot), error)) problems.push_back(error);
    checkFileKinds(contentRoot, "scenes", false, problems);
    checkFileKinds(contentRoot, "prefabs", true, problems);
    auto library = std::make_shared<SceneLibrary>(contentRoot);
    World scratch(library);
    scratch.setHooksEnabled(false);
    SceneNameCheck scenes(library->sceneNames());
    RequiredFieldCheck required;
    // Parsed first, so the prefab pass knows which prefabs the files instance and which are spawned.
    std::vector<std::shared_ptr<const SceneDesc>> parsedScenes;
    std::vector<std::pair<std::string, std::shared_ptr<const ObjectDesc>>> parsedPrefabs;
    for (const std::string& name : library->sceneNames()) {
        try {
            parsedScenes.push_back(library->parseScene(name));
            for (const auto& root : parsedScenes.back()->roots) required.survey(*root);
        } catch (const LoadError& e) {
            problems.push_back(e.what());
        }
    }
    for (const std::string& path : library->prefabPaths()) {
        try {
            parsedPrefabs.emplace_back(path, library->prefab(path));
            required.survey(*parsedPrefabs.back().second);
        } catch (const LoadError& e) {
            problems.push_back(e.what());
        }
    }
    for (const auto& scene : parsedScenes) {
        for (const auto& root : scene->roots) scenes.object(*root);
        required.scene(scene->roots);
        buildAndCollect(scratch, scene->roots, problems);
    }
    for (const auto& [path, root] : parsedPrefabs) {
        scenes.object(*root);
        required.prefab(path, *root);
        buildAndCollect(scratch, {std::const_pointer_cast<ObjectDesc>(root)}, problems);
    }
    scenes.codeOfEveryType(problems);
    problems.insert(problems.end(), scenes.problems.begin(), scenes.problems.end());
    problems.insert(problems.end(), required.problems.begin(), required.problems.end());
    // A broken prefab shows once per scene that uses it: keep each line once.
    std::sort(problems.begin(), problems.end());
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return problems;
}

}  // namespace zv
