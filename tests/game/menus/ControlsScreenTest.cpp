// The controls screen: choosing a binding waits for the next key or pad control, a key another
// action uses is refused with a message naming it, Escape cancels, reset, the sliders' steps, the
// vibration switch, and the back key closing the screen.
#include <gtest/gtest.h>

#include "engine/input/PlayerControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/ControlsScreen.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

// Drives a ControlsScreen with made-up SDL events and checks what it shows and stores. The fixture
// registers PlayerControls, attaches it to the input, gives the screen four actions with a label
// for each column, and opens it. A test then chooses a cell, sends a key or pad button, and reads
// the cell text, the message and the cell still waiting. Bindings and steering feel live in the
// one PlayerControls service, so the table tests reset it before each case to keep one case's
// binding out of the next.
class ControlsScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The test bodies and TearDown fetch this service with get, so it has to be registered
        // here for every test.
        world().services().emplace<PlayerControls>().attach(input(), nullptr);
        GameObject& o = world().createObject("Controls");
        panel = &hiddenObject("Panel");
        screen = &o.addComponent<ControlsScreen>();
        screen->screen = panel;
        // The order fixes the row numbers used below: throttle 0, brake 1, pause 2, menuUp 3. The
        // last is a menu action, which lets the tests show that a driving key may be used again
        // there.
        screen->actions = {"throttle", "brake", "pause", "menuUp"};
        auto text = [&](const std::string& name) { return &world().createObject(name, panel).addComponent<ui::Text>(); };
        for (size_t r = 0; r < screen->actions.size(); ++r) {
            // The four lists grow together, one label per action, so labels[row] in each list
            // belongs to actions[row].
            screen->keyLabels.push_back(text("Key" + std::to_string(r)));
            screen->altKeyLabels.push_back(text("Alt" + std::to_string(r)));
            screen->padLabels.push_back(text("Pad" + std::to_string(r)));
            screen->altPadLabels.push_back(text("AltPad" + std::to_string(r)));
        }
        screen->message = message = text("Message");
        for (int s = 0; s < ControlsScreen::SliderCount; ++s) {
            // Fills and values are pushed in slider number order, because the slider test looks
            // both up by that number.
            screen->sliderFills.push_back(&world().createObject("Fill", panel).addComponent<ui::Image>());
            screen->sliderValues.push_back(text("Value"));
        }
        screen->vibrationLabel = text("Vibration");
        // One frame passes before the screen is opened and one after, so each test begins with the
        // panel showing and the cells filled.
        frames(1);
        screen->OpenPressed();
        frames(1);
    }
    void TearDown() override {
        // The service is reached through the world, so it is detached before the base class takes
        // its turn at tearing down.
        world().services().get<PlayerControls>().detach();
        ShellTest::TearDown();
    }
    // Sends the press and the release together and then updates the input once, so no key is still
    // held when the next case begins.
    void key(SDL_Keycode k) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.keysym.sym = k;
            input().handleEvent(e);
        }
        // The input is updated before the frame runs, so the screen meets the key in that same
        // frame.
        input().update(1.0f / 60.0f);
        frames(1);
    }
    // Sends only the press and no release, so a waiting cell has to take the control from the
    // button going down.
    void padButton(SDL_GameControllerButton b) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = static_cast<Uint8>(b);
        input().handleEvent(e);
        input().update(1.0f / 60.0f);
        frames(1);
    }
    // Takes a row and a column, not the single cell number that BindingSelected takes. Columns 0
    // to 2 are key, second key and pad; any other column reads the second pad list. The row is not
    // checked against the list size.
    std::string cell(int row, int column) const {
        const auto& labels = column == 0   ? screen->keyLabels
                             : column == 1 ? screen->altKeyLabels
                             : column == 2 ? screen->padLabels
                                           : screen->altPadLabels;
        return labels[row]->text;
    }
    const ActionMap& map() const { return input().actions(); }

    // These point at objects that belong to the world. SetUp fills them in again for each test,
    // and the fixture never deletes them.
    GameObject* panel = nullptr;
    ControlsScreen* screen = nullptr;
    ui::Text* message = nullptr;
};

// Reads the default bindings straight after SetUp. A dash stands for an empty slot: pause has
// neither a second key nor a second pad control.
TEST_F(ControlsScreenTest, ListsEachActionsKeysAndPadControl) {
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(cell(0, 0), "W");
    EXPECT_EQ(cell(0, 1), "Up");
    EXPECT_EQ(cell(0, 2), "RT");
    EXPECT_EQ(cell(2, 0), "P");
    EXPECT_EQ(cell(2, 1), "-");
    EXPECT_EQ(cell(2, 2), "Start");
    EXPECT_EQ(cell(0, 3), "Left stick up");
    EXPECT_EQ(cell(2, 3), "-");
}

