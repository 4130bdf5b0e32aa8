/*
 * Owns the objects of a running game and drives them through one fixed frame, from input and
 * physics over hooks, scheduled calls and tasks to destruction, scene changes and rendering.
 * Components register in one list per hook, and only those started and active are called.
 * Destruction has two stages: destroyNow() runs the hooks and unlinks an object, and
 * releaseGraveyard() frees the memory at the end of the frame, so raw pointers in the hook lists
 * stay valid meanwhile. Prefabs, copies and scenes are built with hooks held back and then
 * switched on by activateBuilt().
 */
#include "engine/scene/World.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFile.h"

namespace zv {

namespace {
constexpr int kHookCount = 6;
constexpr std::string_view kUntagged = "Untagged";
int hookIndex(uint32_t bit) {
    for (int i = 0; i < kHookCount; ++i)
        if (bit == (1u << i)) return i;
    return 0;
}
}  // namespace

World::World(std::shared_ptr<SceneLibrary> library)
    : library_(library ? std::move(library) : std::make_shared<SceneLibrary>("content")), tasks_(time_.clock()) {}

World::~World() {
    // Tear down without hooks: the game is over; components are freed with their objects.
    hooksEnabled_ = false;
    // Coroutine frames go first, while the objects their locals may refer to still exist.
    tasks_.clear();
    scheduler_.clear();
    for (auto& o : objects_) o->markDestroyed();
}

// The frame phases iterate systems_ directly, so removing a system in the middle of one would
// break that loop.
void World::removeSystem(FrameSystem* s) { systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end()); }

// ============================================================================================
// The frame, in its fixed order:
//   1. input                       (systems)
//   2. physics steps               0..n fixed steps of game time: physics-step hooks, then the
//                                  world step with its trigger and collision callbacks
//   3. pending start hooks
//   4. per-frame hooks
//   5. due scheduled calls         in time order, catching up every due occurrence
//   6. per-frame tasks
//   7. late hooks
//   8. IK pass                     animators pose their rigs (each runs the IK hooks of its object)
//   9. end-of-frame destruction, then a scene change that became due (load / background load)
//  10. render                      (systems)
//  11. GUI pass                    immediate-mode GUI hooks
//  12. present                     (systems: swap, audio)
// Within each systems phase the systems run in module order (engine/app/ModuleOrder.cpp).
// ============================================================================================
void World::frame(double realDelta) {
    // While this is set, loadScene() only notes the request, since switching scenes inside a hook
    // would destroy objects still in use.
    inFrame_ = true;
    time_.advance(realDelta);
    for (FrameSystem* s : systems_) s->input(*this);
    runPhysicsSteps();
    runStarts();
    runHook(kHookUpdate, [](Component& c) { c.onUpdate(); });
    scheduler_.runDue(time_.time());
    tasks_.resumeDue();
    runHook(kHookLateUpdate, [](Component& c) { c.onLateUpdate(); });
    runHook(kHookAnimate, [](Component& c) { c.onAnimate(); });
    flushDestroyed();
    pollAsyncLoads();
    // Comes after the background loads, so when both are due the scene asked for by loadScene() is
    // applied last.
    applyPendingLoad();
    for (FrameSystem* s : systems_) s->render(*this, time_.interpolation());
    runHook(kHookGui, [](Component& c) { c.onGui(); });
    for (FrameSystem* s : systems_) s->present(*this);
    flushDestroyed();
    releaseGraveyard();
    inFrame_ = false;
}

// Spends game time in fixed steps and carries the rest over. With a step of 0.02 and a frame of
// 0.05, two steps run, 0.01 stays in accumulator_ and the interpolation becomes 0.5.
void World::runPhysicsSteps() {
    const double step = time_.fixedDelta();
    accumulator_ += time_.delta();
    lastPhysicsSteps_ = 0;
    // The frame delta is clamped, so the number of steps per frame is bounded too.
    while (accumulator_ + 1e-6 >= step) {  // tolerance: float frame deltas
        accumulator_ -= step;
        time_.setInPhysicsStep(true);
        runHook(kHookPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
        for (FrameSystem* s : systems_) s->physicsStep(*this, static_cast<float>(step));
        time_.setInPhysicsStep(false);
        ++lastPhysicsSteps_;
    }
    // The tolerance can leave the accumulator slightly below zero, hence the lower clamp.
    time_.setInterpolation(static_cast<float>(std::clamp(accumulator_ / step, 0.0, 1.0)));
}

void World::runStarts() {
    // Starts queued by other starts run in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        // Cleared even if the component is inactive now, so that enabling it later queues its
        // start again.
        c->startQueued_ = false;
        if (c->started_ || !c->activeEnabled_) continue;
        c->started_ = true;
        c->onStart();
    }
    pendingStarts_.clear();
}

