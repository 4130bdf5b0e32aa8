// JSON from files and flags: nesting is refused before a tree exists, so no depth can reach the stack.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/BoundedJson.h"

namespace zv {
namespace {

std::string nested(size_t depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(BoundedJson, RefusesEachBadTextWithItsLine) {
    JsonLimits limits;
    limits.maxBytes = 2'000'000;
    limits.maxDepth = 96;
    struct Case {
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {nested(500'000), "nests deeper than 96 levels at line 1, column 97"},
        {"{\"a\":\n" + nested(97, '{', '}'), "nests deeper than 96 levels at line 2, column 96"},
        {"[1, 2,", "is not valid JSON (line 1, column 7): syntax error while parsing value - unexpected end of input; "
                   "expected '[', '{', or a literal"},
        {"[1e999]", "is not valid JSON: number overflow parsing '1e999'"},
        {std::string(2'000'001, ' '), "is larger than the limit of 2000000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        std::string error;
        EXPECT_FALSE(parseJsonBounded(c.text, limits, error));
        EXPECT_EQ(error, c.says);
    }
}

TEST(BoundedJson, DepthAtTheLimitAndBracketsInTextsPass) {
    JsonLimits limits;
    limits.maxDepth = 96;
    std::string error;
    auto deepest = parseJsonBounded(nested(96), limits, error);
    ASSERT_TRUE(deepest) << error;
    auto quoted = parseJsonBounded(R"({"k": ")" + std::string(1000, '[') + R"(\"[{"})", limits, error);
    ASSERT_TRUE(quoted) << error;
    EXPECT_EQ((*quoted)["k"].get<std::string>().size(), 1003u);  // the brackets, a quote, "[{"
    // A tree that passed can be copied and dumped: its depth is bounded.
    nlohmann::json copy = *deepest;
    EXPECT_EQ(copy.dump().size(), 192u);
}

}  // namespace
}  // namespace zv
