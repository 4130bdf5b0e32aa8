/*
 * Builds live objects from descriptions, depth first: buildObject makes one object, its components
 * and their plain values, then its children. Field codecs get the builder itself as their load
 * context, so the asset, prefab and object lookups they make land in the methods below. Work that
 * must wait for the whole set collects in deferred(), which build runs in order once the last
 * object exists.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace zv {

SceneBuilder::SceneBuilder(World& world) : world_(world) {}

std::vector<GameObject*> SceneBuilder::build(const std::vector<std::shared_ptr<ObjectDesc>>& roots, GameObject* parent) {
    std::vector<GameObject*> out;
    try {
        // Phase 1: objects, components and plain field values.
        for (auto& r : roots) out.push_back(&buildObject(r, parent));
        // Phase 2: references, now that every object exists.
        for (size_t i = 0; i < deferred().size(); ++i) deferred()[i]();
        deferred().clear();
    } catch (const LoadError&) {
        // Reverse order: children go before the objects that hold them.
        for (auto it = built_.rbegin(); it != built_.rend(); ++it)
            if ((*it)->alive()) world_.discardUnbuilt(**it);
        throw;
    }
    return out;
}

GameObject& SceneBuilder::buildObject(const std::shared_ptr<ObjectDesc>& desc, GameObject* parent) {
    GameObject& o = world_.createObjectForBuild(desc->name);
    // Recorded before anything below can throw, so build can discard a half-filled object too.
    built_.push_back(&o);
    o.source_ = desc;
    o.setTag(desc->tag);
    o.setLayer(desc->layer);
    o.activeSelf_ = desc->active;
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.transform().setLocalPosition(desc->position);
    o.transform().setLocalEulerAngles(desc->rotation);
    o.transform().setLocalScale(desc->scale);
    if (!desc->id.empty()) {
        const std::string& id = desc->id;
        // Ids arrive already scoped: "door" in the instances car1 and car2 is "car1/door" and
        // "car2/door", so the two do not clash.
        if (ids_.count(id))
            throw LoadError(desc->file + ": " + desc->pointer + "/id", "an id used once in the file", "\"" + desc->id + "\" again");
        ids_[id] = &o;
    }
    for (const ComponentDesc& cd : desc->components) {
        std::unique_ptr<Component> c = cd.type->create();
        if (!c) throw LoadError::message(cd.file + ": " + cd.pointer, cd.type->name() + " cannot be made from a file");
        c->enabled_ = cd.enabled;
        Component& comp = o.attachComponent(std::move(c), cd.type->hooks(), cd.type);
        setScope(cd.scope);
        // Marks where this component's deferred work starts; the loop below wraps only the entries
        // from here on, as earlier ones already carry their own file.
        const size_t firstDeferred = deferred().size();
        for (const FieldInfo& f : cd.type->fields()) {
            auto v = cd.fields.find(f.name);
            // A missing required field does not stop the build; it is noted in missing_ for the
            // caller. A null counts as missing too, but unlike an absent key it still goes to the
            // codec.
            if (v == cd.fields.end() || v->is_null()) {
                if (f.required)
                    missing_.push_back(cd.file + ": " + cd.pointer + "/fields/" + f.name + ": required field \"" + f.name +
                                       "\" of " + cd.type->name() + " is not set");
                if (v == cd.fields.end()) continue;
            }
            // what() starts with the pointer and ": ", so cutting pointer().size() + 2 characters
            // leaves the bare text: "/a/b: expected a flag, found null" loses 6, and the message
            // is put together again with the file in front.
            try {
                f.read(&comp, *v, *this, cd.pointer + "/fields/" + f.name);
            } catch (const LoadError& e) {
                // Name the file that set the value.
                throw LoadError::message(cd.file + ": " + e.pointer(), std::string(e.what()).substr(e.pointer().size() + 2));
            }
        }
        // Reference errors found in phase 2 name the file too.
        for (size_t i = firstDeferred; i < deferred().size(); ++i) {
            deferred()[i] = [fn = std::move(deferred()[i]), file = cd.file] {
                try {
                    fn();
                } catch (const LoadError& e) {
                    throw LoadError::message(file + ": " + e.pointer(), std::string(e.what()).substr(e.pointer().size() + 2));
                }
            };
        }
    }
    for (auto& child : desc->children) buildObject(child, &o);
    return o;
}

GameObject* SceneBuilder::findObject(const std::string& scope, const std::string& id) {
    // Innermost scope first: "a/b/" + id, then "a/" + id, then the id itself.
    std::string s = scope;
    // With scope "a/b/" and id "w" this tries "a/b/w", "a/w", then "w". The search for the cut
    // starts at size - 2 to step over the closing slash. A scope of one character becomes empty,
    // or a lone "/" would be cut to itself forever.
    while (true) {
        if (auto it = ids_.find(s + id); it != ids_.end()) return it->second;
        if (s.empty()) break;
        size_t cut = s.find_last_of('/', s.size() >= 2 ? s.size() - 2 : 0);
        s = cut == std::string::npos || s.size() < 2 ? std::string() : s.substr(0, cut + 1);
    }
    // Objects of the current scene (an instantiation may point at them).
    return world_.objectById(id);
}

std::shared_ptr<void> SceneBuilder::loadAsset(const std::type_info& type, const std::string& path, const std::string& pointer) {
    std::string norm = world_.library().confine(path, pointer, "asset");
    std::string error;
    auto asset = AssetRegistry::global().load(type, world_.library().contentRoot() / norm, norm, error);
    if (!asset) throw LoadError::message(pointer, "asset \"" + norm + "\" cannot be used: " + error);
    return asset;
}

std::string SceneBuilder::checkPrefab(const std::string& path, const std::string& pointer) {
    std::string norm = world_.library().confine(path, pointer, "prefab");
    try {
        // Loaded only to find out now whether it can be; the parsed prefab stays in the library's
        // cache.
        world_.library().prefab(norm);
    } catch (const LoadError& e) {
        throw LoadError::message(pointer, std::string("prefab \"") + norm + "\" is broken: " + e.what());
    }
    return norm;
}

}  // namespace zv