void World::runHook(uint32_t bit, const std::function<void(Component&)>& call) {
    auto& list = hookLists_[hookIndex(bit)];
    // Components added meanwhile are appended and wait for their start.
    const size_t count = list.size();
    // Indexing survives the list growing during a call. Dead components keep their entries until
    // releaseGraveyard(), so positions don't shift under the loop.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->alive() || !c->started_ || !c->activeEnabled_) continue;
        call(*c);
    }
}

// ---- objects ----

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *o;
    // slot_ mirrors the position in objects_, which lets destroyNow() remove the object without a
    // search.
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(o));
    roots_.add(&ref);
    if (parent) {
        ref.building_ = true;  // no hooks until it sits in its parent
        ref.transform_.setParent(&parent->transform(), false);
        ref.building_ = false;
        ref.refreshActive(parent->activeInHierarchy());
    } else {
        ref.refreshActive(true);
    }
    return ref;
}

// Leaves building_ set and skips refreshActive(), so nothing wakes up until activateBuilt(). The
// flag also keeps the object out of unloadSceneObjects() while a scene is being replaced.
GameObject& World::createObjectForBuild(std::string name) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *o;
    ref.building_ = true;
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(o));
    roots_.add(&ref);
    return ref;
}

void World::componentAttached(Component& c) {
    for (int i = 0; i < kHookCount; ++i)
        if (c.hooks_ & (1u << i)) hookLists_[i].push_back(&c);
}

