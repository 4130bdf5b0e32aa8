#pragma once
// The live scene: every object, the frame loop, scheduled calls, tasks, destruction, lookups and
// scene loading. Everything runs on the main thread; only a background load's reading and parsing
// happen off it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/FrameSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/ServiceRegistry.h"
#include "engine/scene/SlotList.h"
#include "engine/scene/TaskRunner.h"

namespace zv {

class SceneLibrary;
class AsyncSceneLoad;
struct SceneDesc;

class World {
public:
    explicit World(std::shared_ptr<SceneLibrary> library = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- the frame ----
    /// Runs one frame of `realDelta` seconds in the fixed order written in World.cpp.
    void frame(double realDelta);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// This world's own random stream (seeded by --seed; two worlds never share draws).
    Random& random() { return random_; }
    /// Systems run in the order they were added, in every phase.
    void addSystem(FrameSystem* s) { systems_.push_back(s); }
    const std::vector<FrameSystem*>& systems() const { return systems_; }
    void removeSystem(FrameSystem* s);
    /// Number of physics steps the last frame ran.
    int lastPhysicsSteps() const { return lastPhysicsSteps_; }

    // ---- services ----
    /// This world's services (input, window, renderer, preferences...): the application and the
    /// frame systems provide them; code in the world reaches them as world().service<T>().
    ServiceRegistry& services() { return services_; }
    const ServiceRegistry& services() const { return services_; }
    /// The T of this world, or nullptr when the run has none (no window in a headless run...).
    template <class T>
    T* service() const {
        return services_.find<T>();
    }

    // ---- objects ----
    /// A new empty root object, active, in the current scene.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    /// Destroys the object and its children at the end of the frame (or at once).
    void destroy(GameObject& o, bool immediately = false);
    void destroy(Component& c, bool immediately = false);
    /// The root of `o` survives scene loads from now on.
    void keepAcrossLoads(GameObject& o);

    /// A copy of a prefab file; every new component is created before any of them starts.
    GameObject* instantiate(const std::string& prefabPath, GameObject* parent = nullptr);
    GameObject* instantiate(const std::string& prefabPath, const glm::vec3& position, const glm::quat& rotation,
                            GameObject* parent = nullptr);
    /// A copy of a scene object built from the same description (objects made in code cannot be copied).
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);

    // ---- lookups ----
    /// First active object with this name, or with this path from a root ("Canvas/Menu/Play").
    GameObject* find(std::string_view nameOrPath) const;
    /// Object at a path from the scene root ("/Canvas/Menu/Play"), active or not.
    GameObject* findPath(std::string_view path) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
    /// Every component of type T among all loaded objects, active or not (when asked).
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = true) const {
        std::vector<T*> out;
        for (const auto& o : objects_) {
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (T* t : o->getComponents<T>()) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : objects_) {
            if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    /// Root objects in hierarchy order.
    const std::vector<GameObject*>& roots() const { return roots_.compacted(); }
    size_t objectCount() const { return objects_.size(); }

    /// Calls `method` with one text on every component of the named object; logs when none has it.
    void sendMessage(std::string_view objectName, std::string_view method, std::string_view text);

    // ---- scheduled calls and tasks (used through Component) ----
    Scheduler& scheduler() { return scheduler_; }
    TaskRunner& tasks() { return tasks_; }

    // ---- scenes ----
    /// Replaces the scene at the end of this frame. A bad file is logged and the current scene stays.
    void loadScene(const std::string& name);
    /// Reads and parses in the background; the scene replaces the current one at the end of the frame
    /// in which the reading is complete (see BackgroundLoads for when that is).
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
    /// When a background load meets the frame loop.
    ///  - RealTime: at the end of the first frame after its reading finished; the frames go on while
    ///    it reads (a window keeps its loading screen moving).
    ///  - FrameLocked: at the end of the frame after the one that asked for it; that frame waits for
    ///    the reading if it is not done. A run that steps a fixed delta (headless, tests) then gives
    ///    the same result on an idle machine and on a loaded one.
    enum class BackgroundLoads { RealTime, FrameLocked };
    void setBackgroundLoads(BackgroundLoads mode) { backgroundLoads_ = mode; }
    BackgroundLoads backgroundLoads() const { return backgroundLoads_; }
    /// Loads at once (outside the frame); false with one log line when the scene is refused.
    bool loadSceneNow(const std::string& name);
    /// Builds a parsed scene at once; false when it is refused (then nothing changed).
    bool applyScene(const SceneDesc& scene);
    const std::string& activeSceneName() const { return activeScene_; }
    SceneLibrary& library() { return *library_; }
    const std::shared_ptr<SceneLibrary>& libraryPtr() const { return library_; }
    /// Increments each time a scene was replaced.
    int sceneLoadCount() const { return sceneLoads_; }

    /// Objects in the current scene by their file id (for references into the scene).
    GameObject* objectById(const std::string& id) const;

    /// Hooks are not run in a world built only to check content.
    void setHooksEnabled(bool on) { hooksEnabled_ = on; }
    bool hooksEnabled() const { return hooksEnabled_; }

    // ---- internal: called by GameObject, Component and the scene builder ----
    void componentAttached(Component& c);
    void componentActivated(Component& c);
    void componentDeactivated(Component& c);
    void tagChanged(GameObject& o, const std::string& oldTag);
    void objectReparented(GameObject& o, GameObject* oldParent);
    /// A new root object marked as being built: no hooks run for it until the builder is done.
    GameObject& createObjectForBuild(std::string name);
    /// Removes objects built for a refused load: no hooks ran for them.
    void discardUnbuilt(GameObject& root);
    int rootIndexOf(const GameObject& o) const;
    void setRootIndex(GameObject& o, int index);

private:
    void runPhysicsSteps();
    void runStarts();
    void runHook(uint32_t bit, const std::function<void(Component&)>& call);
    void flushDestroyed();
    void destroyNow(GameObject& o);
    void destroyComponentNow(Component& c);
    void unloadSceneObjects();
    void pollAsyncLoads();
    void applyPendingLoad();
    void releaseGraveyard();
    void activateBuilt(GameObject& root, bool parentActive);
    GameObject* instantiatePrefab(const std::string& prefabPath, GameObject* parent, const glm::vec3* position,
                                  const glm::quat* rotation);
    void removeFromIndex(GameObject& o);

    ServiceRegistry services_;  // first member: gone after the objects that use it
    std::shared_ptr<SceneLibrary> library_;
    Time time_;
    Random random_;
    Scheduler scheduler_;
    TaskRunner tasks_;
    std::vector<FrameSystem*> systems_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // every live object, creation order kept loosely
    using RootList = SlotList<GameObject, &GameObject::rootSlot_>;
    using TagList = SlotList<GameObject, &GameObject::tagSlot_>;
    mutable RootList roots_;  // root objects in hierarchy order
    std::unordered_map<std::string, TagList> byTag_;
    std::unordered_map<std::string, Ref<GameObject>> idMap_;

    std::vector<Component*> hookLists_[6];  // one per HookBits bit
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Ref<GameObject>> objectsWithDeadComponents_;
    bool listsDirty_ = false;

    std::string activeScene_;
    std::string pendingLoad_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    BackgroundLoads backgroundLoads_ = BackgroundLoads::FrameLocked;
    std::shared_ptr<const SceneDesc> readyScene_;
    int sceneLoads_ = 0;
    double accumulator_ = 0.0;
    int lastPhysicsSteps_ = 0;
    bool hooksEnabled_ = true;
    bool inFrame_ = false;
};

}  // namespace zv
