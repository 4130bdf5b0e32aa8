// The HUD for the device in use: the touch controls following the last input (and the setting
// that overrides it), the hint line per device, the gear letter, and the completed screen's stars.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputDeviceTracker.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DeviceHints.h"
#include "game/gameplay/GearIndicator.h"
#include "game/gameplay/LevelStars.h"
#include "game/gameplay/TouchControlsSwitch.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Checks the parts of the driving screen that change with the player's device or result: the
// switch over the touch controls, the hint text, the gear letter, and the stars with their line of
// text. Device tests pass made-up SDL events through feed(), which runs a frame, and then read
// which objects are active or what the label says. The world's device tracker remembers the last
// device, so it is reset around each test and again before each case. The gear, mode and star
// rules are plain calls that need no frame. One test reads the shipped scene descriptions instead
// of running them.
enum class Ev { Finger, Key, Click, SmallMouseMove, PadButton, StickNudge, StickPush };

// The event is zeroed first, and each kind then sets its type and the few fields that describe it.
// The two stick events differ only in size: out of a full deflection of 32767, 4000 is about 12
// percent and 20000 about 61 percent, one on each side of what counts as using the stick.
SDL_Event event(Ev e) {
    SDL_Event s{};
    switch (e) {
        case Ev::Finger: s.type = SDL_FINGERDOWN; s.tfinger.x = s.tfinger.y = 0.5f; break;
        case Ev::Key: s.type = SDL_KEYDOWN; s.key.keysym.sym = SDLK_w; break;
        case Ev::Click: s.type = SDL_MOUSEBUTTONDOWN; s.button.button = SDL_BUTTON_LEFT; break;
        case Ev::SmallMouseMove: s.type = SDL_MOUSEMOTION; s.motion.xrel = 1; s.motion.yrel = 1; break;
        case Ev::PadButton: s.type = SDL_CONTROLLERBUTTONDOWN; s.cbutton.button = SDL_CONTROLLER_BUTTON_A; break;
        case Ev::StickNudge: s.type = SDL_CONTROLLERAXISMOTION; s.caxis.value = 4000; break;
        case Ev::StickPush: s.type = SDL_CONTROLLERAXISMOTION; s.caxis.value = 20000; break;
    }
    return s;
}

class DrivingHudTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        world().services().get<InputDeviceTracker>().reset();
    }
    void TearDown() override {
        // The tracker belongs to the world's services, so it is reset before the base tear-down.
        world().services().get<InputDeviceTracker>().reset();
        GameplayTest::TearDown();
    }
    // All events of a list go in before a single input update, so their order alone says which
    // device came last. The frame afterwards lets the components under test react. An empty list
    // still runs the update and the frame, which gives the result for no input at all.
    void feed(const std::vector<Ev>& events) {
        for (Ev e : events) input().handleEvent(event(e));
        input().update(1.0f / 60.0f);
        frames(1);
    }
};

