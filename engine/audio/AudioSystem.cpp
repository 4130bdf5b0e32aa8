#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace zv {

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::present(World& world) {
    if (device_) {
        if (AudioListener* l = AudioListener::current(world)) {
            // Left-handed scene to right-handed OpenAL: mirror z.
            const Transform& t = l->transform();
            glm::vec3 p = t.position(), f = t.forward(), u = t.up();
            alListener3f(AL_POSITION, p.x, p.y, -p.z);
            const float orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
            alListenerfv(AL_ORIENTATION, orientation);
            alListenerf(AL_GAIN, std::clamp(l->volume, 0.0f, 1.0f));
        }
    }
    AudioSource::active(world).forEach(world, [](AudioSource& s) {
        if (s.isActiveAndEnabled()) s.syncVoices();
    });
    if (framesPerFrame_ > 0 && device_ && device_->isLoopback()) {
        auto block = mix(framesPerFrame_);
        capture_.insert(capture_.end(), block.begin(), block.end());
    }
}

std::vector<float> AudioSystem::mix(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2, 0.0f);
    if (device_ && device_->isLoopback()) device_->render(out.data(), frames);
    return out;
}

void AudioSystem::setPausedByApp(bool paused) {
    appPaused_ = paused;
    updatePause();
}

void AudioSystem::setPausedByGame(bool paused) {
    gamePaused_ = paused;
    updatePause();
}

void AudioSystem::updatePause() {
    if (device_) device_->setPaused(paused());
}

}  // namespace zv
