/*
 * Shows the bindings held by Input and the steering feel held by PlayerControls, and hands each
 * change straight back to them. Choosing a cell sets waiting_ and arms a one-shot capture on
 * Input; the result arrives in captured(), which binds it, reports a refusal or waits again. The
 * binding and slider labels are redrawn by refresh() alone, and onUpdate() calls it when the
 * action map's revision differs from the one last drawn. Closing the panel goes through
 * stopWaiting(), so no capture stays armed behind it.
 */
#include "game/menus/ControlsScreen.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/input/Input.h"
#include "engine/input/PlayerControls.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

namespace {

// The member pointer lets one piece of code read and write whichever feel value a slider stands
// for. Rows of kSliders follow the order of the Slider enum, and step is in the value's own units,
// not a fraction of the bar.
struct SliderSpec {
    float SteeringFeel::*value;
    float min, max, step;
};
// The three sliders over the ranges the controls accept.
const SliderSpec kSliders[ControlsScreen::SliderCount] = {
    {&SteeringFeel::keyboardSteering, SteeringFeel::kKeyboardMin, SteeringFeel::kKeyboardMax, 0.5f},
    {&SteeringFeel::padSteering, SteeringFeel::kPadMin, SteeringFeel::kPadMax, 0.1f},
    {&SteeringFeel::padDeadZone, SteeringFeel::kDeadZoneMin, SteeringFeel::kDeadZoneMax, 0.05f},
};

// The dead zone takes the default branch and is shown as a percentage: 0.15 reads "15%".
std::string sliderText(int slider, float v) {
    switch (slider) {
        case ControlsScreen::KeyboardSteering: return fmt::format("{:.1f}", v);
        case ControlsScreen::PadSteering: return fmt::format("{:.1f}x", v);
        default: return fmt::format("{:.0f}%", v * 100.0f);
    }
}

void click() {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayButtonPressedSound();
}

// An unset label is skipped and an equal text is not assigned again, so refresh() can pass every
// label through here and touch only those that changed.
void setText(const Ref<ui::Text>& t, const std::string& text) {
    if (ui::Text* label = t.get(); label && label->text != text) label->text = text;
}

}  // namespace

void ControlsScreen::onStart() { refresh(); }

Input& ControlsScreen::input() const { return world().services().get<Input>(); }

PlayerControls& ControlsScreen::controls() const { return world().services().get<PlayerControls>(); }

void ControlsScreen::onDisabled() { stopWaiting(); }

// Input is looked up as a pointer because it may already be gone here. stopWaiting() is not used,
// as it would also redraw labels during teardown.
void ControlsScreen::onDestroyed() {
    if (Input* in = world().service<Input>(); in && waiting_ >= 0) in->cancelCapture();
    waiting_ = -1;
}

// An unset panel counts as closed, and so does one hidden by an inactive parent.
bool ControlsScreen::isOpen() const {
    const GameObject* s = screen.get();
    return s && s->activeInHierarchy();
}

void ControlsScreen::onUpdate() {
    // The back key of this frame closed the screen or cancelled a wait; the others have seen it.
    if (closeNextFrame_) {
        closeNextFrame_ = false;
        if (GameObject* s = screen.get()) s->setActive(false);
    }
    if (const GameObject* under = openOver.get(); under && isOpen() && !under->activeInHierarchy()) {
        stopWaiting();
        if (GameObject* s = screen.get()) s->setActive(false);
    }
    if (isOpen()) followDrags();
    // refresh() stores the revision it drew, so bindings changed elsewhere are redrawn once and
    // not on every frame.
    if (input().actions().revision() != shownRevision_) refresh();
}

void ControlsScreen::followDrags() {
    for (int s = 0; s < SliderCount && s < static_cast<int>(sliderBars.size()); ++s) {
        const ui::RectTransform* bar = sliderBars[s].get();
        if (!bar) continue;
        float fraction = 0.0f;
        if (drags_[s].update(bar->gameObject(), fraction) == SliderDrag::Phase::None) continue;
        // Kept only when the value moves on to another step, not on every frame of the drag.
        if (steppedValue(s, fraction) != controls().feel().*kSliders[s].value) setSliderFraction(s, fraction);
    }
}

// With 10 actions, row 2 has cells 6, 7 and 8 for its first three columns and 30 + 2 = 32 for its
// second pad control. Adding an action shifts all the second pad cells, so buttons passing fixed
// numbers must follow.
int ControlsScreen::cellOf(int row, Column column) const {
    return column == AltPad ? static_cast<int>(actions.size()) * 3 + row : row * 3 + column;
}

