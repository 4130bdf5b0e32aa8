/*
 * Forwards typed reads and writes to the store behind the handle and adds one rule of its own, a
 * counter that restarts instead of saturating.
 */
#include "engine/core/Prefs.h"

#include <climits>

#include "engine/core/PreferencesStore.h"

namespace zv {

int Prefs::getInt(std::string_view key, int defaultValue) const {
    return store_->getInt(key, defaultValue);
}
float Prefs::getFloat(std::string_view key, float defaultValue) const {
    return store_->getFloat(key, defaultValue);
}
void Prefs::setInt(std::string_view key, int value) const {
    store_->setInt(key, value);
}
void Prefs::setFloat(std::string_view key, float value) const {
    store_->setFloat(key, value);
}
int Prefs::addInt(std::string_view key, int delta, int defaultValue) const {
    return store_->addInt(key, delta, defaultValue);
}
// The limit is tested first because addInt saturates and would leave the counter stuck there: with
// wrapTo 1, a stored 2147483647 becomes 1, while 41 becomes 42.
int Prefs::countUp(std::string_view key, int wrapTo, int defaultValue) const {
    if (store_->getInt(key, defaultValue) == INT_MAX) {
        store_->setInt(key, wrapTo);
        return wrapTo;
    }
    return store_->addInt(key, 1, defaultValue);
}

}  // namespace zv
