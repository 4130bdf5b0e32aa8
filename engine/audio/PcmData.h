#pragma once
// Decoded sound: interleaved 16-bit samples with their channel count and rate.
#include <cstdint>
#include <vector>

namespace zv {

struct PcmData {
    std::vector<int16_t> samples;  ///< interleaved, channels() values per frame
    int channels = 0;              ///< 1 mono, 2 stereo
    int frequency = 0;             ///< frames per second
    int64_t frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

}  // namespace zv
