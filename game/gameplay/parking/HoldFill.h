#pragma once
// How full a hold indicator is after `held` of `needed` seconds of game time, 0 to 1. Frame deltas
// summed in floats fall a hair short of a whole number of seconds, so 300 frames of 1/60 s fill a
// five-second hold.
#include <algorithm>

namespace zv::game {

inline float holdFill(float held, float needed) {
    constexpr float kRounding = 1e-4f;
    if (needed - held <= kRounding) return 1.0f;
    return std::clamp(held / needed, 0.0f, 1.0f);
}

}  // namespace zv::game
