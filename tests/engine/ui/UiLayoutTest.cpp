// The UI without a window: layout at several screen sizes, pointer routing, taps, listeners,
// toggle groups, image fills and text wrapping.
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/scene/World.h"
#include "engine/ui/UI.h"
#include "engine/ui/detail/FontLibrary.h"

namespace zv::ui {
namespace {

// Drives the UI without a window: a test places elements on one canvas, sets pointer_, runs
// world_.frame() so that the event system routes that state, then checks callbacks, selection,
// tints or rectangles. Positions are given in canvas units measured from the bottom left, and
// toPixel turns them into the top-left pixels the pointer uses. Nothing reaches the events between
// frames, so a change of pointer_ counts only once a frame has run. Tests of image fills, slices
// and text need neither canvas nor world and call the geometry functions directly.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        // The headless size is static and so shared by the tests in this process. At 1280 x 720
        // the canvas scale is 2/3, which makes the canvas 1920 x 1080 units.
        Canvas::setHeadlessScreenSize({1280, 720});
        ui_ = std::make_unique<UiSystem>(false);
        // The lambda reads pointer_ when the events ask for it, so a test only assigns the member
        // and never has to set the source again.
        ui_->events().setPointerSource([this] { return pointer_; });
        world_.addSystem(ui_.get());
        // World code finds the pointer through this service; a world that lacks it has no pointer
        // at all, as the last Gui test shows.
        world_.services().provide<EventSystem>(&ui_->events());
        canvasObj_ = &world_.createObject("Canvas");
        canvas_ = &canvasObj_->addComponent<Canvas>();
    }
    // AnchoringAtThreeScreenSizes leaves the static size at 2560 x 1080; without this reset the
    // tests after it would lay out and convert pixels for the wrong screen.
    void TearDown() override { Canvas::setHeadlessScreenSize({1280, 720}); }

    /// An element under `parent` with a rect transform.
    RectTransform& element(const std::string& name, GameObject* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pos,
                           glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
        // A null parent means the canvas itself, so top-level elements are anchored to the whole
        // screen.
        auto& o = world_.createObject(name, parent ? parent : canvasObj_);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = aMin;
        rt.anchorMax = aMax;
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        rt.pivot = pivot;
        return rt;
    }
    // Anchors and pivot all sit at the lower left corner, so `pos` is the button's lower left
    // corner inside its parent: {300, 0} with size {100, 100} covers x 300 to 400 and y 0 to 100.
    // The Image is what the pointer hits and what carries the tint.
    Button& button(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        auto& rt = element(name, parent, {0, 0}, {0, 0}, pos, size, {0, 0});
        rt.gameObject().addComponent<Image>();
        return rt.gameObject().addComponent<Button>();
    }
    /// Presses and releases the pointer at a pixel (y from the top), one frame each.
    void click(glm::vec2 px) {
        // The flags after the position are held, went down in this frame and went up in this
        // frame. Press and release need a frame each, because the click is decided by comparing
        // where the two happened.
        pointer_ = PointerState{px, true, true, false};
        world_.frame(1.0 / 60);
        pointer_ = PointerState{px, false, false, true};
        world_.frame(1.0 / 60);
        // Leaves the pointer idle without running a frame, so the next frame a test runs does not
        // see the same release again.
        pointer_ = PointerState{px, false, false, false};
    }
    /// Canvas units to screen pixels from the top left (scale 1 at 1920x1080 reference... any size).
    glm::vec2 toPixel(glm::vec2 canvasPoint) const {
        float s = canvas_->scaleFactor();
        // Canvas y grows upwards and pixel y downwards, hence the subtraction. On 1280 x 720 the
        // canvas point {50, 50} becomes about {33.3, 686.7}.
        return {canvasPoint.x * s, Canvas::screenSize(world_).y - canvasPoint.y * s};
    }

    World world_;
    std::unique_ptr<UiSystem> ui_;
    PointerState pointer_;
    GameObject* canvasObj_ = nullptr;
    Canvas* canvas_ = nullptr;
};

