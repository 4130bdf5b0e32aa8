// How UI triangles are shaded, batched into runs and left out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiGeometry.h"

namespace zv::ui {
namespace {

const glm::vec2 kGlyphUv{0.5f, 0.5f};

UiVertex vertex(glm::vec2 p, glm::vec2 uv, float alpha = 1.0f, float edge = 0.0f) {
    return UiVertex{p, uv, glm::vec4(1.0f, 1.0f, 1.0f, alpha), edge};
}

enum class Kind { Fill, Glyph, Picture };

/// One rectangle as the UI's elements make them: a plain fill (the atlas's white patch), a glyph
/// (the atlas's distance field) or a picture of `texture`.
struct Piece {
    Kind kind;
    Rect px;
    Texture* texture = nullptr;
    float alpha = 1.0f;
};

void add(UiGeometry& g, const Piece& p) {
    const glm::vec2 uv = p.kind == Kind::Fill ? Font::whiteUv() : kGlyphUv;
    const float edge = p.kind == Kind::Glyph ? Font::kEdge : 0.0f;
    g.useTexture(p.kind == Kind::Picture ? p.texture : nullptr);
    g.quad(vertex(p.px.min, uv, p.alpha, edge), vertex({p.px.max.x, p.px.min.y}, uv, p.alpha, edge),
           vertex(p.px.max, uv, p.alpha, edge), vertex({p.px.min.x, p.px.max.y}, uv, p.alpha, edge));
}

Rect box(float x, float y, float w, float h) { return Rect{{x, y}, {x + w, y + h}}; }

struct Batch {
    UiShading shading;
    uint32_t quads;
    bool operator==(const Batch& o) const { return shading == o.shading && quads == o.quads; }
};

std::vector<Batch> runsOf(const UiGeometry& g) {
    std::vector<Batch> out;
    for (const UiRun& r : g.runs()) out.push_back({r.shading, r.count / 6});
    return out;
}

std::string describe(const std::vector<Batch>& runs) {
    const char* names[] = {"Flat", "Image", "Text", "General"};
    std::string s;
    for (const Batch& r : runs) s += std::string(names[static_cast<int>(r.shading)]) + "x" + std::to_string(r.quads) + " ";
    return s;
}

TEST(UiGeometryTest, EachTriangleGetsTheCheapestShadingThatDrawsItExactly) {
    Texture sprite(4, 4, glm::vec4(1.0f));
    const glm::vec2 w = Font::whiteUv();
    struct Case {
        const char* name;
        UiVertex a, b, c;
        Texture* texture;
        UiShading expected;
    } cases[] = {
        {"white patch of the atlas", vertex({0, 0}, w), vertex({1, 0}, w), vertex({1, 1}, w), nullptr, UiShading::Flat},
        {"glyph", vertex({0, 0}, kGlyphUv, 1, 0.5f), vertex({1, 0}, kGlyphUv, 1, 0.5f), vertex({1, 1}, kGlyphUv, 1, 0.5f),
         nullptr, UiShading::Text},
        {"white uv on a sprite reads the sprite", vertex({0, 0}, w), vertex({1, 0}, w), vertex({1, 1}, w), &sprite,
         UiShading::Image},
        {"one corner off the white patch", vertex({0, 0}, w), vertex({1, 0}, w), vertex({1, 1}, kGlyphUv), nullptr,
         UiShading::Image},
        {"an edge value at one corner only", vertex({0, 0}, kGlyphUv, 1, 0.5f), vertex({1, 0}, kGlyphUv),
         vertex({1, 1}, kGlyphUv), nullptr, UiShading::General},
    };
    for (const Case& c : cases) EXPECT_EQ(shadingOf(c.a, c.b, c.c, c.texture), c.expected) << c.name;
}

TEST(UiGeometryTest, RunsJoinOnlyWhereNothingDrawnBetweenOverlaps) {
    Texture photo(4, 4, glm::vec4(1.0f)), icon(4, 4, glm::vec4(1.0f));
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<Batch> expected;
    } cases[] = {
        {"a panel, its text and a fill over the text stay in that order",
         {{Kind::Fill, box(0, 0, 400, 300)}, {Kind::Glyph, box(10, 10, 20, 20)}, {Kind::Fill, box(0, 0, 200, 100)}},
         {{UiShading::Flat, 1}, {UiShading::Text, 1}, {UiShading::Flat, 1}}},
        {"two buttons side by side: their backgrounds in one run, their labels in another",
         {{Kind::Fill, box(0, 0, 300, 80)},
          {Kind::Glyph, box(10, 10, 20, 30)},
          {Kind::Fill, box(400, 0, 300, 80)},
          {Kind::Glyph, box(410, 10, 20, 30)}},
         {{UiShading::Flat, 2}, {UiShading::Text, 2}}},
        {"a small fill between two labels joins their run (the white patch reads as the colour)",
         {{Kind::Glyph, box(0, 0, 20, 30)}, {Kind::Fill, box(30, 0, 40, 40)}, {Kind::Glyph, box(80, 0, 20, 30)}},
         {{UiShading::Text, 3}}},
        {"a large fill between two labels has a run of its own",
         {{Kind::Glyph, box(0, 0, 20, 30)}, {Kind::Fill, box(30, 0, 80, 80)}, {Kind::Glyph, box(200, 0, 20, 30)}},
         {{UiShading::Text, 2}, {UiShading::Flat, 1}}},
        {"a small fill does not join a picture's run",
         {{Kind::Picture, box(0, 0, 100, 100), &photo}, {Kind::Fill, box(10, 10, 10, 10)}},
         {{UiShading::Image, 1}, {UiShading::Flat, 1}}},
        {"pictures of two textures that overlap keep their order",
         {{Kind::Picture, box(0, 0, 100, 100), &photo},
          {Kind::Picture, box(50, 50, 100, 100), &icon},
          {Kind::Picture, box(60, 60, 100, 100), &photo}},
         {{UiShading::Image, 1}, {UiShading::Image, 1}, {UiShading::Image, 1}}},
        {"rectangles that only touch share no pixel and may swap",
         {{Kind::Picture, box(0, 0, 100, 100), &photo},
          {Kind::Picture, box(100, 0, 100, 100), &icon},
          {Kind::Picture, box(200, 0, 100, 100), &photo}},
         {{UiShading::Image, 2}, {UiShading::Image, 1}}},
    };
    for (const Case& c : cases) {
        UiGeometry g;
        for (const Piece& p : c.pieces) add(g, p);
        EXPECT_EQ(runsOf(g), c.expected) << c.name << ": got " << describe(runsOf(g));
    }
}

TEST(UiGeometryTest, ARunJoinedLaterKeepsItsTrianglesInTheOrderAdded) {
    UiGeometry g;
    add(g, {Kind::Fill, box(0, 0, 300, 80)});
    add(g, {Kind::Glyph, box(10, 10, 20, 30)});
    add(g, {Kind::Fill, box(400, 0, 300, 80)});
    const auto& v = g.vertices();
    ASSERT_EQ(v.size(), 18u);
    // The second background moved in front of the first label, right after the first background.
    EXPECT_EQ(v[0].position, glm::vec2(0, 0));
    EXPECT_EQ(v[6].position, glm::vec2(400, 0));
    EXPECT_EQ(v[12].position, glm::vec2(10, 10));
    ASSERT_EQ(g.runs().size(), 2u);
    EXPECT_EQ(g.runs()[1].first, 12u);
}

TEST(UiGeometryTest, ARunFurtherBackThanTheLookBackIsNotJoined) {
    UiGeometry g;
    add(g, {Kind::Fill, box(0, 0, 300, 80)});
    // Pictures of as many textures, none overlapping the fill that comes next.
    std::vector<std::unique_ptr<Texture>> textures;
    for (int i = 0; i < UiGeometry::kLookBack; ++i) {
        textures.push_back(std::make_unique<Texture>(4, 4, glm::vec4(1.0f)));
        add(g, {Kind::Picture, box(1000, 100.0f * static_cast<float>(i), 10, 10), textures.back().get()});
    }
    add(g, {Kind::Fill, box(400, 0, 300, 80)});
    EXPECT_EQ(g.runs().size(), static_cast<size_t>(UiGeometry::kLookBack) + 2);
    EXPECT_EQ(g.runs().back().shading, UiShading::Flat);
}

TEST(UiGeometryTest, TrianglesThatDrawNothingAreLeftOut) {
    struct Case {
        const char* name;
        Piece piece;
        bool kept;
    } cases[] = {
        {"fully transparent", {Kind::Fill, box(10, 10, 100, 100), nullptr, 0.0f}, false},
        {"faint but there", {Kind::Fill, box(10, 10, 100, 100), nullptr, 0.01f}, true},
        {"left of the screen", {Kind::Fill, box(-300, 10, 200, 100)}, false},
        {"above the screen", {Kind::Glyph, box(10, 720, 20, 30)}, false},
        {"touching the right edge only", {Kind::Fill, box(1280, 10, 50, 50)}, false},
        {"half on screen", {Kind::Fill, box(1200, 700, 200, 100)}, true},
    };
    for (const Case& c : cases) {
        UiGeometry g;
        g.setVisibleArea(box(0, 0, 1280, 720));
        add(g, c.piece);
        EXPECT_EQ(!g.vertices().empty(), c.kept) << c.name;
    }
    UiGeometry unbounded;  // without a visible area only transparency leaves a triangle out
    add(unbounded, {Kind::Fill, box(-300, 10, 200, 100)});
    EXPECT_EQ(unbounded.vertices().size(), 6u);
}

TEST(UiGeometryTest, ClearForgetsTheVisibleAreaAndTheTexture) {
    Texture photo(4, 4, glm::vec4(1.0f));
    UiGeometry g;
    g.setVisibleArea(box(0, 0, 10, 10));
    g.useTexture(&photo);
    g.clear();
    const glm::vec2 uv(0.5f);
    g.quad(vertex({100, 100}, uv), vertex({200, 100}, uv), vertex({200, 200}, uv), vertex({100, 200}, uv));
    ASSERT_EQ(g.runs().size(), 1u);
    EXPECT_EQ(g.runs()[0].texture, nullptr);
    EXPECT_EQ(g.runs()[0].count, 6u);
}

}  // namespace
}  // namespace zv::ui
