#pragma once
// Safe references to scene objects and components. A Ref never dangles: once its target is
// destroyed it reads as empty, so game code can hold references across frames the way designers
// wire them in scene files.
#include <cassert>
#include <memory>

namespace zv {

class SceneEntity;

/// Shared liveness record of one object or component; cleared when the target is destroyed.
struct Life {
    SceneEntity* target = nullptr;
};

/// Base of everything a Ref can point at (objects and components).
class SceneEntity {
public:
    SceneEntity() : life_(std::make_shared<Life>(Life{this})) {}
    SceneEntity(const SceneEntity&) = delete;
    SceneEntity& operator=(const SceneEntity&) = delete;
    virtual ~SceneEntity() { life_->target = nullptr; }

    const std::shared_ptr<Life>& life() const { return life_; }
    /// False once destroyed (at once or at the end of the frame), even before the memory is freed.
    bool alive() const { return !destroyed_; }

protected:
    void markDestroyed() {
        destroyed_ = true;
        life_->target = nullptr;
    }

private:
    std::shared_ptr<Life> life_;
    bool destroyed_ = false;
    friend class World;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->life() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : life_(other.lifeRecord()) {
        static_assert(std::is_base_of_v<T, U>);
    }

    /// The target, or nullptr once it was destroyed.
    T* get() const { return life_ && life_->target ? static_cast<T*>(life_->target) : nullptr; }
    T* operator->() const {
        T* t = get();
        assert(t && "dereferenced an empty or destroyed reference");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); }

    const std::shared_ptr<Life>& lifeRecord() const { return life_; }

private:
    std::shared_ptr<Life> life_;
};

}  // namespace zv
