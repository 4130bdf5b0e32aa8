// Mip levels made on the CPU: each texel the mean of the 2x2 under it, odd and thin sizes kept
// inside the image.
#include <gtest/gtest.h>

#include "engine/render/Texture.h"

namespace zv {
namespace {

TEST(TextureMips, EachLevelIsTheMeanOfTheTexelsUnderIt) {
    struct Case {
        const char* what;
        glm::ivec2 size;
        std::vector<uint8_t> red;  // the red channel of each texel; the others are set to match
        glm::ivec2 halfSize;
        std::vector<uint8_t> halfRed;
    };
    const Case cases[] = {
        {"2x2 to one", {2, 2}, {0, 100, 200, 255}, {1, 1}, {139}},
        {"4x2 to two", {4, 2}, {0, 0, 255, 255, 0, 0, 255, 255}, {2, 1}, {0, 255}},
        {"odd width drops the last column", {3, 2}, {10, 20, 250, 30, 40, 250}, {1, 1}, {25}},
        {"a one-texel-wide column halves along its length", {1, 4}, {0, 100, 200, 200}, {1, 2}, {50, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> rgba;
        for (uint8_t r : c.red) rgba.insert(rgba.end(), {r, static_cast<uint8_t>(255 - r), 7, 255});
        std::vector<uint8_t> out;
        glm::ivec2 half = halveMipLevel(rgba, c.size, out);
        ASSERT_EQ(half, c.halfSize);
        ASSERT_EQ(out.size(), c.halfRed.size() * 4);
        for (size_t i = 0; i < c.halfRed.size(); ++i) {
            EXPECT_EQ(out[i * 4], c.halfRed[i]) << i;
            EXPECT_NEAR(out[i * 4 + 1], 255 - c.halfRed[i], 1) << i;
            EXPECT_EQ(out[i * 4 + 2], 7);
            EXPECT_EQ(out[i * 4 + 3], 255);
        }
    }
}

}  // namespace
}  // namespace zv
