#include "engine/ui/Image.h"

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
            imagegeo::sliced(out, px, uv, spriteBorder * scale, uvBorder, fillCenter, c);
            break;
        }
        case Type::Filled:
            imagegeo::filled(out, px, uv, fillMethod, fillOrigin, fillAmount, fillClockwise, c);
            break;
    }
}

}  // namespace zv::ui
