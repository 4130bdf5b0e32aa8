#include "engine/audio/AudioListener.h"

#include "engine/scene/World.h"

namespace zv {

AudioListener::Active& AudioListener::active(World& world) { return Active::in(world.services()); }

AudioListener::~AudioListener() { Active::leave(*this, active_); }
void AudioListener::onEnabled() { Active::join(*this, active_); }
void AudioListener::onDisabled() { Active::leave(*this, active_); }

AudioListener* AudioListener::current(World& world) {
    AudioListener* first = nullptr;
    active(world).forEach(world, [&first](AudioListener& l) {
        if (!first && l.isActiveAndEnabled()) first = &l;
    });
    return first;
}

}  // namespace zv