TEST_F(UiTest, AnchoringAtThreeScreenSizes) {
    // Anchor and pivot both at the top right corner: the position is then the inset of that
    // corner, 20 units from the right and from the top at any screen size.
    auto& corner = element("corner", nullptr, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1, 1});
    // With the anchors apart in x, sizeDelta.x is added to the parent's width instead of being the
    // width: 1920 - 40 = 1880 units, which the middle pivot splits into 20 units free on either
    // side.
    auto& stretch = element("stretch", nullptr, {0, 0}, {1, 0}, {0, 30}, {-40, 60}, {0.5f, 0});
    auto& centred = element("centred", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // Scale = 2^((log2(w/1920) + log2(h/1080)) / 2).
    const Case cases[] = {{{1920, 1080}, 1.0f}, {{1280, 720}, 2.0f / 3.0f}, {{2560, 1080}, std::sqrt(2560.0f / 1920.0f)}};
    for (const auto& c : cases) {
        // No frame runs between this resize and the checks, so scaleFactor() and rect() must
        // answer for the current screen size and not for one stored by an earlier frame.
        Canvas::setHeadlessScreenSize(c.screen);
        EXPECT_NEAR(canvas_->scaleFactor(), c.scale, 1e-4f);
        // The canvas size in its own units. For 2560 x 1080 the scale is sqrt(4/3), about 1.155,
        // which gives about 2217 x 935 units; for 1280 x 720 it is 1920 x 1080 again.
        glm::vec2 units = c.screen / c.scale;
        Rect r = corner.rect();
        EXPECT_NEAR(r.max.x, units.x - 20, 1e-2f) << c.screen.x;
        EXPECT_NEAR(r.max.y, units.y - 20, 1e-2f);
        EXPECT_NEAR(r.width(), 200, 1e-3f) << "the width of a rectangle is the x of its size";
        Rect s = stretch.rect();
        EXPECT_NEAR(s.min.x, 20, 1e-2f);
        EXPECT_NEAR(s.width(), units.x - 40, 1e-2f);
        EXPECT_NEAR(s.min.y, 30, 1e-2f);
        EXPECT_NEAR(centred.rect().center().x, units.x / 2, 1e-2f);
        EXPECT_NEAR(centred.rect().center().y, units.y / 2, 1e-2f);
    }
}

TEST_F(UiTest, ChildrenLayOutInsideTheirParent) {
    auto& panel = element("panel", nullptr, {0, 0}, {0, 0}, {100, 100}, {400, 200}, {0, 0});
    // Anchors over the whole parent and a sizeDelta of -20 give 400 - 20 = 380 by 200 - 20 = 180.
    // The middle pivot spreads the loss evenly, so the child starts 10 units inside the panel's
    // corner at {100, 100}, which is {110, 110}.
    auto& child = element("child", &panel.gameObject(), {0, 0}, {1, 1}, {0, 0}, {-20, -20});
    Rect r = child.rect();
    EXPECT_NEAR(r.min.x, 110, 1e-3f);
    EXPECT_NEAR(r.min.y, 110, 1e-3f);
    EXPECT_NEAR(r.width(), 380, 1e-3f);
    EXPECT_NEAR(r.height(), 180, 1e-3f);
}

