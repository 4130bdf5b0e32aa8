// The action map: bindings files and their errors, rebinding with conflicts refused, reset, the
// stored bindings, and the input reading axes, buttons and the back key through a rebound map.
#include <nlohmann/json.hpp>

#include "engine/input/ActionMap.h"
#include "tests/engine/input/InputTestSupport.h"

namespace zv::testing {
namespace {

using nlohmann::json;

// A small game: driving and menu actions, one action read everywhere, a reserved key.
const char* kBindings = R"({
  "contexts": {"driving": "Driving", "menu": "Menus"},
  "actions": [
    {"name": "left", "label": "Steer left", "contexts": ["driving"], "keys": ["A", "Left"], "pad": ["leftx-"]},
    {"name": "right", "label": "Steer right", "contexts": ["driving"], "keys": ["D", "Right"], "pad": ["leftx+"]},
    {"name": "gas", "label": "Throttle", "contexts": ["driving"], "keys": ["W"], "pad": ["righttrigger"]},
    {"name": "brake", "label": "Brake", "contexts": ["driving"], "keys": ["S"], "pad": ["lefttrigger"]},
    {"name": "handbrake", "label": "Handbrake", "contexts": ["driving"], "keys": ["Space"], "pad": ["a"]},
    {"name": "back", "label": "Back", "contexts": ["all"], "keys": ["Escape"], "pad": ["b"]},
    {"name": "up", "label": "Menu up", "contexts": ["menu"], "keys": ["Up"], "pad": ["dpup"]},
    {"name": "ok", "label": "Select", "contexts": ["menu"], "keys": ["Return"], "pad": ["a"]}
  ],
  "axes": {"Horizontal": {"negative": "left", "positive": "right"}, "Vertical": {"negative": "brake", "positive": "gas"}},
  "buttons": {"Jump": "handbrake", "Submit": "ok", "Back": "back", "Up": "up"},
  "reserved": {"F12": "screenshots"}
})";

// Builds a new map on each call, so a binding made in one case cannot reach the next. The check is
// an EXPECT because an ASSERT cannot be used in a function that returns a value.
ActionMap sample() {
    ActionMap m;
    std::string error;
    EXPECT_TRUE(m.load(json::parse(kBindings), "bindings.json", error)) << error;
    return m;
}

