#include "engine/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace zv::ui {

namespace {

Rect boundsOf(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    return Rect{glm::min(a.position, glm::min(b.position, c.position)), glm::max(a.position, glm::max(b.position, c.position))};
}

/// Interiors meet. Rectangles that only touch share no pixel: the rasteriser gives a pixel on a
/// shared edge to one side only, so their order does not matter.
bool overlaps(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Rect merged(const Rect& a, const Rect& b) { return Rect{glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

float triangleArea(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    const glm::vec2 p = a.position, q = b.position, r = c.position;
    return std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
}

/// Flat triangles sample the atlas's white patch: any run of the atlas draws them alike.
bool atlasRun(Texture* texture, UiShading shading) { return texture == nullptr && shading != UiShading::Flat; }

}  // namespace

UiShading shadingOf(const UiVertex& a, const UiVertex& b, const UiVertex& c, const Texture* texture) {
    const int glyph = (a.sdfEdge > 0.0f) + (b.sdfEdge > 0.0f) + (c.sdfEdge > 0.0f);
    if (glyph == 3) return UiShading::Text;
    if (glyph > 0) return UiShading::General;
    const glm::vec2 white = Font::whiteUv();
    if (!texture && a.uv == white && b.uv == white && c.uv == white) return UiShading::Flat;
    return UiShading::Image;
}

void UiGeometry::useTexture(Texture* texture) { texture_ = texture; }

int UiGeometry::batchFor(Texture* texture, UiShading shading, const Rect& bounds, float area) const {
    const bool smallFill = shading == UiShading::Flat && area <= kSmallFill;
    const int last = static_cast<int>(batches_.size()) - 1;
    for (int i = last; i >= 0 && last - i < kLookBack; --i) {
        const Batch& b = batches_[i];
        if ((b.texture == texture && b.shading == shading) || (smallFill && atlasRun(b.texture, b.shading))) return i;
        // Drawn after the runs further back and under this triangle: the triangle must come later.
        if (overlaps(b.bounds, bounds)) break;
    }
    return -1;
}

void UiGeometry::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    // Nothing shows of a triangle with no alpha at any corner (the blend keeps what is below).
    if (a.color.a <= 0.0f && b.color.a <= 0.0f && c.color.a <= 0.0f) return;
    const Rect bounds = boundsOf(a, b, c);
    if (visible_ && !overlaps(bounds, *visible_)) return;
    const UiShading shading = shadingOf(a, b, c, texture_);
    Texture* texture = shading == UiShading::Flat ? nullptr : texture_;
    int batch = batchFor(texture, shading, bounds, triangleArea(a, b, c));
    if (batch < 0) {
        batches_.push_back(Batch{texture, shading, bounds, 0});
        batch = static_cast<int>(batches_.size()) - 1;
    }
    Batch& into = batches_[static_cast<size_t>(batch)];
    into.bounds = merged(into.bounds, bounds);
    into.count += 3;
    added_.insert(added_.end(), {a, b, c});
    batchOf_.push_back(static_cast<uint32_t>(batch));
    flattened_ = false;
}

void UiGeometry::quad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl) {
    triangle(bl, br, tr);
    triangle(bl, tr, tl);
}

void UiGeometry::clear() {
    texture_ = nullptr;
    visible_.reset();
    added_.clear();
    batchOf_.clear();
    batches_.clear();
    vertices_.clear();
    runs_.clear();
    flattened_ = true;
}

void UiGeometry::flatten() const {
    if (flattened_) return;
    runs_.clear();
    uint32_t first = 0;
    for (const Batch& b : batches_) {
        runs_.push_back(UiRun{b.texture, b.shading, first, 0});
        first += b.count;
    }
    vertices_.resize(added_.size());
    for (size_t t = 0; t < batchOf_.size(); ++t) {
        UiRun& run = runs_[batchOf_[t]];
        std::copy_n(added_.begin() + static_cast<std::ptrdiff_t>(t * 3), 3,
                    vertices_.begin() + static_cast<std::ptrdiff_t>(run.first + run.count));
        run.count += 3;
    }
    flattened_ = true;
}

const std::vector<UiVertex>& UiGeometry::vertices() const {
    flatten();
    return vertices_;
}

const std::vector<UiRun>& UiGeometry::runs() const {
    flatten();
    return runs_;
}

float UiGeometry::area() const {
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < added_.size(); i += 3) sum += triangleArea(added_[i], added_[i + 1], added_[i + 2]);
    return sum;
}

}  // namespace zv::ui
