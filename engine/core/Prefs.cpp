#include "engine/core/Prefs.h"

#include <unistd.h>

#include <climits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"

namespace zv {

namespace {
PreferencesStore* bound = nullptr;
std::unique_ptr<PreferencesStore> fallback;
}  // namespace

void Prefs::bind(PreferencesStore* store) {
    bound = store;
}

PreferencesStore& Prefs::store() {
    if (bound) return *bound;
    if (!fallback) {
        auto dir =
            std::filesystem::temp_directory_path() / ("zelvora-unbound-prefs-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        log::warning("no preferences store is bound; using a temporary one in " + dir.string());
        fallback = std::make_unique<PreferencesStore>(dir / kPrefsFileName);
    }
    return *fallback;
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    return store().getInt(key, defaultValue);
}
float Prefs::getFloat(std::string_view key, float defaultValue) {
    return store().getFloat(key, defaultValue);
}
void Prefs::setInt(std::string_view key, int value) {
    store().setInt(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
    store().setFloat(key, value);
}
int Prefs::addInt(std::string_view key, int delta, int defaultValue) {
    return store().addInt(key, delta, defaultValue);
}
int Prefs::countUp(std::string_view key, int wrapTo, int defaultValue) {
    PreferencesStore& s = store();
    if (s.getInt(key, defaultValue) == INT_MAX) {
        s.setInt(key, wrapTo);
        return wrapTo;
    }
    return s.addInt(key, 1, defaultValue);
}

}  // namespace zv