// Each text is valid JSON but a bad bindings file, and it is loaded over a map that already works.
// The error gives the file, then the path to the faulty entry with list positions counted from 0,
// then the reason.
TEST(ActionMapTest, BadBindingsFilesAreRefusedWithTheLineThatSaysWhy) {
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"not an object", "[]", "bindings.json: /: expected an object"},
        {"no actions", R"({"actions": []})", "bindings.json: /actions: expected a list of actions"},
        {"nameless", R"({"actions": [{"keys": ["W"]}]})", "bindings.json: /actions/0/name: expected a name"},
        {"twice", R"({"actions": [{"name": "a"}, {"name": "a"}]})", "bindings.json: /actions/1/name: 'a' is listed twice"},
        {"unknown key", R"({"actions": [{"name": "a", "keys": ["Wibble"]}]})",
         "bindings.json: /actions/0/keys/0: 'Wibble' is not a key name"},
        {"unknown pad control", R"({"actions": [{"name": "a", "pad": ["leftz+"]}]})",
         "bindings.json: /actions/0/pad/0: 'leftz+' is not a gamepad button or axis direction"},
        {"three keys", R"({"actions": [{"name": "a", "keys": ["A", "B", "C"]}]})",
         "bindings.json: /actions/0/keys: expected a list of at most 2 names"},
        {"unknown context", R"({"contexts": {"x": "X"}, "actions": [{"name": "a", "contexts": ["y"]}]})",
         "bindings.json: /actions/0/contexts: 'y' is not one of the contexts"},
        {"axis of a missing action", R"({"actions": [{"name": "a"}], "axes": {"H": {"negative": "a", "positive": "b"}}})",
         "bindings.json: /axes/H/positive: expected the name of an action in the list"},
        {"defaults in conflict", R"({"actions": [{"name": "a", "label": "A", "keys": ["W"]}, {"name": "b", "keys": ["W"]}]})",
         "bindings.json: /actions/0/keys/0: W is already used by b"},
        {"reserved default", R"({"actions": [{"name": "a", "keys": ["F12"]}], "reserved": {"F12": "screenshots"}})",
         "bindings.json: /actions/0/keys/0: the key is reserved"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionMap m = sample();
        const uint64_t before = m.revision();
        std::string error;
        EXPECT_FALSE(m.load(json::parse(c.text), "bindings.json", error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(m.revision(), before);  // the map is left as it was
        // "gas" is third in the sample list, so index 2 shows that the old actions are still in
        // place.
        EXPECT_EQ(m.find("gas"), 2);
    }
}

// Two actions conflict when they can be read in the same context. "Up" belongs to a menu action,
// so the driving action "gas" may take it; "Escape" belongs to "back", whose context is "all", so
// nothing else may. Pad controls follow the same rule, which is why "a" can serve both "handbrake"
// and "ok" in the defaults.
TEST(ActionMapTest, RebindingRefusesWhatAnotherActionOfTheSameScreenUses) {
    const struct {
        const char* name;
        const char* action;
        // An action has two places for keys and two for pad controls, numbered 0 and 1; this is
        // the one to replace.
        int slot;
        const char* key;  // or a pad control when `pad`
        bool pad;
        bool ok;
        const char* message;
        // The action that already holds the control. It is null for a reserved key as well: that
        // binding is refused, but no action is to blame.
        const char* conflict;
    } cases[] = {
        {"another driving key", "gas", 0, "S", false, false, "S is already used by Brake", "brake"},
        {"a second key of another action", "gas", 0, "Left", false, false, "Left is already used by Steer left", "left"},
        {"the back key is everywhere", "gas", 0, "Escape", false, false, "Esc is already used by Back", "back"},
        {"a menu key while driving", "gas", 0, "Up", false, true, "", nullptr},
        {"a driving key in the menus", "ok", 0, "Space", false, true, "", nullptr},
        {"a reserved key", "gas", 1, "F12", false, false, "F12 is kept for screenshots", nullptr},
        {"a free key", "gas", 1, "K", false, true, "", nullptr},
        {"another driving pad control", "handbrake", 0, "lefttrigger", true, false, "LT is already used by Brake", "brake"},
        {"a stick direction", "gas", 0, "leftx+", true, false, "Left stick right is already used by Steer right", "right"},
        {"the pad's A in the menus", "ok", 0, "a", true, true, "", nullptr},
        {"a free pad button", "handbrake", 1, "x", true, true, "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActionMap m = sample();
        const int a = m.find(c.action);
        // The parsed control is dereferenced unchecked, so the pad rows must use names that
        // parsePadControl accepts.
        ActionMap::BindResult r = c.pad ? m.bindPad(a, c.slot, *parsePadControl(c.key))
                                        : m.bindKey(a, c.slot, SDL_GetKeyFromName(c.key));
        EXPECT_EQ(r.ok, c.ok);
        // Messages are for the player, so they use labels instead of the names in the file:
        // "Brake" for "brake", "LT" for "lefttrigger", "Esc" for "Escape".
        EXPECT_EQ(r.message, c.message);
        // The result carries the other action's index, or -1 when no action is in the way.
        EXPECT_EQ(r.conflict, c.conflict ? m.find(c.conflict) : -1);
        if (c.ok && !c.pad) {
            EXPECT_EQ(m.actions()[a].keys[c.slot], SDL_GetKeyFromName(c.key));
        }
        if (!c.ok) {  // a refused binding changes nothing
            // The sample starts on its defaults, so still being on them proves that nothing moved.
            EXPECT_TRUE(m.isDefault());
        }
    }
}

TEST(ActionMapTest, BindingWhatTheOtherSlotHoldsMovesItAndResetBringsTheDefaultsBack) {
    ActionMap m = sample();
    const int left = m.find("left");
    // Steer left starts with A and Left. Putting Left in slot 0 replaces A and empties slot 1, so
    // the action never holds the same key twice and is not refused for conflicting with itself.
    ASSERT_TRUE(m.bindKey(left, 0, SDLK_LEFT).ok);  // its own second key
    EXPECT_EQ(m.actions()[left].keys[0], SDLK_LEFT);
    EXPECT_EQ(m.actions()[left].keys[1], SDLK_UNKNOWN);
    ASSERT_TRUE(m.bindPad(m.find("gas"), 0, PadControl::button(SDL_CONTROLLER_BUTTON_X)).ok);
    EXPECT_FALSE(m.isDefault());
    const uint64_t before = m.revision();
    m.resetToDefaults();
    EXPECT_TRUE(m.isDefault());
    // A reset changes bindings, so it must raise the revision just as a rebind does, or code that
    // compares revisions would miss it.
    EXPECT_GT(m.revision(), before);
    EXPECT_EQ(m.actions()[left].keys[1], SDLK_LEFT);
}

TEST(ActionMapTest, StoredBindingsComeBackAndBadEntriesAreSkippedOneLineEach) {
    ActionMap m = sample();
    // The player swapped throttle and brake and moved the handbrake to the pad's X.
    ASSERT_TRUE(m.bindKey(m.find("gas"), 0, SDLK_k).ok);
    // Gas has just moved to K, which frees W for the brake; that in turn frees S for gas. Without
    // the stop at K the first step of the swap would be refused, because each key would still be
    // held by the other action.
    ASSERT_TRUE(m.bindKey(m.find("brake"), 0, SDLK_w).ok);
    ASSERT_TRUE(m.bindKey(m.find("gas"), 0, SDLK_s).ok);
    ASSERT_TRUE(m.bindPad(m.find("handbrake"), 0, PadControl::button(SDL_CONTROLLER_BUTTON_X)).ok);
    const json stored = m.bindingsJson();

    ActionMap back = sample();
    std::vector<std::string> problems;
    // The stored set has to be judged as a whole. Taken one entry at a time, brake on W would meet
    // the default gas on W and be refused.
    back.applyBindingsJson(stored, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back.bindingsJson(), stored);
    EXPECT_EQ(back.actions()[back.find("gas")].keys[0], SDLK_s);  // a swap is not refused against the defaults

    ActionMap hand = sample();
    problems.clear();
    hand.applyBindingsJson(json::parse(R"({
        "fly": {"keys": ["F"]},
        "gas": {"keys": ["Wibble"], "pad": ["y"]},
        "brake": {"keys": ["D"]},
        "left": "A"})"),
                           problems);
    // Unreadable entries are reported first, in the order of their names, since a json object
    // keeps its keys sorted. Conflicts come last, once the other entries are in: "brake" sorts
    // before "fly", yet its line closes the list.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "bindings: 'fly' is not an action of this game",
                            "bindings/gas/keys/0: 'Wibble' is not a key name",
                            "bindings/left: expected an object",
                            "bindings/brake: D is already used by Steer right",
                        }));
    // One bad key does not cost an action the rest of its entry: gas loses "Wibble" but still
    // takes the pad's Y.
    EXPECT_EQ(hand.actions()[hand.find("gas")].pad[0], PadControl::button(SDL_CONTROLLER_BUTTON_Y));  // the good part stays
    EXPECT_EQ(hand.actions()[hand.find("gas")].keys[0], SDLK_w);
    EXPECT_EQ(hand.actions()[hand.find("brake")].keys[0], SDLK_s);  // the refused key keeps its default
}

