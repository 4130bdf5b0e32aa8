#pragma once
// Scene and prefab files, parsed into descriptions that the builder turns into objects.
//
// A scene file:   {"scene": "MainMenu", "objects": [OBJECT, ...]}
// A prefab file:  {"prefab": OBJECT}
// OBJECT:         {"id": "player", "name": "Player", "tag": "Player", "layer": 0, "active": true,
//                  "position": [x,y,z], "rotation": [x,y,z] (Euler degrees), "scale": [x,y,z],
//                  "components": [{"type": "Camera", "enabled": true, "fields": {...}}],
//                  "children": [OBJECT, ...]}
// A prefab instance in place of an OBJECT:
//                 {"instance": "prefabs/car.json", "id": "car", "name"?, "active"?, "position"?, ...,
//                  "overrides": [{"path": "Body/Wheel", "component": "X", "fields": {...}},
//                                {"path": "Light", "active": false}]}
// Ids inside an instance are reached from outside as "car/wheel" (instance id, then the prefab's id).
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/BoundedJson.h"
#include "engine/scene/LoadError.h"

namespace zv {

class ComponentType;

struct ComponentDesc {
    const ComponentType* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string pointer;  // JSON pointer of the component in its file, for messages
    std::string file;     // the file that set it
    std::string scope;    // prefab-instance scope ("car/") where its references are looked up first
};

struct ObjectDesc {
    std::string id;    // scoped id ("car/wheel"); empty when the object has none
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    std::vector<ComponentDesc> components;
    std::vector<std::shared_ptr<ObjectDesc>> children;
    std::string file;     // content-relative file that defined it
    std::string pointer;  // JSON pointer in that file
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<std::shared_ptr<ObjectDesc>> roots;
    size_t objectCount = 0;
};

/// Limits that keep a hostile or broken file from exhausting memory or the stack: the JSON limits
/// of every file, and the objects one scene or prefab may hold once its prefab instances are
/// expanded (a few small prefabs that instance each other ten times over would make millions).
struct SceneLimits : JsonLimits {
    size_t maxObjects = 100000;
    size_t maxPrefabNesting = 16;
};

/// Progress of a background scene load (polled once per frame).
class AsyncSceneLoad {
public:
    /// 0..1; reading and parsing move it to 0.9, the scene replacing the old one makes it 1.
    float progress() const { return progress_.load(); }
    /// True once the new scene has replaced the old one (or the load failed).
    bool isDone() const { return done_.load(); }
    bool failed() const { return failed_.load(); }
    const std::string& sceneName() const { return name_; }

private:
    /// Blocks until the background reading has finished (parsed or failed).
    void waitParsed();

    std::string name_;
    uint64_t requestFrame_ = 0;  // the world's frame count when the load was asked for
    std::atomic<float> progress_{0.0f};
    std::atomic<bool> parsed_{false};
    std::atomic<bool> done_{false};
    std::atomic<bool> failed_{false};
    std::shared_ptr<const SceneDesc> result_;
    std::string error_;
    std::mutex mutex_;
    std::condition_variable parsedSignal_;
    friend class World;
    friend class SceneLibrary;
};

/// The content folder: finds scene and prefab files by name, parses and expands them.
/// Parsing is safe from a background thread (the prefab cache is locked).
class SceneLibrary : public std::enable_shared_from_this<SceneLibrary> {
public:
    explicit SceneLibrary(std::filesystem::path contentRoot);

    const std::filesystem::path& contentRoot() const { return root_; }
    /// "MainMenu" -> content/scenes/MainMenu.json
    std::filesystem::path scenePath(const std::string& sceneName) const;
    /// Names of every scene file, sorted.
    std::vector<std::string> sceneNames() const;
    /// Content-relative paths of every prefab file, sorted.
    std::vector<std::string> prefabPaths() const;

    /// Reads, parses and expands a scene. Throws LoadError ("file: pointer: expected ..., found ...").
    std::shared_ptr<const SceneDesc> parseScene(const std::string& sceneName,
                                                std::atomic<float>* progress = nullptr);
    /// The same from text already in memory (the file is named scenes/<sceneName>.json in messages).
    std::shared_ptr<const SceneDesc> parseSceneText(std::string_view text, const std::string& sceneName,
                                                    std::atomic<float>* progress = nullptr);
    /// A prefab's root description, parsed once and cached. Throws LoadError.
    std::shared_ptr<const ObjectDesc> prefab(const std::string& contentPath);
    /// Checks that a content path stays inside the content folder and names a file; returns it
    /// normalised ("prefabs/car.json"). Throws LoadError.
    std::string confine(const std::string& contentPath, const std::string& pointer, const std::string& file) const;

    /// Runs the parse on a background thread (the library must be owned by a shared_ptr).
    std::shared_ptr<AsyncSceneLoad> startAsync(const std::string& sceneName);

    SceneLimits limits;

private:
    std::shared_ptr<const ObjectDesc> prefabCached(const std::string& path, std::vector<std::string>& stack);
    std::filesystem::path root_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const ObjectDesc>> prefabs_;
};

}  // namespace zv
