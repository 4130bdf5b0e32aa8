// How UI triangles are shaded, batched into runs and left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiGeometry.h"

namespace zv::ui {
namespace {

// Stands for any spot of the atlas that is not the white patch. The shading cases and the layer
// count below tell glyphs and pictures from plain fills by this uv, so it must stay different from
// Font::whiteUv().
const glm::vec2 kGlyphUv{0.5f, 0.5f};

// The colour is white unless alpha says otherwise, and an edge of 0 marks a vertex that is not
// part of a glyph, so callers name only what their case is about.
UiVertex vertex(glm::vec2 p, glm::vec2 uv, float alpha = 1.0f, float edge = 0.0f) {
    return UiVertex{p, uv, glm::vec4(1.0f, 1.0f, 1.0f, alpha), edge};
}

enum class Kind { Fill, Glyph, Picture };

/// One rectangle as the UI's elements make them: a plain fill (the atlas's white patch), a glyph
/// (the atlas's distance field) or a picture of `texture`.
struct Piece {
    Kind kind;
    Rect px;
    // Read only for a Picture; add() hands over a null texture, meaning the atlas, for the other
    // kinds.
    Texture* texture = nullptr;
    float alpha = 1.0f;
};

// The texture has to be set before the quad, which is drawn with whatever texture is current. All
// four corners share one uv, so a picture here samples a single point: enough for choosing a
// shading and a run, which is what these tests look at. The corners go round the rectangle in
// order.
void add(UiGeometry& g, const Piece& p) {
    const glm::vec2 uv = p.kind == Kind::Fill ? Font::whiteUv() : kGlyphUv;
    const float edge = p.kind == Kind::Glyph ? Font::kEdge : 0.0f;
    g.useTexture(p.kind == Kind::Picture ? p.texture : nullptr);
    g.quad(vertex(p.px.min, uv, p.alpha, edge), vertex({p.px.max.x, p.px.min.y}, uv, p.alpha, edge),
           vertex(p.px.max, uv, p.alpha, edge), vertex({p.px.min.x, p.px.max.y}, uv, p.alpha, edge));
}

// Takes a width and a height, while Rect holds two corners: box(400, 0, 300, 80) spans x from 400
// to 700.
Rect box(float x, float y, float w, float h) { return Rect{{x, y}, {x + w, y + h}}; }

// What the tests compare of a run. The texture is left out, so two Image batches in a row show
// that the pictures were not joined but not which texture each one has.
struct Batch {
    UiShading shading;
    uint32_t quads;
    bool operator==(const Batch& o) const { return shading == o.shading && quads == o.quads; }
};

std::vector<Batch> runsOf(const UiGeometry& g) {
    std::vector<Batch> out;
    // A quad is two triangles, six vertices, so a run of 12 vertices counts as 2 quads.
    for (const UiRun& r : g.runs()) out.push_back({r.shading, r.count / 6});
    return out;
}

std::string describe(const std::vector<Batch>& runs) {
    // Indexed by the numeric value of UiShading, so the names must keep the order of its
    // enumerators.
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
    // A null texture means the atlas. Flat needs all three corners on the white patch, since a
    // single corner elsewhere makes the uv run across other texels. Text needs the edge value at
    // every corner; a mix of zero and non-zero edges falls to General.
    for (const Case& c : cases) EXPECT_EQ(shadingOf(c.a, c.b, c.c, c.texture), c.expected) << c.name;
}

// A new piece may go back into an earlier run only if it overlaps nothing drawn after that run.
// With the two buttons, the second background (x 400 to 700) passes the first label (x 10 to 30)
// and joins the first background. In the overlapping pictures the third (from 60) covers part of
// the second (50 to 150), so it must stay behind it in the list.
TEST(UiGeometryTest, RunsJoinOnlyWhereNothingDrawnBetweenOverlaps) {
    Texture photo(4, 4, glm::vec4(1.0f)), icon(4, 4, glm::vec4(1.0f));
    struct Case {
        const char* name;
        // In the order the elements are drawn, which is the order that has to remain visible
        // wherever pieces overlap.
        std::vector<Piece> pieces;
        // In the order of the runs, which can differ from the order of the pieces: the large fill
        // of 80 by 80 is added second but ends up last, because the label after it joins the first
        // label's run.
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
        // A fresh geometry for each case, so that no piece can join a run left by the case before.
        UiGeometry g;
        for (const Piece& p : c.pieces) add(g, p);
        EXPECT_EQ(runsOf(g), c.expected) << c.name << ": got " << describe(runsOf(g));
    }
}

// Joining an earlier run inserts vertices in the middle of the list, so everything behind that
// point moves and the later runs have to be renumbered.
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
    // The label's run began at vertex 6 and was pushed back by the six vertices of the second
    // background. A start left at 6 would draw that background as text.
    EXPECT_EQ(g.runs()[1].first, 12u);
}

TEST(UiGeometryTest, ARunFurtherBackThanTheLookBackIsNotJoined) {
    UiGeometry g;
    add(g, {Kind::Fill, box(0, 0, 300, 80)});
    // Pictures of as many textures, none overlapping the fill that comes next.
    std::vector<std::unique_ptr<Texture>> textures;
    // Each picture has its own texture and so opens its own run, which puts exactly kLookBack runs
    // between the two fills. They stand at x 1000, clear of the second fill (x 400 to 700), so
    // only the distance can prevent the join.
    for (int i = 0; i < UiGeometry::kLookBack; ++i) {
        // The textures are kept until the end of the test: one freed inside the loop could give
        // its address to the next, and two pictures would then seem to share a texture.
        textures.push_back(std::make_unique<Texture>(4, 4, glm::vec4(1.0f)));
        add(g, {Kind::Picture, box(1000, 100.0f * static_cast<float>(i), 10, 10), textures.back().get()});
    }
    add(g, {Kind::Fill, box(400, 0, 300, 80)});
    // The first fill, kLookBack pictures and the second fill in a run of its own.
    EXPECT_EQ(g.runs().size(), static_cast<size_t>(UiGeometry::kLookBack) + 2);
    EXPECT_EQ(g.runs().back().shading, UiShading::Flat);
}

// The visible area is 1280 by 720. A piece starting exactly at x 1280 or y 720 shares only an edge
// with it and covers no pixel, so it counts as outside.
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
    // The same rectangle as the "left of the screen" case, which is dropped there and keeps its
    // six vertices here.
    add(unbounded, {Kind::Fill, box(-300, 10, 200, 100)});
    EXPECT_EQ(unbounded.vertices().size(), 6u);
}

