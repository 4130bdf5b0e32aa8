#include "engine/audio/VorbisFile.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>
#include <stb_vorbis.h>

namespace zv {

namespace {

constexpr size_t kMaxArenaBytes = 16u << 20;

struct Closer {
    void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

bool VorbisFile::decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    // The decoder works in an arena of ours instead of the heap: stb_vorbis leaks some of its setup
    // memory when a header is malformed, and a hostile header could ask for many megabytes. The arena
    // grows from 256 KiB while the decoder reports it too small, up to kMaxArenaBytes.
    std::vector<char> arena;
    std::unique_ptr<stb_vorbis, Closer> v;
    int openError = 0;
    for (size_t arenaBytes = 256u << 10; arenaBytes <= kMaxArenaBytes; arenaBytes *= 2) {
        arena.assign(arenaBytes, 0);
        stb_vorbis_alloc alloc{arena.data(), static_cast<int>(arena.size())};
        v.reset(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &openError, &alloc));
        if (v || openError != VORBIS_outofmem) break;
    }
    if (!v) {
        error = openError == VORBIS_outofmem ? "needs more decoder memory than a sound may use"
                                             : "not a readable OGG Vorbis stream";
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
