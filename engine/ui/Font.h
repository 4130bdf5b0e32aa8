#pragma once
// A TrueType font drawn from signed-distance glyphs (stb_truetype), placed on first use into one
// shared atlas texture that also holds a white patch for plain rectangles, so that text and
// untextured images draw in the same batch. A glyph's distance field comes from the font's baked
// glyph file when one was given and matches the font, else it is made when first used. Works
// without a GPU (layout needs only metrics).
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/FontFace.h"

namespace zv {
class Texture;
}

namespace zv::ui {

struct Glyph {
    glm::vec2 size{0.0f};     ///< bitmap size in base pixels
    glm::vec2 offset{0.0f};   ///< top left of the bitmap from the pen, base pixels, y down
    float advance = 0.0f;     ///< base pixels
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
};

class Font {
public:
    /// Size the glyphs are baked at; text of size S is drawn scaled by S / kBaseSize.
    static constexpr float kBaseSize = FontFace::kBaseSize;
    /// The distance-field value on a glyph's outline.
    static constexpr float kEdge = static_cast<float>(FontFace::kOnEdge) / 255.0f;
    /// Distance-field change per base pixel.
    static constexpr float kPerPixel = FontFace::kPixelDistScale / 255.0f;

    /// Reads a .ttf file; nullptr with `error` when missing or not a font.
    static std::shared_ptr<Font> load(const std::filesystem::path& path, std::string& error);
    /// The same from the bytes of a font file; `name` is used in messages.
    static std::shared_ptr<Font> fromBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& error);
    ~Font();

    /// The glyph of a code point (placed on first use; unknown ones give the font's missing glyph).
    const Glyph& glyph(uint32_t codepoint);
    float kerning(uint32_t a, uint32_t b) const;

    /// Takes the distance fields of a baked glyph file (see GlyphFile.h) for the glyphs not yet
    /// placed. False with `error` when the file cannot be read, is damaged or was made for another
    /// font; the glyphs are then made as they are needed.
    bool useBakedGlyphs(const std::filesystem::path& file, std::string& error);
    /// Glyphs waiting in the baked set (not yet placed in the atlas).
    size_t bakedGlyphsLeft() const { return baked_.size(); }

    /// Line metrics in base pixels.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    /// The atlas shared by every font (glyphs and the white patch).
    static Texture& atlas();
    /// Texture coordinate in the middle of the white patch.
    static glm::vec2 whiteUv();

private:
    Font();
    std::unique_ptr<FontFace> face_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, GlyphBitmap> baked_;
    // Kerning by pair (first code point in the high half): the font's own lookup searches its
    // tables for both glyphs on every call, and every label is laid out again each frame.
    mutable std::unordered_map<uint64_t, float> kerning_;
    float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

}  // namespace zv::ui
