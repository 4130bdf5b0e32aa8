#pragma once
// Small steps every mission shares: showing and hiding the objects a designer wired (an empty
// reference is skipped), putting the player's car at a mission's start, paying coins, the
// player's keys on and off, and the test whether the level is already lost.
#include <string_view>

#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
class World;
}  // namespace zv

namespace zv::game::missions {

/// The tag of the player car's collider, the one that mission offers answer to.
inline constexpr const char* kOfferTag = "PlayerCollider";

/// Activates or deactivates the object; nothing when the reference is empty.
void setShown(const Ref<GameObject>& object, bool shown);

/// The active object tagged "Player" (the player's car root with its rigid body), or nullptr.
GameObject* playerCar(World& world);

/// Stops the player's car and puts it at the pose's position, then its rotation. False (with one
/// log line naming `who`) when there is no car or no pose.
bool placePlayer(World& world, const Ref<GameObject>& pose, std::string_view who);

/// The player's own driving (keys, pad, on-screen controls) on or off: the controller's
/// cut-scene flag. An autopilot on the car still drives.
void setPlayerControl(World& world, bool on);

/// "TotalCoins" += amount (the caller refreshes the coin readout when its step says so).
void payCoins(World& world, int amount);

/// True once the level shows its failed or time's-up screen: a mission then pays nothing and
/// completes nothing.
bool levelLost();

}  // namespace zv::game::missions
