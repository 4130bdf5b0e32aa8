/*
 * Collects named JSON values from files, objects and command-line flags, and hands them out as
 * plain types. The loading steps feed one another, from file to text to object, and end in set,
 * which records each value with its source. Getters look the key up and return the fallback when
 * it is absent; a value of the wrong type also gives the fallback but is logged with its source.
 * Names listed under "secrets" have their values hidden in logs and listings.
 */
#include "engine/core/Settings.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace zv {

using nlohmann::json;

namespace {
// Settings are a flat object of plain values (the "secrets" list and a few small lists inside it).
constexpr int kMaxSettingsDepth = 8;
}  // namespace

bool Settings::loadFile(const std::string& path, std::string& error) {
    auto text = readFileText(path, file_limits::kSettings, error);
    if (!text) {
        error = path + ": " + error;
        return false;
    }
    return loadText(*text, path, error);
}

bool Settings::loadText(std::string_view text, const std::string& path, std::string& error) {
    auto parsed = parseJsonBounded(text, JsonLimits{file_limits::kSettings, kMaxSettingsDepth}, error);
    if (!parsed) {
        error = path + ": " + error;
        return false;
    }
    return loadObject(*parsed, path, error);
}

// The shape checks come before the first change, so a rejected object leaves the existing settings
// as they were.
bool Settings::loadObject(const json& j, const std::string& path, std::string& error) {
    if (!j.is_object()) {
        error = path + ": expected an object of settings";
        return false;
    }
    // Names are added to those from earlier loads, and entries that are not strings are skipped
    // without an error. The list itself is not stored as a setting.
    if (auto s = j.find("secrets"); s != j.end()) {
        if (!s->is_array()) {
            error = path + ": /secrets: expected a list of key names";
            return false;
        }
        for (auto& k : *s)
            if (k.is_string()) secrets_.insert(k.get<std::string>());
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "secrets") set(it.key(), it.value(), path);
    return true;
}

bool Settings::setFromFlag(std::string_view kv, std::string& error) {
    // Split at the first '=', so "title=a=b" gives the key "title" and the value "a=b"; a leading
    // '=' would mean an empty key and is refused.
    size_t eq = kv.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = "--set expects key=value, got \"" + std::string(kv) + "\"";
        return false;
    }
    std::string key(kv.substr(0, eq));
    std::string raw(kv.substr(eq + 1));
    // A flag holds one plain value; anything else (a list, an object, deep nesting) is taken as text.
    std::string ignored;
    JsonLimits limits;
    limits.maxDepth = 0;
    // "volume=0.5" is stored as a number and "name=abc", which is not valid JSON, as the text
    // "abc". A failed parse is therefore normal here and its message is dropped.
    auto parsed = parseJsonBounded(raw, limits, ignored);
    json v = parsed ? std::move(*parsed) : json(raw);
    set(key, v, "--set");
    return true;
}

// The last write wins and takes over the source too, so the order of loads and flags decides which
// value is read.
void Settings::set(const std::string& key, json value, const std::string& source) {
    values_[key] = Value{std::move(value), source};
}

// Null means absent, which lets getters fall back silently for a missing key and log just for a
// wrong type. The pointer refers into values_, so use it before the settings change.
const Settings::Value* Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

// The source text decides: setFromFlag stores "--set", while the loaders store the path they were
// given.
bool Settings::fromCommandLine(std::string_view key) const {
    const Value* v = find(key);
    return v && v->source.starts_with("--");
}

void Settings::reportType(std::string_view key, const Value& v, const char* expected) const {
    std::string k(key);
    // insert reports whether the key is new, so a setting read every frame logs its problem once.
    if (!reported_.insert(k).second) return;
    // Secrets are reported without their value.
    std::string shown = isSecret(key) ? "(hidden)" : v.value.dump();
    log::errorf("setting \"{}\" from {} must be {}, found {}; using the default", k, v.source, expected, shown);
}

std::string Settings::getString(std::string_view key, const std::string& fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (!v->value.is_string()) {
        reportType(key, *v, "a text");
        return fallback;
    }
    return v->value.get<std::string>();
}

int Settings::getInt(std::string_view key, int fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    // Unsigned JSON numbers above the int64 range would read back wrapped (18446744073709551615 as -1).
    const bool fits = v->value.is_number_unsigned() ? v->value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                      : v->value.is_number_integer()
                          ? v->value.get<int64_t>() >= INT32_MIN && v->value.get<int64_t>() <= INT32_MAX
                          : false;
    // There is no rounding or conversion: 3.0 is a floating-point JSON number, and 2147483648 is
    // one above the range, so both give the fallback.
    if (!fits) {
        reportType(key, *v, "an integer");
        return fallback;
    }
    return static_cast<int>(v->value.get<int64_t>());
}

float Settings::getFloat(std::string_view key, float fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    // The range is checked as a double because 1e39 is a valid double but has no float value.
    // Integers are accepted, so 1 reads as 1.0.
    if (!v->value.is_number() || !std::isfinite(v->value.get<double>()) ||
        std::fabs(v->value.get<double>()) > static_cast<double>(FLT_MAX)) {
        reportType(key, *v, "a number within the float range");
        return fallback;
    }
    return v->value.get<float>();
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    // Numbers and texts are not converted, so 1 or "true" in quotes gives the fallback.
    if (!v->value.is_boolean()) {
        reportType(key, *v, "true or false");
        return fallback;
    }
    return v->value.get<bool>();
}

std::vector<std::string> Settings::describe() const {
    std::vector<std::string> out;
    // The secret test runs here as well as in reportType; any new output of values needs it too.
    for (auto& [k, v] : values_)
        out.push_back(k + " = " + (isSecret(k) ? std::string("(hidden)") : v.value.dump()) + " (" + v.source + ")");
    return out;
}

}  // namespace zv