// The first three columns are numbered row by row, row * 3 + column, so row 3's pad cell is 3 * 3
// + 2 = 11. The second pad cells are added after them, 4 * 3 + row, which gives 12 to 15.
TEST_F(ControlsScreenTest, TheSecondPadCellFollowsEveryOtherCell) {
    // Four actions: cells 0..11 are the first three columns, 12..15 the second pad controls.
    EXPECT_EQ(screen->cellOf(0, ControlsScreen::Key), 0);
    EXPECT_EQ(screen->cellOf(3, ControlsScreen::Pad), 11);
    EXPECT_EQ(screen->cellOf(0, ControlsScreen::AltPad), 12);
    EXPECT_EQ(screen->cellOf(3, ControlsScreen::AltPad), 15);
    // 16 is the first number past the last cell. A number outside the range must not start a wait,
    // and waitingCell reports that as -1.
    for (int bad : {-1, 16, 1000}) {
        screen->BindingSelected(bad);
        EXPECT_EQ(screen->waitingCell(), -1) << bad;
    }
}

TEST_F(ControlsScreenTest, TheSecondPadCellBindsTheActionsSecondPadControl) {
    // A refused button leaves the second slot as it was, so row 0 still shows its stick and row 3
    // its dash. The first pad cell is listed too, because binding the second slot must never
    // disturb it.
    const struct {
        const char* name;
        int row;
        SDL_GameControllerButton button;
        const char* message;
        const char* first;   // the first pad cell afterwards
        const char* second;  // the second
    } cases[] = {
        {"a free button", 0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Throttle: RB", "RT", "RB"},
        {"an empty second slot", 2, SDL_CONTROLLER_BUTTON_X, "Pause: X", "Start", "X"},
        {"a button another driving action uses", 0, SDL_CONTROLLER_BUTTON_Y, "Y is already used by Change camera", "RT", "Left stick up"},
        {"the back button", 1, SDL_CONTROLLER_BUTTON_B, "B is already used by Back", "LT", "Left stick down"},
        {"a menu action's free button", 3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Menu up: LB", "D-pad up", "LB"},
        {"but not the menus' A", 3, SDL_CONTROLLER_BUTTON_A, "A is already used by Select", "D-pad up", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the RB bound to throttle in the first case would still be there in
        // the third, which expects the default stick.
        world().services().get<PlayerControls>().resetToDefaults();
        const int cellNo = screen->cellOf(c.row, ControlsScreen::AltPad);
        screen->BindingSelected(cellNo);
        EXPECT_EQ(screen->waitingCell(), cellNo);
        // Dots replace the binding for as long as the cell waits.
        EXPECT_EQ(cell(c.row, 3), "...");
        key(SDLK_k);  // a key: the pad cell waits on
        EXPECT_EQ(screen->waitingCell(), cellNo);
        padButton(c.button);
        EXPECT_EQ(screen->waitingCell(), -1);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(cell(c.row, 2), c.first);
        EXPECT_EQ(cell(c.row, 3), c.second);
    }
    // Kept in the bindings, and reset with the rest.
    world().services().get<PlayerControls>().resetToDefaults();
    screen->BindingSelected(screen->cellOf(0, ControlsScreen::AltPad));
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    // find gives the action's index in the list. Within an action, pad[0] is the first pad control
    // and pad[1] the second.
    const ActionMap::Action& throttle = map().actions()[map().find("throttle")];
    EXPECT_EQ(throttle.pad[1], PadControl::button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
    EXPECT_EQ(throttle.pad[0], throttle.defaultPad[0]);
    // The saved form names the button "rightshoulder", while the cell shows the short label RB.
    EXPECT_EQ(map().bindingsJson()["throttle"]["pad"][1], "rightshoulder");
    // No frame runs between the press and the next check, so the reset itself has to rewrite the
    // labels.
    screen->ResetPressed();
    EXPECT_EQ(cell(0, 3), "Left stick up");
}

TEST_F(ControlsScreenTest, ChoosingACellWaitsForTheNextKeyAndBindsIt) {
    // Cell numbers here stay below 12, so cell / 3 is the row and cell % 3 the column: cell 7 is
    // row 2, column 1, pause's second key. W is refused for no one in row 3 although throttle uses
    // it, while S is refused in row 0 because brake uses it.
    const struct {
        const char* name;
        int cell;
        SDL_Keycode key;
        const char* message;
        const char* shown;  // the cell afterwards
    } cases[] = {
        {"a free key", 0, SDLK_k, "Throttle: K", "K"},
        {"a second key", 7, SDLK_F2, "Pause: F2", "F2"},
        {"a key another driving action uses", 0, SDLK_s, "S is already used by Brake / reverse", "W"},
        {"the other direction's arrow", 1, SDLK_RIGHT, "Right is already used by Steer right", "Up"},
        {"another free key", 3, SDLK_BACKSPACE, "Brake / reverse: Backspace", "Backspace"},
        {"a driving key is free in the menus", 9, SDLK_w, "Menu up: W", "W"},
        {"but not the back key", 9, SDLK_ESCAPE, "Cancelled: Menu up keeps its binding", "Up"},
        {"a screenshot key", 6, SDLK_F12, "F12 is kept for screenshots", "P"},
        {"Escape cancels", 0, SDLK_ESCAPE, "Cancelled: Throttle keeps its binding", "W"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        world().services().get<PlayerControls>().resetToDefaults();
        screen->BindingSelected(c.cell);
        EXPECT_EQ(screen->waitingCell(), c.cell);
        EXPECT_EQ(cell(c.cell / 3, c.cell % 3), "...");
        // Only the prompt is searched for, so the check does not depend on the rest of the
        // message.
        EXPECT_NE(message->text.find("press a key (Esc cancels)"), std::string::npos) << message->text;
        key(c.key);
        // Every outcome ends the wait, whether the key was bound, refused or used to cancel.
        EXPECT_EQ(screen->waitingCell(), -1);
        EXPECT_EQ(message->text, c.message);
        EXPECT_EQ(cell(c.cell / 3, c.cell % 3), c.shown);
        EXPECT_TRUE(panel->activeSelf());  // Escape answered the wait, not the screen
    }
}

// A key leaves a pad cell waiting and only changes the message, so the player can still press a
// pad button.
TEST_F(ControlsScreenTest, APadCellTakesAPadControlAndWaitsOnThroughAKey) {
    screen->BindingSelected(2);  // throttle's pad
    key(SDLK_k);
    EXPECT_EQ(screen->waitingCell(), 2);
    EXPECT_EQ(message->text, "Throttle: that was a key; press a pad button or push a stick (Esc cancels)");
    padButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(message->text, "A is already used by Handbrake");
    // The refused A button ended the wait, so the cell has to be chosen again before RB can be
    // bound.
    screen->BindingSelected(2);
    padButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(message->text, "Throttle: RB");
    EXPECT_EQ(cell(0, 2), "RB");
    EXPECT_EQ(map().actions()[map().find("throttle")].pad[0], PadControl::button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER));
}

TEST_F(ControlsScreenTest, ResetBringsBackEveryBindingAndTheFeel) {
    screen->BindingSelected(0);
    key(SDLK_k);
    // The slider and the vibration switch change the feel, which is kept apart from the action
    // map; that is why both are compared after the reset.
    screen->SliderUpPressed(ControlsScreen::KeyboardSteering);
    screen->VibrationPressed();
    // Makes sure the new key really changed the map; otherwise the check after the reset would
    // prove nothing.
    ASSERT_FALSE(map().isDefault());
    screen->ResetPressed();
    EXPECT_TRUE(map().isDefault());
    EXPECT_EQ(world().services().get<PlayerControls>().feel(), world().services().get<PlayerControls>().defaults());
    EXPECT_EQ(cell(0, 0), "W");
    EXPECT_EQ(screen->vibrationLabel->text, "ON");
    EXPECT_EQ(message->text, "Every control is back to its default");
}

TEST_F(ControlsScreenTest, SlidersStepWithinTheirRanges) {
    // Forty presses go well past either end, so those rows check that the value stops at its
    // limit. A row with -1 means one press of the minus button.
    const struct {
        int slider;
        int ups;  // negative: presses of "-"
        float value;
        const char* shown;
    } rows[] = {
        {ControlsScreen::KeyboardSteering, 2, 4.0f, "4.0"},
        {ControlsScreen::KeyboardSteering, 40, SteeringFeel::kKeyboardMax, "8.0"},
        {ControlsScreen::KeyboardSteering, -40, SteeringFeel::kKeyboardMin, "1.0"},
        {ControlsScreen::PadSteering, 3, 1.3f, "1.3x"},
        {ControlsScreen::PadDeadZone, -1, 0.10f, "10%"},
        {ControlsScreen::PadDeadZone, 40, SteeringFeel::kDeadZoneMax, "50%"},
    };
    for (const auto& r : rows) {
        world().services().get<PlayerControls>().resetToDefaults();
        for (int i = 0; i < std::abs(r.ups); ++i) {
            if (r.ups > 0) screen->SliderUpPressed(r.slider);
            else screen->SliderDownPressed(r.slider);
        }
        const SteeringFeel& f = world().services().get<PlayerControls>().feel();
        // The slider numbers are written out here: 0 is keyboard steering, 1 pad steering, and
        // anything else the dead zone. A new or reordered slider needs this line changed as well.
        const float v = r.slider == 0 ? f.keyboardSteering : r.slider == 1 ? f.padSteering : f.padDeadZone;
        EXPECT_NEAR(v, r.value, 1e-4f) << r.shown;
        EXPECT_EQ(screen->sliderValues[r.slider]->text, r.shown);
        // The bar is compared with the screen's own fraction, so the stored value, the text and
        // the bar all have to follow the last press.
        EXPECT_NEAR(screen->sliderFills[r.slider]->fillAmount, screen->sliderFraction(r.slider), 1e-6f);
    }
}

TEST_F(ControlsScreenTest, TheBackKeyClosesTheScreenAndTheVibrationSwitchFlips) {
    screen->VibrationPressed();
    EXPECT_FALSE(world().services().get<PlayerControls>().feel().vibration);
    EXPECT_EQ(screen->vibrationLabel->text, "OFF");
    // The return value tells the caller whether the screen used the back key: true while it is
    // open, false once it has closed.
    EXPECT_TRUE(screen->answerBackKey());
    frames(1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(screen->answerBackKey());  // closed: the menu's own back handling goes on
}

}  // namespace
}  // namespace zv::game::test
