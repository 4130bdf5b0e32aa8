// Starts the audio module the way the application does (headless unless told otherwise) in a
// fresh process, plays a short tone and prints what happened, one "key: value" line each:
//   device: <OpenAL device name, or "none">
//   pause-service: yes|no
//   played: yes|no   (the source reported playing after one frame)
// Run by the audio tests: OpenAL Soft reads its driver choice once per process.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    bool headless = !(argc > 1 && std::strcmp(argv[1], "--windowed") == 0);
    zv::registerAllTypes();
    zv::World world;
    zv::AppContext ctx;
    ctx.headless = headless;
    ctx.world = &world;
    std::unique_ptr<zv::FrameSystem> system;
    // As ModuleSystems::start: every module's prepare step first (a windowed run starts opening
    // the device there), then the system.
    for (auto& m : zv::registeredModules())
        if (m.name == "audio" && m.prepareRun) m.prepareRun(ctx);
    for (auto& m : zv::registeredModules())
        if (m.name == "audio") system = m.createSystem(ctx);
    if (!system) {
        std::printf("device: no audio module\n");
        return 1;
    }
    world.addSystem(system.get());
    auto* audio = ctx.service<zv::AudioSystem>();
    zv::AudioDevice* device = audio ? audio->device() : nullptr;
    std::printf("device: %s\n", device ? device->name().c_str() : "none");
    std::printf("pause-service: %s\n", ctx.service<zv::AudioPause>() ? "yes" : "no");

    std::string error;
    auto clip = zv::AudioClip::fromSamples("probe", std::vector<float>(4800, 0.25f), 1, 48000, error);
    auto& source = world.createObject("probe").addComponent<zv::AudioSource>();
    source.clip = clip;
    source.play();
    world.frame(1.0 / 60.0);
    std::printf("played: %s\n", source.isPlaying() ? "yes" : "no");
    return 0;
}
