// The gamepads and the tilt sensor start after the first frame, not in front of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace zv {
namespace {

// Runs a World with one InputSystem and checks when its devices start. That takes both device
// polling and a call to startDevices, and happens on the second frame.
TEST(DeviceStartTest, GamepadsStartOnTheSecondFrameOfARunThatPollsDevices) {
    World world;
    InputSystem system(nullptr, /*pollDevices=*/true);
    world.addSystem(&system);
    system.startDevices("");
    world.frame(1.0 / 60.0);
    EXPECT_FALSE(system.devicesStarted()) << "the first frame does not wait for the device scan";
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_GAMECONTROLLER));
    world.frame(1.0 / 60.0);
    EXPECT_TRUE(system.devicesStarted());
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER)) << SDL_GetError();
    // The system is declared after the world and so destroyed first; removing it keeps the world
    // from holding a pointer to a dead system.
    world.removeSystem(&system);
}

TEST(DeviceStartTest, NothingStartsWithoutDevicesOrUnasked) {
    struct Case {
        const char* name;
        bool poll, asked;
    } cases[] = {{"headless (no device polling)", false, true}, {"never asked", true, false}};
    for (const Case& c : cases) {
        World world;
        InputSystem system(nullptr, c.poll);
        world.addSystem(&system);
        if (c.asked) system.startDevices("");
        // One frame more than a start would need, so a late start would show.
        for (int i = 0; i < 3; ++i) world.frame(1.0 / 60.0);
        EXPECT_FALSE(system.devicesStarted()) << c.name;
        world.removeSystem(&system);
    }
}

}  // namespace
}  // namespace zv
