#pragma once
// The game's access to the preferences store of this run: read and write int and float values by
// key, with a default on read. The application binds the store at start-up; tests bind their own.
#include <string_view>

namespace zv {

class PreferencesStore;

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static float getFloat(std::string_view key, float defaultValue = 0.0f);
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);

    /// Saved counts never overflow. addInt reads, adds and writes in one step, stopping at the int
    /// range (a balance of 2147483647 stays there when a coin is added); returns the new value.
    static int addInt(std::string_view key, int delta, int defaultValue = 0);
    /// Adds one to a counter; a counter at the int limit starts again at `wrapTo` (its rule's start).
    static int countUp(std::string_view key, int wrapTo, int defaultValue = 0);

    /// Binds the store every call above uses (nullptr unbinds).
    static void bind(PreferencesStore* store);
    /// The bound store. Unbound, a throw-away store in the temporary folder is made (with a warning),
    /// so that a component used outside the game never crashes.
    static PreferencesStore& store();
};

}  // namespace zv
