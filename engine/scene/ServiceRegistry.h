#pragma once
// The services a world's code reaches (input, window, renderer, audio device, preferences...), one
// per type. A service is either provided (owned elsewhere, usually by the frame system that made it,
// which outlives the world's objects) or owned here (emplace). The world holds one registry and
// destroys it after its objects, so a component may still reach a service while it is torn down.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zv {

class ServiceRegistry {
public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;
    ~ServiceRegistry() { clear(); }

    /// Makes `service` the one of type T (nullptr removes it). The registry does not own it.
    template <class T>
    void provide(T* service) {
        const std::type_index key(typeid(T));
        dropOwned(key);
        if (service)
            entries_[key] = service;
        else
            entries_.erase(key);
    }

    /// Makes a T owned by the registry (replacing any T there was) and returns it.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        const std::type_index key(typeid(T));
        dropOwned(key);
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        entries_[key] = &ref;
        owned_.push_back({key, std::move(owned)});
        return ref;
    }

    /// The T of this world, made here (owned) on first use: for state every world has, such as the
    /// lists of what is enabled, which needs no one to set it up.
    template <class T>
    T& obtain() {
        if (T* s = find<T>()) return *s;
        return emplace<T>();
    }

    /// The T of this world, or nullptr.
    template <class T>
    T* find() const {
        auto it = entries_.find(std::type_index(typeid(T)));
        return it == entries_.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// The T of this world; a world without one is a wiring mistake, reported by name.
    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("no service of type ") + typeid(T).name() + " in this world");
    }

    template <class T>
    bool has() const {
        return find<T>() != nullptr;
    }

    /// Forgets every service; the owned ones are destroyed last made, first gone.
    void clear() {
        entries_.clear();
        while (!owned_.empty()) owned_.pop_back();
    }

private:
    struct Owned {
        std::type_index key;
        std::shared_ptr<void> object;
    };

    void dropOwned(std::type_index key) {
        for (auto it = owned_.begin(); it != owned_.end(); ++it)
            if (it->key == key) {
                owned_.erase(it);
                break;
            }
    }

    std::unordered_map<std::type_index, void*> entries_;
    std::vector<Owned> owned_;  // in the order they were made
};

}  // namespace zv
