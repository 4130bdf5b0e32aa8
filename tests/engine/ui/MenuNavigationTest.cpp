// Menus without a mouse: where a direction step lands, and the navigator moving, activating and
// framing the selection with keys and a gamepad, staying inside an open dialog and coming back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>

#include "engine/app/Module.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Adjustable.h"
#include "engine/ui/MenuNavigator.h"
#include "engine/ui/NavigationStep.h"
#include "engine/ui/UI.h"

namespace zv::ui {
namespace {

Rect box(float x, float y, float w = 100, float h = 60) { return Rect{{x, y}, {x + w, y + h}}; }

/// A slider's stand-in: it counts the steps handed to it, and takes them while `takes` is true.
class CountingSlider : public Component, public Adjustable {
public:
    bool adjust(int direction) override {
        steps.push_back(direction);
        return takes;
    }
    std::vector<int> steps;
    bool takes = true;
};

TEST(NavigationStepTest, NearestInLineWins) {
    // A column of three on the left, a column of two on the right a little lower, one far down right.
    const std::vector<Rect> rects = {box(0, 400), box(0, 300), box(0, 200),      // 0 1 2
                                     box(300, 380), box(300, 260),                // 3 4
                                     box(900, 0)};                                // 5
    const struct {
        int from;
        NavDirection direction;
        int to;
    } cases[] = {
        {0, NavDirection::Down, 1},   // the next in the column, not the nearer one to the side
        {1, NavDirection::Down, 2},
        {2, NavDirection::Down, 2},   // nothing below in the cone: stays
        {2, NavDirection::Up, 1},
        {0, NavDirection::Up, 0},     // the top
        {0, NavDirection::Right, 3},  // the one most in line
        {2, NavDirection::Right, 4},
        {3, NavDirection::Left, 0},
        {4, NavDirection::Left, 1},
        {4, NavDirection::Down, 4},   // the far button lies too much to the side
        {5, NavDirection::Left, 4},   // the nearer of the two to its left
        {5, NavDirection::Up, 3},     // 4 is too much to the side for a step up, 3 is not
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " dir " << static_cast<int>(c.direction));
        EXPECT_EQ(navigationStep(rects, c.from, c.direction), c.to);
    }
}

TEST(NavigationStepTest, AloneStaysPut) {
    EXPECT_EQ(navigationStep({box(0, 0)}, 0, NavDirection::Right), 0);
}

class MenuNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        world_.services().provide<Input>(&input_);
        Canvas::setHeadlessScreenSize({1920, 1080});
        ui_ = std::make_unique<UiSystem>(false);
        ui_->events().setPointerSource([this] { return pointer_; });
        world_.addSystem(ui_.get());
        world_.services().provide<EventSystem>(&ui_->events());
        canvasObj_ = &world_.createObject("Canvas");
        canvasObj_->addComponent<Canvas>();
        // A column of three buttons on the left; a fourth that is locked.
        play_ = &button("Play", canvasObj_, {100, 700});
        garage_ = &button("Garage", canvasObj_, {100, 550});
        mode_ = &button("Mode", canvasObj_, {100, 400});
        locked_ = &button("Locked", canvasObj_, {100, 250});
        locked_->interactable = false;
        mode_->onClick.addListener([this] { dialog_->setActive(true); });
        buildDialog();
        GameObject& frameObj = world_.createObject("Frame", canvasObj_);
        frame_ = &frameObj.addComponent<RectTransform>();
        frameObj.addComponent<Image>().raycastTarget = false;
        frameObj.setActive(false);
        nav_ = &canvasObj_->addComponent<MenuNavigator>();
        nav_->highlight = frame_;
        nav_->firstSelected = &play_->gameObject();
        frame();
    }
    void TearDown() override {
        Canvas::setHeadlessScreenSize({1280, 720});
    }

    Button& button(const std::string& name, GameObject* parent, glm::vec2 pos, glm::vec2 size = {300, 100}) {
        GameObject& o = world_.createObject(name, parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.anchoredPosition = pos;
        rt.sizeDelta = size;
        o.addComponent<Image>();
        auto& b = o.addComponent<Button>();
        b.onClick.addListener([this, name] { clicks_.push_back(name); });
        return b;
    }
    /// A full-screen shade (it takes every tap) with two choice toggles, the second on, and Close.
    void buildDialog() {
        dialog_ = &world_.createObject("Dialog", canvasObj_);
        auto& rt = dialog_->addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        dialog_->addComponent<Image>();
        for (int i = 0; i < 2; ++i) {
            GameObject& o = world_.createObject(i == 0 ? "ChoiceA" : "ChoiceB", dialog_);
            auto& r = o.addComponent<RectTransform>();
            r.anchorMin = r.anchorMax = {0, 0};
            r.pivot = {0, 0};
            r.anchoredPosition = {700.0f + 300.0f * static_cast<float>(i), 500};
            r.sizeDelta = {250, 250};
            o.addComponent<Image>();
            auto& t = o.addComponent<Toggle>();
            t.isOn = i == 1;
            choices_[i] = &t;
        }
        close_ = &button("Close", dialog_, {800, 300});
        close_->onClick.addListener([this] { dialog_->setActive(false); });
        dialog_->setActive(false);
    }

    void frame() {
        input_.update(1.0f / 60.0f);
        world_.frame(1.0 / 60.0);
    }
    void event(const SDL_Event& e) {
        input_.handleEvent(e);
        frame();
    }
    /// One frame with `key` going down (held with `mod` when given), then one with it released.
    void key(SDL_Keycode k, SDL_Keycode mod = SDLK_UNKNOWN) {
        auto ev = [](SDL_Keycode code, bool down) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = code;
            return e;
        };
        if (mod != SDLK_UNKNOWN) input_.handleEvent(ev(mod, true));
        event(ev(k, true));
        input_.handleEvent(ev(k, false));
        if (mod != SDLK_UNKNOWN) input_.handleEvent(ev(mod, false));
        frame();
    }
    static SDL_Event pad(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 3;
        e.cbutton.button = static_cast<Uint8>(b);
        return e;
    }
    static SDL_Event stick(float y) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = static_cast<Sint16>(-y * 32767.0f);  // SDL's y points down
        return e;
    }
    /// Down to the Mode button and Enter on it: the dialog opens.
    void openDialogByKeys() {
        key(SDLK_DOWN);
        key(SDLK_DOWN);
        key(SDLK_DOWN);
        ASSERT_EQ(selectedName(), "Mode");
        key(SDLK_RETURN);
    }
    std::string selectedName() const {
        GameObject* s = nav_->selected();
        return s ? s->name() : "";
    }

    Input input_;  // the world's input, fresh for every test
    World world_;
    std::unique_ptr<UiSystem> ui_;
    PointerState pointer_;
    GameObject* canvasObj_ = nullptr;
    GameObject* dialog_ = nullptr;
    Button *play_ = nullptr, *garage_ = nullptr, *mode_ = nullptr, *locked_ = nullptr, *close_ = nullptr;
    Toggle* choices_[2] = {};
    RectTransform* frame_ = nullptr;
    MenuNavigator* nav_ = nullptr;
    std::vector<std::string> clicks_;
};

