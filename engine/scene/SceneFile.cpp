/*
 * Parses scene and prefab JSON into ObjectDesc trees, with prefab instances already expanded. A
 * scene goes from parseScene through parseSceneText into a Parser, which calls itself for
 * children; an "instance" makes it fetch the prefab through prefabCached, copy it under a scope
 * and lay the instance's own values, overrides and extra children on top. Each prefab file gets
 * its own Parser, but nested ones share a stack of open files that reveals cycles. Component types
 * and field names are checked against the TypeRegistry, which must be filled first, while field
 * values stay JSON.
 */
#include "engine/scene/SceneFile.h"

#include <algorithm>
#include <thread>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/LoadError.h"
#include "engine/scene/Reflection.h"

namespace zv {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Refuses the first key not in `allowed`, so a misspelt "postion" stops the load instead of being
// ignored. `j` must be an object; the callers check that first, as key() throws on list elements.
void expectKeys(const json& j, std::initializer_list<const char*> allowed, const std::string& file,
                const std::string& ptr) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (!ok) {
            std::string list;
            for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
            throw LoadError(file + ": " + ptr + "/" + it.key(), "one of the keys " + list, "an unknown key \"" + it.key() + "\"");
        }
    }
}

// A missing key gives the fallback, while a value of another kind, null included, throws.
std::string strField(const json& j, const char* key, const std::string& file, const std::string& ptr,
                     const std::string& fallback = {}) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) throw LoadError(file + ": " + ptr + "/" + key, "a text", describeJson(*it));
    return it->get<std::string>();
}

/// Reads a value with a codec, prefixing the file name to errors.
template <class T>
void readValue(T& out, const json& j, const char* key, const std::string& file, const std::string& ptr) {
    // A missing key leaves `out` as it is, which is how defaults survive in a new object and
    // prefab values in an override.
    auto it = j.find(key);
    if (it == j.end()) return;
    struct NoRefs : LoadContext {
        GameObject* findObject(const std::string&, const std::string&) override { return nullptr; }
        std::shared_ptr<void> loadAsset(const std::type_info&, const std::string&, const std::string&) override { return nullptr; }
        std::string checkPrefab(const std::string& p, const std::string&) override { return p; }
    } ctx;
    try {
        FieldCodec<T>::read(out, *it, ctx, ptr + "/" + key);
    } catch (const LoadError& e) {
        throw LoadError::message(file + ": " + e.pointer(), std::string(e.what()).substr(e.pointer().size() + 2));
    }
}

// Serves new objects, instance roots and overrides alike: the values already in `d` are the
// fallbacks, so only the keys present in `j` change anything.
void readObjectHeader(ObjectDesc& d, const json& j, const std::string& file, const std::string& ptr) {
    d.name = strField(j, "name", file, ptr, d.name);
    d.tag = strField(j, "tag", file, ptr, d.tag);
    readValue(d.layer, j, "layer", file, ptr);
    if (d.layer < 0 || d.layer > 31) throw LoadError(file + ": " + ptr + "/layer", "a layer from 0 to 31", std::to_string(d.layer));
    readValue(d.active, j, "active", file, ptr);
    readValue(d.position, j, "position", file, ptr);
    readValue(d.rotation, j, "rotation", file, ptr);
    readValue(d.scale, j, "scale", file, ptr);
}

// Appends to d.components in file order. The type must be known and each field name must belong to
// it, but whether a required field is there is left to SceneBuilder, since an instance's override
// may still supply it.
void readComponents(ObjectDesc& d, const json& j, const std::string& file, const std::string& ptr) {
    auto it = j.find("components");
    if (it == j.end()) return;
    if (!it->is_array()) throw LoadError(file + ": " + ptr + "/components", "a list of components", describeJson(*it));
    for (size_t i = 0; i < it->size(); ++i) {
        const json& c = (*it)[i];
        std::string cptr = ptr + "/components/" + std::to_string(i);
        if (!c.is_object()) throw LoadError(file + ": " + cptr, "a component object", describeJson(c));
        expectKeys(c, {"type", "enabled", "fields"}, file, cptr);
        std::string typeName = strField(c, "type", file, cptr);
        if (typeName.empty()) throw LoadError(file + ": " + cptr + "/type", "a component type name", "nothing");
        ComponentDesc cd;
        cd.type = TypeRegistry::global().find(typeName);
        if (!cd.type) throw LoadError(file + ": " + cptr + "/type", "a known component type", "\"" + typeName + "\"");
        readValue(cd.enabled, c, "enabled", file, cptr);
        cd.pointer = cptr;
        cd.file = file;
        if (auto f = c.find("fields"); f != c.end()) {
            if (!f->is_object()) throw LoadError(file + ": " + cptr + "/fields", "an object of fields", describeJson(*f));
            for (auto fit = f->begin(); fit != f->end(); ++fit)
                if (!cd.type->field(fit.key()))
                    throw LoadError(file + ": " + cptr + "/fields/" + fit.key(), "a field of " + typeName,
                                    "an unknown field \"" + fit.key() + "\"");
            cd.fields = *f;
        }
        d.components.push_back(std::move(cd));
    }
}

