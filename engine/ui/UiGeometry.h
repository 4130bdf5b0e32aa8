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
//
// A plain rectangle of one colour laid over an earlier one that holds it, with nothing drawn in
// between over it, is blended once: it takes the colour of both blends together (the panel over a
// screen's dimming) and the earlier rectangle is cut around it, so no pixel is blended twice.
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
    /// How many plain rectangles back a plain rectangle looks for one that holds it, and how many
    /// triangles drawn since that one it checks for overlap before it gives up.
    static constexpr int kFillLookBack = 32;
    static constexpr int kFillTrianglesSince = 256;

private:
    struct Batch {
        Texture* texture;
        UiShading shading;
        Rect bounds;
        uint32_t count;
    };
    /// A plain rectangle drawn as two triangles: the first at `triangle` (in added_), the second after.
    struct PlainFill {
        uint32_t triangle;
        Rect rect;
        glm::vec4 color;
    };
    int batchFor(Texture* texture, UiShading shading, const Rect& bounds, float area) const;
    void flatten() const;
    /// The fill that `rect` can be blended through in one go, or -1.
    int fillUnder(const Rect& rect) const;
    /// Replaces fill `f`'s triangles by the rectangles around `hole`, which then draws for it.
    void cutHole(size_t f, const Rect& hole);

    Texture* texture_ = nullptr;
    std::optional<Rect> visible_;
    std::vector<UiVertex> added_;        // in the order added
    std::vector<uint32_t> batchOf_;      // per triangle of added_
    std::vector<Batch> batches_;
    std::vector<PlainFill> fills_;       // by triangle, earliest first
    mutable std::vector<UiVertex> vertices_;  // added_ regrouped by batch, made when asked for
    mutable std::vector<UiRun> runs_;
    mutable bool flattened_ = true;
};

/// The colour and alpha of `top` blended over `below` in one step: one blend (source alpha, one
/// minus source alpha; the alpha channel one, one minus source alpha) gives what two did.
glm::vec4 blendedOver(const glm::vec4& top, const glm::vec4& below);

/// The shading that draws a triangle of `texture` (nullptr: the atlas) exactly.
UiShading shadingOf(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Texture* texture);

}  // namespace zv::ui