TEST_F(MenuNavigatorTest, FirstKeyShowsTheSelectionThenArrowsMoveAndEnterTaps) {
    EXPECT_EQ(selectedName(), "");
    EXPECT_FALSE(frame_->gameObject().activeSelf());
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Play") << "the first press only shows where the selection is";
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Garage");
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Mode") << "the locked button below takes no part";
    key(SDLK_UP);
    key(SDLK_RETURN);
    EXPECT_EQ(clicks_, std::vector<std::string>{"Garage"});
    // The frame sits round the selected button, padding on every side.
    ASSERT_TRUE(frame_->gameObject().activeSelf());
    Rect r = frame_->rect();
    EXPECT_NEAR(r.min.x, 100 - nav_->padding, 0.01f);
    EXPECT_NEAR(r.min.y, 550 - nav_->padding, 0.01f);
    EXPECT_NEAR(r.width(), 300 + 2 * nav_->padding, 0.01f);
}

TEST_F(MenuNavigatorTest, TabCyclesBothWaysAndWraps) {
    key(SDLK_TAB);
    EXPECT_EQ(selectedName(), "Play");
    const struct {
        SDL_Keycode mod;
        const char* expected;
    } steps[] = {{SDLK_UNKNOWN, "Garage"}, {SDLK_UNKNOWN, "Mode"}, {SDLK_UNKNOWN, "Play"},
                 {SDLK_LSHIFT, "Mode"}, {SDLK_RSHIFT, "Garage"}};
    for (const auto& s : steps) {
        key(SDLK_TAB, s.mod);
        EXPECT_EQ(selectedName(), s.expected);
    }
}

