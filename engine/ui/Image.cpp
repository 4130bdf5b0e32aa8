#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace zv::ui {

void Image::populate(UiGeometry& out, const Rect& rect, float scale) {
    Rect px{rect.min * scale, rect.max * scale};
    glm::vec4 c = drawColor();
    UvRect uv;
    if (sprite) {
        out.useTexture(sprite.get());
    } else {
        // Plain rectangles use the atlas's white patch: drawn without a texture read, or, when
        // small, in the run of the text beside them.
        out.useTexture(nullptr);
        uv.min = uv.max = Font::whiteUv();
    }
    switch (type) {
        case Type::Simple: imagegeo::simple(out, px, uv, c); break;
        case Type::Sliced: {
            glm::vec4 uvBorder(0.0f);
            if (sprite)
                uvBorder = spriteBorder / glm::vec4(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()),
                                                    static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
            const glm::vec4 border = spriteBorder * scale;
            // A panel's centre of one colour, drawn at least as large as the sprite's, is the same
            // plain fill without a texture read: it is the largest part of a panel.
            const Rect centre = imagegeo::slicedCenter(px, border);
            std::optional<glm::vec4> plain;
            if (sprite && fillCenter &&
                centre.width() >= static_cast<float>(sprite->width()) - spriteBorder.x - spriteBorder.z &&
                centre.height() >= static_cast<float>(sprite->height()) - spriteBorder.y - spriteBorder.w)
                plain = uniformCenter();
            imagegeo::sliced(out, px, uv, border, uvBorder, fillCenter && !plain, c);
            if (plain) {
                out.useTexture(nullptr);
                const glm::vec2 w = Font::whiteUv();
                imagegeo::simple(out, centre, UvRect{w, w}, c * *plain);
            }
            break;
        }
        case Type::Filled:
            imagegeo::filled(out, px, uv, fillMethod, fillOrigin, fillAmount, fillClockwise, c);
            break;
    }
}

std::optional<glm::vec4> Image::uniformCenter() {
    const Texture* t = sprite.get();
    if (t == centerOf_ && t->pixels().data() == centerPixels_ && spriteBorder == centerBorder_) return centerColor_;
    centerOf_ = t;
    centerPixels_ = t->pixels().data();
    centerBorder_ = spriteBorder;
    centerColor_.reset();
    const int w = t->width(), h = t->height();
    if (t->pixels().size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return centerColor_;
    // Rows are stored top first; the border is left, bottom, right, top.
    const int x0 = std::max(0, static_cast<int>(spriteBorder.x) - 1), x1 = std::min(w, w - static_cast<int>(spriteBorder.z) + 1);
    const int y0 = std::max(0, static_cast<int>(spriteBorder.w) - 1), y1 = std::min(h, h - static_cast<int>(spriteBorder.y) + 1);
    if (x0 >= x1 || y0 >= y1) return centerColor_;
    const uint8_t* p = t->pixels().data();
    const uint8_t* first = p + (static_cast<size_t>(y0) * static_cast<size_t>(w) + static_cast<size_t>(x0)) * 4;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!std::equal(first, first + 4, p + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4))
                return centerColor_;
    centerColor_ = glm::vec4(first[0], first[1], first[2], first[3]) / 255.0f;
    return centerColor_;
}

}  // namespace zv::ui
