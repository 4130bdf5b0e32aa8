#pragma once
// A coloured or textured rectangle: plain, nine-sliced (a frame whose corners keep their size,
// centre optional) or partly filled (progress bars, radial gauges).
#include <memory>
#include <optional>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"

namespace zv::ui {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };

    /// The sprite's texture; none draws a plain rectangle in `color`.
    std::shared_ptr<Texture> sprite;
    /// Nine-slice border in sprite pixels: left, bottom, right, top.
    glm::vec4 spriteBorder{0.0f};
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool fillCenter = true;

    void populate(UiGeometry& out, const Rect& rect, float scale) override;

private:
    /// The colour of the sprite's nine-slice centre when every texel the centre can sample (one
    /// more all round, for bilinear filtering) is the same; kept until the sprite or border change.
    std::optional<glm::vec4> uniformCenter();
    const Texture* centerOf_ = nullptr;
    const uint8_t* centerPixels_ = nullptr;
    glm::vec4 centerBorder_{-1.0f};
    std::optional<glm::vec4> centerColor_;
};

}  // namespace zv::ui
