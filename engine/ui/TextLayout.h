#pragma once
// Places the glyphs of a text inside a rectangle: word wrap, explicit line breaks, alignment.
// Sizes are in the caller's units (canvas units or pixels); y points up.
#include <string>
#include <vector>

#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiRect.h"

namespace zv::ui {

class Font;

/// Where the text block sits in its rectangle (as 3x3: upper/middle/lower, left/center/right).
enum class TextAnchor { UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                        LowerCenter, LowerRight };

struct TextStyle {
    float size = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    Rect quad;        ///< where the glyph's bitmap goes
    glm::vec2 uvMin, uvMax;
};

struct TextBlock {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    Rect bounds;  ///< the ink-free box of all lines (advance widths x line heights)
};

/// Decodes UTF-8 (bad bytes read as U+FFFD).
std::vector<uint32_t> decodeUtf8(const std::string& text);
/// Lays out `text` in `rect`.
TextBlock layoutText(Font& font, const std::string& text, const Rect& rect, const TextStyle& style);

}  // namespace zv::ui