/// Deep copy of a prefab's description with every id moved into `scope` ("car/").
std::shared_ptr<ObjectDesc> copyScoped(const ObjectDesc& src, const std::string& scope) {
    // Copying an ObjectDesc copies only the pointers to its children, which still belong to the
    // cached prefab until the last loop gives each its own copy. Without that, an override would
    // write into the cached prefab and show up in other instances of it.
    auto d = std::make_shared<ObjectDesc>(src);
    // An empty id stays empty; with the scope in front, all objects without an id would turn into
    // "car/" and collide in SceneBuilder.
    if (!d->id.empty()) d->id = scope + d->id;
    // Nested instances build up from the inside: a component with scope "wheel/" in the prefab
    // gets "car/wheel/".
    for (auto& c : d->components) c.scope = scope + c.scope;  // its references look here first
    for (auto& child : d->children) child = copyScoped(*child, scope);
    return d;
}

// Walks down by object name, not id, taking the first child that matches. "body/door" cuts "body"
// at slash 4, goes on from 5 and takes the rest as "door". Empty parts are skipped, so "/body"
// equals "body", and an empty path gives the root itself. Null when a name has no match.
ObjectDesc* findByPath(ObjectDesc& root, const std::string& path) {
    ObjectDesc* cur = &root;
    size_t start = 0;
    while (start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty()) continue;
        ObjectDesc* next = nullptr;
        for (auto& c : cur->children)
            if (c->name == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur;
}

size_t countObjects(const ObjectDesc& d) {
    size_t n = 1;
    for (auto& c : d.children) n += countObjects(*c);
    return n;
}

}  // namespace

SceneLibrary::SceneLibrary(fs::path contentRoot) : root_(std::move(contentRoot)) {}

