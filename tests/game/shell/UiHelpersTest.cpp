// The sliding panel, the self-deactivating object, the spinning prop, and the hierarchy searches
// and shuffle of CustomUtilities.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/shell/CustomUtilities.h"
#include "game/shell/Deactive.h"
#include "game/shell/RotattionScript.h"
#include "game/shell/UISliding.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

// Checks the small interface helpers: a panel that slides in from a canvas edge, an object that
// switches itself off, a prop that spins, and the hierarchy searches and shuffle. The panel tests
// build a canvas and a panel through panel(), run frames and read the position back with at().
// Activation is what puts a panel at its starting edge, so the helper sets the resting position
// and the fields while the object is inactive. Calling makeWorld() within a test starts afresh,
// and panels from before it must not be used again.
class UiHelpersTest : public ShellTest {
protected:
    /// A panel resting at `rest` on a 1920x1080-unit canvas (the headless 1280x720 screen, scaled).
    UISliding& panel(SlideType type, glm::vec2 rest, float smooth) {
        GameObject& canvas = world().createObject("Canvas");
        canvas.addComponent<ui::Canvas>();
        ui::RectTransform& r = rectObject("Panel", {800, 400}, &canvas);
        r.anchoredPosition = rest;
        r.gameObject().setActive(false);
        auto& s = r.gameObject().addComponent<UISliding>();
        s.slideType = type;
        s.smooth = smooth;
        r.gameObject().setActive(true);
        return s;
    }
    glm::vec2 at(UISliding& s) {
        // A missing RectTransform yields a position far off the canvas, which fails the
        // comparisons without a crash.
        auto* r = s.gameObject().getComponent<ui::RectTransform>();
        return r ? r->anchoredPosition : glm::vec2(-1e9f);
    }
};

TEST_F(UiHelpersTest, PanelStartsBeyondItsEdgeAndSettlesAtRest) {
    struct Case {
        SlideType type;
        glm::vec2 rest, start;
    };
    const float W = 1920.0f, H = 1080.0f;
    // The start lies one canvas width or height away from centre, plus the resting offset. With a
    // rest of 50, FromBottom starts at -1080 - 50 = -1130; with a rest of 30, FromLeft starts at
    // -1920 - 30 = -1950.
    const Case cases[] = {{SlideType::FromRight, {0, 0}, {W, 0}},     {SlideType::FromLeft, {0, 0}, {-W, 0}},
                          {SlideType::FromTop, {0, 0}, {0, H}},       {SlideType::FromBottom, {0, 0}, {0, -H}},
                          {SlideType::FromBottom, {0, 50}, {0, -H - 50}},  // the bottom form mirrors the coordinate
                          {SlideType::FromLeft, {30, 0}, {-W - 30, 0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.type));
        makeWorld();
        UISliding& s = panel(k.type, k.rest, 0.3f);
        // Read before any frame has run, so activation itself must have moved the panel out;
        // otherwise it would flash at its resting place.
        EXPECT_FLOAT_EQ(at(s).x, k.start.x);
        EXPECT_FLOAT_EQ(at(s).y, k.start.y);
        frames(120);
        EXPECT_NEAR(at(s).x, k.rest.x, 1.0f);
        EXPECT_NEAR(at(s).y, k.rest.y, 1.0f);
    }
}

