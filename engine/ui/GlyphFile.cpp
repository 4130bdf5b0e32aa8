/*
 * Writes and reads the binary form of baked glyphs and computes the hash that ties it to one font
 * and one set of baking parameters. encode puts magic, hash and count before the glyph records;
 * decode walks the same order through a Reader and either fills the output completely or leaves it
 * empty with an error. The two must change together, because the records carry no field tags.
 */
#include "engine/ui/GlyphFile.h"

#include <cstring>

namespace zv::ui::glyph_file {

namespace {

constexpr char kMagic[8] = {'Z', 'V', 'G', 'L', 'Y', 'P', 'H', 'S'};
constexpr uint32_t kMaxGlyphs = 1u << 16;
constexpr int kMaxSide = 1024;

// Lowest byte first, whatever the host's byte order: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putFloat(std::vector<uint8_t>& b, float f) {
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    put32(b, v);
}

/// Reads from a byte span, failing (for good) at the first read past its end.
struct Reader {
    const std::vector<uint8_t>& b;
    size_t pos = 0;
    bool ok = true;
    uint32_t u32() {
        // pos never passes the end, so the subtraction cannot wrap. Once ok is false every later
        // read gives 0, which lets callers read several fields and check once.
        if (!ok || b.size() - pos < 4) return ok = false, 0;
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(b[pos + static_cast<size_t>(i)]) << (8 * i);
        pos += 4;
        return v;
    }
    // Negative offsets survive the trip through unsigned: -3 is stored as 0xFFFFFFFD and comes
    // back as -3.
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32() {
        uint32_t v = u32();
        float f = 0.0f;
        std::memcpy(&f, &v, 4);
        return f;
    }
};

}  // namespace

uint64_t fontHash(const std::vector<unsigned char>& fontBytes) {
    // FNV-1a over the parameters, then the file.
    uint64_t h = 0xcbf29ce484222325ull;
    auto mix = [&h](const unsigned char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    };
    // Mixed in ahead of the font so that a change to any of them alters the hash even when the
    // font file is the same.
    const float params[] = {FontFace::kBaseSize, static_cast<float>(FontFace::kPadding),
                            static_cast<float>(FontFace::kOnEdge), FontFace::kPixelDistScale};
    mix(reinterpret_cast<const unsigned char*>(params), sizeof(params));
    mix(fontBytes.data(), fontBytes.size());
    return h;
}

std::vector<uint8_t> encode(uint64_t hash, const std::vector<GlyphBitmap>& glyphs) {
    std::vector<uint8_t> b(kMagic, kMagic + 8);
    put32(b, static_cast<uint32_t>(hash));
    put32(b, static_cast<uint32_t>(hash >> 32));
    put32(b, static_cast<uint32_t>(glyphs.size()));
    for (const GlyphBitmap& g : glyphs) {
        put32(b, g.codepoint);
        putFloat(b, g.advance);
        put32(b, static_cast<uint32_t>(g.width));
        put32(b, static_cast<uint32_t>(g.height));
        put32(b, static_cast<uint32_t>(g.xoff));
        put32(b, static_cast<uint32_t>(g.yoff));
        b.insert(b.end(), g.pixels.begin(), g.pixels.end());
    }
    return b;
}

bool decode(const std::vector<uint8_t>& bytes, uint64_t hash, std::vector<GlyphBitmap>& out, std::string& error) {
    out.clear();
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 8) != 0) {
        error = "not a glyph file";
        return false;
    }
    Reader r{bytes, 8};
    const uint64_t lo = r.u32(), hi = r.u32();
    const uint32_t count = r.u32();
    if (!r.ok) {
        error = "the glyph file is cut short";
        return false;
    }
    if ((lo | (hi << 32)) != hash) {
        error = "the glyph file is stale (made from another font file or with other parameters)";
        return false;
    }
    // Checked before the reserve below, so a damaged count cannot ask for a huge allocation.
    if (count > kMaxGlyphs) {
        error = "the glyph file claims " + std::to_string(count) + " glyphs";
        return false;
    }
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        GlyphBitmap g;
        g.codepoint = r.u32();
        g.advance = r.f32();
        g.width = r.i32();
        g.height = r.i32();
        g.xoff = r.i32();
        g.yoff = r.i32();
        if (!r.ok) break;
        // An advance that differs from itself is NaN. The side limits also keep the pixel count at
        // 1024 x 1024 or less, so the product below cannot overflow.
        if (g.width < 0 || g.height < 0 || g.width > kMaxSide || g.height > kMaxSide || !(g.advance == g.advance) ||
            g.xoff < -kMaxSide || g.xoff > kMaxSide || g.yoff < -kMaxSide || g.yoff > kMaxSide) {
            error = "glyph " + std::to_string(i) + " of the glyph file is damaged";
            out.clear();
            return false;
        }
        const size_t n = static_cast<size_t>(g.width) * static_cast<size_t>(g.height);
        // Compares with the bytes left before building iterators, which must not go past the end.
        // A 10 x 12 glyph needs 120 bytes; with 119 left the file counts as cut short.
        if (bytes.size() - r.pos < n) {
            r.ok = false;
            break;
        }
        g.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.pos),
                        bytes.begin() + static_cast<std::ptrdiff_t>(r.pos + n));
        r.pos += n;
        out.push_back(std::move(g));
    }
    // Both early exits from the loop land here with ok false. Glyphs already decoded are dropped,
    // so callers never get a partial set.
    if (!r.ok || r.pos != bytes.size()) {
        error = r.ok ? "the glyph file has bytes after its last glyph" : "the glyph file is cut short";
        out.clear();
        return false;
    }
    return true;
}

std::vector<uint32_t> bakedCodepoints() {
    std::vector<uint32_t> cps;
    // Stops at 0x7E, and the next loop starts at 0xA0, which skips the control codes between them.
    // With the 15 marks that makes 95 + 96 + 15 = 206 code points.
    for (uint32_t c = 0x20; c < 0x7F; ++c) cps.push_back(c);
    for (uint32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
    for (uint32_t c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2022u, 0x2026u, 0x20ACu, 0x2122u,
                       0x2190u, 0x2192u, 0x2191u, 0x2193u, 0xFFFDu})
        cps.push_back(c);
    return cps;
}

}  // namespace zv::ui::glyph_file