TEST_F(UiTest, ClicksGoToTheTopMostElement) {
    struct Case {
        const char* name;
        bool frontInteractable;
        bool frontActive;
        int backClicks, frontClicks;
    };
    // Two overlapping buttons; the later sibling lies on top. A disabled one on top still catches the
    // pointer (the click is ignored); a hidden one does not.
    const Case cases[] = {
        {"both usable", true, true, 0, 1},
        {"front not interactable", false, true, 0, 0},
        {"front hidden", true, false, 1, 0},
    };
    for (const auto& c : cases) {
        int back = 0, front = 0;
        auto& b = button(std::string("back ") + c.name, {100, 100}, {300, 200});
        auto& f = button(std::string("front ") + c.name, {200, 150}, {300, 200});
        // The listeners hold references to the counters of this pass of the loop, which is why
        // both buttons are destroyed at its end, before the counters go out of scope.
        b.onClick.addListener([&] { ++back; });
        f.onClick.addListener([&] { ++front; });
        f.interactable = c.frontInteractable;
        f.gameObject().setActive(c.frontActive);
        // The back button covers x 100 to 400 and y 100 to 300, the front one x 200 to 500 and y
        // 150 to 350, so {250, 200} lies in their overlap.
        click(toPixel({250, 200}));  // inside both
        EXPECT_EQ(back, c.backClicks) << c.name;
        EXPECT_EQ(front, c.frontClicks) << c.name;
        world_.destroy(b.gameObject(), true);
        world_.destroy(f.gameObject(), true);
    }
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    button("a", {0, 0}, {100, 100}).onClick.addListener([&] { ++a; });
    button("b", {300, 0}, {100, 100}).onClick.addListener([&] { ++b; });
    pointer_ = PointerState{toPixel({50, 50}), true, true, false};
    world_.frame(1.0 / 60);
    // The release comes in a later frame over b, without a press there. Neither button may count
    // it: a lost the pointer before the release, and b never had the press.
    pointer_ = PointerState{toPixel({350, 50}), false, false, true};
    world_.frame(1.0 / 60);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    // Selection follows the press and not the click, so a stays selected though its click was
    // dropped. This is an ASSERT because the next line dereferences the pointer.
    ASSERT_NE(ui_->events().currentSelected(), nullptr);
    EXPECT_EQ(ui_->events().currentSelected()->name(), "a");
    // The canvas covers this point but has no image there, so the press hits nothing.
    pointer_ = PointerState{toPixel({700, 500}), true, true, false};  // free screen
    world_.frame(1.0 / 60);
    EXPECT_EQ(ui_->events().currentSelected(), nullptr) << "a press beside every element drops the selection";
}

TEST_F(UiTest, PointerOverUiFollowsRaycastTargets) {
    auto& panel = element("panel", nullptr, {0, 0}, {0, 0}, {0, 0}, {200, 200}, {0, 0});
    auto& img = panel.gameObject().addComponent<Image>();
    auto& deco = element("decoration", nullptr, {0, 0}, {0, 0}, {500, 0}, {200, 200}, {0, 0});
    // The decoration is drawn like the panel but lets the pointer through, so a point inside it
    // counts as free screen.
    deco.gameObject().addComponent<Image>().raycastTarget = false;
    struct Case {
        glm::vec2 at;
        bool over;
    };
    // The points lie inside the panel, in the gap between x 200 and 500, and inside the
    // decoration.
    const Case cases[] = {{{100, 100}, true}, {{300, 100}, false}, {{600, 100}, false}};
    for (const auto& c : cases) {
        pointer_ = PointerState{toPixel(c.at), false, false, false};
        world_.frame(1.0 / 60);
        EXPECT_EQ(ui_->events().isPointerOverUI(), c.over) << c.at.x;
    }
    // Only the Image component is switched off; its object stays active. That alone must take the
    // panel out of the raycast.
    img.setEnabled(false);
    pointer_ = PointerState{toPixel({100, 100}), false, false, false};
    world_.frame(1.0 / 60);
    EXPECT_FALSE(ui_->events().isPointerOverUI());
}

TEST_F(UiTest, TapsRespectInteractableAndActive) {
    int clicks = 0;
    auto& b = button("b", {0, 0}, {10, 10});
    b.onClick.addListener([&] { ++clicks; });
    EXPECT_TRUE(b.acceptsTap());
    // tap() fires the click directly, with no pointer and no frame, so it has to make the same
    // checks as acceptsTap() by itself.
    b.tap();
    b.interactable = false;
    EXPECT_FALSE(b.acceptsTap());
    b.tap();
    // Interactable is put back before the object is hidden, so the refusal that follows can only
    // come from the inactive object.
    b.interactable = true;
    b.gameObject().setActive(false);
    EXPECT_FALSE(b.acceptsTap());
    b.tap();
    // Of the three taps only the first found the button both interactable and active.
    EXPECT_EQ(clicks, 1);
}

/// Records scene-bound calls.
class ClickCounter : public Component {
public:
    int calls = 0;
    bool last = false;
    void Count() { ++calls; }
    void Set(bool on) {
        ++calls;
        last = on;
    }
};

