#pragma once
// stb_truetype reads a font by trusting its offsets and counts. Before a font file reaches it, this
// walks the tables stb_truetype reads for metrics, character maps, kerning and glyph outlines, and
// refuses a file where any of them points outside itself (or a composite glyph refers back into a
// loop, which would recurse for ever).
#include <string>
#include <vector>

namespace zv::ui {

/// True when the tables listed above lie inside `data` and are consistent with each other; else
/// `why` says which is not ("the glyph 12 runs past the glyf table").
bool fontTablesFit(const std::vector<unsigned char>& data, std::string& why);

}  // namespace zv::ui
