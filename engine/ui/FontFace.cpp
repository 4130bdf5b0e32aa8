#include "engine/ui/FontFace.h"

#include <stb_truetype.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/detail/FontCheck.h"

namespace zv::ui {

namespace {
constexpr float kMaxGlyphPixels = 1024.0f;
}

struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::fromBytes(std::vector<unsigned char> bytes, const std::string& name,
                                              std::string& error) {
    std::unique_ptr<FontFace> f(new FontFace());
    f->impl_->data = std::move(bytes);
    // stb_truetype trusts the file's offsets: check the table directory against the file first.
    std::string why;
    if (!fontTablesFit(f->impl_->data, why)) {
        error = name + " is not a usable TrueType font (" + why + ")";
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(f->impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->impl_->info, f->impl_->data.data(), offset)) {
        error = name + " is not a TrueType font";
        return nullptr;
    }
    f->scale_ = stbtt_ScaleForPixelHeight(&f->impl_->info, kBaseSize);
    // Glyph bitmaps are the font's box at this scale: a font whose ascent and descent nearly meet
    // would scale its glyphs to millions of pixels.
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    stbtt_GetFontBoundingBox(&f->impl_->info, &bx0, &by0, &bx1, &by1);
    const float widest = static_cast<float>(std::max(bx1 - bx0, by1 - by0)) * f->scale_;
    if (!(f->scale_ > 0.0f) || !(widest <= kMaxGlyphPixels)) {
        error = name + " is not a usable TrueType font (its glyphs would be wider than " +
                std::to_string(static_cast<int>(kMaxGlyphPixels)) + " pixels)";
        return nullptr;
    }
    int a = 0, d = 0, g = 0;
    stbtt_GetFontVMetrics(&f->impl_->info, &a, &d, &g);
    f->ascent_ = static_cast<float>(a) * f->scale_;
    f->descent_ = static_cast<float>(d) * f->scale_;
    f->lineGap_ = static_cast<float>(g) * f->scale_;
    return f;
}

const std::vector<unsigned char>& FontFace::bytes() const { return impl_->data; }

bool FontFace::shapeIsSane(int index) const {
    // stb_truetype sizes the distance field's buffers from the outline's vertex count and its box
    // without checking either; a glyph whose numbers are off is drawn as nothing instead.
    stbtt_vertex* verts = nullptr;
    const int count = stbtt_GetGlyphShape(&impl_->info, index, &verts);
    stbtt_FreeShape(&impl_->info, verts);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&impl_->info, index, scale_, scale_, &x0, &y0, &x1, &y1);
    const bool sane = count >= 0 && count <= (1 << 16) && x1 >= x0 && y1 >= y0 &&
                      static_cast<float>(x1 - x0) <= kMaxGlyphPixels && static_cast<float>(y1 - y0) <= kMaxGlyphPixels;
    if (!sane) log::warningf("a UI glyph (index {}) has a malformed outline and is not drawn", index);
    return sane;
}

GlyphBitmap FontFace::bake(uint32_t cp) const {
    GlyphBitmap g;
    g.codepoint = cp;
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    // The character map's glyph numbers are not checked by stb_truetype: one past the font's glyphs
    // would read metrics past their table. It shows as the missing-glyph box instead.
    if (index < 0 || index >= impl_->info.numGlyphs) index = 0;
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = shapeIsSane(index) ? stbtt_GetGlyphSDF(&impl_->info, scale_, index, kPadding, kOnEdge,
                                                                kPixelDistScale, &w, &h, &xoff, &yoff)
                                            : nullptr;
    if (sdf) {
        g.width = w;
        g.height = h;
        g.xoff = xoff;
        g.yoff = yoff;
        g.pixels.assign(sdf, sdf + static_cast<size_t>(w) * static_cast<size_t>(h));
        stbtt_FreeSDF(sdf, nullptr);
    }
    return g;
}

float FontFace::kerning(uint32_t a, uint32_t b) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
           scale_;
}

}  // namespace zv::ui
