#pragma once
// Distance-field glyphs baked ahead of time (by the glyph tool at build time) for one font file,
// so that the UI does not make them while the first screens are drawn. The file names its font by a
// hash of the font's bytes and of the baking parameters: a file made from another font, another
// version of it, or with other parameters is stale and not used.
//
// Layout (little-endian): "ZVGLYPHS", u64 font hash, u32 glyph count, then per glyph: u32 code
// point, f32 advance, i32 width, height, x offset, y offset, then width x height bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/FontFace.h"

namespace zv::ui::glyph_file {

/// Hash of a font file's bytes together with the baking parameters of FontFace.
uint64_t fontHash(const std::vector<unsigned char>& fontBytes);

std::vector<uint8_t> encode(uint64_t fontHash, const std::vector<GlyphBitmap>& glyphs);

/// The glyphs of a file made for the font with this hash. False with `error` when the file is not a
/// glyph file, is cut short or damaged, or was made for another font ("stale").
bool decode(const std::vector<uint8_t>& bytes, uint64_t fontHash, std::vector<GlyphBitmap>& out, std::string& error);

/// The code points baked ahead of time: printable ASCII, Latin-1 and the usual typographic marks.
std::vector<uint32_t> bakedCodepoints();

}  // namespace zv::ui::glyph_file
