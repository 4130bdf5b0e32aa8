#pragma once
// A text label in a TrueType font: size in canvas units, alignment in its rectangle, colour,
// word wrap, regular or bold, and an outline or drop shadow.
#include <string>

#include "engine/scene/Probe.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace zv::ui {

class Font;

class Text : public Graphic, public TextShown {
public:
    enum class Style { Normal = 0, Bold = 1 };
    enum class Effect { None = 0, Shadow = 1, Outline = 2 };

    std::string text;
    float fontSize = 14.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Style fontStyle = Style::Normal;
    bool wrap = true;
    float lineSpacing = 1.0f;
    Effect effect = Effect::None;
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{1.0f, -1.0f};  ///< canvas units; the outline uses its x as width

    std::string shownText() const override { return text; }
    void populate(UiGeometry& out, const Rect& rect, float scale) override;
    /// The laid-out lines for a rectangle (canvas units); empty when no font is available.
    TextBlock layout(const Rect& rect) const;
    Font* font() const;

    /// Adds glyph quads for any text (used by the immediate-mode GUI too).
    static void emit(UiGeometry& out, Font& font, const std::string& text, const Rect& rect, const TextStyle& style,
                     float scale, const glm::vec4& color, Effect effect, const glm::vec4& effectColor,
                     const glm::vec2& effectDistance);
};

}  // namespace zv::ui
