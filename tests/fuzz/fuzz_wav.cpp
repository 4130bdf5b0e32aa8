// WAV files: chunk sizes that run past the end, odd formats and block sizes.
#include <cstdlib>

#include "engine/audio/WavFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    zv::PcmData pcm;
    std::string error;
    if (zv::WavFile::decode(zv::fuzz::bytes(data, size), pcm, error) && pcm.samples.size() % static_cast<size_t>(pcm.channels))
        std::abort();  // a decoded sound holds whole frames
    return 0;
}
