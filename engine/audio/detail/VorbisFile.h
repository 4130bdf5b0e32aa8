#pragma once
// OGG Vorbis files, decoded whole when loaded (sound effects and music loops are short).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/PcmData.h"

namespace zv {

class VorbisFile {
public:
    /// The longest sound decoded: ten minutes at 48 kHz.
    static constexpr size_t kMaxFrames = 48000u * 600u;
    /// Decodes a whole file held in memory; false with `error` set when it is not usable OGG Vorbis.
    static bool decode(const std::vector<uint8_t>& bytes, PcmData& out, std::string& error);
};

}  // namespace zv