// Wakes a component in the order onCreated, onEnabled, then a queued onStart. Either of the first
// two may destroy or deactivate it, so its state is tested again after the call.
void World::componentActivated(Component& c) {
    if (!hooksEnabled_) return;
    GameObject& o = c.gameObject();
    if (!c.created_) {
        c.created_ = true;
        c.onCreated();
        if (!c.alive() || !o.activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.activeEnabled_) {
        c.activeEnabled_ = true;
        c.onEnabled();
        if (!c.alive()) return;
        if (!c.started_ && !c.startQueued_ && c.activeEnabled_) {
            c.startQueued_ = true;
            pendingStarts_.emplace_back(&c);
        }
    }
}

// Switching off only the component leaves its tasks running; they stop when the object itself is
// inactive in the hierarchy, even while hooks are off.
void World::componentDeactivated(Component& c) {
    // Deactivation stops the object's tasks (scheduled calls keep running).
    if (!c.gameObject().activeInHierarchy()) tasks_.stopAll(c);
    if (!hooksEnabled_) return;
    if (c.activeEnabled_) {
        c.activeEnabled_ = false;
        c.onDisabled();
    }
}

void World::tagChanged(GameObject& o, const std::string& oldTag) {
    // Untagged objects are not indexed: most objects have no tag, and nobody looks them up by it.
    if (oldTag != kUntagged) byTag_[oldTag].remove(&o);
    if (o.tag_ != kUntagged) byTag_[o.tag_].add(&o);
}

// Needs the new parent to be linked already, as it reads the current one. A move between two
// parents leaves the root list alone.
void World::objectReparented(GameObject& o, GameObject* oldParent) {
    bool isRoot = o.transform_.parent() == nullptr;
    bool wasRoot = oldParent == nullptr;
    if (wasRoot && !isRoot) roots_.remove(&o);
    if (!wasRoot && isRoot) roots_.add(&o);
}

int World::rootIndexOf(const GameObject& o) const {
    roots_.compact();
    return o.rootSlot_ == RootList::kNone ? -1 : static_cast<int>(o.rootSlot_);
}

void World::setRootIndex(GameObject& o, int index) {
    roots_.move(&o, static_cast<size_t>(std::max(index, 0)));
}

// Marks the topmost ancestor because unloadSceneObjects() looks only at roots, so the whole tree
// survives with it.
void World::keepAcrossLoads(GameObject& o) { o.transform().root().gameObject().keep_ = true; }

// Deferred requests may be queued twice for one object: the flush ends it at the first entry, and
// the second finds it gone or no longer alive.
void World::destroy(GameObject& o, bool immediately) {
    if (!o.alive()) return;
    if (immediately) destroyNow(o);
    else destroyQueue_.emplace_back(&o);
}

void World::destroy(Component& c, bool immediately) {
    if (!c.alive()) return;
    if (immediately) destroyComponentNow(c);
    else destroyComponentQueue_.emplace_back(&c);
}

void World::destroyComponentNow(Component& c) {
    if (!c.alive()) return;
    if (hooksEnabled_) {
        // Cleared before the hook, so onDisabled() isn't called twice if the hook disables or
        // destroys the component again.
        if (c.activeEnabled_) {
            c.activeEnabled_ = false;
            c.onDisabled();
        }
        if (c.created_) c.onDestroyed();
    }
    // A hook above may have destroyed the component itself, and then the rest is already done.
    if (!c.alive()) return;
    tasks_.stopAll(c);
    scheduler_.cancelAll(c);
    c.markDestroyed();
    listsDirty_ = true;
    // A component removed from a live object is freed at the end of the frame.
    if (c.gameObject().alive()) objectsWithDeadComponents_.emplace_back(&c.gameObject());
}

void World::destroyNow(GameObject& o) {
    if (!o.alive()) return;
    // Children first (a copy: hooks may re-parent), then this object's components.
    std::vector<Transform*> kids = o.transform_.children_;
    for (Transform* k : kids) destroyNow(k->gameObject());
    // The size is read anew each time because hooks may add components.
    for (size_t i = 0; i < o.components_.size(); ++i) destroyComponentNow(*o.components_[i]);
    if (!o.alive()) return;
    // Must precede detach(), which clears the parent and would make every object look like a root.
    removeFromIndex(o);
    o.transform_.detach();
    o.markDestroyed();
    // Keep the memory until the end of the frame: hook lists and callers may still hold pointers.
    size_t slot = o.slot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: with five objects, destroying slot 1 moves the one in slot 4
    // there. The order of objects_ is therefore not the order of creation.
    if (slot != objects_.size() - 1) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
    listsDirty_ = true;
}

void World::removeFromIndex(GameObject& o) {
    if (o.tag_ != kUntagged) byTag_[o.tag_].remove(&o);
    if (!o.transform_.parent()) roots_.remove(&o);
}

void World::flushDestroyed() {
    // Destruction requested during these hooks joins the same flush.
    for (size_t i = 0; i < destroyComponentQueue_.size(); ++i)
        if (Component* c = destroyComponentQueue_[i].get()) destroyComponentNow(*c);
    destroyComponentQueue_.clear();
    for (size_t i = 0; i < destroyQueue_.size(); ++i)
        if (GameObject* o = destroyQueue_[i].get()) destroyNow(*o);
    destroyQueue_.clear();
}

// Prunes the lists of raw pointers before freeing anything, because the filters call alive() on
// the components. It belongs at the end of the frame, when no hook loop is running.
void World::releaseGraveyard() {
    if (!listsDirty_) return;
    roots_.compact();
    for (auto& [tag, list] : byTag_) list.compact();
    for (auto& list : hookLists_)
        list.erase(std::remove_if(list.begin(), list.end(), [](Component* c) { return !c->alive(); }), list.end());
    // Components removed from live objects are freed here too.
    for (auto& ref : objectsWithDeadComponents_) {
        GameObject* o = ref.get();
        if (!o) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](const std::unique_ptr<Component>& c) { return !c->alive(); }),
                 cs.end());
    }
    objectsWithDeadComponents_.clear();
    graveyard_.clear();
    listsDirty_ = false;
}