// A hint shows the first slot that is filled. Steer left has A and Left: with slot 0 cleared the
// hint moves on to Left, and with both cleared it is a dash.
TEST(ActionMapTest, HintsNameTheFirstBinding) {
    ActionMap m = sample();
    EXPECT_EQ(m.hint(m.find("gas"), BindDevice::Keyboard), "W");
    EXPECT_EQ(m.hint(m.find("gas"), BindDevice::Gamepad), "RT");
    EXPECT_EQ(m.hint(m.find("back"), BindDevice::Keyboard), "Esc");
    m.clear(m.find("left"), BindDevice::Keyboard, 0);
    EXPECT_EQ(m.hint(m.find("left"), BindDevice::Keyboard), "Left");
    m.clear(m.find("left"), BindDevice::Keyboard, 1);
    EXPECT_EQ(m.hint(m.find("left"), BindDevice::Keyboard), "-");
}

// A control has two texts: the name, which is stored in files and must parse back to the same
// control, and the label shown to the player. Stick names end in a sign for the direction, and on
// the vertical axis minus is up.
TEST(PadControlTest, NamesReadBackAndLabelsSayWhatThePlayerHolds) {
    const struct {
        const char* name;
        const char* label;
    } rows[] = {{"a", "A"}, {"start", "Start"}, {"dpup", "D-pad up"}, {"leftx-", "Left stick left"},
                {"lefty-", "Left stick up"}, {"righttrigger", "RT"}, {"leftshoulder", "LB"}};
    for (const auto& r : rows) {
        auto c = parsePadControl(r.name);
        ASSERT_TRUE(c) << r.name;
        EXPECT_EQ(padControlName(*c), r.name);
        EXPECT_EQ(padControlLabel(*c), r.label);
    }
    // A stick axis without a direction is refused, and so is a sign on a trigger or a button,
    // which have just one way to go.
    for (const char* bad : {"", "leftx", "righttrigger+", "wheel", "a+"}) EXPECT_FALSE(parsePadControl(bad)) << bad;
}