fs::path SceneLibrary::scenePath(const std::string& sceneName) const { return root_ / "scenes" / (sceneName + ".json"); }

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(root_ / "scenes", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Goes into subfolders, unlike sceneNames, and gives paths from the content root with forward
// slashes, such as "prefabs/cars/red.json", the form that prefab() takes.
std::vector<std::string> SceneLibrary::prefabPaths() const {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(root_ / "prefabs", ec))
        if (e.is_regular_file() && e.path().extension() == ".json")
            out.push_back(fs::relative(e.path(), root_).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

// Returns the path in one normal form, so that "prefabs/./a.json" and "prefabs/a.json" share a
// cache entry and count as one file in the cycle check. `file` and `pointer` serve only the error
// text.
std::string SceneLibrary::confine(const std::string& contentPath, const std::string& pointer, const std::string& file) const {
    const std::string where = file + ": " + pointer;
    if (contentPath.empty()) throw LoadError(where, "a path inside the content folder", "an empty text");
    fs::path p(contentPath);
    if (p.is_absolute() || contentPath.find('\\') != std::string::npos || contentPath.find('\0') != std::string::npos)
        throw LoadError(where, "a relative path inside the content folder", "\"" + contentPath + "\"");
    // "prefabs/../../x" normalizes to "../x" and is refused, while "prefabs/a/../b.json" becomes
    // "prefabs/b.json" and goes on.
    fs::path norm = p.lexically_normal();
    if (norm.empty() || *norm.begin() == "..")
        throw LoadError(where, "a path inside the content folder", "\"" + contentPath + "\", which leaves it");
    // Symbolic links could still lead out: compare the resolved paths.
    std::error_code ec;
    // The root is resolved too, since it may itself lie behind a link and the two paths would then
    // share no prefix.
    fs::path base = fs::weakly_canonical(root_, ec);
    fs::path full = fs::weakly_canonical(root_ / norm, ec);
    auto rel = full.lexically_relative(base);
    if (ec || rel.empty() || *rel.begin() == "..")
        throw LoadError(where, "a path inside the content folder", "\"" + contentPath + "\", which leaves it");
    if (!fs::is_regular_file(full, ec)) throw LoadError(where, "an existing content file", "\"" + contentPath + "\" (missing)");
    return norm.generic_string();
}

namespace {

// State for turning one file into descriptions. `stack` belongs to the caller and is shared with
// the parsers of nested prefabs, while `anonymous` and `objects` start afresh in each file.
struct Parser {
    SceneLibrary& lib;
    std::vector<std::string>& stack;  // prefab files being expanded, for cycle detection
    std::function<std::shared_ptr<const ObjectDesc>(const std::string&, std::vector<std::string>&)> loadPrefab;
    int anonymous = 0;
    size_t objects = 0;  // made so far, prefab instances expanded

    /// Counts `n` more objects; refuses the file once it holds more than the library's limit.
    void count(size_t n, const std::string& file, const std::string& ptr) {
        objects += n;
        if (objects > lib.limits.maxObjects)
            throw LoadError::message(file + ": " + ptr, "makes more than " + std::to_string(lib.limits.maxObjects) +
                                                            " objects once its prefab instances are expanded");
    }

    std::shared_ptr<ObjectDesc> object(const json& j, const std::string& file, const std::string& ptr) {
        if (!j.is_object()) throw LoadError(file + ": " + ptr, "an object description", describeJson(j));
        if (j.contains("instance")) return instance(j, file, ptr);
        expectKeys(j, {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                   file, ptr);
        count(1, file, ptr);
        auto d = std::make_shared<ObjectDesc>();
        d->file = file;
        d->pointer = ptr;
        d->id = strField(j, "id", file, ptr);
        d->name = "Object";
        readObjectHeader(*d, j, file, ptr);
        readComponents(*d, j, file, ptr);
        children(*d, j, file, ptr);
        return d;
    }

    void children(ObjectDesc& d, const json& j, const std::string& file, const std::string& ptr) {
        auto it = j.find("children");
        if (it == j.end()) return;
        if (!it->is_array()) throw LoadError(file + ": " + ptr + "/children", "a list of objects", describeJson(*it));
        for (size_t i = 0; i < it->size(); ++i)
            d.children.push_back(object((*it)[i], file, ptr + "/children/" + std::to_string(i)));
    }

    std::shared_ptr<ObjectDesc> instance(const json& j, const std::string& file, const std::string& ptr) {
        expectKeys(j, {"instance", "id", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides",
                       "children"},
                   file, ptr);
        std::string path = strField(j, "instance", file, ptr);
        std::string norm = lib.confine(path, ptr + "/instance", file);
        // A prefab enters the cache only once it is parsed, so a cycle would never find it there
        // and would recurse without end. With a.json holding b.json and b.json holding a.json, the
        // stack is a, b when a comes up again: "prefab cycle: a.json -> b.json -> a.json".
        if (std::find(stack.begin(), stack.end(), norm) != stack.end()) {
            std::string chain;
            for (auto& s : stack) chain += s + " -> ";
            throw LoadError::message(file + ": " + ptr + "/instance", "prefab cycle: " + chain + norm);
        }
        // Each nested prefab adds up to a file's depth of objects; copying them recurses over it.
        if (stack.size() >= lib.limits.maxPrefabNesting)
            throw LoadError::message(file + ": " + ptr + "/instance",
                                     "prefabs nest deeper than " + std::to_string(lib.limits.maxPrefabNesting) + " files");
        auto prefab = loadPrefab(norm, stack);
        count(countObjects(*prefab), file, ptr);  // before the copy, which is what costs the memory
        std::string id = strField(j, "id", file, ptr);
        // Instance "car" turns the prefab's id "door" into "car/door". Instances without an id get
        // "#1/", "#2/" and so on within the file, so two copies of one prefab do not repeat each
        // other's ids.
        std::string scope = (id.empty() ? "#" + std::to_string(++anonymous) : id) + "/";
        auto d = copyScoped(*prefab, scope);
        // The root now stands for the instance in this file; the objects copied below it keep the
        // prefab's file and pointer, the place where they are written.
        d->id = id;
        d->file = file;
        d->pointer = ptr;
        readObjectHeader(*d, j, file, ptr);
        if (auto o = j.find("overrides"); o != j.end()) {
            if (!o->is_array()) throw LoadError(file + ": " + ptr + "/overrides", "a list of overrides", describeJson(*o));
            // Overrides apply in order, so one that renames a child changes the paths for those
            // after it. The instance's own children are added later and cannot be reached by a
            // path.
            for (size_t i = 0; i < o->size(); ++i) override((*o)[i], *d, file, ptr + "/overrides/" + std::to_string(i));
        }
        children(*d, j, file, ptr);
        return d;
    }

    void override(const json& o, ObjectDesc& root, const std::string& file, const std::string& ptr) {
        if (!o.is_object()) throw LoadError(file + ": " + ptr, "an override object", describeJson(o));
        expectKeys(o, {"path", "name", "tag", "layer", "active", "position", "rotation", "scale", "component", "fields"}, file, ptr);
        std::string path = strField(o, "path", file, ptr);
        ObjectDesc* target = findByPath(root, path);
        if (!target) throw LoadError(file + ": " + ptr + "/path", "a child path inside the prefab", "\"" + path + "\"");
        readObjectHeader(*target, o, file, ptr);
        if (!o.contains("component")) {
            if (o.contains("fields")) throw LoadError(file + ": " + ptr + "/component", "the component the fields belong to", "nothing");
            return;
        }
        std::string typeName = strField(o, "component", file, ptr);
        // With several components of the type, the first is the one changed.
        auto it = std::find_if(target->components.begin(), target->components.end(),
                               [&](const ComponentDesc& c) { return c.type && c.type->name() == typeName; });
        if (it == target->components.end())
            throw LoadError(file + ": " + ptr + "/component", "a component on \"" + path + "\"", "\"" + typeName + "\"");
        auto f = o.find("fields");
        if (f == o.end()) return;
        if (!f->is_object()) throw LoadError(file + ": " + ptr + "/fields", "an object of fields", describeJson(*f));
        // Replaces field by field, so fields not listed keep the prefab's value. A value is
        // swapped whole: a list is not merged with the old one.
        for (auto fit = f->begin(); fit != f->end(); ++fit) {
            if (!it->type->field(fit.key()))
                throw LoadError(file + ": " + ptr + "/fields/" + fit.key(), "a field of " + typeName,
                                "an unknown field \"" + fit.key() + "\"");
            it->fields[fit.key()] = *fit;
        }
    }
};

}  // namespace

std::shared_ptr<const ObjectDesc> SceneLibrary::prefab(const std::string& contentPath) {
    std::string norm = confine(contentPath, "", "prefab");
    std::vector<std::string> stack;
    return prefabCached(norm, stack);
}

// `path` must come from confine, since it is the cache key and is joined to the root as is. Only a
// finished parse is cached, so a broken file is read again at the next request.
std::shared_ptr<const ObjectDesc> SceneLibrary::prefabCached(const std::string& path, std::vector<std::string>& stack) {
    {
        // Held for the lookup only: a nested instance comes back into this function during the
        // parse and locks again on the same thread.
        std::lock_guard lock(mutex_);
        if (auto it = prefabs_.find(path); it != prefabs_.end()) return it->second;
    }
    // Parsed without the lock: two threads may parse the same file once each; the first one is kept.
    std::string text = readFileBounded(root_ / path, limits.maxBytes, path);
    json j = parseJsonGuarded(text, path, limits);
    if (!j.is_object() || !j.contains("prefab")) throw LoadError(path + ": ", "an object with a \"prefab\" key", describeJson(j));
    expectKeys(j, {"prefab"}, path, "");
    // Pushed before the parse so that an instance of this very file inside it is seen as a cycle,
    // and popped after, so that using one prefab twice side by side is not.
    stack.push_back(path);
    Parser p{*this, stack, [this](const std::string& s, std::vector<std::string>& st) { return prefabCached(s, st); }};
    auto root = p.object(j["prefab"], path, "/prefab");
    stack.pop_back();
    std::lock_guard lock(mutex_);
    return prefabs_.emplace(path, root).first->second;
}

std::shared_ptr<const SceneDesc> SceneLibrary::parseScene(const std::string& sceneName, std::atomic<float>* progress) {
    std::string file = "scenes/" + sceneName + ".json";
    fs::path path = scenePath(sceneName);
    std::error_code ec;
    // symlink_status does not follow a link, so a link with a missing target counts as there and
    // is left to the checks below.
    if (sceneName.empty() || sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos ||
        !fs::exists(fs::symlink_status(path, ec)))
        throw LoadError::message(file, "there is no scene named \"" + sceneName + "\"");
    // A linked scene file or scenes folder must not lead out of the content folder.
    if (!isInsideFolder(root_, path)) throw LoadError::message(file, "leads out of the content folder (through a symbolic link)");
    std::string text = readFileBounded(path, limits.maxBytes, file);
    if (progress) progress->store(0.2f);
    return parseSceneText(text, sceneName, progress);
}

std::shared_ptr<const SceneDesc> SceneLibrary::parseSceneText(std::string_view text, const std::string& sceneName,
                                                              std::atomic<float>* progress) {
    auto set = [&](float v) {
        if (progress) progress->store(v);
    };
    std::string file = "scenes/" + sceneName + ".json";
    json j = parseJsonGuarded(text, file, limits);
    set(0.4f);
    if (!j.is_object()) throw LoadError(file + ": ", "a scene object", describeJson(j));
    expectKeys(j, {"scene", "objects"}, file, "");
    auto scene = std::make_shared<SceneDesc>();
    // A file without "scene" falls back on the requested name and passes the check below; one that
    // names another scene is refused.
    scene->name = strField(j, "scene", file, "", sceneName);
    scene->file = file;
    if (scene->name != sceneName)
        throw LoadError(file + ": /scene", "the scene's own name \"" + sceneName + "\"", "\"" + scene->name + "\"");
    auto objs = j.find("objects");
    if (objs == j.end() || !objs->is_array())
        throw LoadError(file + ": /objects", "a list of objects", objs == j.end() ? "nothing" : describeJson(*objs));
    std::vector<std::string> stack;
    Parser p{*this, stack, [this](const std::string& s, std::vector<std::string>& st) { return prefabCached(s, st); }};
    // Progress runs from 0.4 to 0.9 over the roots: with 4 of them, 0.4 + 0.5 * 2 / 4 = 0.65 after
    // the second. An empty list skips the loop, so nothing is divided by zero.
    for (size_t i = 0; i < objs->size(); ++i) {
        scene->roots.push_back(p.object((*objs)[i], file, "/objects/" + std::to_string(i)));
        scene->objectCount += countObjects(*scene->roots.back());
        set(0.4f + 0.5f * static_cast<float>(i + 1) / static_cast<float>(objs->size()));
    }
    set(0.9f);
    return scene;
}

std::shared_ptr<AsyncSceneLoad> SceneLibrary::startAsync(const std::string& sceneName) {
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name_ = sceneName;
    // The detached thread holds both the library and the load, so the caller may drop either.
    // shared_from_this needs the library to be owned by a shared_ptr already.
    std::thread([self = shared_from_this(), load] {
        std::shared_ptr<const SceneDesc> scene;
        std::string error;
        // An exception leaving the thread function would end the program, so a failure is carried
        // over as text.
        try {
            scene = self->parseScene(load->name_, &load->progress_);
        } catch (const std::exception& e) {
            error = e.what();
        }
        {
            std::lock_guard lock(load->mutex_);
            load->result_ = std::move(scene);
            load->error_ = std::move(error);
            if (!load->result_) load->failed_ = true;
            // Set last and under the lock, so whoever sees parsed_ true finds the result or the
            // error in place.
            load->parsed_ = true;
        }
        load->parsedSignal_.notify_all();
    }).detach();
    return load;
}

// Returns for a failed load as well, so the outcome has to be looked at afterwards. The predicate
// covers spurious wake-ups and a parse that ended before the call, when no signal would come any
// more.
void AsyncSceneLoad::waitParsed() {
    std::unique_lock lock(mutex_);
    parsedSignal_.wait(lock, [this] { return parsed_.load(); });
}

}  // namespace zv
