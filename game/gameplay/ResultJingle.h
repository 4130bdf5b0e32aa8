#pragma once
// Plays the mission-completed or mission-failed sound each time its screen is shown (on the
// completed and failed screens; the countdown plays its own sound at time's up).
#include "engine/scene/Component.h"

namespace zv::game {

class ResultJingle : public Component {
public:
    /// True plays the completed sound, false the failed one.
    bool completed = true;

    void onEnabled() override;
};

}  // namespace zv::game
