/*
 * Turns button presses and bar drags into changes of the shared PlayerSettings, and shows the
 * result. A button handler alters one field without checking its range, then calls changed, which
 * runs apply (clamp, put into effect, redraw) and keep (click, write to the file). Drags come in
 * through slideTo, which runs apply while the pointer moves and keep when asked to. The table
 * kSliderRows ties a setting key to its field, range and button handler, so slider calls need only
 * the key.
 */
#include "game/shell/SettingsOptionsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/app/UserSettingsFile.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shell/AppSettings.h"
#include "game/shell/SettingsApply.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

namespace {

void show(const Ref<ui::Text>& label, const std::string& text) {
    if (ui::Text* t = label.get()) t->text = text;
}

void showBar(const Ref<ui::RectTransform>& fill, int percent) {
    if (ui::RectTransform* r = fill.get()) r->anchorMax.x = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
}

std::string percent(int v) { return std::to_string(v) + " %"; }

/// The sizes offered: the display's own modes, else the common ones, never larger than the desktop.
std::vector<glm::ivec2> offeredSizes(const Window* window) {
    std::vector<glm::ivec2> sizes;
    glm::ivec2 largest{16384, 16384};
    if (const Window* w = window) {
        sizes = w->displaySizes();
        // Relies on the display listing its largest size first. With 1920 x 1080 in front, the
        // common 2560 x 1440 is left out, while 1600 x 900 is added unless the display already
        // listed it.
        if (!sizes.empty()) largest = sizes.front();
    }
    for (glm::ivec2 s : PlayerSettings::commonSizes())
        if (s.x <= largest.x && s.y <= largest.y && std::find(sizes.begin(), sizes.end(), s) == sizes.end())
            sizes.push_back(s);
    // Ascending by area, then by width, because stepThrough needs a list sorted the way its
    // comparison orders it.
    std::sort(sizes.begin(), sizes.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y < b.x * b.y || (a.x * a.y == b.x * b.y && a.x < b.x); });
    return sizes;
}

/// The index of `value` in `list`, or of the nearest below it; then moved by `step` within the list.
template <class T, class Less>
size_t stepThrough(const std::vector<T>& list, const T& value, int step, Less less) {
    // The list must be sorted ascending by `less` and must not be empty, or the upper bound of the
    // clamp would be -1. The last entry not above `value` wins; a value below all entries starts
    // at index 0. For 75 among 30, 60, 90 with step +1, the start is index 1 and the result index
    // 2, which is 90. The ends do not wrap.
    size_t at = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (!less(value, list[i])) at = i;
    const long next = static_cast<long>(at) + step;
    return static_cast<size_t>(std::clamp(next, 0L, static_cast<long>(list.size()) - 1));
}

/// The frame limits in the order of the row: "Off" is the top, after the highest limit.
std::vector<int> frameLimitOrder() {
    const auto& limits = PlayerSettings::frameLimits();
    // Skips the first entry, which has to be the 0, and puts it back at the end.
    std::vector<int> order(limits.begin() + 1, limits.end());
    order.push_back(0);
    return order;
}

/// A row with a range of numbers: its value, its ends and the step a drag moves on (finer than the
/// buttons' where a finer value makes sense). The frame limit is a list instead (frameLimitOrder).
struct SliderRow {
    const char* key;
    int PlayerSettings::*value;
    int min, max, dragStep;
    bool sound;
    void (SettingsOptionsPanel::*press)(int);
};

// The ends repeat those of kRanges in SettingsValues.cpp, which clamp() enforces after each
// change, so a range has to be altered in both places. The frame limit's 0, 0 are placeholders:
// sliderFraction and slideTo branch off before using them.
const SliderRow kSliderRows[] = {
    {"musicVolume", &PlayerSettings::musicVolume, 0, 100, 1, true, &SettingsOptionsPanel::MusicVolumePressed},
    {"effectsVolume", &PlayerSettings::effectsVolume, 0, 100, 1, true, &SettingsOptionsPanel::EffectsVolumePressed},
    {"renderScale", &PlayerSettings::renderScale, 50, 150, 5, false, &SettingsOptionsPanel::RenderScalePressed},
    {"frameLimit", &PlayerSettings::frameLimit, 0, 0, 1, false, &SettingsOptionsPanel::FrameLimitPressed},
    {"fieldOfView", &PlayerSettings::fieldOfView, 50, 90, 1, false, &SettingsOptionsPanel::FieldOfViewPressed},
    {"uiScale", &PlayerSettings::uiScale, 75, 200, SettingsOptionsPanel::kUiScaleStep, false, &SettingsOptionsPanel::UiScalePressed},
};

