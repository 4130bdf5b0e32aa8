/*
 * Keeps an object's active state, components and tree position in step with the World. Two flags
 * drive activation: the object's own one and the effective one, which also needs an active parent.
 * setActive and reparent both end in refreshActive, which updates the effective flag, reports live
 * components to the World and goes down to the children. While building_ is set they skip that
 * last step.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace zv {

GameObject::GameObject(World& world, std::string name) : world_(world), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    // Saved because tagChanged receives the old tag after tag_ already holds the new one.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (alive()) world_.tagChanged(*this, old);
}

void GameObject::setActive(bool on) {
    if (activeSelf_ == on || !alive()) return;
    activeSelf_ = on;
    if (building_) return;
    Transform* p = transform_.parent();
    // A root counts as having an active parent. Under an inactive parent, setActive(true) changes
    // just activeSelf_ and no hook runs.
    refreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_ || !alive()) return;
    // Set before the hooks, so that a nested call from a hook compares against the new state.
    activeInHierarchy_ = now;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size() && alive(); ++i) {
        Component& c = *components_[i];
        if (!c.alive()) continue;
        if (now) world_.componentActivated(c);
        else world_.componentDeactivated(c);
        if (activeInHierarchy_ != now) return;  // a hook flipped us back; that call finished the walk
    }
    auto& kids = transform_.children_;
    for (size_t i = 0; i < kids.size() && alive(); ++i) kids[i]->gameObject().refreshActive(activeInHierarchy_);
}

Component& GameObject::attachComponent(std::unique_ptr<Component> c, uint32_t hooks, const ComponentType* type) {
    c->object_ = this;
    c->hooks_ = hooks;
    Component& ref = *c;
    // typeid on the reference gives the derived class. If the type stays null,
    // getComponentByTypeName passes over the component.
    c->type_ = type ? type : TypeRegistry::global().find(std::type_index(typeid(ref)));
    components_.push_back(std::move(c));
    world_.componentAttached(ref);
    if (activeInHierarchy_ && !building_) world_.componentActivated(ref);
    return ref;
}

Component* GameObject::getComponentByTypeName(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->alive() && c->type() && c->type()->name() == typeName) return c.get();
    return nullptr;
}

bool GameObject::sendMessage(std::string_view method, std::string_view text) {
    bool any = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (!c.alive() || !c.type()) continue;
        const MethodInfo* m = c.type()->method(method);
        if (!m) continue;
        // Having the method is enough: one that takes an Int logs an error below, yet the result
        // is still true.
        any = true;
        if (m->arg == ArgKind::Text) m->call(c, CallArg{std::string(text)});
        else if (m->arg == ArgKind::None) m->call(c, CallArg{});
        else log::errorf("{}.{} cannot take a text message", c.type()->name(), method);
    }
    return any;
}

bool GameObject::keptAcrossLoads() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    // Only the root's flag counts; keep_ on a child has no effect here.
    return t->gameObject().keep_;
}

void GameObject::visitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    visitSubtreeImpl(includeInactive, fn);
}

bool GameObject::visitSubtreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const {
    // A skipped subtree returns true so that its siblings are still visited; false starts from fn
    // and ends the whole walk.
    if (!alive() || (!includeInactive && !activeInHierarchy_)) return true;
    if (!fn(*this)) return false;
    for (Transform* c : transform_.children_)
        if (!c->gameObject().visitSubtreeImpl(includeInactive, fn)) return false;
    return true;
}

void GameObject::reparent(GameObject* newParent, const std::function<void()>& relink) {
    // Taken before relink, after which the parent may be a different one.
    GameObject* old = transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
    relink();
    world_.objectReparented(*this, old);
    // Moving an active object under an inactive parent switches it off but leaves activeSelf_
    // true, so moving it back under an active one switches it on again.
    if (!building_) refreshActive(newParent ? newParent->activeInHierarchy() : true);
}

int GameObject::rootIndex() const { return world_.rootIndexOf(*this); }
void GameObject::setRootIndex(int index) { world_.setRootIndex(*this, index); }

}  // namespace zv
