// The control hints of the objective panel and the pause screen: the game's bindings filled into
// the texts, the device in use choosing the text, and a rebound key showing at once.
#include <gtest/gtest.h>

#include "engine/input/InputDeviceTracker.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DeviceHints.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Braces hold an action's name and are replaced by its binding; a bar joins two actions into one
// hint.
const char* kKeys = "{throttle} / {brake}: drive and brake   {steerLeft|steerRight}: steer   {pause}: pause   {back}: back";
const char* kPad = "{steerLeft|steerRight}: steer   {throttle}: drive   {brake}: brake   {handbrake}: handbrake";

TEST(DeviceHintsFillIn, TheGamesBindingsFillTheTexts) {
    const ActionMap map = gameBindings();
    // Both steering actions show as "A / D" on keys but merge into "Left stick" on the pad, where
    // they are two directions of one stick. An unknown action becomes "?", and a brace that is
    // never closed is copied as it stands.
    const struct {
        const char* text;
        bool pad;
        const char* shown;
    } rows[] = {
        {kKeys, false, "W / S: drive and brake   A / D: steer   P: pause   Esc: back"},
        {kPad, true, "Left stick: steer   RT: drive   LT: brake   A: handbrake"},
        {"{camera} changes the view", false, "C changes the view"},
        {"{camera} changes the view", true, "Y changes the view"},
        {"no bindings here", false, "no bindings here"},
        {"{nitro}: boost", false, "?: boost"},
        {"an open { brace", false, "an open { brace"},
    };
    for (const auto& r : rows) EXPECT_EQ(DeviceHints::fillIn(r.text, map, r.pad), r.shown) << r.text;
}

class DeviceHintsTest : public GameplayTest {
protected:
    // The device last used is cleared before and after each test, so one test's gamepad cannot
    // choose another's text. Both resets need the world, hence after the base SetUp and before the
    // base TearDown.
    void SetUp() override {
        GameplayTest::SetUp();
        world().services().get<InputDeviceTracker>().reset();
    }
    void TearDown() override {
        world().services().get<InputDeviceTracker>().reset();
        GameplayTest::TearDown();
    }
    ui::Text& hints() {
        GameObject& o = world().createObject("Hints");
        auto& text = o.addComponent<ui::Text>();
        auto& h = o.addComponent<DeviceHints>();
        h.label = &text;
        h.keyboardText = kKeys;
        h.gamepadText = kPad;
        h.touchText = "Pedals on the right";
        frames(1);
        return text;
    }
    // Feeds the tracker a made-up event and runs a frame so that the label catches up. SDL_Event
    // is a union, so the button is written only for the event type that has one.
    void use(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_CONTROLLERBUTTONDOWN) e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        world().services().get<InputDeviceTracker>().observe(e);
        frames(1);
    }
};

TEST_F(DeviceHintsTest, AReboundKeyShowsInTheHintsAtOnce) {
    ui::Text& text = hints();
    EXPECT_EQ(text.text, "W / S: drive and brake   A / D: steer   P: pause   Esc: back");
    // This must be a reference: the rebinding has to reach the map the hints read, not a copy.
    ActionMap& map = input().actions();
    ASSERT_TRUE(map.bindKey(map.find("throttle"), 0, SDLK_k).ok);
    ASSERT_TRUE(map.bindKey(map.find("pause"), 0, SDLK_F1).ok);
    frames(1);
    EXPECT_EQ(text.text, "K / S: drive and brake   A / D: steer   F1: pause   Esc: back");
    use(SDL_CONTROLLERBUTTONDOWN);
    EXPECT_EQ(text.text, "Left stick: steer   RT: drive   LT: brake   A: handbrake");
    // Only the left direction moves to the shoulder button, so the pair no longer shares a stick
    // and each binding is named separately.
    ASSERT_TRUE(map.bindPad(map.find("steerLeft"), 0, PadControl::button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)).ok);
    frames(1);
    EXPECT_EQ(text.text, "LB / Left stick right: steer   RT: drive   LT: brake   A: handbrake");
    use(SDL_FINGERDOWN);
    EXPECT_EQ(text.text, "Pedals on the right");
    // The reset undoes the key and pad changes, and the key event then brings back the keyboard
    // text.
    map.resetToDefaults();
    use(SDL_KEYDOWN);
    EXPECT_EQ(text.text, "W / S: drive and brake   A / D: steer   P: pause   Esc: back");
}

}  // namespace
}  // namespace zv::game::test
