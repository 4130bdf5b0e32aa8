#pragma once
// What goes wrong loading a scene or prefab, and the first two steps of every load. The loader reads
// each file with the bounded reader of engine/core (size bound, regular files only) and parses it
// with the bounded JSON parser (depth checked before a tree is built); their failures come back as a
// LoadError, as does every later problem in the file (a field codec's, the builder's), so that one
// catch in the world reports them all with one line: file, JSON pointer, expected, found.
#include <cstddef>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/BoundedJson.h"

namespace zv {

/// A problem in a scene or prefab file: which value, what was expected, what was found.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string pointer, std::string expected, std::string found)
        : std::runtime_error(pointer + ": expected " + expected + ", found " + found),
          pointer_(std::move(pointer)) {}
    /// A free-form message (the pointer still leads).
    static LoadError message(std::string pointer, const std::string& text) {
        LoadError e(std::move(pointer), text);
        return e;
    }
    const std::string& pointer() const { return pointer_; }

private:
    LoadError(std::string pointer, const std::string& text)
        : std::runtime_error(pointer + ": " + text), pointer_(std::move(pointer)) {}
    std::string pointer_;
};

/// Short description of a JSON value for error messages: "a string \"abc\"", "the number 3.7".
std::string describeJson(const nlohmann::json& j);

/// Reads a whole regular file (bounded by maxBytes). Throws LoadError when it cannot be read, is too
/// big or is not a regular file (a FIFO would block).
std::string readFileBounded(const std::filesystem::path& path, size_t maxBytes, const std::string& displayName);

/// Parses JSON text after checking size and nesting depth on the raw bytes (before any tree is
/// built). Throws LoadError with the position of a syntax error.
nlohmann::json parseJsonGuarded(std::string_view text, const std::string& file, const JsonLimits& limits = {});

}  // namespace zv
