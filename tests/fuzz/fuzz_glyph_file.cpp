// Baked glyph files: counts, sizes and offsets that do not fit the file, cut and trailing bytes.
#include <cstdlib>

#include "engine/ui/GlyphFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    const auto bytes = zv::fuzz::bytes(data, size);
    // The file's own font hash, so that the glyphs behind it are read.
    uint64_t hash = 0;
    for (size_t i = 0; i < 8 && 8 + i < size; ++i) hash |= static_cast<uint64_t>(data[8 + i]) << (8 * i);
    std::vector<zv::ui::GlyphBitmap> glyphs;
    std::string error;
    if (!zv::ui::glyph_file::decode(bytes, hash, glyphs, error)) return 0;
    for (const auto& g : glyphs)
        if (g.pixels.size() != static_cast<size_t>(g.width) * static_cast<size_t>(g.height)) std::abort();
    // What decodes encodes back to the same bytes.
    if (zv::ui::glyph_file::encode(hash, glyphs) != bytes) std::abort();
    return 0;
}
