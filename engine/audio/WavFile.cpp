/*
 * Converts between WAV bytes in memory and sample arrays, with thin wrappers that go through
 * files. Reading has two stages: readLayout walks the chunks and checks the format, then decode
 * turns the samples into 16-bit values. headerIsUsable runs only the first stage, so both accept
 * the same headers. Writing goes the other way: encode16 builds the whole file in memory and
 * write16 stores it. Failures come back as false with a short reason that leaves out the file
 * name.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/BoundedFile.h"

namespace zv {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works at odd addresses too.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
// Only the low 16 bits of v are stored, low byte first; put32 builds on this by sending its low
// half before its high half.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void putTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// Scaling by 32767 keeps both ends in range: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives
// 16384 after rounding. NaN has to go first, because clamp would let it through to lround.
int16_t fromFloat(float f) {
    if (!(f == f)) f = 0.0f;  // NaN plays as silence
    return static_cast<int16_t>(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
}

/// What the chunks before the samples say.
struct Layout {
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    // Points into the caller's bytes, so a Layout must not outlive them.
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    bool haveFormat = false;
};

/// Walks the chunks of the first `size` bytes of a file: false with `error` when they are not a
/// usable WAV layout (or not all there).
bool readLayout(const uint8_t* bytes, size_t size, Layout& l, std::string& error) {
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) {
        error = "not a RIFF WAVE file";
        return false;
    }
    // Chunks start after the 12-byte RIFF header. The walk goes on past the samples, and if a
    // chunk kind comes twice, the later one wins.
    for (size_t pos = 12; pos + 8 <= size;) {
        const uint8_t* chunk = bytes + pos;
        size_t chunkSize = u32(chunk + 4);
        size_t body = pos + 8;
        // The stated size may run past the end of the bytes, so reads are limited to what is
        // present. A head that stops right where the samples begin still gets a data pointer, with
        // size 0, and passes.
        size_t available = std::min(chunkSize, size - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) {
                error = "the format chunk is too short";
                return false;
            }
            const uint8_t* f = chunk + 8;
            l.format = u16(f);
            l.channels = u16(f + 2);
            l.rate = u32(f + 4);
            l.blockAlign = u16(f + 12);
            l.bits = u16(f + 14);
            if (l.format == kFormatExtensible) {
                // The sub-format starts at byte 24 of the chunk body, so its first two bytes need
                // 26.
                if (available < 26) {
                    error = "the extensible format chunk is too short";
                    return false;
                }
                l.format = u16(f + 24);  // the first two bytes of the sub-format GUID
            }
            l.haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            l.data = chunk + 8;
            l.dataSize = available;  // a truncated file plays what it has
        }
        // A 5-byte chunk at 12 has its body at 20, and the next chunk starts at 26. The step uses
        // the stated size, so a cut chunk moves pos past the end and stops the walk.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!l.haveFormat) {
        error = "no format chunk";
        return false;
    }
    if (!l.data) {
        error = "no data chunk";
        return false;
    }
    if (l.channels < 1 || l.channels > 2) {
        error = "only mono and stereo files are supported, this one has " + std::to_string(l.channels) + " channels";
        return false;
    }
    if (l.rate < 1000 || l.rate > 384000) {
        error = "the sample rate " + std::to_string(l.rate) + " Hz is out of range";
        return false;
    }
    bool pcm = l.format == kFormatPcm && (l.bits == 8 || l.bits == 16 || l.bits == 24);
    bool flt = l.format == kFormatFloat && l.bits == 32;
    if (!pcm && !flt) {
        error = "unsupported sample format (code " + std::to_string(l.format) + ", " + std::to_string(l.bits) +
                " bits); use PCM 8, 16 or 24 bits or 32-bit float";
        return false;
    }
    // 24-bit stereo must state 3 * 2 = 6 bytes. decode steps through the data by bytes per sample
    // and relies on samples being packed this tightly.
    if (l.blockAlign != (l.bits / 8u) * l.channels) {
        error = "the block size does not match the channels and bits";
        return false;
    }
    return true;
}

}  // namespace

bool WavFile::headerIsUsable(const std::vector<uint8_t>& head) {
    Layout l;
    std::string error;
    return readLayout(head.data(), head.size(), l, error);
}

bool WavFile::decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error) {
    Layout l;
    if (!readLayout(bytes.data(), bytes.size(), l, error)) return false;
    const uint16_t channels = l.channels, bits = l.bits;
    const uint8_t* data = l.data;
    const size_t dataSize = l.dataSize;
    const uint32_t rate = l.rate;
    const bool flt = l.format == kFormatFloat;
    const size_t bytesPerSample = bits / 8u;
    size_t count = dataSize / bytesPerSample;
    // Drops an incomplete last frame: 7 stereo samples become 6, so the channels stay paired.
    count -= count % channels;
    out.channels = channels;
    out.frequency = static_cast<int>(rate);
    out.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* s = data + i * bytesPerSample;
        int16_t v = 0;
        if (flt) {
            float f;
            // Copied rather than read through a float pointer, since the sample may not be aligned
            // for one.
            std::memcpy(&f, s, 4);
            v = fromFloat(f);
        } else if (bits == 8) {
            // Moves the middle from 128 to 0 and widens: 0 gives -32768, 128 gives 0 and 255 gives
            // 32512.
            v = static_cast<int16_t>((static_cast<int>(s[0]) - 128) * 256);  // 8-bit WAV is unsigned
        } else if (bits == 16) {
            v = static_cast<int16_t>(u16(s));
        } else {
            v = static_cast<int16_t>(u16(s + 1));  // 24-bit: keep the top 16 bits
        }
        out.samples[i] = v;
    }
    return true;
}

bool WavFile::read(const std::filesystem::path& path, PcmData& out, std::string& error) {
    auto bytes = readFileBytes(path, file_limits::kSound, error);
    if (!bytes) return false;
    return decode(*bytes, out, error);
}

std::vector<uint8_t> WavFile::encode16(const std::vector<float>& interleaved, int channels, int frequency) {
    std::vector<uint8_t> b;
    const auto dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The RIFF size counts everything after its own field: 100 stereo frames are 400 data bytes,
    // so it says 436 and the file is 444 bytes long.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, kFormatPcm);
    put16(b, static_cast<uint32_t>(channels));
    put32(b, static_cast<uint32_t>(frequency));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(b, static_cast<uint32_t>(frequency * channels * 2));
    put16(b, static_cast<uint32_t>(channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (float f : interleaved) put16(b, static_cast<uint16_t>(fromFloat(f)));
    return b;
}

bool WavFile::write16(const std::filesystem::path& path, const std::vector<float>& interleaved, int channels,
                      int frequency, std::string& error) {
    auto bytes = encode16(interleaved, channels, frequency);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot create the file";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        error = "writing failed";
        return false;
    }
    return true;
}

}  // namespace zv
