#pragma once
// The game's view of a preferences store: read and write int and float values by key, with a
// default on read, and the saved-count rules. The application opens the store and provides it to
// the world as a service, so game code reads it as `Prefs prefs(world())`; tests give their worlds
// a store of their own (or view one directly, `Prefs prefs(store)`). A Prefs holds no state of its
// own: it is a small handle, cheap to make where it is needed.
#include <string_view>

#include "engine/core/PreferencesStore.h"

namespace zv {

class Prefs {
public:
    explicit Prefs(PreferencesStore& store) : store_(&store) {}
    /// The store of anything that holds services (a World): its PreferencesStore. One without a
    /// store is a wiring mistake, reported by the registry with the type's name (std::logic_error).
    template <class Owner>
        requires requires(const Owner& o) { o.services(); }
    explicit Prefs(const Owner& owner) : Prefs(owner.services().template get<PreferencesStore>()) {}

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    void setInt(std::string_view key, int value) const;
    void setFloat(std::string_view key, float value) const;

    /// Saved counts never overflow. addInt reads, adds and writes in one step, stopping at the int
    /// range (a balance of 2147483647 stays there when a coin is added); returns the new value.
    int addInt(std::string_view key, int delta, int defaultValue = 0) const;
    /// Adds one to a counter; a counter at the int limit starts again at `wrapTo` (its rule's start).
    int countUp(std::string_view key, int wrapTo, int defaultValue = 0) const;

    PreferencesStore& store() const { return *store_; }

private:
    PreferencesStore* store_;
};

}  // namespace zv