TEST_F(MenuNavigatorTest, AnOpenDialogHoldsTheSelectionAndClosingItReturnsToItsOpener) {
    openDialogByKeys();
    frame();
    EXPECT_EQ(selectedName(), "ChoiceB") << "the choice that is on";
    key(SDLK_LEFT);
    EXPECT_EQ(selectedName(), "ChoiceA");
    key(SDLK_UP);
    key(SDLK_LEFT);
    EXPECT_EQ(selectedName(), "ChoiceA") << "the menu behind the shade is out of reach";
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Close");
    key(SDLK_RETURN);
    frame();
    EXPECT_FALSE(dialog_->activeSelf());
    EXPECT_EQ(selectedName(), "Mode");
}

TEST_F(MenuNavigatorTest, ABannerDrawnOverAnOpenDialogStaysOutOfItsSelection) {
    // An ad banner on its own canvas, drawn over everything, across the dialog's Close button (as
    // while the dialog slides in under it) and between Close and the choices.
    GameObject& ads = world_.createObject("Ads");
    ads.addComponent<Canvas>().sortingOrder = 900;
    button("Banner", &ads, {600, 320}, {800, 60});
    openDialogByKeys();
    frame();
    ASSERT_EQ(selectedName(), "ChoiceB");
    const struct {
        SDL_Keycode key;
        const char* expected;
    } steps[] = {{SDLK_DOWN, "Close"}, {SDLK_UP, "ChoiceA"}, {SDLK_DOWN, "Close"}, {SDLK_TAB, "ChoiceA"},
                 {SDLK_TAB, "ChoiceB"}, {SDLK_TAB, "Close"}, {SDLK_TAB, "ChoiceA"}, {SDLK_DOWN, "Close"}};
    for (const auto& s : steps) {
        key(s.key);
        EXPECT_EQ(selectedName(), s.expected) << "after key " << s.key;
    }
    key(SDLK_RETURN);
    frame();
    EXPECT_FALSE(dialog_->activeSelf()) << "Enter presses the Close the player sees framed";
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Mode", "Close"}));
    // With no dialog open the banner is one of the screen's elements again.
    bool reached = false;
    for (int i = 0; i < 5 && !reached; ++i) {
        key(SDLK_TAB);
        reached = selectedName() == "Banner";
    }
    EXPECT_TRUE(reached);
}

TEST_F(MenuNavigatorTest, KeysPressedWhileADialogSlidesInActOnWhatIsFramed) {
    auto place = [](Selectable& s, float y) { s.gameObject().getComponent<RectTransform>()->anchoredPosition.y = y; };
    // The dialog opens with its elements still above the screen.
    for (Toggle* t : choices_) place(*t, 2000);
    place(*close_, 2000);
    openDialogByKeys();
    // Close comes into view first; Down, pressed while nothing was selected, lands on it.
    place(*close_, 300);
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Close");
    // The choices arrive: the player's pick stays, and Enter presses it.
    for (Toggle* t : choices_) place(*t, 500);
    frame();
    EXPECT_EQ(selectedName(), "Close");
    key(SDLK_RETURN);
    EXPECT_FALSE(dialog_->activeSelf());
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Mode", "Close"}));
}