TEST_F(UiTest, RemovingRuntimeListenersKeepsSceneBoundCalls) {
    // The type registry is global and outlives the test, so the flag keeps a repeated run in the
    // same process from adding the type a second time.
    static bool registered = false;
    if (!registered) {
        TypeRegistry::global().add<ClickCounter>("UiTestClickCounter", [](TypeBuilder<ClickCounter>& t) {
            t.method("Count", &ClickCounter::Count);
            t.method("Set", &ClickCounter::Set);
        });
        registered = true;
    }
    auto& target = world_.createObject("target");
    auto& counter = target.addComponent<ClickCounter>();
    auto& b = button("b", {0, 0}, {100, 100});
    // A bound call holds its target object and the component type and method as text. The type
    // name must be the string given to the registry above, not the C++ class name.
    b.onClick.addBoundCall(EventList::BoundCall{&target, "UiTestClickCounter", "Count", {}});
    int runtime = 0;
    b.onClick.addListener([&] { ++runtime; });
    click(toPixel({50, 50}));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(runtime, 1);
    // Drops what addListener added and keeps what addBoundCall added: after the second click the
    // counter stands at 2 while the runtime count stays at 1.
    b.onClick.removeAllListeners();
    click(toPixel({50, 50}));
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(runtime, 1);
}

TEST_F(UiTest, TogglesInAGroupKeepOneOn) {
    auto& groupObj = world_.createObject("group", canvasObj_);
    auto& group = groupObj.addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        // The toggles start at x 0, 200 and 400 and are 100 wide, so they leave gaps and a click
        // can hit one of them only.
        auto& rt = element("t" + std::to_string(i), &groupObj, {0, 0}, {0, 0}, {i * 200.0f, 0}, {100, 100}, {0, 0});
        rt.gameObject().addComponent<Image>();
        auto& t = rt.gameObject().addComponent<Toggle>();
        // The starting state is written straight to the field before the listener exists, so it
        // does not show up in `changes`.
        t.isOn = i == 0;
        t.group = &group;
        // The index is captured by value, since the loop variable is gone when the listener runs;
        // `changes` has its full size from the start and is captured by reference.
        t.onValueChanged.addListener([&changes, i](bool) { ++changes[static_cast<size_t>(i)]; });
        toggles.push_back(&t);
    }
    world_.frame(1.0 / 60);
    click(toPixel({450, 50}));  // the third
    EXPECT_FALSE(toggles[0]->isOn);
    EXPECT_FALSE(toggles[1]->isOn);
    EXPECT_TRUE(toggles[2]->isOn);
    EXPECT_EQ(group.activeToggle(), toggles[2]);
    // The first toggle is told that it went off and the third that it came on, once each. The
    // second was off before and after, so it hears nothing.
    EXPECT_EQ(changes, (std::vector<int>{1, 0, 1}));
    click(toPixel({450, 50}));  // tapping the one that is on leaves it on
    EXPECT_TRUE(toggles[2]->isOn);
    // The count is still the 1 of the first click: a tap that changes nothing must not notify
    // either.
    EXPECT_EQ(changes[2], 1);
}

TEST_F(UiTest, ButtonTintsFollowThePointer) {
    auto& b = button("b", {0, 0}, {100, 100});
    auto* img = b.gameObject().getComponent<Image>();
    struct Step {
        PointerState p;
        glm::vec4 tint;
    };
    glm::vec2 in = toPixel({50, 50}), out = toPixel({500, 500});
    const Step steps[] = {
        {{out, false, false, false}, b.normalColor},
        {{in, false, false, false}, b.highlightedColor},
        {{in, true, true, false}, b.pressedColor},
    };
    // The steps build on one another: the pointer is away, then over the button, then pressed on
    // it, and the tint has to follow from whatever the step before left.
    for (const auto& s : steps) {
        pointer_ = s.p;
        world_.frame(1.0 / 60);
        world_.frame(0.0);  // tints are applied at the start of the next frame's routing
        EXPECT_EQ(img->drawColor(), s.tint);
    }
    // The pointer still presses on the button here, so the disabled colour must win over the
    // pressed one. One frame is enough, because the tint applied at its start already sees the
    // flag.
    b.interactable = false;
    world_.frame(1.0 / 60);
    EXPECT_EQ(img->drawColor(), b.disabledColor);
}

