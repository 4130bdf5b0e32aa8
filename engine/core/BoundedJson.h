#pragma once
// JSON parsing for every file and flag the game reads. The nesting depth is checked on the raw text
// before any tree is built, so a document nested 500,000 deep is refused with one line instead of
// overflowing the stack (nlohmann's parser is iterative, but copying, comparing and dumping a tree
// recurse over its depth).
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace zv {

struct JsonLimits {
    std::size_t maxBytes = 16u << 20;
    int maxDepth = 96;
};

/// Parses `text`. On failure returns nothing and sets `error` to one line without the file name:
/// "nests deeper than 96 levels at line 1, column 97", "is not valid JSON (line 3, column 5): ...",
/// "is larger than the limit of 1048576 bytes".
std::optional<nlohmann::json> parseJsonBounded(std::string_view text, const JsonLimits& limits, std::string& error);

/// "line L, column C" of byte `offset` in `text` (1-based), for messages.
std::string lineColumnOf(std::string_view text, std::size_t offset);

}  // namespace zv