const SliderRow* sliderRow(const std::string& key) {
    for (const SliderRow& r : kSliderRows)
        if (key == r.key) return &r;
    return nullptr;
}

/// The place of a frame limit in the row's list (the nearest limit below it).
size_t frameLimitIndex(int fps) {
    const std::vector<int> order = frameLimitOrder();
    // No limit sits at the last place, so its bar is full.
    if (fps <= 0) return order.size() - 1;
    size_t at = 0;
    // Stops before the last entry: its 0 would pass the `<= fps` test and win over the real
    // limits.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        if (order[i] <= fps) at = i;
    return at;
}

}  // namespace

void SettingsOptionsPanel::onStart() { Refresh(); }
void SettingsOptionsPanel::onEnabled() { Refresh(); }

void SettingsOptionsPanel::onUpdate() {
    // The mode can change without a press on this panel, so it is compared with the one last
    // drawn; the rows are redrawn only when they differ.
    if (AppSettings::of(world()).player().windowMode != shownWindowMode_) Refresh();
}

void SettingsOptionsPanel::apply(const std::string&, bool sound) {
    PlayerSettings& p = AppSettings::of(world()).player();
    // The handlers add their step blindly, so this is where a volume of 95 raised by 10 comes back
    // from 105 to 100, before the mixer, the labels or the file see it.
    p.clamp();
    if (sound) applySoundSettings(p);
    else applyDisplaySettings(world(), p);
    Refresh();
}

void SettingsOptionsPanel::keep(const std::string& key) {
    // The click after the change, so that it plays at the new effects volume.
    SoundAndMusicController::playButtonClick();
    AppSettings& app = AppSettings::of(world());
    if (UserSettingsFile* file = app.userFile()) file->store(key, app.player().valueOf(key));
}

void SettingsOptionsPanel::changed(const std::string& key, bool sound) {
    // Has to run before keep, so that the file receives the clamped value.
    apply(key, sound);
    keep(key);
}

bool SettingsOptionsPanel::isSlider(const std::string& key) { return sliderRow(key) != nullptr; }

float SettingsOptionsPanel::sliderFraction(const std::string& key) const {
    const SliderRow* row = sliderRow(key);
    if (!row) return 0.0f;
    const PlayerSettings& p = AppSettings::of(world()).player();
    // Taken first because this row's min and max are equal and the division below would be by
    // zero. The fraction counts places in the list, not frames: 120 is index 3 of 0..6 and lies at
    // 0.5, Off lies at 1.
    if (row->value == &PlayerSettings::frameLimit)
        return static_cast<float>(frameLimitIndex(p.frameLimit)) / static_cast<float>(frameLimitOrder().size() - 1);
    return std::clamp(static_cast<float>(p.*row->value - row->min) / static_cast<float>(row->max - row->min), 0.0f, 1.0f);
}

void SettingsOptionsPanel::slideTo(const std::string& key, float fraction, bool keepIt) {
    const SliderRow* row = sliderRow(key);
    if (!row) return;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    PlayerSettings& p = AppSettings::of(world()).player();
    int value = 0;
    if (row->value == &PlayerSettings::frameLimit) {
        const std::vector<int> order = frameLimitOrder();
        // The reverse of sliderFraction: 0.5 of the six gaps rounds to index 3, which is 120.
        value = order[static_cast<size_t>(std::lround(fraction * static_cast<float>(order.size() - 1)))];
    } else {
        // Rounds to the nearest drag step counted from min. For the render scale, 0.33 of the
        // range 50..150 is 6.6 steps of 5, so 7 steps, giving 85.
        const int steps = static_cast<int>(std::lround(fraction * static_cast<float>(row->max - row->min) / static_cast<float>(row->dragStep)));
        value = std::min(row->max, row->min + steps * row->dragStep);
    }
    // Skipped while the pointer stays within one step, so a held drag does not put the same
    // settings into effect again each frame. The keep below stands outside this test because at
    // release the value has usually been set already by an earlier move.
    if (value != p.*row->value) {
        p.*row->value = value;
        apply(key, row->sound);
    }
    if (keepIt) keep(key);
}

