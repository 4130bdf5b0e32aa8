#pragma once
// Measures a generated sound as written: loudness (peak and RMS in dBFS), no clipping, quiet ends
// for one-shots and, for loops, a seam no bigger a step than the sound's own.
#include <string>

#include "Sound.h"

namespace zv::sfx {

class SoundCheck {
public:
    struct Result {
        bool ok = true;
        std::string line;  ///< one line of the report table
    };
    /// The report's heading line.
    static std::string heading();
    static Result measure(const Sound& sound);
};

}  // namespace zv::sfx
