/*
 * Finds the world's one on-screen control state, creating an empty one on first request.
 */
#include "packages/drive/OnScreenDriveInput.h"

#include "engine/scene/World.h"

namespace zv {

OnScreenDriveInput& OnScreenDriveInput::of(World& world) {
    if (OnScreenDriveInput* s = world.service<OnScreenDriveInput>()) return *s;
    return world.services().emplace<OnScreenDriveInput>();
}

}  // namespace zv
