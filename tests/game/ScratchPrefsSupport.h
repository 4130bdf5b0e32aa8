#pragma once
// A preferences store in a scratch folder of its own, for a test world that builds the game's
// objects outside the shell's fixture (the player car reads its paint and wheels from the saved
// state, as it does in a game).
#include "engine/core/PreferencesStore.h"
#include "engine/scene/World.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv::game::test {

struct ScratchPrefs {
    /// Makes this store `world`'s saved state. Declare the ScratchPrefs before the world: the
    /// store must outlive the world that reads it.
    World& give(World& world) {
        world.services().provide<PreferencesStore>(&store);
        return world;
    }

    prefs_test::ScratchDir dir;
    PreferencesStore store{dir / "prefs.bin"};
};

}  // namespace zv::game::test