/// A plain rectangle of one colour, as a panel's or a dimming's fill is made.
void fill(UiGeometry& g, const Rect& r, const glm::vec4& color) {
    // The white uv at every corner, with edge 0 and the atlas, is what makes this a Flat quad and
    // what mostFillLayers() recognises it by.
    const glm::vec2 w = Font::whiteUv();
    g.useTexture(nullptr);
    g.quad(UiVertex{r.min, w, color, 0}, UiVertex{{r.max.x, r.min.y}, w, color, 0}, UiVertex{r.max, w, color, 0},
           UiVertex{{r.min.x, r.max.y}, w, color, 0});
}

/// How many plain fills lie on one another at most, over points spread across `area` (off the
/// pixel grid, so that no point is on a triangle's side).
int mostFillLayers(const UiGeometry& g, const Rect& area) {
    const auto& v = g.vertices();
    const glm::vec2 w = Font::whiteUv();
    // The sign tells on which side of the line from o to e the point q lies. For o (0, 0) and e
    // (10, 0), q (3, 4) gives 40 and q (3, -4) gives -40.
    auto side = [](glm::vec2 o, glm::vec2 e, glm::vec2 q) { return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x); };
    int most = 0;
    // Samples every 7 units, so an overlap narrower than that can slip between the points; the
    // rectangles in the cases overlap by far more.
    for (float y = area.min.y + 0.73f; y < area.max.y; y += 7.0f)
        for (float x = area.min.x + 0.31f; x < area.max.x; x += 7.0f) {
            int layers = 0;
            for (size_t i = 0; i + 2 < v.size(); i += 3) {
                // Glyphs and pictures made by add() carry kGlyphUv and are skipped; only the plain
                // fills count as layers.
                if (v[i].uv != w) continue;
                const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position, p{x, y};
                const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
                // Inside means on the same side of all three sides, whichever way the triangle
                // winds. A point exactly on a side gives 0 and would count for neither neighbour,
                // hence the offsets of the samples.
                layers += (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
            }
            most = std::max(most, layers);
        }
    return most;
}

