// WAV files: chunk sizes that run past the end, odd formats and block sizes.
#include <cstdlib>

#include "engine/audio/WavFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    zv::PcmData pcm;
    std::string error;
    const auto bytes = zv::fuzz::bytes(data, size);
    const bool decoded = zv::WavFile::decode(bytes, pcm, error);
    if (decoded && pcm.samples.size() % static_cast<size_t>(pcm.channels)) std::abort();  // a decoded sound holds whole frames
    // A header judged usable from the whole file is one the decoder takes (the background path relies on it).
    if (zv::WavFile::headerIsUsable(bytes) != decoded) std::abort();
    return 0;
}
