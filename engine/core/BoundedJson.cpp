/*
 * Refuses a JSON text by size first, then by bracket depth, and parses only what passes both, so
 * the cheapest test comes first. A refusal returns nullopt with a one-line reason in error, which
 * success leaves untouched. The depth scan and a parse error both yield a byte position, which
 * lineColumnOf turns into a line and column for the message.
 */
#include "engine/core/BoundedJson.h"

#include <nlohmann/json.hpp>

namespace zv {

using nlohmann::json;

std::string lineColumnOf(std::string_view text, std::size_t offset) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

namespace {

/// The offset of the first bracket that opens level maxDepth + 1, or npos. Brackets inside strings
/// do not count; a malformed text is left for the parser to report.
std::size_t tooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string, while a quote after an escaped backslash does.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[[" returns 2, the offset of the third bracket.
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<json> parseJsonBounded(std::string_view text, const JsonLimits& limits, std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "is larger than the limit of " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    if (const std::size_t at = tooDeepAt(text, limits.maxDepth); at != std::string_view::npos) {
        error = "nests deeper than " + std::to_string(limits.maxDepth) + " levels at " + lineColumnOf(text, at);
        return std::nullopt;
    }
    try {
        return json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // nlohmann's text: "[json.exception.parse_error.101] parse error at line 3, column 5: ..."
        const std::string what = e.what();
        const auto colon = what.find(": ");
        const std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
        // e.byte counts from 1, so 1 is taken off to get an offset; 0 stays 0 instead of wrapping
        // around.
        error = "is not valid JSON (" + lineColumnOf(text, e.byte ? e.byte - 1 : 0) + "): " + reason;
    } catch (const json::exception& e) {
        // Numbers beyond the double range and the like.
        const std::string what = e.what();
        const auto close = what.find("] ");
        error = "is not valid JSON: " + (close == std::string::npos ? what : what.substr(close + 2));
    }
    return std::nullopt;
}

}  // namespace zv
