// The UI painter's own programs draw the same pixels as its general one, and come into use one a
// frame after the first frame.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Font.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/detail/UiPainter.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace zv::ui {
namespace {

// Size of the window, the viewport and every picture read back: 320 * 180 = 57600 pixels. The
// rectangles in the tests are written for it.
constexpr int kW = 320, kH = 180;
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Paints geometry into a real OpenGL window and compares the bytes read back. A painter starts
// with its general program and gains one specialised program a frame, so the number of paint()
// calls on a painter decides which programs draw. Tests therefore use a new painter each and count
// their frames.
class UiPaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        window_ = std::make_unique<testing::RenderWindow>(kW, kH);
        // Without a usable window the test is skipped, while a font that does not load is a
        // failure.
        if (!window_->ready()) GTEST_SKIP() << window_->why;
        std::string error;
        font_ = Font::load(kFont, error);
        ASSERT_TRUE(font_) << error;
        // A picture with a colour ramp and an alpha ramp, so that blending order shows.
        photo_ = std::make_unique<Texture>(16, 16, glm::vec4(1.0f));
        // Red grows with x, green with y, and alpha from 0.4 at the left to 1 at the right, so a
        // layer blended in the wrong order changes the result.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                photo_->setPixel(x, y, glm::vec4(x / 15.0f, y / 15.0f, 0.5f, 0.4f + 0.6f * (x / 15.0f)));
        photo_->apply();
    }
    void TearDown() override {
        // The texture goes before the window, since it belongs to the OpenGL context that the
        // window holds.
        photo_.reset();
        window_.reset();
    }

    /// A menu over a picture: a dimming fill over the screen, a panel, a title with an outline,
    /// buttons with labels and small swatches between them.
    UiGeometry scene() const {
        UiGeometry g;
        g.setVisibleArea(Rect{{0, 0}, {kW, kH}});
        // UvRect{w, w} is a single white point, so a quad that uses it shows its plain vertex
        // colour.
        const glm::vec2 w = Font::whiteUv();
        g.useTexture(photo_.get());
        imagegeo::simple(g, Rect{{0, 0}, {kW, kH}}, UvRect{}, glm::vec4(1.0f));
        g.useTexture(nullptr);
        imagegeo::simple(g, Rect{{0, 0}, {kW, kH}}, UvRect{w, w}, glm::vec4(0, 0, 0, 0.6f));
        imagegeo::simple(g, Rect{{20, 20}, {300, 160}}, UvRect{w, w}, glm::vec4(0.1f, 0.15f, 0.3f, 0.9f));
        Text::emit(g, *font_, "OBJECTIVE", Rect{{30, 120}, {290, 155}}, TextStyle{26, TextAnchor::MiddleCenter, false, 1},
                   1.0f, glm::vec4(1, 0.8f, 0.3f, 1), Text::Effect::Outline, glm::vec4(0, 0, 0, 0.8f), glm::vec2(1.5f));
        for (int i = 0; i < 3; ++i) {
            // Buttons start at x 30, 120 and 210. Each pass adds a fill, a label and another fill,
            // so plain and text shading alternate.
            const float x = 30.0f + 90.0f * static_cast<float>(i);
            imagegeo::simple(g, Rect{{x, 40}, {x + 80, 90}}, UvRect{w, w}, glm::vec4(1, 0.6f, 0.1f, 1));
            Text::emit(g, *font_, "Go", Rect{{x, 40}, {x + 80, 90}}, TextStyle{18, TextAnchor::MiddleCenter, false, 1},
                       1.0f, glm::vec4(0.1f, 0.1f, 0.1f, 1), Text::Effect::Shadow, glm::vec4(0, 0, 0, 0.5f),
                       glm::vec2(1, -1));
            imagegeo::simple(g, Rect{{x + 82, 95}, {x + 88, 101}}, UvRect{w, w}, glm::vec4(0.2f, 1, 0.4f, 0.7f));
        }
        // Going back to the picture after the text forces one more change of texture at the end.
        g.useTexture(photo_.get());
        imagegeo::simple(g, Rect{{250, 100}, {310, 130}}, UvRect{}, glm::vec4(1, 1, 1, 0.8f));
        return g;
    }

    /// Paints `g` as one frame on a grey screen and reads it back before the swap.
    std::vector<uint8_t> paint(UiPainter& painter, const UiGeometry& g, int* calls = nullptr) {
        return paintLayers(painter, {&g}, calls);
    }
    /// The same with each of `layers` drawn over the one before.
    std::vector<uint8_t> paintLayers(UiPainter& painter, const std::vector<const UiGeometry*>& layers, int* calls = nullptr) {
        // Marks a new frame for the painter, which is when it may bring another own program into
        // use; so one call of this function is one step of that sequence.
        painter.beginFrame();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kW, kH);
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        int n = 0;
        for (const UiGeometry* g : layers) n += painter.draw(*g, {kW, kH});
        if (calls) *calls = n;
        std::vector<uint8_t> px(static_cast<size_t>(kW) * kH * 4);
        // Read from the back buffer before any swap, as its contents are undefined after one.
        glReadBuffer(GL_BACK);
        // Rows come without padding, so pixel (x, y) starts at byte (y * kW + x) * 4, with y
        // counted from the bottom.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    std::unique_ptr<testing::RenderWindow> window_;
    std::shared_ptr<Font> font_;
    std::unique_ptr<Texture> photo_;
};

