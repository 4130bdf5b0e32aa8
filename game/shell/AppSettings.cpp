/*
 * Looks up the settings service in the given world and registers an empty one when none is there.
 */
#include "game/shell/AppSettings.h"

#include "engine/scene/World.h"

namespace zv::game {

AppSettings& AppSettings::of(World& world) {
    if (AppSettings* s = world.service<AppSettings>()) return *s;
    return world.services().emplace<AppSettings>();
}

}  // namespace zv::game
