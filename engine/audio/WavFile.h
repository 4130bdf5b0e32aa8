#pragma once
// RIFF WAVE files: reading PCM 8-bit, 16-bit, 24-bit and 32-bit float (plain or extensible headers),
// and writing 16-bit PCM (the sound generator's output).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace zv {

class WavFile {
public:
    /// Decodes a whole file held in memory; false with `error` set when it is not a usable WAV.
    static bool decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error);
    /// True when the first bytes of a file (its head) hold a complete and usable header up to the
    /// start of the samples, so that decode() of the whole file can only differ by what follows.
    static bool headerIsUsable(const std::vector<uint8_t>& head);
    /// Reads and decodes a file.
    static bool read(const std::filesystem::path& path, PcmData& out, std::string& error);
    /// The bytes of a 16-bit PCM file of `interleaved` samples (-1..1, clamped).
    static std::vector<uint8_t> encode16(const std::vector<float>& interleaved, int channels, int frequency);
    /// Writes such a file; false with `error` set when it cannot be written.
    static bool write16(const std::filesystem::path& path, const std::vector<float>& interleaved, int channels,
                        int frequency, std::string& error);
};

}  // namespace zv