TEST_F(UiPaintTest, OwnProgramsDrawTheSamePixelsAsTheGeneralOne) {
    UiPainter painter;
    const UiGeometry g = scene();
    // The comparison means little unless the scene switches between pictures, fills and text, so
    // it must have several runs.
    ASSERT_GE(g.runs().size(), 4u);

    int calls = 0;
    // This has to be the painter's first frame: it is the only one sure to be drawn by the general
    // program alone.
    const std::vector<uint8_t> general = paint(painter, g, &calls);
    EXPECT_EQ(calls, static_cast<int>(g.runs().size())) << "one draw call a run";
    for (UiShading s : {UiShading::Flat, UiShading::Image, UiShading::Text})
        EXPECT_FALSE(painter.ownProgramInUse(s)) << "the first frame compiles the general program only";

    // One more program a frame from the second frame on.
    for (int frame = 1; frame <= 3; ++frame) {
        paint(painter, g);
        int inUse = 0;
        // Only the number in use is checked, so the order in which the programs arrive is left to
        // the painter.
        for (UiShading s : {UiShading::Flat, UiShading::Image, UiShading::Text}) inUse += painter.ownProgramInUse(s);
        EXPECT_EQ(inUse, frame) << "after frame " << frame;
    }
    // After three more frames all three own programs are in use, so this picture no longer needs
    // the general one.
    const std::vector<uint8_t> own = paint(painter, g);

    size_t differ = 0, notGrey = 0;
    for (size_t i = 0; i < own.size(); i += 4) {
        // Red, green and blue must match exactly; alpha is not compared.
        differ += own[i] != general[i] || own[i + 1] != general[i + 1] || own[i + 2] != general[i + 2];
        // The clear colour 0.5 is 127.5 of 255 and may be stored as 127 or 128, so both count as
        // background.
        notGrey += own[i] != 127 && own[i] != 128;
    }
    EXPECT_EQ(differ, 0u) << "pixels that differ between the general and the own programs";
    // Four bytes a pixel make size / 8 half of the pixels, 28800. Without this check two blank
    // pictures would pass as equal.
    EXPECT_GT(notGrey, own.size() / 8) << "the scene was drawn";
}

