#pragma once
// Triangles the UI draws, in screen pixels with y up, grouped into runs that the painter draws
// with one call each: a run shares a texture and a way of shading its pixels.
//
// Each triangle gets the cheapest shading that draws it exactly: plain rectangles (the atlas's white
// patch) need no texture read, glyphs need the distance-field cut, everything else is colour times
// texture. A triangle joins the latest run it can share when nothing drawn after that run overlaps
// it, so moving it earlier changes no pixel; a small plain fill may join a run of the atlas (its
// white patch draws the same colour there), which saves two program switches for a button's
// background between two labels. Triangles that draw nothing (fully transparent, or outside the
// visible area when one is set) are left out.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "engine/ui/UiRect.h"

namespace zv {
class Texture;
}

namespace zv::ui {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float sdfEdge;  ///< 0: plain texture; > 0: glyph distance field cut at this value
};

/// How a run's pixels are made.
enum class UiShading : uint8_t {
    Flat,     ///< the vertex colour (no texture)
    Image,    ///< the vertex colour times the texture
    Text,     ///< the vertex colour, its alpha cut by the texture's distance field at the edge value
    General,  ///< Image or Text chosen per pixel by the edge value (a triangle mixing the two)
};

struct UiRun {
    Texture* texture = nullptr;  ///< nullptr: the shared glyph and white atlas (unused by Flat runs)
    UiShading shading = UiShading::Image;
    uint32_t first = 0, count = 0;
};

class UiGeometry {
public:
    /// The texture of the triangles added after this call (nullptr: the shared atlas).
    void useTexture(Texture* texture);
    /// Triangles wholly outside `px` are dropped from now on (the screen, for the painter).
    void setVisibleArea(const Rect& px) { visible_ = px; }
    void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    void quad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl);
    /// Forgets the triangles and the visible area; keeps the memory for the next frame.
    void clear();
    /// Vertices run by run, three a triangle; each run's triangles in the order they were added.
    const std::vector<UiVertex>& vertices() const;
    const std::vector<UiRun>& runs() const;
    /// Total area covered by the triangles (square pixels); tests measure fills with it.
    float area() const;

    /// A plain triangle up to this area (square pixels: half a 64 x 64 rectangle) may join a run
    /// of the atlas.
    static constexpr float kSmallFill = 64.0f * 64.0f * 0.5f;
    /// How many runs back a triangle looks for one to join.
    static constexpr int kLookBack = 8;

private:
    struct Batch {
        Texture* texture;
        UiShading shading;
        Rect bounds;
        uint32_t count;
    };
    int batchFor(Texture* texture, UiShading shading, const Rect& bounds, float area) const;
    void flatten() const;

    Texture* texture_ = nullptr;
    std::optional<Rect> visible_;
    std::vector<UiVertex> added_;        // in the order added
    std::vector<uint32_t> batchOf_;      // per triangle of added_
    std::vector<Batch> batches_;
    mutable std::vector<UiVertex> vertices_;  // added_ regrouped by batch, made when asked for
    mutable std::vector<UiRun> runs_;
    mutable bool flattened_ = true;
};

/// The shading that draws a triangle of `texture` (nullptr: the atlas) exactly.
UiShading shadingOf(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Texture* texture);

}  // namespace zv::ui