// The inverse of cellOf(). With 10 actions, cell 32 is row 2, AltPad, cell 7 is row 2, AltKey, and
// 40 is refused. On false, row and column are left as they were.
bool ControlsScreen::decode(int cell, int& row, Column& column) const {
    const int rows = static_cast<int>(actions.size());
    if (cell < 0 || cell >= rows * 4) return false;
    if (cell >= rows * 3) {
        row = cell - rows * 3;
        column = AltPad;
    } else {
        row = cell / 3;
        column = static_cast<Column>(cell % 3);
    }
    return true;
}

int ControlsScreen::actionIndex(int row) const {
    if (row < 0 || row >= static_cast<int>(actions.size())) return -1;
    return input().actions().find(actions[row]);
}

void ControlsScreen::refresh() {
    const ActionMap& map = input().actions();
    shownRevision_ = map.revision();
    for (size_t row = 0; row < actions.size(); ++row) {
        int a = actionIndex(static_cast<int>(row));
        const ActionMap::Action* act = a >= 0 ? &map.actions()[a] : nullptr;
        auto cell = [&](const std::vector<Ref<ui::Text>>& labels, Column column) {
            if (row >= labels.size()) return;
            // An action name the map does not know shows "?" in all its columns.
            std::string text = !act                          ? "?"
                               : column == Pad || column == AltPad ? padControlLabel(act->pad[column == Pad ? 0 : 1])
                                                                   : ActionMap::keyLabel(act->keys[column == Key ? 0 : 1]);
            // The waited-on cell shows dots in place of its binding, so waiting_ must be set or
            // cleared before refresh() runs.
            if (waiting_ == cellOf(static_cast<int>(row), column)) text = "...";
            setText(labels[row], text);
        };
        cell(keyLabels, Key);
        cell(altKeyLabels, AltKey);
        cell(padLabels, Pad);
        cell(altPadLabels, AltPad);
    }
    const SteeringFeel& feel = controls().feel();
    for (int s = 0; s < SliderCount; ++s) {
        if (s < static_cast<int>(sliderFills.size()))
            if (ui::Image* fill = sliderFills[s].get()) fill->fillAmount = sliderFraction(s);
        if (s < static_cast<int>(sliderValues.size())) setText(sliderValues[s], sliderText(s, feel.*kSliders[s].value));
    }
    setText(vibrationLabel, feel.vibration ? "ON" : "OFF");
}

void ControlsScreen::say(const std::string& text) { setText(message, text); }

void ControlsScreen::OpenPressed() {
    click();
    stopWaiting();
    if (GameObject* s = screen.get()) s->setActive(true);
    say("Choose a control to change it");
    // onUpdate() watches only the action map's revision; this call also brings the sliders and the
    // vibration label up to date.
    refresh();
}

void ControlsScreen::BackPressed() {
    click();
    stopWaiting();
    if (GameObject* s = screen.get()) s->setActive(false);
}

bool ControlsScreen::answerBackKey() {
    if (!isOpen()) return false;
    // Closed at the start of the next frame, so that no other handler of this frame's back key
    // finds the settings panel uncovered.
    closeNextFrame_ = true;
    stopWaiting();
    return true;
}

// Does nothing without a wait, so any handler may call it. waiting_ is cleared before the redraw
// so that the cell gets its binding text back.
void ControlsScreen::stopWaiting() {
    if (waiting_ < 0) return;
    waiting_ = -1;
    input().cancelCapture();
    refresh();
}

void ControlsScreen::BindingSelected(int cell) {
    int row = 0;
    Column column = Key;
    if (!decode(cell, row, column)) return;
    const int a = actionIndex(row);
    if (a < 0) return;
    click();
    // Ends an earlier wait first; called after the next line, it would wipe out the new cell. A
    // cell refused above leaves an earlier wait running.
    stopWaiting();
    waiting_ = cell;
    const std::string& label = input().actions().actions()[a].label;
    say(column == Pad || column == AltPad ? fmt::format("{}: press a pad button or push a stick (Esc cancels)", label)
                      : fmt::format("{}: press a key (Esc cancels)", label));
    // The callback holds a bare pointer to this component, which is why disabling or destroying it
    // cancels the capture.
    input().captureNext([this, cell](const CapturedControl& c) { captured(cell, c); });
    refresh();
}

