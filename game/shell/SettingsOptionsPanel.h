#pragma once
// The sound and display rows of the settings screen: music and effects volume, window mode,
// resolution, render scale, frame limit, field of view and interface scale. Each row has a smaller
// and a larger button (left and right arrows under the keyboard or pad, a click with the mouse) that
// call its handler with -1 or +1. A change is applied at once, kept in the player's settings file and
// shown on the row's value (and, for the volumes, on the row's bar). The rows with numbers are also
// sliders (SettingsSlider on the bar): dragged with the mouse, stepped with Left and Right.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/SettingsValues.h"

namespace zv::ui {
class RectTransform;
class Text;
}  // namespace zv::ui

namespace zv::game {

class SettingsOptionsPanel : public Component {
public:
    // ---- designer-set ----
    Ref<ui::Text> musicVolumeValue;
    Ref<ui::Text> effectsVolumeValue;
    Ref<ui::Text> windowModeValue;
    Ref<ui::Text> resolutionValue;
    Ref<ui::Text> renderScaleValue;
    Ref<ui::Text> frameLimitValue;
    Ref<ui::Text> fieldOfViewValue;
    Ref<ui::Text> uiScaleValue;
    /// The volume bars: their right edge follows the volume.
    Ref<ui::RectTransform> musicVolumeFill;
    Ref<ui::RectTransform> effectsVolumeFill;

    /// Steps of the rows with numbers, in the units they show.
    static constexpr int kVolumeStep = 10, kRenderScaleStep = 10, kFieldOfViewStep = 5, kUiScaleStep = 25;

    void onStart() override;
    /// Every time the screen opens: the settings may have changed since.
    void onEnabled() override;
    /// F11 may change the window mode while the screen shows.
    void onUpdate() override;

    void MusicVolumePressed(int step);
    void EffectsVolumePressed(int step);
    void WindowModePressed(int step);
    void ResolutionPressed(int step);
    void RenderScalePressed(int step);
    void FrameLimitPressed(int step);
    void FieldOfViewPressed(int step);
    void UiScalePressed(int step);

    /// Shows the settings in effect on every row.
    void Refresh();

    // ---- the rows as sliders, by setting key ("musicVolume", "frameLimit", ...) ----
    /// True for a row with a range of numbers (the volumes, render scale, frame limit, field of
    /// view, text size).
    static bool isSlider(const std::string& key);
    /// The row's value as a place along its bar, 0..1 (0 for a key that is no slider).
    float sliderFraction(const std::string& key) const;
    /// Sets the row to the value at `fraction` of its bar (on the row's drag steps) and puts it into
    /// effect; with `keep`, also clicks and writes it to the settings file (a drag keeps its value
    /// once, when it is let go).
    void slideTo(const std::string& key, float fraction, bool keep);
    /// One step of the row's smaller or larger button (-1 or +1).
    void stepSlider(const std::string& key, int direction);

private:
    /// Click, then apply and keep the changed key.
    void changed(const std::string& key, bool sound);
    /// Apply the changed key and show it, without a click and without writing it.
    void apply(const std::string& key, bool sound);
    /// Click, then write the key to the settings file.
    void keep(const std::string& key);

    WindowMode shownWindowMode_ = WindowMode::Borderless;
};

}  // namespace zv::game