TEST_F(UiPaintTest, ProgramsAreMadeReadyWhenNoRunAsksForThem) {
    UiPainter painter;
    UiGeometry text;  // glyphs only: the plain and picture programs are made ready with empty draws
    text.setVisibleArea(Rect{{0, 0}, {kW, kH}});
    Text::emit(text, *font_, "Zelvora", Rect{{0, 0}, {kW, kH}}, TextStyle{30, TextAnchor::MiddleCenter, false, 1}, 1.0f,
               glm::vec4(1.0f), Text::Effect::None, glm::vec4(0.0f), glm::vec2(0.0f));
    const std::vector<uint8_t> first = paint(painter, text);
    for (int frame = 1; frame <= 3; ++frame) {
        // Each of these frames readies one more program. Had its warm-up draw touched a pixel, the
        // picture would differ from the first.
        const std::vector<uint8_t> later = paint(painter, text);
        EXPECT_EQ(later, first) << "an empty draw covers no pixel (frame " << frame << ")";
    }
    // Flat and Image are in use too, though the geometry holds no run of either kind.
    for (UiShading s : {UiShading::Flat, UiShading::Image, UiShading::Text}) EXPECT_TRUE(painter.ownProgramInUse(s));
}

TEST_F(UiPaintTest, APanelBlendedOnceOnTheDimmingLooksAsWhenBlendedInTurn) {
    UiPainter painter;
    const glm::vec2 w = Font::whiteUv();
    // The panel lies wholly inside the screen and the button wholly inside the panel, so every
    // pixel of the button has all four layers under the label's geometry.
    const Rect screen{{0, 0}, {kW, kH}}, panel{{40, 30}, {280, 150}}, button{{100, 50}, {220, 90}};
    // The picture under it all, then the dimming, the panel, its button and a label on the panel.
    struct Layer {
        Texture* texture;
        Rect px;
        glm::vec4 color;
    } layers[] = {{photo_.get(), screen, glm::vec4(1.0f)},
                  {nullptr, screen, glm::vec4(0, 0, 0, 0.6f)},
                  {nullptr, panel, glm::vec4(0.1f, 0.15f, 0.3f, 0.97f)},
                  {nullptr, button, glm::vec4(1, 0.6f, 0.1f, 1)}};
    UiGeometry together, label;
    std::vector<UiGeometry> apart(std::size(layers));
    for (size_t i = 0; i < std::size(layers); ++i)
        for (UiGeometry* g : {&together, &apart[i]}) {
            // The same quad goes into the joint geometry and into one of its own, so the two
            // differ only in what the painter can see at once.
            g->useTexture(layers[i].texture);
            imagegeo::simple(*g, layers[i].px, layers[i].texture ? UvRect{} : UvRect{w, w}, layers[i].color);
        }
    Text::emit(label, *font_, "OBJECTIVE", Rect{{40, 110}, {280, 150}}, TextStyle{24, TextAnchor::MiddleCenter, false, 1},
               1.0f, glm::vec4(1, 0.8f, 0.3f, 1), Text::Effect::Shadow, glm::vec4(0, 0, 0, 0.5f), glm::vec2(1, -1));
    // The first frame uses the general program and the next three add the own ones, so neither
    // picture below is drawn with a mix that the other lacks.
    for (int frame = 0; frame < 4; ++frame) paint(painter, together);  // every own program in use

    // Each layer drawn on its own can take nothing of the others: every pixel is blended in turn.
    std::vector<const UiGeometry*> inTurn;
    // The pointers refer to elements of `apart`, which must not grow after this.
    for (const UiGeometry& g : apart) inTurn.push_back(&g);
    inTurn.push_back(&label);
    const std::vector<uint8_t> a = paintLayers(painter, {&together, &label}), b = paintLayers(painter, inTurn);
    int worst = 0, worstOnButton = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t i = (static_cast<size_t>(y) * kW + x) * 4 + c;
                const int d = std::abs(int(a[i]) - int(b[i]));
                worst = std::max(worst, d);
                // Leaves out the outermost ring of the button's pixels, so that only pixels well
                // inside it must match exactly.
                const bool onButton = x > button.min.x && x + 1 < button.max.x && y > button.min.y && y + 1 < button.max.y;
                if (onButton) worstOnButton = std::max(worstOnButton, d);
            }
    // One rounding of the colour in place of two.
    EXPECT_LE(worst, 1);
    EXPECT_EQ(worstOnButton, 0) << "an opaque button shows its own colour either way";
}