TEST_F(MenuNavigatorTest, PointerUseHidesTheSelectionUntilTheNextKey) {
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    ASSERT_TRUE(frame_->gameObject().activeSelf());
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 5;
    event(move);
    EXPECT_FALSE(nav_->showing());
    EXPECT_FALSE(frame_->gameObject().activeSelf());
    key(SDLK_RETURN);
    EXPECT_TRUE(clicks_.empty()) << "Enter with the selection hidden only shows it";
    EXPECT_EQ(selectedName(), "Garage");
}

TEST_F(MenuNavigatorTest, GamepadDpadStickAndA) {
    event(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    event(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
    EXPECT_EQ(selectedName(), "Play");
    event(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true));
    event(pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false));
    EXPECT_EQ(selectedName(), "Garage");
    // A push of the stick is one step however long it is held; it steps again after coming back.
    event(stick(-0.9f));
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(selectedName(), "Mode");
    event(stick(0.4f));  // not back far enough yet
    event(stick(0.9f));
    EXPECT_EQ(selectedName(), "Mode");
    event(stick(0.1f));
    event(stick(0.9f));
    EXPECT_EQ(selectedName(), "Garage");
    event(stick(0.0f));
    event(pad(SDL_CONTROLLER_BUTTON_A, true));
    event(pad(SDL_CONTROLLER_BUTTON_A, false));
    EXPECT_EQ(clicks_, std::vector<std::string>{"Garage"});
}

TEST_F(MenuNavigatorTest, LeftAndRightOnASliderChangeItUpAndDownLeaveIt) {
    // A slider beside Garage, with a button to its right and one below it.
    Button& bar = button("Bar", canvasObj_, {500, 550});
    button("After", canvasObj_, {900, 550});
    button("Below", canvasObj_, {500, 400});
    CountingSlider& slider = bar.gameObject().addComponent<CountingSlider>();
    frame();
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    key(SDLK_RIGHT);
    ASSERT_EQ(selectedName(), "Bar");
    EXPECT_TRUE(slider.steps.empty()) << "a step onto the slider only selects it";
    key(SDLK_RIGHT);
    key(SDLK_RIGHT);
    key(SDLK_LEFT);
    EXPECT_EQ(slider.steps, (std::vector<int>{1, 1, -1}));
    EXPECT_EQ(selectedName(), "Bar");
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Below") << "up and down leave it";
    key(SDLK_UP);
    EXPECT_EQ(selectedName(), "Bar");
    key(SDLK_TAB);
    EXPECT_EQ(selectedName(), "After") << "and so does Tab";
    key(SDLK_TAB, SDLK_LSHIFT);
    EXPECT_EQ(selectedName(), "Bar");
    // One that declines a step lets the selection move on.
    slider.takes = false;
    key(SDLK_RIGHT);
    EXPECT_EQ(selectedName(), "After");
}

TEST_F(MenuNavigatorTest, APanelsOwnNavigatorKeepsToThePanelAndWaitsUnderOneOpenedOverIt) {
    // Two screens of a level, each with its navigator and frame: a pause screen, and a screen
    // opened over it by one of its buttons. The canvas's own navigator is not there.
    nav_->setEnabled(false);
    auto screen = [this](const std::string& name, const std::vector<std::pair<std::string, glm::vec2>>& buttons, RectTransform*& frame) {
        GameObject& o = world_.createObject(name, canvasObj_);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        rt.sizeDelta = {0, 0};
        o.addComponent<Image>();  // the shade: takes every tap
        for (const auto& [label, pos] : buttons) button(label, &o, pos);
        GameObject& f = world_.createObject(name + "Frame", canvasObj_);
        frame = &f.addComponent<RectTransform>();
        f.addComponent<Image>().raycastTarget = false;
        f.setActive(false);
        auto& n = o.addComponent<MenuNavigator>();
        n.highlight = frame;
        n.firstSelected = &o.transform().children().front()->gameObject();
        o.setActive(false);
        return &n;
    };
    RectTransform *pauseFrame = nullptr, *overFrame = nullptr;
    MenuNavigator* pause = screen("Pause", {{"Resume", {800, 600}}, {"Open", {800, 450}}}, pauseFrame);
    MenuNavigator* over = screen("Over", {{"First", {200, 800}}, {"Second", {200, 650}}}, overFrame);
    GameObject& overObj = over->gameObject();
    GameObject& pauseObj = pause->gameObject();
    // The over screen is drawn over the pause screen: a later sibling.
    pauseObj.setActive(true);
    frame();
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    ASSERT_EQ(pause->selected() ? pause->selected()->name() : "", "Open");
    overObj.setActive(true);
    frame();
    frame();
    key(SDLK_DOWN);
    key(SDLK_DOWN);
    EXPECT_EQ(over->selected() ? over->selected()->name() : "", "Second");
    EXPECT_FALSE(pauseFrame->gameObject().activeSelf()) << "the covered screen's own buttons are out of reach";
    key(SDLK_RETURN);
    EXPECT_EQ(clicks_, std::vector<std::string>{"Second"}) << "one press, by the navigator of the screen on top";
    EXPECT_FALSE(pauseFrame->gameObject().activeSelf());
    EXPECT_TRUE(overFrame->gameObject().activeSelf());
    overObj.setActive(false);
    frame();
    key(SDLK_RETURN);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"Second", "Open"})) << "back on the button that opened it";
}