void ControlsScreen::captured(int cell, const CapturedControl& c) {
    int row = 0;
    Column column = Key;
    // Cleared first so that the redraws below show the real binding; only the wrong-device branch
    // sets it again.
    waiting_ = -1;
    if (!decode(cell, row, column)) return;
    const int a = actionIndex(row);
    if (a < 0) return;
    ActionMap& map = input().actions();
    // A copy, since binding changes the map while the label is still needed for the message.
    const std::string label = map.actions()[a].label;
    // Tested before the device check, so Escape also cancels a wait for a pad control and cannot
    // be bound to a key cell.
    if (c.device == BindDevice::Keyboard && c.key == SDLK_ESCAPE) {
        say("Cancelled: " + label + " keeps its binding");
        refresh();
        return;
    }
    const bool wantPad = column == Pad || column == AltPad;
    if ((c.device == BindDevice::Gamepad) != wantPad) {
        // The other kind of device: keep waiting for the right one.
        waiting_ = cell;
        say(wantPad ? label + ": that was a key; press a pad button or push a stick (Esc cancels)"
                    : label + ": that was the pad; press a key (Esc cancels)");
        input().captureNext([this, cell](const CapturedControl& next) { captured(cell, next); });
        refresh();
        return;
    }
    // Slot 0 is the main binding and slot 1 the second one. A refused binding shows the map's
    // message, and the controls are not told of a change.
    ActionMap::BindResult r = wantPad ? map.bindPad(a, column == Pad ? 0 : 1, c.pad) : map.bindKey(a, column == Key ? 0 : 1, c.key);
    if (!r.ok) {
        say(r.message);
    } else {
        say(fmt::format("{}: {}", label, wantPad ? padControlLabel(c.pad) : ActionMap::keyLabel(c.key)));
        controls().bindingsChanged();
    }
    refresh();
}

float ControlsScreen::sliderFraction(int slider) const {
    if (slider < 0 || slider >= SliderCount) return 0.0f;
    const SliderSpec& s = kSliders[slider];
    return (controls().feel().*s.value - s.min) / (s.max - s.min);
}

// For a range of 0 to 0.5 in steps of 0.05, fraction 0.33 gives 0.165, which is 3.3 steps, rounded
// to 3, so 0.15. The last clamp matters when the range is no whole number of steps and rounding
// would pass the maximum. Callers must check the slider number.
float ControlsScreen::steppedValue(int slider, float fraction) const {
    const SliderSpec& s = kSliders[slider];
    // On the slider's steps, so the keyboard and pad reach every value the mouse can.
    float v = s.min + std::clamp(fraction, 0.0f, 1.0f) * (s.max - s.min);
    v = s.min + std::round((v - s.min) / s.step) * s.step;
    return std::clamp(v, s.min, s.max);
}

void ControlsScreen::setSliderFraction(int slider, float fraction) {
    if (slider < 0 || slider >= SliderCount) return;
    // Changes one value in a copy, so the other feel settings go back unchanged.
    SteeringFeel feel = controls().feel();
    feel.*kSliders[slider].value = steppedValue(slider, fraction);
    controls().setFeel(feel);
    refresh();
}

void ControlsScreen::SliderDownPressed(int slider) {
    if (slider < 0 || slider >= SliderCount) return;
    click();
    const SliderSpec& s = kSliders[slider];
    // One step turned into a fraction of the range; below the minimum, steppedValue() holds it at
    // the minimum.
    setSliderFraction(slider, sliderFraction(slider) - s.step / (s.max - s.min));
}

void ControlsScreen::SliderUpPressed(int slider) {
    if (slider < 0 || slider >= SliderCount) return;
    click();
    const SliderSpec& s = kSliders[slider];
    setSliderFraction(slider, sliderFraction(slider) + s.step / (s.max - s.min));
}

void ControlsScreen::SliderTapped(int slider) {
    if (slider < 0 || slider >= SliderCount || slider >= static_cast<int>(sliderBars.size())) return;
    ui::RectTransform* bar = sliderBars[slider].get();
    ui::EventSystem* events = world().service<ui::EventSystem>();
    if (!bar || !events || !bar->canvas()) return;
    // The pointer in canvas units (y up) against the bar's rectangle.
    const float scale = bar->canvas()->scaleFactor();
    // At scale 2, a pointer at 300 pixels is 150 canvas units; on a bar from 100 to 300 that gives
    // fraction 0.25.
    const float x = events->pointer().position.x / (scale > 0.0f ? scale : 1.0f);
    const ui::Rect r = bar->rect();
    if (r.width() <= 0.0f) return;
    click();
    setSliderFraction(slider, (x - r.min.x) / r.width());
}

void ControlsScreen::VibrationPressed() {
    click();
    SteeringFeel feel = controls().feel();
    feel.vibration = !feel.vibration;
    controls().setFeel(feel);
    // A short buzz says it is on (where a pad can).
    if (feel.vibration) input().rumble(0.5f, 150);
    refresh();
}

void ControlsScreen::ResetPressed() {
    click();
    // A capture left armed could bind over the restored defaults.
    stopWaiting();
    controls().resetToDefaults();
    say("Every control is back to its default");
    refresh();
}

}  // namespace zv::game
