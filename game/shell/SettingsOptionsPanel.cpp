#include "game/shell/SettingsOptionsPanel.h"

#include <algorithm>

#include "engine/app/UserSettingsFile.h"
#include "engine/render/Window.h"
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
std::vector<glm::ivec2> offeredSizes() {
    std::vector<glm::ivec2> sizes;
    glm::ivec2 largest{16384, 16384};
    if (Window* w = Window::current()) {
        sizes = w->displaySizes();
        if (!sizes.empty()) largest = sizes.front();
    }
    for (glm::ivec2 s : PlayerSettings::commonSizes())
        if (s.x <= largest.x && s.y <= largest.y && std::find(sizes.begin(), sizes.end(), s) == sizes.end())
            sizes.push_back(s);
    std::sort(sizes.begin(), sizes.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y < b.x * b.y || (a.x * a.y == b.x * b.y && a.x < b.x); });
    return sizes;
}

/// The index of `value` in `list`, or of the nearest below it; then moved by `step` within the list.
template <class T, class Less>
size_t stepThrough(const std::vector<T>& list, const T& value, int step, Less less) {
    size_t at = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (!less(value, list[i])) at = i;
    const long next = static_cast<long>(at) + step;
    return static_cast<size_t>(std::clamp(next, 0L, static_cast<long>(list.size()) - 1));
}

}  // namespace

void SettingsOptionsPanel::onStart() { Refresh(); }
void SettingsOptionsPanel::onEnabled() { Refresh(); }

void SettingsOptionsPanel::changed(const std::string& key, bool sound) {
    PlayerSettings& p = AppSettings::of(world()).player();
    p.clamp();
    if (sound) applySoundSettings(p);
    else applyDisplaySettings(p);
    // The click after the change, so that it plays at the new effects volume.
    SoundAndMusicController::playButtonClick();
    if (UserSettingsFile* file = AppSettings::of(world()).userFile()) file->store(key, p.valueOf(key));
    Refresh();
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
    p.windowMode = order[((at + step) % 3 + 3) % 3];
    changed("windowMode", false);
}

void SettingsOptionsPanel::ResolutionPressed(int step) {
    PlayerSettings& p = AppSettings::of(world()).player();
    const auto sizes = offeredSizes();
    if (sizes.empty()) return;
    p.size = sizes[stepThrough(sizes, p.size, step, [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y < b.x * b.y; })];
    changed("size", false);
}

void SettingsOptionsPanel::RenderScalePressed(int step) {
    AppSettings::of(world()).player().renderScale += step * kRenderScaleStep;
    changed("renderScale", false);
}

void SettingsOptionsPanel::FrameLimitPressed(int step) {
    PlayerSettings& p = AppSettings::of(world()).player();
    const auto& limits = PlayerSettings::frameLimits();
    // "Off" is the top of the list, after the highest limit.
    std::vector<int> order(limits.begin() + 1, limits.end());
    order.push_back(0);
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
    show(musicVolumeValue, percent(p.musicVolume));
    show(effectsVolumeValue, percent(p.effectsVolume));
    showBar(musicVolumeFill, p.musicVolume);
    showBar(effectsVolumeFill, p.effectsVolume);
    show(windowModeValue, windowModeLabel(p.windowMode));
    show(resolutionValue, p.windowMode == WindowMode::Borderless ? std::string("DESKTOP") : sizeLabel(p.size));
    show(renderScaleValue, percent(p.renderScale));
    show(frameLimitValue, frameLimitLabel(p.frameLimit));
    show(fieldOfViewValue, std::to_string(p.fieldOfView) + "\u00b0");
    show(uiScaleValue, percent(p.uiScale));
}

}  // namespace zv::game
