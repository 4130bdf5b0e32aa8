#include "engine/audio/VorbisFile.h"

#include <climits>
#include <cstdlib>
#include <stb_vorbis.h>

namespace zv {

namespace {

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool VorbisFile::decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    int openError = 0;
    std::unique_ptr<stb_vorbis, Closer> v(
        stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, nullptr));
    if (!v) {
        error = "not a readable OGG Vorbis stream";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(v.get());
    if (info.channels < 1 || info.channels > 2) {
        error = "only mono and stereo files are supported, this one has " + std::to_string(info.channels) + " channels";
        return false;
    }
    if (info.sample_rate < 1000 || info.sample_rate > 384000) {
        error = "the sample rate " + std::to_string(info.sample_rate) + " Hz is out of range";
        return false;
    }
    // Decoded in steps with a bound: a small file of tiny packets could otherwise expand to gigabytes.
    const size_t channels = static_cast<size_t>(info.channels);
    std::vector<int16_t> samples;
    std::vector<short> chunk(4096 * channels);
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(v.get(), info.channels, chunk.data(),
                                                                    static_cast<int>(chunk.size()));
        if (frames <= 0) break;
        if (samples.size() / channels + static_cast<size_t>(frames) > kMaxFrames) {
            error = "decodes to more than " + std::to_string(kMaxFrames) + " sample frames";
            return false;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + static_cast<long>(static_cast<size_t>(frames) * channels));
    }
    out.channels = info.channels;
    out.frequency = static_cast<int>(info.sample_rate);
    out.samples = std::move(samples);
    return true;
}

}  // namespace zv
