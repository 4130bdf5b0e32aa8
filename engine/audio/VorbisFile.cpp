#include "engine/audio/VorbisFile.h"

#include <climits>
#include <cstdlib>
#include <stb_vorbis.h>

namespace zv {

bool VorbisFile::decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    int channels = 0, rate = 0;
    short* samples = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames < 0 || !samples) {
        error = "not a readable OGG Vorbis stream";
        return false;
    }
    if (channels < 1 || channels > 2) {
        std::free(samples);
        error = "only mono and stereo files are supported, this one has " + std::to_string(channels) + " channels";
        return false;
    }
    out.channels = channels;
    out.frequency = rate;
    out.samples.assign(samples, samples + static_cast<size_t>(frames) * static_cast<size_t>(channels));
    std::free(samples);
    return true;
}

}  // namespace zv
