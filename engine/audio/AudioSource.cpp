#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv {

/// A world's group for the sources without one (a service of the world).
struct AudioSource::Unrouted {
    std::shared_ptr<AudioMixerGroup> group;
};

void AudioSource::setUnroutedGroup(World& world, std::shared_ptr<AudioMixerGroup> group) {
    world.services().obtain<Unrouted>().group = std::move(group);
}

const std::shared_ptr<AudioMixerGroup>& AudioSource::unroutedGroup() const {
    const Unrouted* u = unrouted_ ? unrouted_ : &world().services().obtain<Unrouted>();
    return u->group;
}

VoiceSettings AudioSource::voiceSettings(float volumeScale) const {
    VoiceSettings v;
    const auto& routed = outputAudioMixerGroup ? outputAudioMixerGroup : unroutedGroup();
    float group = routed ? routed->effectiveVolume() : 1.0f;
    v.gain = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f) * group;
    v.pitch = pitch;
    v.spatialBlend = spatialBlend;
    v.position = transform().position();
    v.minDistance = minDistance;
    v.maxDistance = maxDistance;
    v.loop = loop;
    return v;
}

void AudioSource::play() {
    if (!clip) return;
    main_.start(world().service<AudioDevice>(), clip, voiceSettings());
}

void AudioSource::stop() {
    main_.stop();
    oneShots_.clear();
}

void AudioSource::pause() {
    main_.pause();
    for (auto& s : oneShots_) s.voice->pause();
}

void AudioSource::unPause() {
    main_.resume();
    for (auto& s : oneShots_) s.voice->resume();
}

bool AudioSource::isPlaying() const {
    if (main_.playing()) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.voice->playing(); });
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    VoiceSettings v = voiceSettings(volumeScale);
    v.loop = false;
    auto voice = std::make_unique<AudioVoice>();
    voice->start(world().service<AudioDevice>(), oneShot, v);
    oneShots_.push_back(OneShot{std::move(voice), volumeScale});
}

void AudioSource::syncVoices() {
    std::erase_if(oneShots_, [](const OneShot& s) { return !s.voice->paused() && !s.voice->playing(); });
    if (main_.playing()) main_.apply(voiceSettings());
    for (auto& s : oneShots_) {
        VoiceSettings v = voiceSettings(s.volumeScale);
        v.loop = false;
        s.voice->apply(v);
    }
}

AudioSource::Active& AudioSource::active(World& world) { return Active::in(world.services()); }

AudioSource::~AudioSource() { Active::leave(*this, active_); }

void AudioSource::onEnabled() {
    Active::join(*this, active_);
    unrouted_ = &world().services().obtain<Unrouted>();
    if (playOnAwake) play();
}

void AudioSource::onDisabled() {
    Active::leave(*this, active_);
    stop();
}

}  // namespace zv
