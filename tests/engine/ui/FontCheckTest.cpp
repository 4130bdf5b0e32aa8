// The table walk that stands between a font file and stb_truetype: real fonts pass, a font whose
// offsets point outside itself is refused with the table that does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/ui/Font.h"
#include "engine/ui/detail/FontCheck.h"

namespace zv::ui {
namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";  // installed with the game's fonts

// Reads the file whole; one that can't be opened gives an empty vector, so the test checks that
// the font exists first.
std::vector<unsigned char> fontBytes() {
    std::ifstream in(kFont, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Font files store numbers with the high byte first: 00 01 00 00 reads as 65536. There is no
// bounds check, so at + 3 must lie inside the data.
uint32_t be32(const std::vector<unsigned char>& d, size_t at) {
    return (uint32_t{d[at]} << 24) | (uint32_t{d[at + 1]} << 16) | (uint32_t{d[at + 2]} << 8) | d[at + 3];
}
void put32(std::vector<unsigned char>& d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}
/// The offset of a table's directory record.
size_t record(const std::vector<unsigned char>& d, const char* tag) {
    // The table count sits in bytes 4 and 5, and the 16-byte records start after the 12-byte
    // header. Each holds tag, checksum, offset and length, four bytes apiece, so callers add 8 for
    // the offset and 12 for the length.
    const size_t count = (size_t{d[4]} << 8) | d[5];
    for (size_t i = 0; i < count; ++i)
        if (std::equal(tag, tag + 4, d.begin() + static_cast<long>(12 + i * 16))) return 12 + i * 16;
    // Zero can't be a real record, as the first one starts at 12.
    return 0;
}

TEST(FontCheck, RealFontsPassAndBrokenOffsetsAreNamed) {
    if (!std::filesystem::exists(kFont)) GTEST_SKIP() << kFont << " is not installed";
    const auto good = fontBytes();
    std::string why;
    ASSERT_TRUE(fontTablesFit(good, why)) << why;
    EXPECT_TRUE(Font::fromBytes(good, "DejaVuSans.ttf", why)) << why;

    struct Case {
        const char* name;
        std::function<void(std::vector<unsigned char>&)> breakIt;
        const char* says;
    };
    // Each case spoils one thing in a good font. Shrinking a table changes only the length in its
    // record, not the data. The cmap case follows the table's offset and overwrites the offset of
    // its first character map, 8 bytes in. Eleven bytes is one short of the header.
    const Case cases[] = {
        {"cut short", [](auto& d) { d.resize(d.size() / 2); }, "runs past the end of the file"},
        {"glyf table shrunk", [](auto& d) { put32(d, record(d, "glyf") + 12, 16); }, "the glyph"},
        {"hmtx table shrunk", [](auto& d) { put32(d, record(d, "hmtx") + 12, 8); }, "its hmtx table is too short"},
        {"cmap pointing away", [](auto& d) { put32(d, be32(d, record(d, "cmap") + 8) + 8, 0x7fffffff); },
         "a character map lies outside the cmap table"},
        {"no outlines", [](auto& d) { std::copy_n("xxxx", 4, d.begin() + static_cast<long>(record(d, "glyf"))); },
         "it has no TrueType outlines (glyf table)"},
        {"a header only", [](auto& d) { d.resize(11); }, "shorter than a font header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so that damage doesn't add up and hide which check refused
        // the font.
        auto bad = good;
        c.breakIt(bad);
        EXPECT_FALSE(fontTablesFit(bad, why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_FALSE(Font::fromBytes(bad, "broken.ttf", why));
    }
}

}  // namespace
}  // namespace zv::ui
