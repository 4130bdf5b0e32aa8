/*
 * Turns a string into textured quads: layoutText places the glyphs in the caller's units, and emit
 * scales them and adds them to the geometry. The shadow or outline goes in before the fill, so the
 * fill covers it. Both reuse the same laid-out block, so the text is measured once.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/detail/FontLibrary.h"

namespace zv::ui {

Font* Text::font() const { return fontStyle == Style::Bold ? FontLibrary::bold() : FontLibrary::regular(); }

TextBlock Text::layout(const Rect& rect) const {
    Font* f = font();
    if (!f) return {};
    return layoutText(*f, text, rect, TextStyle{fontSize, alignment, wrap, lineSpacing});
}

void Text::emit(UiGeometry& out, Font& font, const std::string& str, const Rect& rect, const TextStyle& style,
                float scale, const glm::vec4& color, Effect effect, const glm::vec4& effectColor,
                const glm::vec2& effectDistance) {
    TextBlock block = layoutText(font, str, rect, style);
    out.useTexture(nullptr);
    float k = style.size * scale / Font::kBaseSize;  // pixels per base pixel
    // Antialiasing happens in the shader; the edge value moves outwards for outlines.
    auto pass = [&](const glm::vec2& offset, const glm::vec4& c, float edge) {
        for (const PlacedGlyph& g : block.glyphs) {
            glm::vec2 a = g.quad.min * scale + offset, b = g.quad.max * scale + offset;
            out.quad(UiVertex{a, g.uvMin, c, edge}, UiVertex{{b.x, a.y}, {g.uvMax.x, g.uvMin.y}, c, edge},
                     UiVertex{b, g.uvMax, c, edge}, UiVertex{{a.x, b.y}, {g.uvMin.x, g.uvMax.y}, c, edge});
        }
    };
    if (effect == Effect::Shadow) pass(effectDistance * scale, effectColor, Font::kEdge);
    if (effect == Effect::Outline) {
        // Outline width in the font's base pixels: a distance of 1 at scale 2 with k 0.5 gives 4.
        // The lower bound on k avoids a division by zero.
        float widthBase = std::abs(effectDistance.x) * scale / std::max(k, 1e-3f);
        // A lower edge value widens the glyph. The floor keeps it above zero, because shadingOf
        // treats only vertices with a positive edge as text.
        float edge = std::max(0.05f, Font::kEdge - std::min(widthBase, 4.5f) * Font::kPerPixel);
        pass(glm::vec2(0.0f), effectColor, edge);
    }
    pass(glm::vec2(0.0f), color, Font::kEdge);
}

void Text::populate(UiGeometry& out, const Rect& rect, float scale) {
    Font* f = font();
    if (!f || text.empty()) return;
    // The effect's alpha is multiplied by the text's, so both fade together: 0.5 at half-faded
    // text becomes 0.25.
    emit(out, *f, text, rect, TextStyle{fontSize, alignment, wrap, lineSpacing}, scale, drawColor(), effect,
         effectColor * glm::vec4(1.0f, 1.0f, 1.0f, drawColor().a), effectDistance);
}

}  // namespace zv::ui
