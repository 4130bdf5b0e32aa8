#pragma once
// The settings screen: opens and closes it and offers three graphics-quality levels (0, 2 and 4 of
// the renderer's presets) on three toggles. The choice is stored under "QualityLevel" and applied
// at once, and again whenever a scene with this controller starts, unless this run was started with
// --set quality=N, which holds for the whole run (resolveQualityLevel); pressing a toggle is a new
// choice of the player's and holds from then on.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/shell/BackKeyPanels.h"

namespace zv {
class GameObject;
class PreferencesStore;
namespace ui {
class Toggle;
}
}  // namespace zv

namespace zv::game {

class SettingsController : public Component, public BackKeyPanels {
public:
    static inline Ref<SettingsController> Instance;
    /// The quality level each toggle stands for, by toggle index.
    static constexpr int kToggleLevels[3] = {0, 2, 4};

    // ---- designer-set ----
    Ref<GameObject> settingsScreen;
    /// Toggle 0 stands for quality level 0, toggle 1 for level 2, toggle 2 for level 4.
    std::vector<Ref<ui::Toggle>> qualityToggles;

    /// The level in effect at start: the stored one, or --set quality for this run.
    int quality = 0;

    /// The stored "QualityLevel" of `store`, or nothing when the player never chose one (or the
    /// run keeps no preferences: null).
    static std::optional<int> storedQualityLevel(const PreferencesStore* store);

    void onCreated() override;
    void onStart() override;

    void SettingsButtonPressed();
    void BackButtonPressed();
    /// The back key closes the settings screen as its BACK does, unless a screen opened over it
    /// (the controls) shows: that one closes first.
    bool answerBackKey() override;
    void GraphicsQualityButtonPressed(int quality);
    /// Shows the stored level on the toggles (any other level leaves them as they are).
    void SetDefaultSettings();

private:
    void setToggle(size_t index, bool on);
};

}  // namespace zv::game
