#pragma once
// Settings of the build and of the player's machine: content/settings.json, then the player's
// settings file, then --settings FILE, then command-line flags (--set key=value, --windowed, ...),
// later sources winning. A value that the game also keeps elsewhere (a preference stored by a menu)
// follows one rule: a command-line flag beats the stored choice for that run and never overwrites
// it; otherwise the stored choice beats these files (see fromCommandLine). Values are typed on read; a value of
// the wrong type is reported once with its source and the default is used. Keys named as secrets
// (in the "secrets" list of the content file) are never written to the log.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Settings {
public:
    /// Merges a JSON object file; returns false with `error` set when it is missing or malformed.
    bool loadFile(const std::string& path, std::string& error);
    /// The same for text already read; `source` names it in messages.
    bool loadText(std::string_view text, const std::string& source, std::string& error);
    /// The same for an object already parsed.
    bool loadObject(const nlohmann::json& object, const std::string& source, std::string& error);
    /// Merges one "key=value" flag (value parsed as JSON when it parses, else taken as text).
    bool setFromFlag(std::string_view keyEqualsValue, std::string& error);
    void set(const std::string& key, nlohmann::json value, const std::string& source = "code");

    std::string getString(std::string_view key, const std::string& fallback = {}) const;
    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    bool has(std::string_view key) const;
    /// True when the value was given on the command line of this run (--set and the window flags).
    bool fromCommandLine(std::string_view key) const;

    bool isSecret(std::string_view key) const { return secrets_.count(std::string(key)) > 0; }
    /// "key = value (source)" lines, sorted, with secrets masked; for --help and diagnostics.
    std::vector<std::string> describe() const;

private:
    struct Value {
        nlohmann::json value;
        std::string source;
    };
    const Value* find(std::string_view key) const;
    void reportType(std::string_view key, const Value& v, const char* expected) const;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string> secrets_;
    mutable std::set<std::string> reported_;
};

}  // namespace zv