TEST(UiGeometryTest, OneBlendOfTwoColoursGivesWhatTheTwoBlendsGave) {
    const glm::vec4 cases[][2] = {
        {{0.10f, 0.15f, 0.30f, 0.97f}, {0.0f, 0.0f, 0.0f, 0.6f}},  // the objective panel on the dimming
        {{1.0f, 0.6f, 0.1f, 1.0f}, {0.1f, 0.15f, 0.3f, 0.9f}},     // an opaque button: its own colour
        {{0.2f, 0.9f, 0.4f, 0.3f}, {0.9f, 0.1f, 0.7f, 0.05f}},
        {{0.5f, 0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    // The single colour must not depend on what lies beneath, so one result is held against
    // several backgrounds.
    for (const glm::vec3 below : {glm::vec3(0.5f), glm::vec3(0.0f), glm::vec3(1.0f, 0.2f, 0.7f)})
        for (const auto& c : cases) {
            const glm::vec4 top = c[0], under = c[1];
            // The lower colour is blended first, then the upper one over it. For the first case
            // the joined alpha is 0.97 + 0.6 * 0.03 = 0.988.
            const glm::vec3 twice = glm::mix(glm::mix(below, glm::vec3(under), under.a), glm::vec3(top), top.a);
            const glm::vec4 one = blendedOver(top, under);
            const glm::vec3 once = glm::mix(below, glm::vec3(one), one.a);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(once[i], twice[i], 1e-5f);
            // The frame's alpha channel (one, one minus source alpha) comes out the same as well.
            for (const float dstA : {0.0f, 0.5f, 1.0f})
                EXPECT_NEAR(one.a + dstA * (1 - one.a), top.a + (under.a + dstA * (1 - under.a)) * (1 - top.a), 1e-5f);
        }
}

// A fill inside an earlier one can take both colours, with the earlier one cut away beneath it.
// That is refused when something drawn in between overlaps the new fill, when the new fill sticks
// out, or when a colour exceeds one: red 1.5 at alpha 0.5 adds 0.5 if clamped in its own draw, but
// 0.75 if mixed in beforehand.
TEST(UiGeometryTest, APlainRectangleOnAnEarlierOneThatHoldsItIsBlendedOnce) {
    Texture photo(4, 4, glm::vec4(1.0f));
    const glm::vec4 dim(0, 0, 0, 0.6f), panel(0.1f, 0.15f, 0.3f, 0.97f), button(1, 0.6f, 0.1f, 1);
    const Rect screen = box(0, 0, 1280, 720), panelBox = box(300, 160, 680, 400);
    struct Step {
        Kind kind;  // Fill: a plain rectangle of `color`; Glyph or Picture: something drawn between
        Rect px;
        glm::vec4 color = glm::vec4(1.0f);
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool once;  // no pixel of the screen is filled twice
    } cases[] = {
        {"a panel on the dimming", {{Kind::Fill, screen, dim}, {Kind::Fill, panelBox, panel}}, true},
        {"a button on the panel on the dimming",
         {{Kind::Fill, screen, dim}, {Kind::Fill, panelBox, panel}, {Kind::Fill, box(500, 200, 280, 80), button}},
         true},
        {"two panels side by side on the dimming",
         {{Kind::Fill, screen, dim}, {Kind::Fill, box(100, 100, 300, 300), panel}, {Kind::Fill, box(600, 100, 300, 300), panel}},
         true},
        {"a label elsewhere drawn in between",
         {{Kind::Fill, screen, dim}, {Kind::Glyph, box(20, 20, 30, 30)}, {Kind::Fill, panelBox, panel}}, true},
        {"a picture touching the panel's side only",
         {{Kind::Fill, screen, dim}, {Kind::Picture, box(200, 160, 100, 400)}, {Kind::Fill, panelBox, panel}}, true},
        {"a label under the panel drawn in between",
         {{Kind::Fill, screen, dim}, {Kind::Glyph, box(400, 300, 30, 30)}, {Kind::Fill, panelBox, panel}}, false},
        {"a picture under the panel drawn in between",
         {{Kind::Fill, screen, dim}, {Kind::Picture, box(250, 150, 100, 100)}, {Kind::Fill, panelBox, panel}}, false},
        {"a panel sticking out of the fill under it",
         {{Kind::Fill, box(0, 0, 400, 300), dim}, {Kind::Fill, box(300, 200, 200, 200), panel}}, false},
        {"a fill of another colour over the panel's part between",
         {{Kind::Fill, screen, dim}, {Kind::Fill, box(250, 150, 100, 100), button}, {Kind::Fill, panelBox, panel}},
         false},
        {"colours past one (a bright tint) blend clamped on their own",
         {{Kind::Fill, screen, dim}, {Kind::Fill, panelBox, glm::vec4(1.5f, 1, 1, 0.5f)}}, false},
    };
    for (const Case& c : cases) {
        UiGeometry g;
        for (const Step& s : c.steps) {
            // Only fills use the step's colour; glyphs and pictures come out white through add(),
            // which ignores the photo for a glyph.
            if (s.kind == Kind::Fill) fill(g, s.px, s.color);
            else add(g, {s.kind, s.px, &photo});
        }
        // Cases marked false must show two layers or more at some point, which proves that both
        // fills were left whole there.
        EXPECT_EQ(mostFillLayers(g, screen) == 1, c.once) << c.name << ": " << mostFillLayers(g, screen) << " layers";
    }
}

TEST(UiGeometryTest, ARectangleBlendedOnceTakesBothColoursAndTheOneUnderItsHole) {
    const glm::vec4 dim(0, 0, 0, 0.6f), panel(0.1f, 0.15f, 0.3f, 0.97f), button(1, 0.6f, 0.1f, 1);
    UiGeometry g;
    fill(g, box(0, 0, 1280, 720), dim);
    fill(g, box(300, 160, 680, 400), panel);
    fill(g, box(500, 200, 280, 80), button);
    // Finds the first triangle whose bounding box holds the point. Both triangles of an upright
    // rectangle have the whole rectangle as their box, so this works as long as the rectangles do
    // not overlap, as is the case once the holes are cut. It returns one corner's colour, so each
    // triangle must be of a single colour; -1 means nothing covers the point.
    auto colourAt = [&](glm::vec2 p) {
        const auto& v = g.vertices();
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const Rect r{glm::min(v[i].position, glm::min(v[i + 1].position, v[i + 2].position)),
                         glm::max(v[i].position, glm::max(v[i + 1].position, v[i + 2].position))};
            if (p.x > r.min.x && p.x < r.max.x && p.y > r.min.y && p.y < r.max.y) return v[i].color;
        }
        return glm::vec4(-1.0f);
    };
    EXPECT_EQ(colourAt({10, 10}), dim);
    // Just inside the panel's corner at (300, 160) and clear of the button, which starts at (500,
    // 200).
    EXPECT_EQ(colourAt({310, 170}), blendedOver(panel, dim));
    EXPECT_EQ(colourAt({600, 240}), button) << "an opaque button shows its own colour";
    EXPECT_EQ(g.runs().size(), 1u) << "plain fills apart from each other share a run";
}

TEST(UiGeometryTest, TheCutFillStaysUnderWhatWasDrawnOnIt) {
    const glm::vec4 dim(0, 0, 0, 0.6f);
    UiGeometry g;
    fill(g, box(0, 0, 1280, 720), dim);
    // Gives the geometry a second run, so that the swatch has to go back past the label to join
    // the dimming's.
    add(g, {Kind::Glyph, box(20, 20, 30, 30)});
    // A shaded swatch on the dimming, away from the label (a plain fill, but of two colours): it
    // joins the dimming's run, drawn after it.
    const glm::vec2 w = Font::whiteUv();
    const glm::vec4 dark(0.1f, 0.1f, 0.1f, 1), light(0.9f, 0.9f, 0.9f, 1);
    // Dark along y 560 and light along y 660, so it cannot be merged with the dimming as a fill of
    // one colour and stays a separate quad lying on top of it.
    g.quad(UiVertex{{1000, 560}, w, dark, 0}, UiVertex{{1100, 560}, w, dark, 0}, UiVertex{{1100, 660}, w, light, 0},
           UiVertex{{1000, 660}, w, light, 0});
    // Cuts a hole in the dimming after the swatch is already in the same run. The pieces left,
    // right, above and below the hole must take the place of the old quad; appended to the end of
    // the run, they would darken the swatch.
    fill(g, box(300, 160, 680, 400), glm::vec4(0.1f, 0.15f, 0.3f, 0.97f));
    ASSERT_FALSE(g.runs().empty());
    const UiRun& run = g.runs()[0];
    ASSERT_EQ(run.shading, UiShading::Flat);
    EXPECT_EQ(run.count, 4u * 6u + 6u + 6u) << "four pieces of the dimming, the swatch and the panel";
    const auto& v = g.vertices();
    size_t swatch = 0, lastPiece = 0;
    for (size_t i = run.first; i < run.first + run.count; ++i) {
        // 0 can serve as "not found yet" because the run starts with the dimming. If the swatch
        // were missing, it would stay 0 and the comparison below would fail.
        if (v[i].color == dark && swatch == 0) swatch = i;
        if (v[i].color == dim) lastPiece = i;
    }
    EXPECT_LT(lastPiece, swatch) << "every piece of the dimming is drawn before the swatch on it";
}

TEST(UiGeometryTest, ClearForgetsTheVisibleAreaAndTheTexture) {
    Texture photo(4, 4, glm::vec4(1.0f));
    UiGeometry g;
    // The quad added after clear() lies wholly outside this area, so it would be left out and
    // there would be no run at all if the area were still in force.
    g.setVisibleArea(box(0, 0, 10, 10));
    g.useTexture(&photo);
    g.clear();
    const glm::vec2 uv(0.5f);
    g.quad(vertex({100, 100}, uv), vertex({200, 100}, uv), vertex({200, 200}, uv), vertex({100, 200}, uv));
    ASSERT_EQ(g.runs().size(), 1u);
    // The quad is added without a call to useTexture(), so a null texture here shows that clear()
    // went back to the atlas.
    EXPECT_EQ(g.runs()[0].texture, nullptr);
    EXPECT_EQ(g.runs()[0].count, 6u);
}

}  // namespace
}  // namespace zv::ui
