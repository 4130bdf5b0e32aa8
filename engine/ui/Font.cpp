/*
 * Turns code points into glyphs with metrics and texture coordinates on demand. A font is built
 * from face bytes and can then be given ready-made bitmaps; the first request for a code point
 * uses such a bitmap or bakes one from the face, packs it into one atlas shared by all fonts and
 * caches the result. Kerning is cached per pair in the same way.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphFile.h"

namespace zv::ui {

namespace {

constexpr int kAtlasSize = 1024;

/// Shelf packing of glyph bitmaps into the shared atlas.
struct Atlas {
    // Empty pixels are white with zero alpha, so bilinear filtering at a glyph's edge blends only
    // the alpha and leaves no dark fringe.
    Texture texture{kAtlasSize, kAtlasSize, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    // Packing starts right of the white block in the corner, and the first shelf is at least 8
    // high so that the next one clears the block too.
    int x = 8, y = 0, shelf = 8;
    Atlas() {
        texture.filter = Texture::Filter::Bilinear;
        texture.wrap = Texture::Wrap::Clamp;
        texture.setName("ui atlas");
        for (int py = 0; py < 6; ++py)
            for (int px = 0; px < 6; ++px) texture.setPixel(px, py, glm::vec4(1.0f));
    }
    // Fills a shelf from left to right, then opens the next one past its tallest bitmap, with one
    // free pixel between neighbours. After a first 10x12 bitmap at (8, 0), x is 19 and the shelf
    // is 12 high, so the next shelf starts at y = 13.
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

Font::Font() = default;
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
    auto face = FontFace::fromBytes(std::move(bytes), name, error);
    if (!face) return nullptr;
    std::shared_ptr<Font> f(new Font());
    f->ascent_ = face->ascent();
    f->descent_ = face->descent();
    f->lineGap_ = face->lineGap();
    f->face_ = std::move(face);
    return f;
}

bool Font::useBakedGlyphs(const std::filesystem::path& file, std::string& error) {
    auto bytes = readFileBytes(file, file_limits::kFont, error);
    if (!bytes) return false;
    std::vector<GlyphBitmap> glyphs;
    if (!glyph_file::decode(*bytes, glyph_file::fontHash(face_->bytes()), glyphs, error)) return false;
    // Code points already in glyphs_ are skipped: glyph() looks there first and would not reach
    // their baked bitmap.
    for (GlyphBitmap& g : glyphs)
        if (!glyphs_.count(g.codepoint)) baked_[g.codepoint] = std::move(g);
    return true;
}

const Glyph& Font::glyph(uint32_t cp) {
    if (auto it = glyphs_.find(cp); it != glyphs_.end()) return it->second;
    GlyphBitmap bitmap;
    if (auto it = baked_.find(cp); it != baked_.end()) {
        bitmap = std::move(it->second);
        baked_.erase(it);
    } else {
        bitmap = face_->bake(cp);
    }
    Glyph g;
    g.advance = bitmap.advance;
    const int w = bitmap.width, h = bitmap.height;
    if (w > 0 && h > 0) {
        Atlas& atlas = sharedAtlas();
        int ax = 0, ay = 0;
        if (atlas.place(w, h, ax, ay)) {
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px)
                    atlas.texture.setPixel(
                        ax + px, ay + py,
                        glm::vec4(1.0f, 1.0f, 1.0f, static_cast<float>(bitmap.pixels[static_cast<size_t>(py * w + px)]) / 255.0f));
            atlas.texture.apply();
            float s = static_cast<float>(kAtlasSize);
            g.size = {static_cast<float>(w), static_cast<float>(h)};
            g.offset = {static_cast<float>(bitmap.xoff), static_cast<float>(bitmap.yoff)};
            // Texture rows are stored top first and v = 0 is the bottom of the image.
            g.uvMin = {static_cast<float>(ax) / s, 1.0f - static_cast<float>(ay + h) / s};
            g.uvMax = {static_cast<float>(ax + w) / s, 1.0f - static_cast<float>(ay) / s};
        } else {
            // The glyph is still cached with its advance, so the text keeps its spacing and this
            // font logs the code point only once.
            log::warning("the UI glyph atlas is full; some characters are not drawn");
        }
    }
    return glyphs_.emplace(cp, g).first->second;
}

float Font::kerning(uint32_t a, uint32_t b) const {
    // The first character takes the high 32 bits, so (a, b) and (b, a) are separate entries.
    const uint64_t pair = (static_cast<uint64_t>(a) << 32) | b;
    if (auto it = kerning_.find(pair); it != kerning_.end()) return it->second;
    return kerning_.emplace(pair, face_->kerning(a, b)).first->second;
}

Texture& Font::atlas() { return sharedAtlas().texture; }

// The centre of the 6x6 white block, where bilinear filtering reads only opaque white pixels.
glm::vec2 Font::whiteUv() {
    float s = static_cast<float>(kAtlasSize);
    return {3.0f / s, 1.0f - 3.0f / s};
}

}  // namespace zv::ui
