// Reading a PNG from memory: a good file decodes; a chunk that states more bytes than the file
// holds is refused before the decoder sizes a buffer by it, with a line that names the chunk.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/render/Texture.h"

namespace zv {
namespace {

std::vector<uint8_t> tinyPng() {
    const uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::vector<uint8_t> out;
    stbi_write_png_to_func([](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }, &out, 2, 2, 4, px, 8);
    return out;
}

void setLength(std::vector<uint8_t>& png, size_t chunkAt, uint32_t length) {
    for (int i = 0; i < 4; ++i) png[chunkAt + static_cast<size_t>(i)] = static_cast<uint8_t>(length >> (24 - 8 * i));
}

TEST(TexturePngTest, ChunksThatRunPastTheFileAreRefusedBeforeDecoding) {
    const std::vector<uint8_t> good = tinyPng();
    std::string error;
    auto t = Texture::decodePng(good, error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->width(), 2);

    // The header chunk is first, at byte 8 (13 bytes of data); the image data follows at byte 33.
    struct Case {
        const char* what;
        size_t chunkAt;
        uint32_t length;
        size_t keep;  // bytes of the file kept (0: all)
        const char* line;
    };
    const Case cases[] = {
        {"image data stating 1.5 GB", 33, 1500000000u, 0, "the PNG's IDAT chunk states 1500000000 bytes, more than the file holds"},
        {"the largest length", 33, 0xffffffffu, 0, "the PNG's IDAT chunk states 4294967295 bytes, more than the file holds"},
        {"cut inside a chunk's header", 0, 0, 40, "the PNG ends inside a chunk's header, before its end chunk"},
        {"no end chunk", 0, 0, good.size() - 12, "the PNG ends inside a chunk's header, before its end chunk"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> png = good;
        if (c.chunkAt) setLength(png, c.chunkAt, c.length);
        if (c.keep) png.resize(c.keep);
        error.clear();
        EXPECT_FALSE(Texture::decodePng(png, error)) << c.what;
        EXPECT_EQ(error, c.line) << c.what;
    }
}

}  // namespace
}  // namespace zv
