#pragma once
// The pick-and-drop job's offer. Accepting hides the other offers and shows the job (the pick-up
// bay with its map markers; the drop-off bay is the pick-up bay's destination); a second later the
// black overlay lifts and the hint sends the player to the pick-up point. The car is not moved and
// no countdown starts; the bays do the rest.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/gameplay/missions/MissionOffer.h"

namespace zv {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class StartPickDropLevel : public Component {
public:
    static constexpr float kBlackoutSeconds = 1.0f;

    // ---- designer-set ----
    Ref<GameObject> pickDropUI;
    Ref<ui::Text> title;
    Ref<ui::Text> description;
    /// Root of the job: the pick-up bay and its map markers.
    Ref<GameObject> levelObject;
    Ref<GameObject> blackout;
    Ref<ui::Button> acceptButton;
    /// The other offers, hidden when the job starts; empty entries are skipped.
    std::vector<Ref<GameObject>> otherJobs;
    /// The hint label; its parent object is the hint panel.
    Ref<ui::Text> helpText;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    /// Starts the job (the accept button's listener).
    void LevelStart();
    /// Scheduled by name: lifts the overlay and shows the hint.
    void RemoveBlackOut();

    const missions::MissionOffer& offer() const { return offer_; }

private:
    missions::MissionOffer offer_;
};

}  // namespace zv::game
