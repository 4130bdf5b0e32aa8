#include "engine/audio/AudioListener.h"

namespace zv {

ActiveRegistry<AudioListener, &AudioListener::activeSlot_>& AudioListener::active() {
    // Never destroyed: a world freed during exit still unregisters its listeners here.
    static auto* registry = new ActiveRegistry<AudioListener, &AudioListener::activeSlot_>();
    return *registry;
}

AudioListener::~AudioListener() { active().remove(this); }

AudioListener* AudioListener::current(const World& world) {
    AudioListener* first = nullptr;
    active().forEach(world, [&first](AudioListener& l) {
        if (!first && l.isActiveAndEnabled()) first = &l;
    });
    return first;
}

}  // namespace zv