// Each case checks both lists of the switch, which have to be opposites: when the touch controls
// are up the key hint is down, and the reverse. The last two cases end on a small movement that
// must leave the earlier finger in charge.
TEST_F(DrivingHudTest, TouchControlsShowOnlyWhileTheLastInputWasATouch) {
    struct Case {
        const char* what;
        std::vector<Ev> events;
        bool shown;
    };
    const Case cases[] = {
        {"nothing used yet: a desktop", {}, false},
        {"a finger on the screen", {Ev::Finger}, true},
        {"then a key", {Ev::Finger, Ev::Key}, false},
        {"then a mouse click", {Ev::Finger, Ev::Click}, false},
        {"then a pad button", {Ev::Finger, Ev::PadButton}, false},
        {"a pad stick pushed", {Ev::Finger, Ev::StickPush}, false},
        {"a key, then a finger", {Ev::Key, Ev::Finger}, true},
        {"a knocked mouse does not count", {Ev::Finger, Ev::SmallMouseMove}, true},
        {"a stick resting off centre does not count", {Ev::Finger, Ev::StickNudge}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the device of the previous case would still count, and the case with no
        // events would not start from an unused state.
        world().services().get<InputDeviceTracker>().reset();
        GameObject& controls = world().createObject("DrivingControls");
        GameObject& keyHint = world().createObject("KeyHint");
        auto& sw = world().createObject("Hud").addComponent<TouchControlsSwitch>();
        sw.touchOnly = {&controls};
        sw.withoutTouch = {&keyHint};
        frames(1);
        feed(c.events);
        EXPECT_EQ(controls.activeSelf(), c.shown);
        EXPECT_EQ(keyHint.activeSelf(), !c.shown);
        // The switch is removed so that it does not go on reacting to the next case's input. Its
        // two targets stay behind, but later cases look only at objects they made themselves.
        world().destroy(sw.gameObject(), true);
    }
}

TEST_F(DrivingHudTest, EveryShippedSceneShowsItsOnScreenControlsOnlyToTouch) {
    // The controls are active in the scene files: only a switch over them hides them from a player
    // at a keyboard or a pad.
    SceneLibrary library(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content");
    // Collected so that the test cannot pass merely because no scene with on-screen controls was
    // found; the two checks at the end rely on it.
    std::set<std::string> scenesWithControls;
    for (const std::string& name : library.sceneNames()) {
        SCOPED_TRACE(name);
        std::shared_ptr<const SceneDesc> scene = library.parseScene(name);
        ASSERT_TRUE(scene);
        std::set<std::string> touchOnly;
        std::vector<std::string> unswitched;
        // The flag is passed by value down the tree, so an object counts as switched when it or an
        // ancestor is listed in a switch's touchOnly. Hiding a parent hides its children, so the
        // controls need not be listed themselves.
        std::function<void(const ObjectDesc&, bool)> walk = [&](const ObjectDesc& o, bool switched) {
            switched = switched || touchOnly.count(o.id) > 0;
            for (const ComponentDesc& c : o.components)
                if (c.type->name() == "VehicleOnScreenControls") {
                    scenesWithControls.insert(name);
                    if (!switched) unswitched.push_back(o.name);
                }
            for (const auto& child : o.children) walk(*child, switched);
        };
        // Gathers the ids that switches name in touchOnly. A switch without that field adds
        // nothing.
        std::function<void(const ObjectDesc&)> switches = [&](const ObjectDesc& o) {
            for (const ComponentDesc& c : o.components)
                if (c.type->name() == "TouchControlsSwitch" && c.fields.contains("touchOnly"))
                    for (const auto& id : c.fields.at("touchOnly")) touchOnly.insert(id.get<std::string>());
            for (const auto& child : o.children) switches(*child);
        };
        // The ids are gathered from the whole scene before the walk, because a switch may sit
        // later in the file, or under another root, than the controls it hides.
        for (const auto& root : scene->roots) switches(*root);
        for (const auto& root : scene->roots) walk(*root, false);
        // gtest evaluates the streamed message only when the check fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(unswitched.empty()) << "on-screen controls no TouchControlsSwitch hides: " << unswitched.front();
    }
    // The city levels and the drift and parking lot both drive with them.
    EXPECT_TRUE(scenesWithControls.count("Gameplay"));
    EXPECT_TRUE(scenesWithControls.count("Driftplay"));
}

// The second argument of showsTouch says whether touch is the device in use. Always and Never are
// tested against the opposite device, so the setting has to win; Auto follows the device.
TEST_F(DrivingHudTest, TheSettingCanKeepTheTouchControlsShownOrHidden) {
    using M = TouchControlsSwitch::Mode;
    EXPECT_TRUE(TouchControlsSwitch::showsTouch(M::Always, false));
    EXPECT_FALSE(TouchControlsSwitch::showsTouch(M::Never, true));
    EXPECT_TRUE(TouchControlsSwitch::showsTouch(M::Auto, true));
    EXPECT_EQ(TouchControlsSwitch::parseMode("always"), M::Always);
    EXPECT_EQ(TouchControlsSwitch::parseMode("never"), M::Never);
    // An unknown word falls back to Auto and leaves a log line that quotes it, which the next
    // check looks for.
    EXPECT_EQ(TouchControlsSwitch::parseMode("sometimes"), M::Auto);
    EXPECT_TRUE(log::contains("touchControls \"sometimes\" is not one of auto, always, never; using auto"));
}

TEST_F(DrivingHudTest, HintsSpeakOfTheDeviceInUse) {
    auto& label = world().createObject("Hint").addComponent<ui::Text>();
    auto& hints = label.gameObject().addComponent<DeviceHints>();
    hints.label = &label;
    hints.keyboardText = "keys";
    hints.gamepadText = "pad";
    hints.touchText = "touch";
    // One label serves all the cases, so each new device has to overwrite the text left by the one
    // before. The mouse shares the keyboard's text, which is also the text before any input.
    const std::pair<std::vector<Ev>, const char*> cases[] = {
        {{}, "keys"}, {{Ev::PadButton}, "pad"}, {{Ev::Finger}, "touch"}, {{Ev::Click}, "keys"}, {{Ev::Key}, "keys"}};
    for (const auto& [events, text] : cases) {
        world().services().get<InputDeviceTracker>().reset();
        feed(events);
        EXPECT_EQ(label.text, text);
    }
}

// A reverse gear reads R even at rest with no throttle. In a forward gear the letter is N until
// there is throttle or enough speed: 0.4 is still N, while -0.6 is already D, so the size of the
// speed counts and not its direction.
TEST_F(DrivingHudTest, GearLetter) {
    struct Case {
        int gear;
        float forward, throttle;
        char letter;
    };
    const Case cases[] = {{1, 0.0f, 0.0f, 'N'}, {1, 0.0f, 0.6f, 'D'}, {2, 12.0f, 0.0f, 'D'}, {-1, -3.0f, 0.0f, 'R'},
                          {-1, 0.0f, 0.0f, 'R'}, {1, 0.4f, 0.0f, 'N'}, {1, -0.6f, 0.0f, 'D'}};
    for (const Case& c : cases)
        EXPECT_EQ(GearIndicator::letter(c.gear, c.forward, c.throttle), c.letter)
            << c.gear << " " << c.forward << " " << c.throttle;
}

TEST_F(DrivingHudTest, StarsForFinishingCoinsAndTimeLeft) {
    // The run lists coins placed, coins taken, whether the level is timed, the time limit and the
    // time left. Times are in sixtieths of a second, so 1800 is 30 s and 700 is shown as 00:11.
    struct Case {
        LevelRun run;
        int stars;
        const char* line;
    };
    // Finishing gives one star and half the coins another. In a timed level the third needs a
    // third of the time left: 600 of 1800 earns it and 599 does not. Without a clock it needs all
    // the coins, so 8 of 8 gives three stars and 4 of 8 gives two. With no coins placed, the coin
    // part counts as met and its text is left out. Time below zero is shown as 00:00.
    const Case cases[] = {
        {{8, 8, true, 1800, 700}, 3, "Coins 8 / 8   Time left 00:11"},
        {{8, 4, true, 1800, 600}, 3, "Coins 4 / 8   Time left 00:10"},  // a third of 30 s left: the time star
        {{8, 3, true, 1800, 599}, 1, "Coins 3 / 8   Time left 00:09"},
        {{8, 8, false, 0, 0}, 3, "Coins 8 / 8"},
        {{8, 4, false, 0, 0}, 2, "Coins 4 / 8"},
        {{0, 0, false, 0, 0}, 3, ""},  // nothing to collect, no clock
        {{0, 0, true, 1800, -3}, 2, "Time left 00:00"},
        {{4, 9, false, 0, 0}, 3, "Coins 4 / 4"},  // taken counts no more than placed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(levelStars(c.run), c.stars) << c.line;
        EXPECT_EQ(starsLine(c.run), c.line);
    }
}

}  // namespace
}  // namespace zv::game::test