void SettingsOptionsPanel::stepSlider(const std::string& key, int direction) {
    // Goes through the button handler, so a key press moves by the button's step, not the drag
    // step: 10 for a volume where a drag moves by 1. A direction of 0 counts as +1.
    if (const SliderRow* row = sliderRow(key)) (this->*row->press)(direction < 0 ? -1 : 1);
}

void SettingsOptionsPanel::MusicVolumePressed(int step) {
    AppSettings::of(world()).player().musicVolume += step * kVolumeStep;
    changed("musicVolume", true);
}

void SettingsOptionsPanel::EffectsVolumePressed(int step) {
    AppSettings::of(world()).player().effectsVolume += step * kVolumeStep;
    changed("effectsVolume", true);
}

void SettingsOptionsPanel::WindowModePressed(int step) {
    // Round the three modes in the order a player thinks of them; both ends wrap.
    static const WindowMode order[] = {WindowMode::Windowed, WindowMode::Borderless, WindowMode::Fullscreen};
    PlayerSettings& p = AppSettings::of(world()).player();
    int at = 0;
    for (int i = 0; i < 3; ++i)
        if (order[i] == p.windowMode) at = i;
    // The second + 3 is needed because % keeps the sign in C++: from Windowed with -1, -1 % 3 is
    // -1, which becomes 2, Fullscreen.
    p.windowMode = order[((at + step) % 3 + 3) % 3];
    changed("windowMode", false);
}

void SettingsOptionsPanel::ResolutionPressed(int step) {
    PlayerSettings& p = AppSettings::of(world()).player();
    const auto sizes = offeredSizes(world().service<Window>());
    if (sizes.empty()) return;
    // A size that is not in the list starts from the last one whose area is not larger than its
    // own.
    p.size = sizes[stepThrough(sizes, p.size, step, [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y < b.x * b.y; })];
    changed("size", false);
}

void SettingsOptionsPanel::RenderScalePressed(int step) {
    AppSettings::of(world()).player().renderScale += step * kRenderScaleStep;
    changed("renderScale", false);
}

void SettingsOptionsPanel::FrameLimitPressed(int step) {
    PlayerSettings& p = AppSettings::of(world()).player();
    const std::vector<int> order = frameLimitOrder();
    // Off is stored as 0 but sits at the top of the row, so it is compared as a number above any
    // real limit, here and in the comparison below. From 240, +1 gives Off; from Off, -1 gives
    // 240, and +1 stays at Off.
    const int key = p.frameLimit <= 0 ? 1 << 30 : p.frameLimit;
    const size_t at = stepThrough(order, key, step, [](int a, int b) { return (a <= 0 ? 1 << 30 : a) < (b <= 0 ? 1 << 30 : b); });
    p.frameLimit = order[at];
    changed("frameLimit", false);
}

void SettingsOptionsPanel::FieldOfViewPressed(int step) {
    AppSettings::of(world()).player().fieldOfView += step * kFieldOfViewStep;
    changed("fieldOfView", false);
}

void SettingsOptionsPanel::UiScalePressed(int step) {
    AppSettings::of(world()).player().uiScale += step * kUiScaleStep;
    changed("uiScale", false);
}

void SettingsOptionsPanel::Refresh() {
    const PlayerSettings& p = AppSettings::of(world()).player();
    // Remembered for onUpdate; without it every frame would redraw the rows after a mode change.
    shownWindowMode_ = p.windowMode;
    show(musicVolumeValue, percent(p.musicVolume));
    show(effectsVolumeValue, percent(p.effectsVolume));
    showBar(musicVolumeFill, p.musicVolume);
    showBar(effectsVolumeFill, p.effectsVolume);
    show(windowModeValue, windowModeLabel(p.windowMode));
    // A borderless window covers the desktop, so the chosen size is not the one in effect.
    show(resolutionValue, p.windowMode == WindowMode::Borderless ? std::string("DESKTOP") : sizeLabel(p.size));
    show(renderScaleValue, percent(p.renderScale));
    show(frameLimitValue, frameLimitLabel(p.frameLimit));
    show(fieldOfViewValue, std::to_string(p.fieldOfView) + "\u00b0");
    show(uiScaleValue, percent(p.uiScale));
}

}  // namespace zv::game
