#include "engine/core/Settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace zv {

using nlohmann::json;

bool Settings::loadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.size() > (1u << 20)) {
        error = path + ": is larger than 1 MiB";
        return false;
    }
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        error = path + ": is not valid JSON: " + e.what();
        return false;
    }
    if (!j.is_object()) {
        error = path + ": expected an object of settings";
        return false;
    }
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
    size_t eq = kv.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        error = "--set expects key=value, got \"" + std::string(kv) + "\"";
        return false;
    }
    std::string key(kv.substr(0, eq));
    std::string raw(kv.substr(eq + 1));
    json v = json::parse(raw, nullptr, false);
    if (v.is_discarded() || v.is_object() || v.is_array()) v = raw;  // plain text
    set(key, v, "--set");
    return true;
}

void Settings::set(const std::string& key, json value, const std::string& source) {
    values_[key] = Value{std::move(value), source};
}

const Settings::Value* Settings::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool Settings::has(std::string_view key) const { return find(key) != nullptr; }

void Settings::reportType(std::string_view key, const Value& v, const char* expected) const {
    std::string k(key);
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
    if (!v->value.is_number_integer() || v->value.get<int64_t>() < INT32_MIN || v->value.get<int64_t>() > INT32_MAX) {
        reportType(key, *v, "an integer");
        return fallback;
    }
    return static_cast<int>(v->value.get<int64_t>());
}

float Settings::getFloat(std::string_view key, float fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (!v->value.is_number() || !std::isfinite(v->value.get<double>())) {
        reportType(key, *v, "a number");
        return fallback;
    }
    return v->value.get<float>();
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    const Value* v = find(key);
    if (!v) return fallback;
    if (!v->value.is_boolean()) {
        reportType(key, *v, "true or false");
        return fallback;
    }
    return v->value.get<bool>();
}

std::vector<std::string> Settings::describe() const {
    std::vector<std::string> out;
    for (auto& [k, v] : values_)
        out.push_back(k + " = " + (isSecret(k) ? std::string("(hidden)") : v.value.dump()) + " (" + v.source + ")");
    return out;
}

}  // namespace zv
