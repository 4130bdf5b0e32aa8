#pragma once
// A TrueType file read through stb_truetype, after its tables were checked: line metrics, kerning
// and the signed-distance bitmap of a glyph at the UI's base size. It holds no texture, so the
// glyph baking tool and the UI's fonts make the very same bitmaps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv::ui {

/// One glyph's distance field and metrics, in base pixels (y down from the pen).
struct GlyphBitmap {
    uint32_t codepoint = 0;
    float advance = 0.0f;
    int width = 0, height = 0;  ///< 0 x 0 for glyphs without an outline (space) or a malformed one
    int xoff = 0, yoff = 0;
    std::vector<uint8_t> pixels;  ///< width x height distance values, rows top first
};

class FontFace {
public:
    /// Size the glyphs are baked at.
    static constexpr float kBaseSize = 40.0f;
    /// Distance-field parameters: padding around the outline (pixels), the value on the outline and
    /// the change per pixel. A change here makes every baked glyph file stale.
    static constexpr int kPadding = 5;
    static constexpr int kOnEdge = 180;
    static constexpr float kPixelDistScale = 36.0f;

    /// nullptr with `error` when the bytes are not a usable TrueType font; `name` is used in messages.
    static std::unique_ptr<FontFace> fromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                               std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineGap() const { return lineGap_; }
    float kerning(uint32_t a, uint32_t b) const;
    /// The distance field of a code point (an unknown one gives the font's missing glyph).
    GlyphBitmap bake(uint32_t codepoint) const;
    /// The file's bytes (baked glyph files name the font by a hash of them).
    const std::vector<unsigned char>& bytes() const;

private:
    FontFace();
    bool shapeIsSane(int glyphIndex) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    float scale_ = 1.0f, ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
};

}  // namespace zv::ui