// A panel hidden while its button is hovered shows the button untinted when it comes back, and a
// button added while the menu is up follows the pointer from its first frame.
TEST_F(UiTest, TintsAfterHidingAndForNewButtons) {
    // Stretched over the whole canvas, so the button's position means the same as directly on the
    // canvas. It has no Image and does not catch the pointer itself.
    auto& panel = element("panel", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0}).gameObject();
    auto& b = button("b", {0, 0}, {100, 100}, &panel);
    auto* img = b.gameObject().getComponent<Image>();
    pointer_ = PointerState{toPixel({50, 50}), false, false, false};
    // The first frame finds the hover and the second applies its tint.
    world_.frame(1.0 / 60);
    world_.frame(1.0 / 60);
    ASSERT_EQ(img->drawColor(), b.highlightedColor);
    panel.setActive(false);
    // Checked before another frame runs: hiding the panel must reset the tint itself, since a
    // hidden button takes no part in routing.
    EXPECT_EQ(img->drawColor(), b.normalColor);
    // The pointer leaves while the panel is hidden, so the button must not come back with the
    // hover it had before.
    pointer_ = PointerState{toPixel({500, 500}), false, false, false};
    world_.frame(1.0 / 60);
    panel.setActive(true);
    world_.frame(1.0 / 60);
    EXPECT_EQ(img->drawColor(), b.normalColor);

    auto& later = button("later", {400, 400}, {100, 100});
    pointer_ = PointerState{toPixel({450, 450}), false, false, false};
    world_.frame(1.0 / 60);
    world_.frame(1.0 / 60);
    EXPECT_EQ(later.gameObject().getComponent<Image>()->drawColor(), later.highlightedColor);
}

TEST(ImageFill, CoveredAreaFollowsTheAmount) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.5f}, {FillMethod::Horizontal, 1, true, 0.3f},
        {FillMethod::Vertical, 1, true, 0.75f},  {FillMethod::Radial360, 0, true, 0.25f},
        {FillMethod::Radial360, 2, false, 0.6f}, {FillMethod::Radial360, 1, true, 1.0f},
        {FillMethod::Radial90, 0, true, 0.5f},   {FillMethod::Radial180, 3, false, 0.5f},
    };
    Rect px{{0, 0}, {200, 100}};
    for (const auto& c : cases) {
        // A fresh geometry for each case, because the fill functions add to what is already there
        // and area() sums the whole.
        UiGeometry g;
        imagegeo::filled(g, px, UvRect{}, c.method, c.origin, c.amount, c.clockwise, glm::vec4(1.0f));
        // Radial fills sweep angles, not area: on a 2:1 rectangle their area fraction equals the amount
        // only where the sweep is symmetric; check the symmetric ones exactly and the rest by bounds.
        bool exact = c.method == FillMethod::Horizontal || c.method == FillMethod::Vertical || c.amount == 1.0f ||
                     (c.method == FillMethod::Radial360 && c.amount == 0.25f) ||
                     (c.method == FillMethod::Radial180 && c.amount == 0.5f);
        // Share of the 200 x 100 rectangle that is covered. A quarter of Radial360 is one
        // quadrant, 100 x 50 = 5000 of 20000, or 0.25.
        float fraction = g.area() / (200.0f * 100.0f);
        if (exact) EXPECT_NEAR(fraction, c.amount, 1e-3f) << static_cast<int>(c.method) << " " << c.amount;
        else {
            EXPECT_GT(fraction, 0.0f);
            EXPECT_LT(fraction, 1.0f);
        }
        // A radial cut ends on the rectangle's edge, so rounding may put a vertex slightly
        // outside; more than a thousandth would mean that the fill spills over.
        Rect slack{px.min - glm::vec2(1e-3f), px.max + glm::vec2(1e-3f)};
        for (auto& v : g.vertices()) EXPECT_TRUE(slack.contains(v.position)) << v.position.x << "," << v.position.y;
    }
}

TEST(ImageFill, HorizontalFillFromTheRightCoversTheRightPart) {
    UiGeometry g;
    // Origin 1 fills from the right: 0.3 of 100 leaves x 70 to 100, and u must run from 0.7 to 1
    // there. Were the picture squeezed into the filled part, u would start at 0.
    imagegeo::filled(g, Rect{{0, 0}, {100, 10}}, UvRect{}, FillMethod::Horizontal, 1, 0.3f, true, glm::vec4(1.0f));
    for (auto& v : g.vertices()) {
        EXPECT_GE(v.position.x, 70.0f - 1e-4f);
        EXPECT_NEAR(v.uv.x, v.position.x / 100.0f, 1e-5f) << "texture follows the cut";
    }
}

