/*
 * When a car's body enters the trigger, compares the speed its controller reports with minSpeed,
 * adds the coins if it is enough, and shows the result in one message panel that a call scheduled
 * by name hides again.
 */
#include "game/gameplay/speedCheck.h"

#include <fmt/format.h>

#include "engine/core/Prefs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayController.h"
#include "game/gameplay/SpeedReadout.h"
#include "game/shell/GameConstants.h"
#include "packages/drive/VehicleController.h"

namespace zv::game {

namespace {
constexpr float kMessageSeconds = 1.5f;
}

std::string speedCheck::rewardMessage(int reward) { return fmt::format("{} Coins  Rewarded", reward); }

std::string speedCheck::tooSlowMessage(float required, float speed) {
    // The required speed in its shortest form (60, 45.5), the measured one with one decimal.
    return fmt::format("Required Speed: {}    Your Speed: {}", required, speedReadout(speed));
}

void speedCheck::onTriggerEnter(Collider& other) {
    // Other colliders of the car, such as untagged wheels, must not count as crossings of their
    // own and pay again.
    if (!other.gameObject().compareTag("VehicleBody")) return;
    GameplayController* c = GameplayController::Instance.get();
    const VehicleController* car = c ? c->carController() : nullptr;
    // Without a controller or a car the speed counts as 0, so the trap pays only if minSpeed is 0
    // or less.
    const float speed = car ? car->currentSpeed() : 0.0f;
    if (speed >= minSpeed) {
        Prefs(world()).addInt(GameConstants::TotalCoins, bitCoinsReward);  // stops at the int limit
        showMessage(rewardMessage(bitCoinsReward));
        if (c) c->UpdateUI();
    } else {
        showMessage(tooSlowMessage(minSpeed, speed));
    }
}

void speedCheck::showMessage(const std::string& text) {
    GameObject* panel = coinsRewardUI.get();
    if (!panel) return;
    // A panel with no child, or no label on its first child, still appears, with its text
    // unchanged.
    if (panel->transform().childCount() > 0)
        if (auto* label = panel->transform().child(0)->gameObject().getComponent<ui::Text>()) label->text = text;
    panel->setActive(true);
    invoke("removeRewardUI", kMessageSeconds);
}

void speedCheck::removeRewardUI() {
    if (GameObject* panel = coinsRewardUI.get()) panel->setActive(false);
}

}  // namespace zv::game
