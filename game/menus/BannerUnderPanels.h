#pragma once
// The menu's banner ad stays off the screen while one of the menu's panels shows, since it would
// cover the panel's top (its title and first rows, at a large text size nearly half of it); it
// comes back when the last panel closes. A banner asked for while a panel shows (SHOW BANNER in
// the settings) waits for the panel to close.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
}

namespace zv::game {

class BannerUnderPanels : public Component {
public:
    // ---- designer-set ----
    std::vector<Ref<GameObject>> panels;

    /// After the frame's clicks and panel changes, so that no frame shows the banner over a panel.
    void onLateUpdate() override;

    /// True while the banner is held back for a panel.
    bool holding() const { return holding_; }

private:
    bool holding_ = false;
};

}  // namespace zv::game