TEST(ImageSlice, FrameWithoutCentreKeepsBorderSizes) {
    UiGeometry full, frame;
    Rect px{{0, 0}, {300, 200}};
    // The x and z borders lie left and right, 10 + 30 = 40 units, and y and w below and above, 20
    // + 40 = 60. Without its centre of 260 x 140 = 36400 the frame covers 60000 - 36400 = 23600.
    glm::vec4 border(10, 20, 30, 40);
    imagegeo::sliced(full, px, UvRect{}, border, glm::vec4(0.1f), true, glm::vec4(1.0f));
    imagegeo::sliced(frame, px, UvRect{}, border, glm::vec4(0.1f), false, glm::vec4(1.0f));
    EXPECT_NEAR(full.area(), 300.0f * 200.0f, 1e-2f);
    EXPECT_NEAR(frame.area(), 300.0f * 200.0f - (300 - 40) * (200 - 60), 1e-2f);
}

TEST(TextLayoutTest, WrapsWordsInsideTheWidthAndAligns) {
    Font* f = FontLibrary::regular();
    if (!f) GTEST_SKIP() << "no font installed";
    Rect r{{0, 0}, {300, 400}};
    TextStyle style{24.0f, TextAnchor::UpperLeft, true, 1.0f};
    TextBlock b = layoutText(*f, "the quick brown fox jumps over the lazy dog again and again", r, style);
    ASSERT_GT(b.lineWidths.size(), 1u);
    for (float w : b.lineWidths) EXPECT_LE(w, 300.0f + 0.01f);
    // Glyphs may stand above the top edge by a tenth of the font size, here 2.4 units.
    for (auto& g : b.glyphs) EXPECT_LE(g.quad.max.y, 400.0f + 24.0f * 0.1f);
    style.wrap = false;
    EXPECT_EQ(layoutText(*f, "the quick brown fox jumps over the lazy dog again and again", r, style).lineWidths.size(), 1u);
    style.alignment = TextAnchor::MiddleRight;
    TextBlock right = layoutText(*f, "Go", r, style);
    EXPECT_NEAR(right.bounds.max.x, 300.0f, 1e-3f);
    EXPECT_NEAR(right.bounds.center().y, 200.0f, 1e-3f);
    // Wrapping is still off here, so line feeds must break lines by themselves.
    EXPECT_EQ(layoutText(*f, "a\nb\nc", r, style).lineWidths.size(), 3u);
}

TEST(TextLayoutTest, BoldIsWiderThanRegular) {
    Font* regular = FontLibrary::regular();
    Font* bold = FontLibrary::bold();
    if (!regular || !bold) GTEST_SKIP() << "no font installed";
    TextStyle style{30.0f, TextAnchor::UpperLeft, false, 1.0f};
    // Wide enough for the word, and wrapping is off, so the first line width is that of the whole
    // word.
    Rect r{{0, 0}, {1000, 100}};
    EXPECT_GT(layoutText(*bold, "Parking", r, style).lineWidths[0], layoutText(*regular, "Parking", r, style).lineWidths[0]);
}

TEST(TextLayoutTest, Utf8DecodesAndReplacesBadBytes) {
    // Sequences of one, two and three bytes. C3 A9 gives 3 * 64 + 41 = 0xE9.
    EXPECT_EQ(decodeUtf8("a\xC3\xA9\xE2\x82\xAC"), (std::vector<uint32_t>{'a', 0xE9, 0x20AC}));
    // The literal is split because a hex escape takes in every hex digit after it, and b is one.
    // One bad byte gives one replacement character, and decoding goes on with the next byte.
    EXPECT_EQ(decodeUtf8("\xFF" "b"), (std::vector<uint32_t>{0xFFFD, 'b'}));
}

