// Keys, buttons, the back key, the pointer and touches over frames.
#include "tests/engine/input/InputTestSupport.h"

namespace zv::testing {
namespace {

// Feeds keys, pad buttons, pointer moves and fingers to the input system and checks what Input
// reports once a frame has run. Down and up edges last a single frame, so they must be read before
// the next call to frames(). Several sources can share one key or button, such as Space and pad A
// for Jump, and the edges then come from the combined state.
TEST_F(InputTest, KeyWentDownHeldAndWentUpEachLastTheirFrames) {
    inject().setKey("Space", true);
    frames();
    EXPECT_TRUE(input().getKeyDown(SDLK_SPACE));
    EXPECT_TRUE(input().getKey("space"));
    EXPECT_FALSE(input().getKeyUp(SDLK_SPACE));
    frames();
    EXPECT_FALSE(input().getKeyDown(SDLK_SPACE));  // exactly one frame
    EXPECT_TRUE(input().getKey(SDLK_SPACE));
    inject().setKey("Space", false);
    frames();
    EXPECT_TRUE(input().getKeyUp("Space"));
    EXPECT_FALSE(input().getKey(SDLK_SPACE));
    frames();
    EXPECT_FALSE(input().getKeyUp(SDLK_SPACE));
}

TEST_F(InputTest, TapWithinOneFrameIsStillSeen) {
    inject().setKey("A", true);
    inject().setKey("A", false);
    frames();
    // Both changes arrive before the frame, so it reports both edges although the key is no longer
    // held at its end.
    EXPECT_TRUE(input().getKeyDown("a"));
    EXPECT_TRUE(input().getKeyUp("a"));
    EXPECT_FALSE(input().getKey("a"));
}

TEST_F(InputTest, KeyRepeatIsNotANewPress) {
    inject().setKey("Return", true);
    frames();
    // Built by hand because the repeat flag is what tells SDL's auto-repeat from a real press;
    // Return is still held from the frame before.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.keysym.sym = SDLK_RETURN;
    repeat.key.repeat = 1;
    input().handleEvent(repeat);
    frames();
    EXPECT_FALSE(input().getKeyDown(SDLK_RETURN));
    EXPECT_TRUE(input().getKey(SDLK_RETURN));
}

TEST_F(InputTest, BackKeyFromKeyboardAndGamepad) {
    // A row with empty events has type 0, which makes the loop inject the Escape key instead of
    // sending a pad event.
    const struct {
        const char* name;
        SDL_Event press, release;
    } paths[] = {
        {"Escape key", {}, {}},
        {"gamepad B", padButton(SDL_CONTROLLER_BUTTON_B, true), padButton(SDL_CONTROLLER_BUTTON_B, false)},
        {"gamepad Back", padButton(SDL_CONTROLLER_BUTTON_BACK, true), padButton(SDL_CONTROLLER_BUTTON_BACK, false)},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        if (p.press.type == 0) inject().setKey("Escape", true);
        else input().handleEvent(p.press);
        frames();
        EXPECT_TRUE(input().backPressed());
        EXPECT_TRUE(input().getKeyDown("Escape"));
        frames();
        // The source is still held here, so this proves that back fires on the press and not for
        // as long as it is held.
        EXPECT_FALSE(input().backPressed());
        // Each path lets go before the next begins; otherwise the next press would find Escape
        // already down and give no edge.
        if (p.release.type == 0) inject().setKey("Escape", false);
        else input().handleEvent(p.release);
        frames();
        EXPECT_FALSE(input().getKey(SDLK_ESCAPE));
    }
}

TEST_F(InputTest, JumpFromSpaceAndGamepadAIsOneButton) {
    inject().setKey("Space", true);
    frames();
    EXPECT_TRUE(input().getButtonDown("Jump"));
    input().handleEvent(padButton(SDL_CONTROLLER_BUTTON_A, true));
    frames();
    EXPECT_FALSE(input().getButtonDown("Jump"));  // already held by the space bar
    inject().setKey("Space", false);
    frames();
    EXPECT_TRUE(input().getButton("Jump"));  // A still holds it
    EXPECT_FALSE(input().getButtonUp("Jump"));
    input().handleEvent(padButton(SDL_CONTROLLER_BUTTON_A, false));
    frames();
    // The up edge comes only when the last holder lets go.
    EXPECT_TRUE(input().getButtonUp("Jump"));
}

TEST_F(InputTest, SubmitFromEnterKeysAndGamepadA) {
    // A null key selects the pad events; the other rows inject the named key.
    const struct {
        const char* name;
        SDL_Event press, release;
        const char* key;
    } paths[] = {
        {"Return", {}, {}, "Return"},
        {"keypad Enter", {}, {}, "Keypad Enter"},
        {"gamepad A", padButton(SDL_CONTROLLER_BUTTON_A, true), padButton(SDL_CONTROLLER_BUTTON_A, false), nullptr},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        if (p.key) inject().setKey(p.key, true);
        else input().handleEvent(p.press);
        frames();
        EXPECT_TRUE(input().getButtonDown("Submit"));
        frames();
        EXPECT_FALSE(input().getButtonDown("Submit"));
        EXPECT_TRUE(input().getButton("Submit"));
        if (p.key) inject().setKey(p.key, false);
        else input().handleEvent(p.release);
        frames();
        EXPECT_TRUE(input().getButtonUp("Submit"));
    }
    inject().setKey("Space", true);  // space jumps but does not activate menus
    frames();
    EXPECT_FALSE(input().getButtonDown("Submit"));
}

TEST_F(InputTest, DpadHoldsTheArrowKeys) {
    const struct {
        SDL_GameControllerButton button;
        SDL_Keycode arrow;
    } pads[] = {{SDL_CONTROLLER_BUTTON_DPAD_UP, SDLK_UP},
                {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDLK_DOWN},
                {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDLK_LEFT},
                {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDLK_RIGHT}};
    for (const auto& p : pads) {
        SCOPED_TRACE(SDL_GetKeyName(p.arrow));
        input().handleEvent(padButton(p.button, true));
        frames();
        EXPECT_TRUE(input().getKeyDown(p.arrow));
        // Released within the row, so no arrow is still down when the steering check below begins.
        input().handleEvent(padButton(p.button, false));
        frames();
        EXPECT_TRUE(input().getKeyUp(p.arrow));
    }
    // The pad's right also steers, as the right arrow does.
    input().handleEvent(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true));
    frames();
    // The raw axis is read because the smoothed one would have moved only one ramp step after a
    // single frame.
    EXPECT_FLOAT_EQ(input().getAxisRaw("Horizontal"), 1.0f);
}

// Pad 1 is pushed 0.8 and pad 2 only 0.3, so the whole stick comes from pad 1 and x stays 0 rather
// than 0.3. Pad 2's full trigger must not count as deflection, or pad 2 would win. SDL's negative
// up becomes positive y.
TEST_F(InputTest, GamepadStickReadsTheMostDeflectedPadWithoutTriggers) {
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f, 1));
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.3f, 2));
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, 2));
    frames();
    EXPECT_NEAR(input().gamepadStick().x, 0.0f, 1e-6f);
    EXPECT_NEAR(input().gamepadStick().y, 0.8f, 1e-3f);
}