// Runs the whole input on the sample map instead of the bare map alone. The map is replaced before
// each test, after the base fixture's own set-up, so rebinding in one test does not carry over to
// the next.
class ReboundInputTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        input().setActions(sample());
    }
    // Looks the action up in the input's own map, the one the tests rebind, and not in a separate
    // sample.
    int action(const char* name) { return input().actions().find(name); }
};

TEST_F(ReboundInputTest, AReboundKeyDrivesTheAxisAndTheOldOneNoLonger) {
    ASSERT_TRUE(input().actions().bindKey(action("gas"), 0, SDLK_k).ok);
    inject().setKey("W", true);
    frames(10);
    // W is no longer bound to anything, so the axis stays at exactly 0 even after ten frames with
    // the key held.
    EXPECT_EQ(input().getAxis("Vertical"), 0.0f);
    inject().setKey("W", false);
    inject().setKey("K", true);
    frames(10);
    // After ten frames the smoothed axis is halfway up its ramp, while the raw axis below jumps
    // straight to 1.
    EXPECT_NEAR(input().getAxis("Vertical"), 0.5f, 1e-4f);  // the same ramp as any key
    EXPECT_EQ(input().getAxisRaw("Vertical"), 1.0f);
}

TEST_F(ReboundInputTest, AKeyHeldWhileRebindingCountsAsHeldButNotAsANewPress) {
    // The key goes down and is seen for a frame before it is bound. This is what happens when a
    // player picks a key by pressing it: the action must not fire from that same press.
    inject().setKey("X", true);
    frames();
    ASSERT_TRUE(input().actions().bindKey(action("handbrake"), 0, SDLK_x).ok);
    frames();
    EXPECT_TRUE(input().getButton("Jump"));
    // A binding made under a held key gives no down edge, but letting the key go still gives the
    // up edge below, so code that waits for a release is not left hanging.
    EXPECT_FALSE(input().getButtonDown("Jump"));
    inject().setKey("X", false);
    frames();
    EXPECT_TRUE(input().getButtonUp("Jump"));
}

TEST_F(ReboundInputTest, TheBackKeyAndMenuButtonsFollowTheirActions) {
    ASSERT_TRUE(input().actions().bindKey(action("back"), 0, SDLK_BACKSPACE).ok);
    inject().setKey("Escape", true);
    frames();
    // Back has moved to Backspace, so Escape must no longer trigger it.
    EXPECT_FALSE(input().backPressed());
    EXPECT_TRUE(input().getKeyDown(SDLK_ESCAPE));  // the raw key is still there for whoever asks
    inject().setKey("Backspace", true);
    frames();
    EXPECT_TRUE(input().backPressed());
    ASSERT_TRUE(input().actions().bindPad(action("up"), 0, PadControl::button(SDL_CONTROLLER_BUTTON_Y)).ok);
    // The pad's Y starts out unbound in the sample, so the "Up" button can only answer through the
    // new binding.
    input().handleEvent(padButton(SDL_CONTROLLER_BUTTON_Y, true));
    frames();
    EXPECT_TRUE(input().getButtonDown("Up"));
}

