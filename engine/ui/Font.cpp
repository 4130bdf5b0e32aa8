#include "engine/ui/Font.h"
#include "engine/ui/FontCheck.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace zv::ui {

namespace {

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 5;

/// Shelf packing of glyph bitmaps into the shared atlas.
struct Atlas {
    Texture texture{kAtlasSize, kAtlasSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    int x = 8, y = 0, shelf = 8;
    Atlas() {
        texture.filter = Texture::Filter::Bilinear;
        texture.wrap = Texture::Wrap::Clamp;
        texture.setName("ui atlas");
        for (int py = 0; py < 6; ++py)
            for (int px = 0; px < 6; ++px) texture.setPixel(px, py, glm::vec4(1.0f));
    }
    bool place(int w, int h, int& outX, int& outY) {
        if (x + w + 1 > kAtlasSize) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        if (y + h + 1 > kAtlasSize) return false;
        outX = x;
        outY = y;
        x += w + 1;
        shelf = std::max(shelf, h);
        return true;
    }
};

Atlas& sharedAtlas() {
    static Atlas a;
    return a;
}

}  // namespace

constexpr float kMaxGlyphPixels = 1024.0f;

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::filesystem::path& path, std::string& error) {
    auto bytes = readFileBytes(path, file_limits::kFont, error);
    if (!bytes) {
        error = "the font " + path.string() + " " + error;
        return nullptr;
    }
    return fromBytes(std::move(*bytes), path.string(), error);
}

std::shared_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, const std::string& name, std::string& error) {
    std::shared_ptr<Font> f(new Font());
    f->impl_ = std::make_unique<Impl>();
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

bool Font::shapeIsSane(int index) const {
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

const Glyph& Font::glyph(uint32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    Glyph g;
    int adv = 0, lsb = 0;
    int index = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(cp));
    // The character map's glyph numbers are not checked by stb_truetype: one past the font's glyphs
    // would read metrics past their table. It shows as the missing-glyph box instead.
    if (index < 0 || index >= impl_->info.numGlyphs) index = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, index, &adv, &lsb);
    g.advance = static_cast<float>(adv) * scale_;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = shapeIsSane(index)
                             ? stbtt_GetGlyphSDF(&impl_->info, scale_, index, kPadding, 180, 36.0f, &w, &h, &xoff, &yoff)
                             : nullptr;
    if (sdf) {
        Atlas& atlas = sharedAtlas();
        int ax = 0, ay = 0;
        if (atlas.place(w, h, ax, ay)) {
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px)
                    atlas.texture.setPixel(ax + px, ay + py,
                                           glm::vec4(1.0f, 1.0f, 1.0f, static_cast<float>(sdf[py * w + px]) / 255.0f));
            atlas.texture.apply();
            float s = static_cast<float>(kAtlasSize);
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
            // Texture rows are stored top first and v = 0 is the bottom of the image.
            g.uvMin = {static_cast<float>(ax) / s, 1.0f - static_cast<float>(ay + h) / s};
            g.uvMax = {static_cast<float>(ax + w) / s, 1.0f - static_cast<float>(ay) / s};
        } else {
            log::warning("the UI glyph atlas is full; some characters are not drawn");
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    return glyphs_.emplace(cp, g).first->second;
}

float Font::kerning(uint32_t a, uint32_t b) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b))) *
           scale_;
}

Texture& Font::atlas() { return sharedAtlas().texture; }

glm::vec2 Font::whiteUv() {
    float s = static_cast<float>(kAtlasSize);
    return {3.0f / s, 1.0f - 3.0f / s};
}

}  // namespace zv::ui
