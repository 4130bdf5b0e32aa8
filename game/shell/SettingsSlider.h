#pragma once
// The bar of a settings row with numbers, as a slider: press on the bar and drag, and the row's
// value follows the pointer (put into effect at once, kept in the settings file when let go); while
// the bar is the menu's selection, Left and Right (the d-pad and stick too) step it as the row's
// smaller and larger buttons do. The bar's fill shows where the value lies in its range.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Adjustable.h"
#include "game/shell/SliderDrag.h"

namespace zv::ui {
class RectTransform;
}

namespace zv::game {

class SettingsOptionsPanel;

class SettingsSlider : public Component, public ui::Adjustable {
public:
    // ---- designer-set ----
    /// The panel whose row this is.
    Ref<SettingsOptionsPanel> panel;
    /// The row's setting key: "musicVolume", "effectsVolume", "renderScale", "frameLimit",
    /// "fieldOfView" or "uiScale".
    std::string setting;
    /// The bar's fill: its right edge follows the value. May be empty.
    Ref<ui::RectTransform> fill;

    void onStart() override;
    void onUpdate() override;
    /// A drag cut short by the panel closing still keeps its value.
    void onDisabled() override;
    bool adjust(int direction) override;

private:
    void showFill();
    SliderDrag drag_;
};

}  // namespace zv::game
