#pragma once
// Searches over a part of the scene and a shuffle, for designers' helper components.
#include <string>
#include <vector>

namespace zv {
class GameObject;
}

namespace zv::game {

class CustomUtilities {
public:
    /// Every object in `_parent`'s hierarchy (itself included, hierarchy order) with the tag.
    static std::vector<GameObject*> FindSceneObjectsInChilderenWithTag(GameObject& _parent, const std::string& _tag,
                                                                       bool includeInactive);
    /// Every object in `_parent`'s hierarchy whose name is exactly `_name`.
    static std::vector<GameObject*> FindSceneObjectsInChilderenWithName(GameObject& _parent, const std::string& _name,
                                                                        bool includeInactive);
    /// The same among the UI elements (objects with a RectTransform); logs how many it looked at.
    static std::vector<GameObject*> FindUIObjectsInChilderenWithName(GameObject& _parent, const std::string& _name,
                                                                     bool includeInactive);
    /// The same objects in a random order (a new clock-seeded generator each call); `input` stays.
    static std::vector<GameObject*> Randomize(const std::vector<GameObject*>& input);
};

}  // namespace zv::game
