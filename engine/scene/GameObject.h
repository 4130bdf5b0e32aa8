#pragma once
// A scene object: name, tag, layer, its own active flag, a transform and components.
// Objects are made and destroyed through the World; nothing is freed by hand.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace zv {

struct ObjectDesc;

class GameObject : public SceneEntity {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    /// The object's own flag.
    bool activeSelf() const { return activeSelf_; }
    /// Active when it and every ancestor are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Runs created / became-active / disabled hooks down the subtree as its state changes.
    void setActive(bool on);

    // ---- Components ----
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c), hookMaskOf<T>(), nullptr);
        return ref;
    }
    /// Adds a component made by a factory (reflection); `hooks` as hookMaskOf<T>().
    Component& attachComponent(std::unique_ptr<Component> c, uint32_t hooks, const ComponentType* type);

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (c->alive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// On this object or a descendant (depth first); inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visitSubtree(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visitSubtree(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// On this object or an ancestor.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Finds a component by its registered type name ("Camera").
    Component* getComponentByTypeName(std::string_view typeName) const;

    /// Calls the registered method `method` on every component that has it; false when none had it.
    bool sendMessage(std::string_view method, std::string_view text);

    /// The file description this object was built from (for instantiation from a scene object).
    const std::shared_ptr<const ObjectDesc>& source() const { return source_; }
    bool keptAcrossLoads() const;
    /// True once destruction was requested (the object is gone from lookups).
    bool destroying() const { return !alive(); }

private:
    void visitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    bool visitSubtreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    void reparent(GameObject* newParent, const std::function<void()>& relink);
    void refreshActive(bool parentActive);
    int rootIndex() const;
    void setRootIndex(int index);

    World& world_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool keep_ = false;     // kept across scene loads
    bool building_ = false; // being built by a load or an instantiation: hooks wait
    size_t slot_ = 0;                     // index in the world's object list
    size_t rootSlot_ = static_cast<size_t>(-1);  // index among the roots (when a root)
    size_t tagSlot_ = static_cast<size_t>(-1);   // index in the world's list of its tag
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const ObjectDesc> source_;
    friend class Transform;
    friend class World;
    friend class SceneBuilder;
    friend class Component;
    template <class T, size_t T::*Slot>
    friend class SlotList;
};

}  // namespace zv
