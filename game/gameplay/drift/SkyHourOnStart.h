#pragma once
// Sets the sky's hour when its object first starts: a parking level that is always played at
// night, or the drift arena, which follows the day or night the player chose in the menu
// ("SelectedDayTime": 0 day at 13:00, anything else night at 20:00).
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class SkyCycle;
}

namespace zv::game {

class SkyHourOnStart : public Component {
public:
    static constexpr float kDayHour = 13.0f;
    static constexpr float kNightHour = 20.0f;

    // ---- designer-set ----
    Ref<SkyCycle> sky;
    /// The hour to set, 0 to 24.
    float hour = kDayHour;
    /// Take the player's day or night choice instead of `hour`.
    bool followDayTime = false;

    void onStart() override;

    /// The hour this component sets now.
    float chosenHour() const;
};

}  // namespace zv::game
