#pragma once
// The controls screen, opened from the settings panel of the main menu and from the pause screen of
// a level: every action of the bindings with its key, second key, pad control and second pad control. Choosing one waits for the next key or pad control ("Press a key",
// Escape cancels) and binds it, unless another action of the same screen already uses it (the
// message then names that action). Three sliders set the steering feel (keyboard steering speed,
// pad steering sensitivity, pad dead zone), a switch turns pad vibration on impacts on and off, and
// "Reset to defaults" puts everything back. Every change is kept at once in the player's controls.
// The back key closes it (or cancels a wait).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/BackKeyPanels.h"
#include "game/shell/SliderDrag.h"

namespace zv {
class GameObject;
class Input;
class PlayerControls;
struct CapturedControl;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class ControlsScreen : public Component, public BackKeyPanels {
public:
    /// The columns of a row. The first three are cells row * 3 + column; the second pad controls
    /// follow all of those, cell actions.size() * 3 + row.
    enum Column { Key = 0, AltKey = 1, Pad = 2, AltPad = 3 };
    /// The sliders, by number.
    enum Slider { KeyboardSteering = 0, PadSteering = 1, PadDeadZone = 2, SliderCount = 3 };

    // ---- designer-set ----
    /// The panel shown and hidden (this component's own object stays active to answer its buttons).
    Ref<GameObject> screen;
    /// One row per action, in the order of the labels below.
    std::vector<std::string> actions;
    std::vector<Ref<ui::Text>> keyLabels;
    std::vector<Ref<ui::Text>> altKeyLabels;
    std::vector<Ref<ui::Text>> padLabels;
    std::vector<Ref<ui::Text>> altPadLabels;
    /// The line that asks for a key, or says what happened.
    Ref<ui::Text> message;
    /// Per slider: the bar's fill (a filled image), its value text and the bar a tap sets it on.
    std::vector<Ref<ui::Image>> sliderFills;
    std::vector<Ref<ui::Text>> sliderValues;
    std::vector<Ref<ui::RectTransform>> sliderBars;
    Ref<ui::Text> vibrationLabel;
    /// The screen this one opens over in a level (the pause screen): when that one closes (P
    /// resumes the level), this closes with it. May be empty.
    Ref<GameObject> openOver;

    void onStart() override;
    void onUpdate() override;
    void onDisabled() override;
    /// A wait for a key never outlives the screen (the capture points back at it).
    void onDestroyed() override;

    // ---- the screen's buttons ----
    void OpenPressed();
    void BackPressed();
    /// A binding cell: waits for the control to bind to it.
    void BindingSelected(int cell);
    void SliderDownPressed(int slider);
    void SliderUpPressed(int slider);
    /// The bar itself: the value under the pointer (a press on the bar may also drag it).
    void SliderTapped(int slider);
    void VibrationPressed();
    void ResetPressed();

    bool answerBackKey() override;

    /// The cell waited on, or -1.
    int waitingCell() const { return waiting_; }
    /// The cell number of a row's column (see Column).
    int cellOf(int row, Column column) const;
    /// A slider's value as a fraction of its range, 0..1.
    float sliderFraction(int slider) const;
    void setSliderFraction(int slider, float fraction);

private:
    void refresh();
    void say(const std::string& text);
    void stopWaiting();
    void captured(int cell, const CapturedControl& control);
    int actionIndex(int row) const;
    /// A cell's row and column; false for a number that is no cell.
    bool decode(int cell, int& row, Column& column) const;
    bool isOpen() const;
    /// A slider's value at `fraction` of its bar, on its steps.
    float steppedValue(int slider, float fraction) const;
    /// The pointer held on a slider's bar moves its value.
    void followDrags();
    /// The world's input, whose bindings this screen shows and changes.
    Input& input() const;
    /// The player's controls, where every change is kept.
    PlayerControls& controls() const;

    int waiting_ = -1;
    uint64_t shownRevision_ = ~0ull;
    bool closeNextFrame_ = false;
    SliderDrag drags_[SliderCount];
};

}  // namespace zv::game
