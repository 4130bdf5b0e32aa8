#pragma once
// The sound and display rows of the settings screen: music and effects volume, window mode,
// resolution, render scale, frame limit, field of view and interface scale. Each row has a smaller
// and a larger button (left and right arrows under the keyboard or pad, a click with the mouse) that
// call its handler with -1 or +1. A change is applied at once, kept in the player's settings file and
// shown on the row's value (and, for the volumes, on the row's bar).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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

private:
    /// Click, then apply and keep the changed key.
    void changed(const std::string& key, bool sound);
};

}  // namespace zv::game