TEST_F(InputTest, UnknownKeyNameIsReportedAndNeverPressed) {
    inject().setKey("NoSuchKey", true);
    frames();
    EXPECT_TRUE(log::contains("cannot inject key 'NoSuchKey'"));
    // This lookup must come before the next check, since it writes the second message; the
    // injection wrote the first.
    EXPECT_FALSE(input().getKey("NoSuchKey"));
    EXPECT_TRUE(log::contains("no key named 'NoSuchKey'"));
}

TEST_F(InputTest, WindowCloseAsksTheAppToQuit) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input().handleEvent(quit);
    // The event alone changes nothing yet; the request reaches the app when the frame runs.
    EXPECT_FALSE(app.quitRequested());
    frames();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(InputTest, ListenersSeeEveryEventUntilRemoved) {
    int seen = 0;
    // The comparison adds 1 for a key-down event and 0 for others.
    int id = input().addEventListener([&](const SDL_Event& e) { seen += e.type == SDL_KEYDOWN; });
    inject().setKey("Left", true);
    input().removeEventListener(id);
    inject().setKey("Right", true);
    // No frame has run, so listeners are called as the key is injected. Left is counted, and Right
    // comes after the removal.
    EXPECT_EQ(seen, 1);
}

TEST_F(InputTest, InjectedPointerIsThePrimaryButton) {
    inject().setPointer(10, 20, true);
    frames();
    EXPECT_TRUE(input().getMouseButtonDown(0));
    EXPECT_EQ(input().mousePosition(), glm::vec2(10, 20));
    inject().setPointer(10, 20, false);
    frames();
    EXPECT_TRUE(input().getMouseButtonUp(0));
}

