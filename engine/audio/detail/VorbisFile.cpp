#include "engine/audio/detail/VorbisFile.h"

#include <algorithm>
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

/// The first `count` packets of the stream's first logical bitstream, joined across Ogg pages
/// (fewer when the file ends or a page is malformed).
std::vector<std::vector<uint8_t>> firstPackets(const std::vector<uint8_t>& b, size_t count) {
    std::vector<std::vector<uint8_t>> packets(1);
    size_t pos = 0;
    while (packets.size() <= count && pos + 27 <= b.size() && std::equal(b.begin() + static_cast<long>(pos),
                                                                          b.begin() + static_cast<long>(pos) + 4, "OggS")) {
        const size_t segments = b[pos + 26];
        size_t body = pos + 27 + segments;
        if (body > b.size()) break;
        for (size_t i = 0; i < segments && packets.size() <= count; ++i) {
            const size_t len = b[pos + 27 + i];
            if (body + len > b.size()) {  // a cut file: the decoder reads what is there, so do we
                packets.back().insert(packets.back().end(), b.begin() + static_cast<long>(std::min(body, b.size())), b.end());
                packets.resize(std::min(packets.size(), count));
                return packets;
            }
            packets.back().insert(packets.back().end(), b.begin() + static_cast<long>(body),
                                  b.begin() + static_cast<long>(body + len));
            body += len;
            if (len < 255) packets.emplace_back();  // a segment under 255 bytes ends its packet
        }
        pos = body;
    }
    packets.resize(std::min(packets.size(), count));
    return packets;
}

uint32_t le32(const std::vector<uint8_t>& p, size_t at) {
    return uint32_t{p[at]} | (uint32_t{p[at + 1]} << 8) | (uint32_t{p[at + 2]} << 16) | (uint32_t{p[at + 3]} << 24);
}

/// stb_vorbis sizes the comment list from the comment header's count in a 32-bit int, so a huge
/// count overflows into a small allocation that it then walks past. The counts must fit the packet.
/// `bytesNeeded` gets what the comments take in the decoder's memory: a comment list it cannot
/// allocate also makes it read a null list on its way out.
bool commentsFit(const std::vector<uint8_t>& bytes, size_t& bytesNeeded) {
    bytesNeeded = 0;
    const auto packets = firstPackets(bytes, 2);
    if (packets.size() < 2) return true;  // stb_vorbis refuses a stream without its headers itself
    const auto& c = packets[1];
    if (c.size() < 7 || c[0] != 3) return true;  // not a comment header: stb_vorbis refuses it
    size_t at = 7;
    if (at + 4 > c.size()) return false;
    const size_t vendor = le32(c, at);
    at += 4;
    if (vendor > c.size() - at) return false;
    at += vendor;
    bytesNeeded += vendor + 16;
    if (at + 4 > c.size()) return false;
    const size_t comments = le32(c, at);
    at += 4;
    bytesNeeded += comments * sizeof(char*) + 16;
    for (size_t i = 0; i < comments; ++i) {  // each comment has at least its 4-byte length
        if (at + 4 > c.size()) return false;
        const size_t len = le32(c, at);
        at += 4;
        if (len > c.size() - at) return false;
        at += len;
        bytesNeeded += len + 16;
    }
    return true;
}

}  // namespace

bool VorbisFile::decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the file is too large";
        return false;
    }
    size_t commentBytes = 0;
    if (!commentsFit(bytes, commentBytes)) {
        error = "the comment header lists more than it holds";
        return false;
    }
    // The decoder works in an arena of ours instead of the heap: stb_vorbis leaks some of its setup
    // memory when a header is malformed, and a hostile header could ask for many megabytes. The arena
    // grows from 256 KiB while the decoder reports it too small, up to kMaxArenaBytes.
    std::vector<char> arena;
    std::unique_ptr<stb_vorbis, Closer> v;
    int openError = 0;
    // Room for the comments from the start: running out while reading them is the path that fails.
    for (size_t arenaBytes = (256u << 10) + 2 * commentBytes; arenaBytes <= kMaxArenaBytes; arenaBytes *= 2) {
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