TEST(GuiTest, ButtonReportsAReleaseOverIt) {
    UiSystem ui(false);
    World w;
    w.services().provide<EventSystem>(&ui.events());
    ui.events().setPointerSource([] { return PointerState{{50, 20}, false, false, true}; });
    // No frame runs in this test, so the pointer source is polled by hand; without this the Gui
    // would not see the release at {50, 20}, which lies in the first button only.
    ui.events().update(w, nullptr);
    Gui& gui = Gui::of(w);
    EXPECT_TRUE(gui.button(GuiRect{10, 10, 100, 30}, "Retry"));
    EXPECT_FALSE(gui.button(GuiRect{200, 10, 100, 30}, "Quit"));
    // A button adds its draw command whether or not it was pressed, and present() empties the list
    // for the next frame.
    EXPECT_EQ(gui.commands().size(), 2u);
    ui.present(w);
    EXPECT_TRUE(gui.commands().empty());
}

TEST(GuiTest, EachWorldDrawsOnlyItsOwnCommands) {
    UiSystem ui(false);
    World a, b;
    Gui::of(a).box(GuiRect{0, 0, 10, 10}, "a");
    EXPECT_EQ(Gui::of(a).commands().size(), 1u);
    EXPECT_TRUE(Gui::of(b).commands().empty());
    // A world without a UI module has no pointer: none of its buttons is ever pressed.
    EXPECT_FALSE(Gui::of(b).button(GuiRect{0, 0, 100, 100}, "b"));
    // Presenting b clears b's list alone; the box queued in a has to wait for a's own present().
    ui.present(b);
    EXPECT_TRUE(Gui::of(b).commands().empty());
    EXPECT_EQ(Gui::of(a).commands().size(), 1u);
}

}  // namespace
}  // namespace zv::ui

namespace zv::ui {
namespace {

/// A canvas in `world` covered by one image.
Image& coveredCanvas(World& world, const char* name) {
    GameObject& canvas = world.createObject(std::string(name) + " canvas");
    canvas.addComponent<Canvas>();
    GameObject& cover = world.createObject(name, &canvas);
    auto& rt = cover.addComponent<RectTransform>();
    // Anchors at opposite corners and no extra size make the image exactly as large as the canvas,
    // whatever the screen size.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    return cover.addComponent<Image>();
}

TEST(CanvasWorldsTest, APointerMeetsOnlyTheCanvasesOfItsOwnWorld) {
    registerAllTypes();
    World a, b;
    Image& inA = coveredCanvas(a, "cover A");
    // {640, 360} is the middle of the 1280 x 720 headless screen that the fixture above leaves
    // behind.
    EXPECT_EQ(EventSystem::raycast(a, {640, 360}), &inA);
    EXPECT_EQ(EventSystem::raycast(b, {640, 360}), nullptr) << "a's canvas is not over b's screen";
    Image& inB = coveredCanvas(b, "cover B");
    EXPECT_EQ(EventSystem::raycast(b, {640, 360}), &inB);
    EXPECT_EQ(EventSystem::raycast(a, {640, 360}), &inA) << "b's canvas, enabled later, is not drawn over a's";
    EXPECT_EQ(Canvas::all(a).size(), 1u);
    EXPECT_EQ(Canvas::all(b).size(), 1u);
    EventSystem events;
    events.process(b, PointerState{{640, 360}, false, false, false});
    EXPECT_TRUE(events.isPointerOverUI());
    World empty;
    // The same event system goes from b to an empty world, so the hover found in b must not
    // linger.
    events.process(empty, PointerState{{640, 360}, false, false, false});
    EXPECT_FALSE(events.isPointerOverUI()) << "a world without canvases has nothing under the pointer";
}

TEST(CanvasWorldsTest, ThePlayersUiScaleIsTheirWorldsOwn) {
    registerAllTypes();
    // At the reference size the screen's own scale is 1, so scaleFactor() shows the player's
    // factor alone: 1 * 0.75 in a, and an untouched 1 in b.
    Canvas::setHeadlessScreenSize({1920, 1080});
    World a, b;
    Canvas& inA = a.createObject("Canvas").addComponent<Canvas>();
    Canvas& inB = b.createObject("Canvas").addComponent<Canvas>();
    Canvas::setPlayerScale(a, 0.75f);
    EXPECT_FLOAT_EQ(inA.scaleFactor(), 0.75f);
    EXPECT_FLOAT_EQ(inB.scaleFactor(), 1.0f);
    EXPECT_FLOAT_EQ(Canvas::playerScale(b), 1.0f);
    // This test has no fixture to restore the static size, so it does so itself.
    Canvas::setHeadlessScreenSize({1280, 720});
}

}  // namespace
}  // namespace zv::ui
