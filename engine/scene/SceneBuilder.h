#pragma once
// Turns parsed descriptions into live objects in two phases: first every object and component with
// its field values, then the references between them. Nothing runs a hook until the whole set was
// built; a failure removes everything built so far, so a refused load leaves no trace.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneFile.h"

namespace zv {

class World;
class GameObject;

class SceneBuilder : public LoadContext {
public:
    /// Each builder keeps the ids of what it builds to itself (a scene's go to the world's id map
    /// afterwards), so an instantiation's ids never meet another's and need no prefix.
    explicit SceneBuilder(World& world);

    /// Builds the object trees under `parent` (nullptr: roots). Throws LoadError; on a throw every
    /// object built so far has been removed again.
    std::vector<GameObject*> build(const std::vector<std::shared_ptr<ObjectDesc>>& roots, GameObject* parent);

    /// Required fields that the files left unset ("file: pointer: required field x is not set").
    const std::vector<std::string>& missingRequired() const { return missing_; }
    /// Ids of the built objects (scoped), for the world's scene id map.
    const std::unordered_map<std::string, GameObject*>& ids() const { return ids_; }

    GameObject* findObject(const std::string& scope, const std::string& id) override;
    std::shared_ptr<void> loadAsset(const std::type_info& type, const std::string& path, const std::string& pointer) override;
    std::string checkPrefab(const std::string& path, const std::string& pointer) override;

private:
    GameObject& buildObject(const std::shared_ptr<ObjectDesc>& desc, GameObject* parent);
    World& world_;
    std::unordered_map<std::string, GameObject*> ids_;
    std::vector<GameObject*> built_;
    std::vector<std::string> missing_;
};

}  // namespace zv
