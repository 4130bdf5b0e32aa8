// Glyphs baked ahead of time: a font given its baked file draws exactly the glyphs it would have
// made itself, and a file that is damaged, cut short or made from another font is refused with its
// reason while the font goes on making its glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/BoundedFile.h"
#include "engine/core/Settings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/detail/FontLibrary.h"
#include "engine/ui/GlyphFile.h"

namespace zv::ui {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

std::vector<unsigned char> fontBytes(const char* path) {
    std::string error;
    auto bytes = readFileBytes(path, file_limits::kFont, error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::vector<unsigned char>{};
}

class GlyphFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kRegular) || !std::filesystem::exists(kBold)) GTEST_SKIP() << "no DejaVu fonts";
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    /// The baked file of a font, as the glyph tool writes it.
    std::vector<uint8_t> bakedFile(const char* fontPath, const std::vector<uint32_t>& cps) {
        std::string error;
        auto bytes = fontBytes(fontPath);
        const uint64_t hash = glyph_file::fontHash(bytes);
        auto face = FontFace::fromBytes(std::move(bytes), fontPath, error);
        EXPECT_TRUE(face) << error;
        std::vector<GlyphBitmap> glyphs;
        for (uint32_t cp : cps) glyphs.push_back(face->bake(cp));
        return glyph_file::encode(hash, glyphs);
    }
    std::filesystem::path write(const std::vector<uint8_t>& bytes) {
        auto path = dir_ / ("glyphs" + std::to_string(++files_));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<float> atlasAlpha(const Glyph& g) {
        const float s = static_cast<float>(Font::atlas().width());
        std::vector<float> out;
        const int x0 = static_cast<int>(std::lround(g.uvMin.x * s)), y0 = static_cast<int>(std::lround((1.0f - g.uvMax.y) * s));
        for (int y = 0; y < static_cast<int>(g.size.y); ++y)
            for (int x = 0; x < static_cast<int>(g.size.x); ++x) out.push_back(Font::atlas().getPixel(x0 + x, y0 + y).a);
        return out;
    }
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("zv-glyphs-" + std::to_string(::getpid()));
    int files_ = 0;
};

TEST_F(GlyphFileTest, BakedGlyphsDrawAsTheOnesMadeAtRunTime) {
    std::string error;
    auto made = Font::fromBytes(fontBytes(kRegular), "made", error);
    auto baked = Font::fromBytes(fontBytes(kRegular), "baked", error);
    ASSERT_TRUE(made && baked) << error;
    const std::vector<uint32_t> cps = glyph_file::bakedCodepoints();
    ASSERT_TRUE(baked->useBakedGlyphs(write(bakedFile(kRegular, cps)), error)) << error;
    EXPECT_EQ(baked->bakedGlyphsLeft(), cps.size());
    // Letters, a space (no bitmap), a Latin-1 letter, the euro sign; then one not baked at all.
    for (uint32_t cp : {uint32_t{'A'}, uint32_t{'g'}, uint32_t{' '}, uint32_t{0xE9}, uint32_t{0x20AC}, uint32_t{0x4E2D}}) {
        SCOPED_TRACE(cp);
        const Glyph m = made->glyph(cp), b = baked->glyph(cp);
        EXPECT_EQ(b.size, m.size);
        EXPECT_EQ(b.offset, m.offset);
        EXPECT_EQ(b.advance, m.advance);
        EXPECT_EQ(atlasAlpha(b), atlasAlpha(m));
    }
    EXPECT_EQ(baked->bakedGlyphsLeft(), cps.size() - 5);
}

TEST_F(GlyphFileTest, UnusableFilesAreRefusedWithTheReason) {
    const std::vector<uint32_t> cps = {'A', 'B'};
    const std::vector<uint8_t> good = bakedFile(kRegular, cps);
    auto damaged = good;
    damaged[20 + 12] = 0xFF;  // the first glyph's width (after magic, hash and count: code point, advance, width)
    damaged[20 + 13] = 0xFF;
    const struct {
        const char* name;
        std::vector<uint8_t> file;
        const char* reason;
    } rows[] = {
        {"not a glyph file", {'P', 'N', 'G', 0}, "not a glyph file"},
        {"another font", bakedFile(kBold, cps), "stale"},
        {"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 14), "cut short"},
        {"cut in a bitmap", std::vector<uint8_t>(good.begin(), good.end() - 7), "cut short"},
        {"trailing bytes", [&] { auto f = good; f.push_back(0); return f; }(), "bytes after its last glyph"},
        {"damaged size", damaged, "damaged"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::string error;
        auto font = Font::fromBytes(fontBytes(kRegular), "font", error);
        ASSERT_TRUE(font) << error;
        EXPECT_FALSE(font->useBakedGlyphs(write(r.file), error));
        EXPECT_NE(error.find(r.reason), std::string::npos) << error;
        EXPECT_EQ(font->bakedGlyphsLeft(), 0u);
        EXPECT_GT(font->glyph('A').size.x, 0.0f);  // made at run time instead
    }
    std::string error;
    auto font = Font::fromBytes(fontBytes(kRegular), "font", error);
    EXPECT_FALSE(font->useBakedGlyphs(dir_ / "missing.glyphs", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}


// The UI's faces read on a worker take the baked glyphs of the glyph folder when they were made from
// the very font file the face uses, and make their own for any other file.
TEST_F(GlyphFileTest, TheLibrarysFacesTakeTheirBakedGlyphs) {
    const std::vector<uint32_t> cps = {'A', 'B', 'C'};
    auto write = [&](const char* name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    write("regular.glyphs", bakedFile(kRegular, cps));
    write("bold.glyphs", bakedFile(kRegular, cps));  // made from the regular face: stale for the bold one
    const auto before = FontLibrary::glyphFolderInUse();
    FontLibrary::setGlyphFolder(dir_);
    Settings settings;
    settings.set("font", kRegular);
    settings.set("fontBold", kBold);
    FontLibrary::configure(&settings);
    ASSERT_NE(FontLibrary::regular(), nullptr);
    EXPECT_EQ(FontLibrary::regular()->bakedGlyphsLeft(), cps.size());
    ASSERT_NE(FontLibrary::bold(), FontLibrary::regular());
    EXPECT_EQ(FontLibrary::bold()->bakedGlyphsLeft(), 0u);
    // Back to the faces the other tests use.
    FontLibrary::setGlyphFolder(before);
    FontLibrary::configure(nullptr);
}

}  // namespace
}  // namespace zv::ui
