#pragma once
// The base of every behaviour attached to a scene object. The world calls the hooks below at
// fixed points of the frame; the frame order is written down once, in World.cpp.
#include <coroutine>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/scene/Task.h"

namespace zv {

class GameObject;
class Transform;
class World;
class ComponentType;
class Collider;
struct Collision;

/// Which per-frame hooks a type overrides, found at compile time when the component is added,
/// so that the world only walks the components that asked for a hook.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookGui = 1u << 3,
    kHookIk = 1u << 4,
    kHookAnimate = 1u << 5,
};

class Component : public SceneEntity {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    /// The registered type of this component (reflection entry), or nullptr for unregistered types.
    const ComponentType* type() const { return type_; }

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs the became-active / disabled hooks when the object is active.
    void setEnabled(bool on);
    /// Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // ---- Hooks (all optional) ----
    /// Once, when the component first exists in an active-in-hierarchy object. For a scene load or an
    /// instantiation, every new component gets this before any of them starts.
    virtual void onCreated() {}
    /// Each time the component becomes enabled-and-active.
    virtual void onEnabled() {}
    /// Each time it stops being enabled-and-active (also just before destruction).
    virtual void onDisabled() {}
    /// Once, before the first per-frame hook, while enabled and active.
    virtual void onStart() {}
    /// Every frame, in the per-frame phase.
    virtual void onUpdate() {}
    /// Every frame, after every per-frame hook, scheduled call and task of the frame.
    virtual void onLateUpdate() {}
    /// Every fixed physics step (zero or more times a frame), before the world step.
    virtual void onPhysicsStep() {}
    /// A collider entered / left a trigger that belongs to this object or its rigid body.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    /// Two solid colliders began touching.
    virtual void onCollisionBegin(const Collision& /*collision*/) {}
    /// The immediate-mode GUI pass, after the scene was rendered.
    virtual void onGui() {}
    /// Every frame, in the IK phase after the late hooks: an animator poses its rig here, so that
    /// it sees where the late hooks left everything and the render draws the pose it made.
    virtual void onAnimate() {}
    /// The animator's inverse-kinematics pass (run from its onAnimate), once per animated layer and
    /// frame, on the components of the animator's object.
    virtual void onIkPass(int /*layer*/) {}
    /// Just before the component is destroyed (only when it was created).
    virtual void onDestroyed() {}

    // ---- Scheduled calls by method name (the name must be registered in the type's entry) ----
    /// Calls the method `name` once after `delay` seconds of game time.
    void invoke(std::string_view name, float delay);
    /// Calls `name` after `delay`, then every `period` seconds. A period <= 0 calls it once.
    void invokeRepeating(std::string_view name, float delay, float period);
    /// Cancels every pending call of this component, or those of one method.
    void cancelInvoke();
    void cancelInvoke(std::string_view name);
    bool isInvoking(std::string_view name) const;
    bool isInvoking() const;

    // ---- Per-frame tasks (coroutines) ----
    /// Starts a task; it runs at once up to its first wait. Returns an id for stopTask.
    uint64_t startTask(Task task);
    void stopTask(uint64_t id);
    /// Stops every task of this component.
    void stopAllTasks();

    uint32_t hookMask() const { return hooks_; }

private:
    GameObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool activeEnabled_ = false;  // last reported enabled-and-active state
    friend class GameObject;
    friend class World;
    friend class SceneBuilder;
};

/// Compile-time detection of the hooks a component type overrides.
template <class T>
constexpr uint32_t hookMaskOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>) m |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>) m |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>) m |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::onGui), void (Component::*)()>) m |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::onIkPass), void (Component::*)(int)>) m |= kHookIk;
    if constexpr (!std::is_same_v<decltype(&T::onAnimate), void (Component::*)()>) m |= kHookAnimate;
    return m;
}

}  // namespace zv
