// Mixer files: groups with parents, volumes and names of any kind.
#include "engine/audio/AudioMixer.h"
#include "engine/core/BoundedJson.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    std::string error;
    zv::JsonLimits limits;
    limits.maxDepth = 16;
    auto j = zv::parseJsonBounded(zv::fuzz::text(data, size), limits, error);
    if (!j) return 0;
    (void)zv::AudioMixer::fromJson(*j, error);
    return 0;
}