TEST_F(InputTest, TouchCountsAsThePrimaryButton) {
    // SDL gives finger positions as fractions of the window, so the size must be set first: 0.25
    // of 1000 and 0.5 of 500 make (250, 250).
    input().setScreenSize(1000, 500);
    input().handleEvent(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f));
    frames();
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input().touches()[0].position, glm::vec2(250, 250));
    EXPECT_TRUE(input().getMouseButtonDown(0));

    input().handleEvent(finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f));  // a second finger: still one press
    input().handleEvent(finger(SDL_FINGERMOTION, 1, 0.3f, 0.5f));
    frames();
    ASSERT_EQ(input().touchCount(), 2);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    // From 0.25 to 0.3 of a width of 1000 is 50 pixels.
    EXPECT_EQ(input().touches()[0].deltaPosition, glm::vec2(50, 0));
    EXPECT_FALSE(input().getMouseButtonDown(0));

    input().handleEvent(finger(SDL_FINGERUP, 1, 0.3f, 0.5f));
    frames();
    EXPECT_TRUE(input().getMouseButton(0));  // finger 2 still down
    // The ended finger keeps its place in the list for this frame, so finger 2 is still at index
    // 1.
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input().touches()[1].phase, TouchPhase::Stationary);

    input().handleEvent(finger(SDL_FINGERUP, 2, 0.5f, 0.5f));
    frames();
    EXPECT_TRUE(input().getMouseButtonUp(0));
    frames();
    EXPECT_EQ(input().touchCount(), 0);  // ended touches are listed for one frame only
}

TEST_F(InputTest, MouseEventsSynthesisedFromTouchAreNotCountedTwice) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes from touches with this id. The finger event already
    // counts as the press, so these must be ignored.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    input().handleEvent(e);
    frames();
    EXPECT_FALSE(input().getMouseButton(0));
}

TEST_F(InputTest, FocusLossReleasesHeldKeys) {
    inject().setKey("W", true);
    frames();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // A window without focus may never get the key's release, so W would stay stuck down. The loss
    // itself must release it, with a normal up edge.
    input().handleEvent(e);
    frames();
    EXPECT_FALSE(input().getKey("W"));
    EXPECT_TRUE(input().getKeyUp("W"));
}

TEST_F(InputTest, TiltStandInFollowsQAndE) {
    frames();
    EXPECT_EQ(input().tiltSource(), TiltSource::Keys);
    EXPECT_NEAR(input().tilt().z, -1.0f, 1e-6f);  // lying flat
    inject().setKey("E", true);
    frames(30);
    // 30 frames are enough to reach the full tilt, where x is sin 45 degrees, about 0.7071.
    EXPECT_NEAR(input().tilt().x, std::sin(0.785398f), 1e-4f);  // fully tilted right: 45 degrees
    EXPECT_NEAR(glm::length(input().tilt()), 1.0f, 1e-5f);       // still one g
    inject().setKey("E", false);
    inject().setKey("Q", true);
    frames(30);
    // The same half second must carry the tilt from full right to nearly full left, about -0.7071.
    EXPECT_LT(input().tilt().x, -0.7f);
}

TEST_F(InputTest, TiltNoneStaysFlat) {
    input().setTiltFallback(TiltSource::None);
    inject().setKey("E", true);
    frames(10);
    EXPECT_EQ(input().tiltSource(), TiltSource::None);
    EXPECT_EQ(input().tilt(), glm::vec3(0, 0, -1));
}

}  // namespace
}  // namespace zv::testing
