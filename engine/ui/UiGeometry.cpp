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

bool contains(const Rect& outer, const Rect& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && inner.max.x <= outer.max.x && inner.max.y <= outer.max.y;
}

bool unitColor(const glm::vec4& c) { return glm::all(glm::greaterThanEqual(c, glm::vec4(0.0f))) && glm::all(glm::lessThanEqual(c, glm::vec4(1.0f))); }

/// The rectangle of a quad that is a plain fill of one colour with its sides on the axes, as the
/// UI's rectangles are laid out (corners from the lower left, counter-clockwise); colours past
/// 0..1 are left alone, as the target clamps each blend's colour on its own.
std::optional<Rect> plainRect(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl,
                              const Texture* texture) {
    if (texture) return std::nullopt;
    const glm::vec2 white = Font::whiteUv();
    for (const UiVertex* v : {&bl, &br, &tr, &tl})
        if (v->uv != white || v->sdfEdge != 0.0f || v->color != bl.color) return std::nullopt;
    if (!unitColor(bl.color)) return std::nullopt;
    const bool axes = bl.position.y == br.position.y && tl.position.y == tr.position.y && bl.position.x == tl.position.x &&
                      br.position.x == tr.position.x;
    if (!axes || !(bl.position.x < br.position.x) || !(bl.position.y < tl.position.y)) return std::nullopt;
    return Rect{bl.position, tr.position};
}

/// The two triangles of a plain rectangle, in the order quad() adds them.
void appendRect(std::vector<UiVertex>& out, const Rect& r, const glm::vec4& color) {
    const glm::vec2 w = Font::whiteUv();
    const UiVertex bl{r.min, w, color, 0.0f}, br{{r.max.x, r.min.y}, w, color, 0.0f}, tr{r.max, w, color, 0.0f},
        tl{{r.min.x, r.max.y}, w, color, 0.0f};
    out.insert(out.end(), {bl, br, tr, bl, tr, tl});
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

glm::vec4 blendedOver(const glm::vec4& top, const glm::vec4& below) {
    const float a = top.a + below.a * (1.0f - top.a);
    if (a <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 rgb = (glm::vec3(top) * top.a + glm::vec3(below) * below.a * (1.0f - top.a)) / a;
    return glm::vec4(rgb, a);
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
    const std::optional<Rect> plain = plainRect(bl, br, tr, tl, texture_);
    if (!plain || bl.color.a <= 0.0f) {
        triangle(bl, br, tr);
        triangle(bl, tr, tl);
        return;
    }
    glm::vec4 color = bl.color;
    if (const int under = fillUnder(*plain); under >= 0) {
        color = blendedOver(color, fills_[static_cast<size_t>(under)].color);
        cutHole(static_cast<size_t>(under), *plain);
    }
    std::vector<UiVertex> v;
    appendRect(v, *plain, color);
    const size_t before = added_.size();
    triangle(v[0], v[1], v[2]);
    triangle(v[3], v[4], v[5]);
    if (added_.size() == before + 6) fills_.push_back(PlainFill{static_cast<uint32_t>(before / 3), *plain, color});
}

int UiGeometry::fillUnder(const Rect& rect) const {
    const size_t triangles = added_.size() / 3;
    const int last = static_cast<int>(fills_.size()) - 1;
    for (int i = last; i >= 0 && last - i < kFillLookBack; --i) {
        const PlainFill& f = fills_[static_cast<size_t>(i)];
        if (!overlaps(f.rect, rect)) continue;
        if (!contains(f.rect, rect)) return -1;
        // Whatever was drawn over the rectangle since would end up under it.
        const size_t since = f.triangle + 2;
        if (triangles - since > static_cast<size_t>(kFillTrianglesSince)) return -1;
        for (size_t t = since; t < triangles; ++t)
            if (overlaps(boundsOf(added_[t * 3], added_[t * 3 + 1], added_[t * 3 + 2]), rect)) return -1;
        return i;
    }
    return -1;
}

void UiGeometry::cutHole(size_t f, const Rect& hole) {
    const PlainFill fill = fills_[f];
    const Rect& r = fill.rect;
    // Below and above the hole at full width, then left and right of it; they meet the hole's
    // sides exactly, so each pixel of the old rectangle is drawn once, by them or by the hole.
    std::vector<Rect> pieces;
    if (hole.min.y > r.min.y) pieces.push_back(Rect{r.min, {r.max.x, hole.min.y}});
    if (hole.max.y < r.max.y) pieces.push_back(Rect{{r.min.x, hole.max.y}, r.max});
    if (hole.min.x > r.min.x) pieces.push_back(Rect{{r.min.x, hole.min.y}, {hole.min.x, hole.max.y}});
    if (hole.max.x < r.max.x) pieces.push_back(Rect{{hole.max.x, hole.min.y}, {r.max.x, hole.max.y}});
    std::vector<UiVertex> v;
    for (const Rect& p : pieces) appendRect(v, p, fill.color);
    // In place of the old triangles, so the run keeps its order with what it shares.
    const auto at = static_cast<std::ptrdiff_t>(fill.triangle);
    const uint32_t batch = batchOf_[fill.triangle];
    added_.erase(added_.begin() + at * 3, added_.begin() + at * 3 + 6);
    added_.insert(added_.begin() + at * 3, v.begin(), v.end());
    batchOf_.erase(batchOf_.begin() + at, batchOf_.begin() + at + 2);
    batchOf_.insert(batchOf_.begin() + at, pieces.size() * 2, batch);
    batches_[batch].count = batches_[batch].count - 6 + static_cast<uint32_t>(v.size());
    const auto shift = static_cast<int64_t>(pieces.size() * 2) - 2;
    for (size_t i = f + 1; i < fills_.size(); ++i) fills_[i].triangle = static_cast<uint32_t>(fills_[i].triangle + shift);
    // Each piece is a plain rectangle that a later one may lie on in turn.
    std::vector<PlainFill> replaced;
    for (size_t i = 0; i < pieces.size(); ++i)
        replaced.push_back(PlainFill{fill.triangle + static_cast<uint32_t>(i * 2), pieces[i], fill.color});
    fills_.erase(fills_.begin() + static_cast<std::ptrdiff_t>(f));
    fills_.insert(fills_.begin() + static_cast<std::ptrdiff_t>(f), replaced.begin(), replaced.end());
    flattened_ = false;
}

void UiGeometry::clear() {
    texture_ = nullptr;
    visible_.reset();
    added_.clear();
    batchOf_.clear();
    batches_.clear();
    fills_.clear();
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
