#pragma once
// Marks the banner area of the loading screen. Becoming active and being disabled leave the ad
// networks alone: the banner belongs to the main menu.
#include "engine/scene/Component.h"

namespace zv::game {

class LoadingBanneronLoadScene : public Component {
public:
    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace zv::game