// Restores the earlier flag rather than setting it to true, so a call made with hooks off leaves
// them off.
void World::discardUnbuilt(GameObject& root) {
    bool hooks = hooksEnabled_;
    hooksEnabled_ = false;
    destroyNow(root);
    hooksEnabled_ = hooks;
}

// ---- lookups ----

GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // A path takes the first match and gives null if that one is inactive, while a plain name
        // skips inactive objects and searches on.
        GameObject* o = findPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (const auto& o : objects_)
        if (o->alive() && o->activeInHierarchy() && o->name() == nameOrPath) return o.get();
    return nullptr;
}

// Returns inactive objects too. "/Car/Body/Wheel" splits into root "Car" and rest "Body/Wheel"; an
// empty rest yields the root itself, and if one root lacks the path, the next of the same name is
// tried.
GameObject* World::findPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots_.raw()) {
        if (!r || !r->alive() || r->name() != rootName) continue;
        if (Transform* t = r->transform().find(rest)) return &t->gameObject();
    }
    return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
    // tagChanged() doesn't index this tag, so all objects are scanned.
    if (tag == kUntagged) {
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy() && o->tag() == kUntagged) return o.get();
        return nullptr;
    }
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (GameObject* o : it->second.raw())
        if (o && o->alive() && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    if (tag == kUntagged) {
        for (const auto& o : objects_)
            if (o->alive() && o->activeInHierarchy() && o->tag() == kUntagged) out.push_back(o.get());
        return out;
    }
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (GameObject* o : it->second.raw())
        if (o && o->alive() && o->activeInHierarchy()) out.push_back(o);
    return out;
}

void World::sendMessage(std::string_view objectName, std::string_view method, std::string_view text) {
    GameObject* o = find(objectName);
    if (!o) {
        log::errorf("message \"{}\" has no receiver: no active object named \"{}\"", method, objectName);
        return;
    }
    if (!o->sendMessage(method, text)) log::errorf("message \"{}\" has no receiver on \"{}\"", method, objectName);
}

GameObject* World::objectById(const std::string& id) const {
    auto it = idMap_.find(id);
    return it == idMap_.end() ? nullptr : it->second.get();
}

// ---- instantiation ----

GameObject* World::instantiate(const std::string& prefabPath, GameObject* parent) {
    return instantiatePrefab(prefabPath, parent, nullptr, nullptr);
}

GameObject* World::instantiate(const std::string& prefabPath, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
    return instantiatePrefab(prefabPath, parent, &position, &rotation);
}

GameObject* World::instantiatePrefab(const std::string& prefabPath, GameObject* parent, const glm::vec3* position,
                                     const glm::quat* rotation) {
    try {
        auto desc = library_->prefab(prefabPath);
        SceneBuilder builder(*this);
        auto built = builder.build({std::const_pointer_cast<ObjectDesc>(desc)}, parent);
        GameObject* root = built.front();
        // position and rotation come as a pair, so one test covers both. The pose is set before
        // activation, so onCreated() already sees it.
        if (position) root->transform().setPositionAndRotation(*position, *rotation);
        activateBuilt(*root, parent ? parent->activeInHierarchy() : true);
        return root;
    } catch (const LoadError& e) {
        log::errorf("cannot instantiate {}: {}", prefabPath, e.what());
        return nullptr;
    }
}

// Rebuilds the object from its source description, so changes made at run time aren't copied,
// except the world pose, the local scale and the active flag.
GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    if (!original.source()) {
        log::errorf("cannot copy \"{}\": it was made in code, not loaded from a file", original.name());
        return nullptr;
    }
    SceneBuilder builder(*this);
    try {
        auto built = builder.build({std::const_pointer_cast<ObjectDesc>(original.source())}, parent);
        GameObject* root = built.front();
        const Transform& t = original.transform();
        root->transform().setPositionAndRotation(t.position(), t.rotation());
        root->transform().setLocalScale(t.localScale());
        root->activeSelf_ = original.activeSelf();
        activateBuilt(*root, parent ? parent->activeInHierarchy() : true);
        return root;
    } catch (const LoadError& e) {
        log::errorf("cannot copy \"{}\": {}", original.name(), e.what());
        return nullptr;
    }
}

// ---- scenes ----