// The navigator looks for the open dialog only when it needs to (a key, or while the selection
// shows): whatever changed while it did not look, or between two frames while it shows, the
// selection and the tint of what is selected or under the pointer follow on the next frame.
TEST_F(MenuNavigatorTest, SelectionAndHoverFollowEveryChangeOfTheMenu) {
    auto tint = [](const Button* b) { return b->currentTint(); };
    auto pixelCentre = [this](const Button* b) {
        const float s = canvasObj_->getComponent<Canvas>()->scaleFactor();
        const glm::vec2 c = RectTransform::rectOf(b->gameObject()).center() * s;
        return glm::vec2(c.x, Canvas::screenSize(world_).y - c.y);  // pointer pixels run from the top
    };
    auto usePointerAt = [this](glm::vec2 pixel) {
        pointer_.position = pixel;
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.xrel = 3;
        event(move);
    };

    // While hidden: the first choice is locked, then a key shows the selection on the next one.
    play_->interactable = false;
    frame();
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "Garage");
    EXPECT_EQ(tint(garage_), garage_->highlightedColor);

    // The pointer moves onto Mode: the selection hides and the hover tint follows the pointer.
    usePointerAt(pixelCentre(mode_));
    EXPECT_FALSE(nav_->showing());
    EXPECT_EQ(tint(mode_), mode_->highlightedColor);
    EXPECT_EQ(tint(garage_), garage_->normalColor);

    // While hidden, a dialog opens (by code, not by a tap): the next key shows the selection in it.
    dialog_->setActive(true);
    frame();
    key(SDLK_DOWN);
    EXPECT_EQ(selectedName(), "ChoiceB") << "the toggle that is on, inside the dialog";
    EXPECT_EQ(tint(mode_), mode_->normalColor) << "the dialog covers the button under the pointer";

    // While shown, each change moves the selection on the next frame, without a key.
    const struct {
        const char* change;
        std::function<void()> apply;
        const char* expected;
    } steps[] = {
        {"the dialog closes: back to the button chosen before it", [this] { dialog_->setActive(false); }, "Garage"},
        {"the selected button is disabled: the first choice, unlocked meanwhile", [this] { garage_->setEnabled(false); },
         "Play"},
        {"the selected button slides off screen",
         [this] { play_->gameObject().getComponent<RectTransform>()->anchoredPosition.x = -2000.0f; }, "Mode"},
    };
    play_->interactable = true;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.change);
        s.apply();
        frame();
        EXPECT_EQ(selectedName(), s.expected);
        ASSERT_TRUE(frame_->gameObject().activeSelf());
        GameObject* sel = nav_->selected();
        ASSERT_NE(sel, nullptr);
        EXPECT_NEAR(frame_->rect().center().x, RectTransform::rectOf(*sel).center().x, 0.01f) << "the frame follows";
    }
}

}  // namespace
}  // namespace zv::ui
