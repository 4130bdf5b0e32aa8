// The audio module (order 30): component types, the clip and mixer loaders, and the system that
// plays through the sound card (or OpenAL Soft's null output in headless runs, or nothing).
#include <future>
#include <memory>
#include <string>

#include "engine/app/Module.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerGroupField.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Reflection.h"

namespace zv {

namespace {

void registerAudioTypes() {
    auto& types = TypeRegistry::global();
    types.add<AudioSource>("AudioSource", [](TypeBuilder<AudioSource>& t) {
        t.field("clip", &AudioSource::clip);
        t.field("playOnAwake", &AudioSource::playOnAwake);
        t.field("loop", &AudioSource::loop);
        t.field("volume", &AudioSource::volume);
        t.field("pitch", &AudioSource::pitch);
        t.field("spatialBlend", &AudioSource::spatialBlend);
        t.field("minDistance", &AudioSource::minDistance);
        t.field("maxDistance", &AudioSource::maxDistance);
        t.field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
        t.field("mute", &AudioSource::mute);
        t.method("Play", &AudioSource::Play);
        t.method("Stop", &AudioSource::Stop);
        t.method("Pause", &AudioSource::Pause);
    });
    types.add<AudioListener>("AudioListener", [](TypeBuilder<AudioListener>& t) { t.field("volume", &AudioListener::volume); });
    auto& assets = AssetRegistry::global();
    assets.registerLoader<AudioClip>(
        [](const std::filesystem::path& p, std::string& error) { return AudioClip::load(p, error); });
    assets.registerLoader<AudioMixer>(
        [](const std::filesystem::path& p, std::string& error) { return AudioMixer::load(p, error); });
}

struct OpenedDevice {
    std::unique_ptr<AudioDevice> device;
    std::string error;
};

OpenedDevice openDevice(const std::string& name, bool headless) {
    OpenedDevice d;
    d.device = AudioDevice::openOutput(name, headless, d.error);
    return d;
}

std::string deviceNameOf(const AppContext& ctx) {
    return ctx.settings ? ctx.settings->getString("audioDevice") : std::string();
}

// The device being opened for this run, by prepareAudio.
std::future<OpenedDevice>& pendingDevice() {
    static std::future<OpenedDevice> pending;
    return pending;
}

// A sound server can take tens of milliseconds to answer: the device opens on a thread of its own
// while the window opens, not in front of the first frame. Headless runs open theirs in place, as
// they choose OpenAL's null output through the environment, which must not change beside a thread.
void prepareAudio(AppContext& ctx) {
    if (ctx.headless || pendingDevice().valid()) return;
    pendingDevice() = std::async(std::launch::async, openDevice, deviceNameOf(ctx), false);
}

std::unique_ptr<FrameSystem> createAudioSystem(AppContext& ctx) {
    OpenedDevice opened = pendingDevice().valid() ? pendingDevice().get() : openDevice(deviceNameOf(ctx), ctx.headless);
    auto& device = opened.device;
    if (device) log::infof("audio: playing through '{}' at {} Hz", device->name(), device->frequency());
    else log::warningf("audio: {}; the game runs silent", opened.error);
    auto system = std::make_unique<AudioSystem>(std::move(device));
    ctx.provide<AudioPause>(system.get());
    ctx.provide<AudioSystem>(system.get());
    ctx.provide<AudioDevice>(system->device());  // none when the game runs silent
    return system;
}

}  // namespace

static const ModuleRegistration kAudioModule{"audio", &registerAudioTypes, &createAudioSystem, nullptr, &prepareAudio};

}  // namespace zv