/// A 16 x 16 panel sprite: clear corners, a one-colour inside, a 4-texel border.
std::shared_ptr<Texture> roundedPanel(bool speckled) {
    auto t = std::make_shared<Texture>(16, 16, glm::vec4(0.8f, 0.7f, 0.6f, 1.0f));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Distance in texels from the inner square 3 to 12, zero inside it. Texel (0, 0) gives
            // 9 + 9 = 18 and is cleared, (1, 1) gives 4 + 4 = 8 and stays. Cleared texels thus
            // keep to the outer three, within the border of 4.
            const int dx = x < 3 ? 3 - x : (x > 12 ? x - 12 : 0), dy = y < 3 ? 3 - y : (y > 12 ? y - 12 : 0);
            if (dx * dx + dy * dy > 9) t->setPixel(x, y, glm::vec4(0.0f));
        }
    // Texel (8, 8) lies in the centre, 4 to 11, and one slightly different texel there is enough
    // to rule out a plain fill.
    if (speckled) t->setPixel(8, 8, glm::vec4(0.7f, 0.7f, 0.6f, 1.0f));
    t->apply();
    return t;
}

TEST_F(UiPaintTest, APanelsOneColourCentreIsAPlainFillThatLooksTheSame) {
    UiPainter painter;
    World world;
    Image& panel = world.createObject("panel").addComponent<Image>();
    panel.type = Image::Type::Sliced;
    panel.spriteBorder = glm::vec4(4.0f);
    panel.color = glm::vec4(0.3f, 0.5f, 0.9f, 0.9f);
    const Rect rect{{20, 15}, {300, 165}};
    struct Case {
        const char* name;
        bool speckled;
        Rect rect;
        bool plainCentre;
    } cases[] = {{"one colour, drawn larger", false, rect, true},
                 {"a texel off in the centre", true, rect, false},
                 {"drawn smaller than the sprite's centre (minified)", false, Rect{{20, 15}, {30, 25}}, false}};
    for (const Case& c : cases) {
        panel.sprite = roundedPanel(c.speckled);
        UiGeometry drawn, textured;
        drawn.setVisibleArea(Rect{{0, 0}, {kW, kH}});
        // Here the Image itself decides whether its centre can be a plain fill; the geometry below
        // samples the sprite everywhere and serves as the reference.
        panel.populate(drawn, c.rect, 1.0f);
        textured.useTexture(panel.sprite.get());
        // The border is 4 units on screen and 4 / 16 = 0.25 in texture coordinates.
        imagegeo::sliced(textured, c.rect, UvRect{}, panel.spriteBorder, panel.spriteBorder / 16.0f, true, panel.color);
        bool flat = false;
        for (const UiRun& r : drawn.runs()) flat = flat || r.shading == UiShading::Flat;
        // The smallest rectangle is 10 x 10, which leaves a centre of 2 x 2 pixels for 8 x 8
        // texels, so the texture stays. The large one stretches the same texels over 272 x 142.
        EXPECT_EQ(flat, c.plainCentre) << c.name;
        // Equal areas show that the plain centre fits the frame around it, with no gap and no
        // overlap.
        EXPECT_NEAR(drawn.area(), textured.area(), 1e-2f) << c.name;
        if (!c.plainCentre) continue;
        for (int frame = 0; frame < 4; ++frame) paint(painter, drawn);  // every own program in use
        const std::vector<uint8_t> a = paint(painter, drawn), b = paint(painter, textured);
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        // The colour is multiplied before the rasteriser instead of after the texture read.
        EXPECT_LE(worst, 1) << c.name;
    }
}

}  // namespace
}  // namespace zv::ui