TEST_F(ReboundInputTest, PadAxesBoundToButtonsPressThemPastHalfTravel) {
    // With this response the stick value passes through unchanged, so the 0.4 sent below can be
    // compared directly.
    input().setStickResponse({0.0f, 1.0f});
    ASSERT_TRUE(input().actions().bindPad(action("up"), 0, *parsePadControl("righty-")).ok);
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -0.4f));
    frames();
    EXPECT_FALSE(input().getButton("Up"));
    // The action is bound to the negative direction, yet its value is reported as a positive
    // amount: -0.4 on the axis reads as 0.4. That is short of half travel, so the button stays up;
    // -0.8 is past it and gives a press.
    EXPECT_NEAR(input().actionValue("up"), 0.4f, 1e-3f);
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -0.8f));
    frames();
    EXPECT_TRUE(input().getButtonDown("Up"));
}

// A capture takes one control and then ends, so it is armed again for each of the three answers.
// The control it takes is kept from the actions, otherwise choosing Escape in a rebinding screen
// would also go back.
TEST_F(ReboundInputTest, ACaptureTakesTheNextControlBeforeTheGameSeesIt) {
    std::vector<CapturedControl> got;
    auto capture = [&](const CapturedControl& c) { got.push_back(c); };
    input().captureNext(capture);
    inject().setKey("Escape", true);  // the capture's, not the back key's
    frames();
    EXPECT_FALSE(input().backPressed());
    EXPECT_FALSE(input().capturing());
    // Releases the key before the next capture is armed, so a held Escape cannot be taken for its
    // answer.
    inject().setKey("Escape", false);
    input().captureNext(capture);
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.3f));  // not far enough to answer
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.9f));
    // No frame runs between the -0.9 event and this call, so the stick has to be answered as its
    // event is handled, before the trigger's capture takes over.
    input().captureNext(capture);
    input().handleEvent(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.9f));
    frames();
    // Three captures give three answers: the -0.3 stick event added none and left its capture
    // waiting.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].device, BindDevice::Keyboard);
    EXPECT_EQ(got[0].key, SDLK_ESCAPE);
    EXPECT_EQ(got[1].device, BindDevice::Gamepad);
    EXPECT_EQ(got[1].pad, *parsePadControl("leftx-"));
    EXPECT_EQ(got[2].pad, *parsePadControl("lefttrigger"));
}

// Takes the place of a real pad and records what the motors were asked to do. It returns 1, which
// the input's rumble must pass back to its caller.
struct FakePad : RumbleMotor {
    int rumble(float low, float high, uint32_t ms) override {
        calls.push_back({low, high, ms});
        return 1;
    }
    struct Call {
        float low, high;
        uint32_t ms;
    };
    std::vector<Call> calls;
};

TEST_F(InputTest, RumbleGoesToTheMotorsHeavyFirstAndClamped) {
    FakePad pad;
    // The input is handed the address of a local object, so the pad has to be detached again
    // before the test returns.
    input().setRumbleMotor(&pad);
    EXPECT_EQ(input().rumble(0.6f, 200), 1);
    EXPECT_EQ(input().rumble(3.0f, 100), 1);
    ASSERT_EQ(pad.calls.size(), 2u);
    EXPECT_FLOAT_EQ(pad.calls[0].low, 0.6f);
    // The second motor runs at half the strength of the first: 0.6 gives 0.6 and 0.3.
    EXPECT_FLOAT_EQ(pad.calls[0].high, 0.3f);
    EXPECT_EQ(pad.calls[0].ms, 200u);
    // A strength of 3.0 is limited to 1.0, the top of the motor's range.
    EXPECT_FLOAT_EQ(pad.calls[1].low, 1.0f);
    // Detaches the local pad, which also sets up the case without a motor: rumble then returns 0
    // and needs no check by the caller.
    input().setRumbleMotor(nullptr);
    EXPECT_EQ(input().rumble(1.0f, 100), 0);  // no pad plugged in
}

}  // namespace
}  // namespace zv::testing
