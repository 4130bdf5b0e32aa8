#include "engine/audio/AudioVoice.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace zv {

namespace {
// The scene is left-handed (x right, y up, z forward); OpenAL is right-handed.
void setPosition(unsigned s, const glm::vec3& p) { alSource3f(s, AL_POSITION, p.x, p.y, -p.z); }
}  // namespace

AudioVoice::~AudioVoice() { release(); }

bool AudioVoice::haveSources(AudioDevice* d) {
    if (!d) {
        release();
        return false;
    }
    if (device_.get() != d) {  // first use, or another device: the old one's ids are not for this one
        release();
        device_ = d->ref();
    }
    if (!flat_) {
        flat_ = d->newSource();
        if (flat_) {
            alSourcei(flat_, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(flat_, AL_POSITION, 0.0f, 0.0f, 0.0f);
            alSourcef(flat_, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }
    if (!spatial_) {
        spatial_ = d->newSource();
        if (spatial_) alSourcei(spatial_, AL_SOURCE_RELATIVE, AL_FALSE);
    }
    return flat_ && spatial_;
}

void AudioVoice::release() {
    if (AudioDevice* d = device_.get()) {
        if (flat_) d->deleteSource(flat_);
        if (spatial_) d->deleteSource(spatial_);
    }
    flat_ = spatial_ = 0;
}

void AudioVoice::start(AudioDevice* device, std::shared_ptr<AudioClip> clip, const VoiceSettings& settings) {
    stop();
    clip_ = std::move(clip);
    paused_ = false;
    if (!clip_) return;
    loop_ = settings.loop;
    if (haveSources(device)) {
        AudioDevice& d = *device;
        ALuint buffer = d.bufferFor(*clip_);
        ALuint both[2] = {flat_, spatial_};
        for (ALuint s : both) {
            alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
            alSourcei(s, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
        }
        apply(settings);
        alSourcePlayv(2, both);  // together: the two copies stay sample-aligned
        d.holdForPause(flat_);
        d.holdForPause(spatial_);
        return;
    }
    silentLength_ = clip_->length() / std::max(settings.pitch, 0.01f);
    silentBefore_ = 0.0;
    silentStart_ = std::chrono::steady_clock::now();
    silentRunning_ = true;
}

void AudioVoice::apply(const VoiceSettings& v) {
    AudioDevice* d = device_.get();
    if (!flat_ || !d) return;
    float blend = std::clamp(v.spatialBlend, 0.0f, 1.0f);
    float gain = std::clamp(v.gain, 0.0f, 1.0f);
    float pitch = std::clamp(v.pitch, 0.01f, 10.0f);
    float minD = std::max(v.minDistance, 0.001f);
    alSourcef(flat_, AL_GAIN, gain * (1.0f - blend));
    alSourcef(spatial_, AL_GAIN, gain * blend);
    alSourcef(flat_, AL_PITCH, pitch);
    alSourcef(spatial_, AL_PITCH, pitch);
    setPosition(spatial_, v.position);
    alSourcef(spatial_, AL_REFERENCE_DISTANCE, minD);
    alSourcef(spatial_, AL_MAX_DISTANCE, std::max(v.maxDistance, minD));
}

void AudioVoice::stop() {
    paused_ = false;
    silentRunning_ = false;
    silentBefore_ = silentLength_ = 0.0;
    AudioDevice* d = device_.get();
    if (flat_ && d) {
        ALuint both[2] = {flat_, spatial_};
        alSourceStopv(2, both);
        d->unhold(flat_);
        d->unhold(spatial_);
    }
}

void AudioVoice::pause() {
    if (!playing()) return;
    paused_ = true;
    AudioDevice* d = device_.get();
    if (flat_ && d) {
        ALuint both[2] = {flat_, spatial_};
        alSourcePausev(2, both);
        d->unhold(flat_);
        d->unhold(spatial_);
    } else if (silentRunning_) {
        silentBefore_ = silentElapsed();
        silentRunning_ = false;
    }
}

void AudioVoice::resume() {
    if (!paused_) return;
    paused_ = false;
    AudioDevice* d = device_.get();
    if (flat_ && d) {
        ALuint both[2] = {flat_, spatial_};
        alSourcePlayv(2, both);
        d->holdForPause(flat_);
        d->holdForPause(spatial_);
    } else if (clip_) {
        silentStart_ = std::chrono::steady_clock::now();
        silentRunning_ = true;
    }
}

double AudioVoice::silentElapsed() const {
    double run = silentRunning_ ? std::chrono::duration<double>(std::chrono::steady_clock::now() - silentStart_).count() : 0.0;
    return silentBefore_ + run;
}

bool AudioVoice::playing() const {
    if (paused_) return false;
    AudioDevice* d = device_.get();
    if (flat_ && d) {
        ALint state = 0;
        alGetSourcei(flat_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || (state == AL_PAUSED && d->heldByPause(flat_));
    }
    if (!silentRunning_) return false;
    return loop_ || silentElapsed() < silentLength_;
}

}  // namespace zv
