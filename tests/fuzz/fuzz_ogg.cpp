// OGG Vorbis files through the bounded decoder.
#include "engine/audio/detail/VorbisFile.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zv::fuzz::quiet();
    zv::PcmData pcm;
    std::string error;
    (void)zv::VorbisFile::decode(zv::fuzz::bytes(data, size), pcm, error);
    return 0;
}