void World::loadScene(const std::string& name) {
    if (!inFrame_) {
        loadSceneNow(name);
        return;
    }
    // Only one name is kept, so the last request in a frame wins.
    pendingLoad_ = name;
}

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(const std::string& name) {
    auto load = library_->startAsync(name);
    // A frame-locked load isn't due in the frame that asked: with 41 stored, it is due once the
    // count is 42.
    load->requestFrame_ = time_.frameCount();
    asyncLoads_.push_back(load);
    return load;
}

bool World::loadSceneNow(const std::string& name) {
    try {
        auto desc = library_->parseScene(name);
        return applyScene(*desc);
    } catch (const LoadError& e) {
        log::errorf("scene \"{}\" was not loaded: {}", name, e.what());
        return false;
    }
}

void World::pollAsyncLoads() {
    for (size_t i = 0; i < asyncLoads_.size();) {
        auto load = asyncLoads_[i];
        bool due = backgroundLoads_ == BackgroundLoads::FrameLocked && load->requestFrame_ < time_.frameCount();
        // Blocks until parsing ends, so the frame of the switch doesn't depend on how fast the
        // background work runs.
        if (due) load->waitParsed();
        if (!load->parsed_.load()) {
            ++i;
            continue;
        }
        // Erased before the scene is applied, because hooks run there may call loadSceneAsync()
        // and grow the list.
        asyncLoads_.erase(asyncLoads_.begin() + static_cast<long>(i));
        std::shared_ptr<const SceneDesc> scene;
        {
            std::lock_guard lock(load->mutex_);
            scene = load->result_;
            if (!scene) log::errorf("scene \"{}\" was not loaded: {}", load->name_, load->error_);
        }
        bool ok = scene && applyScene(*scene);
        if (!ok) load->failed_ = true;
        load->progress_ = 1.0f;
        // Set last, after failed_ and progress_ have their final values. A failed load ends as
        // done too.
        load->done_ = true;
    }
}

void World::applyPendingLoad() {
    if (pendingLoad_.empty()) return;
    // Taken out before loading, so a loadScene() call from a hook during the load survives until
    // the next frame.
    std::string name = std::move(pendingLoad_);
    pendingLoad_.clear();
    loadSceneNow(name);
}

bool World::applyScene(const SceneDesc& scene) {
    // Build the new objects first, without hooks: a refused scene leaves the current one as it was.
    SceneBuilder builder(*this);
    std::vector<GameObject*> built;
    try {
        built = builder.build(scene.roots, nullptr);
    } catch (const LoadError& e) {
        log::errorf("scene \"{}\" was not loaded: {}", scene.name, e.what());
        return false;
    }
    for (FrameSystem* s : systems_) s->sceneUnloading(*this);
    unloadSceneObjects();
    // The map is refilled from the new scene alone, so objects kept from earlier scenes lose their
    // entries.
    idMap_.clear();
    for (auto& [id, o] : builder.ids()) idMap_[id] = Ref<GameObject>(o);
    activeScene_ = scene.name;
    ++sceneLoads_;
    // Waking comes after the old objects are unlinked and the name and ids are set, so the first
    // hooks find the new scene's name and ids.
    for (GameObject* r : built) activateBuilt(*r, true);
    AssetRegistry::global().trim();
    for (FrameSystem* s : systems_) s->sceneLoaded(*this);
    return true;
}

void World::unloadSceneObjects() {
    // The new scene's objects are still marked as being built and stay.
    std::vector<GameObject*> doomed;
    // Collected first because destroyNow() changes the root list. A root that a hook destroys
    // early stays in the graveyard, and destroyNow() returns at once for it.
    for (GameObject* r : roots_.raw())
        if (r && !r->keep_ && !r->building_) doomed.push_back(r);
    for (GameObject* r : doomed) destroyNow(*r);
}

void World::activateBuilt(GameObject& root, bool parentActive) {
    std::function<void(GameObject&)> clear = [&](GameObject& o) {
        o.building_ = false;
        for (Transform* c : o.transform_.children_) clear(c->gameObject());
    };
    // The whole tree is cleared before anything wakes, so no hook meets a half-marked tree.
    clear(root);
    root.refreshActive(parentActive);
}

}  // namespace zv
