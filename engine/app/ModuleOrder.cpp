#include "engine/app/ModuleOrder.h"

namespace zv {

namespace {

// Phases, as World::frame runs them: input, physics steps, ..., render, GUI pass, present; and the
// scene events (unloading, loaded). Modules of the packages and of the game come between the
// engine's own, so that the renderer, the UI and the swap see their work of the frame.
constexpr ModuleSlot kOrder[] = {
    {"window", "made first: the renderer and the input draw on its window"},
    {"input", "input: devices are read before anything else looks at them"},
    {"physics", "physics steps; drops its bodies on scene unloading and rebuilds on scene loaded"},
    {"audio", "present: the mixer follows the frame; provides the pause service the window uses"},
    {"anim", ""},
    {"sky", ""},
    {"adnet", "input: the ad provider's clock, before the UI reads its cards"},
    {"drive", "scene loaded: forgets the on-screen pedals of the scene before"},
    {"shell", ""},
    {"ads", ""},
    {"cameras", ""},
    {"gameplay", ""},
    {"parking", ""},
    {"drift", ""},
    {"missions", ""},
    {"vehicle", ""},
    {"menus", ""},
    {"traffic", ""},
    {"render", "render: the scene, into the window the window module made"},
    {"ui", "input: pointer events after the devices; render: the canvases over the scene; present"},
    {"present", "present, last: shows the frame once everything above drew into it"},
};

}  // namespace

std::span<const ModuleSlot> moduleOrder() { return kOrder; }

int moduleRank(std::string_view name) {
    for (size_t i = 0; i < std::size(kOrder); ++i)
        if (kOrder[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace zv
