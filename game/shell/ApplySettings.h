#pragma once
// Reserved for choosing the graphics quality from the machine's abilities. The game leaves the
// choice to the player (SettingsController), so both its start step and UseAutoQualitySettings do
// nothing.
#include "engine/scene/Component.h"

namespace zv::game {

class ApplySettings : public Component {
public:
    void onStart() override;
    void UseAutoQualitySettings();
};

}  // namespace zv::game