TEST_F(UiHelpersTest, SmoothZeroStaysOutAndSmoothOneArrivesInOneFrame) {
    UISliding& still = panel(SlideType::FromRight, {0, 0}, 0.0f);
    frames(30);
    EXPECT_FLOAT_EQ(at(still).x, 1920.0f);
    makeWorld();
    // A nonzero rest shows that the panel lands on its own position and not merely on the centre.
    UISliding& snap = panel(SlideType::FromTop, {0, 20}, 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(at(snap).y, 20.0f);
}

TEST_F(UiHelpersTest, EachActivationSlidesInAgainAlsoAfterClosing) {
    UISliding& s = panel(SlideType::FromRight, {0, 0}, 0.5f);
    frames(60);
    s.gameObject().setActive(false);
    s.gameObject().setActive(true);
    EXPECT_NEAR(at(s).x, 1920.0f, 1.0f);
    frames(60);
    EXPECT_NEAR(at(s).x, 0.0f, 1.0f);

    makeWorld();
    UISliding& v = panel(SlideType::FromBottom, {0, 0}, 0.5f);
    frames(60);
    v.closeWindow();
    frames(60);
    // The closing target is 1.25 x 1080 = 1350, although this panel came in from the bottom.
    EXPECT_NEAR(at(v).y, 1.25f * 1080.0f, 1.0f) << "a vertical panel leaves past the top";
    v.gameObject().setActive(false);
    v.gameObject().setActive(true);
    // The panel was at about 1350 when it was hidden. It returns to 0 only if the resting place is
    // remembered from before and not read again at each activation.
    frames(60);
    EXPECT_NEAR(at(v).y, 0.0f, 1.0f) << "and comes back to where it rests when shown again";
}

TEST_F(UiHelpersTest, CloseLeavesAHorizontalPanelWhereItIs) {
    UISliding& s = panel(SlideType::FromLeft, {10, 0}, 0.5f);
    // The slide has to be over before the position is noted, because the comparison below is exact
    // and leftover motion would break it.
    frames(60);
    glm::vec2 before = at(s);
    s.closeWindow();
    frames(30);
    EXPECT_EQ(at(s), before);
}

TEST_F(UiHelpersTest, SmoothStepCoversTheSameShareEachFrame) {
    // The share is 3t² - 2t³: 0.5 gives 0.75 - 0.25 = 0.5, and 0.2 gives 0.12 - 0.016 = 0.104, so
    // 10.4 of 100. Factors below 0 or above 1 are clamped, giving the start or the end value.
    EXPECT_FLOAT_EQ(UISliding::smoothStep(0, 100, 0.5f), 50.0f);
    EXPECT_FLOAT_EQ(UISliding::smoothStep(0, 100, 0.2f), 100.0f * (3 * 0.04f - 2 * 0.008f));
    EXPECT_FLOAT_EQ(UISliding::smoothStep(10, 20, -1.0f), 10.0f);
    EXPECT_FLOAT_EQ(UISliding::smoothStep(10, 20, 7.0f), 20.0f);
}

TEST_F(UiHelpersTest, DeactivateAndSpin) {
    GameObject& popup = world().createObject("Popup");
    popup.addComponent<Deactive>().Deactivate();
    EXPECT_FALSE(popup.activeSelf());
    GameObject& prop = world().createObject("Trophy");
    prop.addComponent<RotattionScript>();
    // Ninety frames for 90 degrees means one degree a frame; losing the first frame would leave it
    // at 89.
    frames(90);  // it turns from its first frame on
    EXPECT_NEAR(prop.transform().localEulerAngles().y, 90.0f, 0.01f);
}

TEST_F(UiHelpersTest, SearchesWalkTheHierarchyInOrder) {
    GameObject& root = world().createObject("Panel");
    GameObject& a = world().createObject("Item", &root);
    GameObject& b = world().createObject("Other", &root);
    // This Item sits one level deeper, under Other, and gets no RectTransform. It tells
    // depth-first order from level order, and the UI search from the plain one.
    GameObject& c = world().createObject("Item", &b);
    GameObject& hidden = world().createObject("Item", &root);
    a.setTag("Pickup");
    c.setTag("Pickup");
    hidden.setTag("Pickup");
    root.addComponent<ui::RectTransform>();
    a.addComponent<ui::RectTransform>();
    hidden.addComponent<ui::RectTransform>();
    hidden.setActive(false);

    using V = std::vector<GameObject*>;
    EXPECT_EQ(CustomUtilities::FindSceneObjectsInChilderenWithName(root, "Item", false), (V{&a, &c}));
    // Depth first, a branch is finished before the next sibling: c comes before hidden, where a
    // search level by level would give a, hidden, c. The last argument decides whether inactive
    // objects are included.
    EXPECT_EQ(CustomUtilities::FindSceneObjectsInChilderenWithName(root, "Item", true), (V{&a, &c, &hidden}));
    // The search begins with the root itself, not with its children.
    EXPECT_EQ(CustomUtilities::FindSceneObjectsInChilderenWithName(root, "Panel", false), (V{&root}));
    EXPECT_EQ(CustomUtilities::FindSceneObjectsInChilderenWithTag(root, "Pickup", true), (V{&a, &c, &hidden}));
    EXPECT_EQ(CustomUtilities::FindSceneObjectsInChilderenWithName(root, "item", true), V{}) << "names match exactly";
    EXPECT_EQ(CustomUtilities::FindUIObjectsInChilderenWithName(root, "Item", true), (V{&a, &hidden}));
    // The count is taken before the name filter: root, a and hidden carry a RectTransform, though
    // only two of them are named Item.
    EXPECT_TRUE(log::contains("3 RECT TRANSFORMS in Panel"));
}

TEST_F(UiHelpersTest, RandomizeKeepsTheElementsAndTheInput) {
    using V = std::vector<GameObject*>;
    EXPECT_TRUE(CustomUtilities::Randomize({}).empty());
    GameObject& only = world().createObject("Only");
    EXPECT_EQ(CustomUtilities::Randomize({&only}), V{&only});
    V input;
    for (int i = 0; i < 8; ++i) input.push_back(&world().createObject("O" + std::to_string(i)));
    const V copy = input;
    bool moved = false;
    // An even shuffle of eight keeps the order once in 40320 tries, so twenty unchanged rounds in
    // a row practically mean that nothing is shuffled.
    for (int round = 0; round < 20; ++round) {
        V out = CustomUtilities::Randomize(input);
        EXPECT_EQ(input, copy);
        EXPECT_TRUE(std::is_permutation(out.begin(), out.end(), input.begin(), input.end()));
        moved = moved || out != input;
    }
    EXPECT_TRUE(moved) << "twenty shuffles of eight never changed the order";
}

}  // namespace
}  // namespace zv::game::test
