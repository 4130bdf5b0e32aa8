/*
 * Turns the text a file read or a JSON parse failed with into a thrown LoadError that leads with
 * the file's name, and words JSON values for such messages.
 */
#include "engine/scene/LoadError.h"

#include <nlohmann/json.hpp>

#include "engine/core/BoundedFile.h"

namespace zv {

using nlohmann::json;

// Integers and floats share the dump() form, so 3 and 3.7 both read as "the number ...". A text of
// 40 bytes is quoted whole; one of 41 is cut to its first 40 plus "...".
std::string describeJson(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return j.get<bool>() ? "true" : "false";
        case json::value_t::string: {
            std::string s = j.get<std::string>();
            if (s.size() > 40) s = s.substr(0, 40) + "...";
            return "the text \"" + s + "\"";
        }
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "the number " + j.dump();
        case json::value_t::array: return "a list of " + std::to_string(j.size());
        case json::value_t::object: return "an object";
        // Reached by binary and discarded values, the kinds with no case above.
        default: return "an unreadable value";
    }
}

std::string readFileBounded(const std::filesystem::path& path, size_t maxBytes, const std::string& displayName) {
    std::string error;
    auto text = readFileText(path, maxBytes, error);
    if (!text) throw LoadError::message(displayName, error);
    return std::move(*text);
}

json parseJsonGuarded(std::string_view text, const std::string& file, const JsonLimits& limits) {
    std::string error;
    auto j = parseJsonBounded(text, limits, error);
    if (!j) throw LoadError::message(file, error);
    return std::move(*j);
}

}  // namespace zv
