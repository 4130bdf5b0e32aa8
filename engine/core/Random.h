#pragma once
// Uniform random numbers for gameplay. Seedable so that tests and replays repeat exactly; each
// world has its own (World::random), which --seed seeds.
#include <cstdint>

namespace zv {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed5eedULL) { setSeed(seed); }
    void setSeed(uint64_t seed);
    /// A float in [0, 1].
    float value();
    /// A float in [min, max] (either order).
    float range(float min, float max);
    /// An int in [min, max) : max is excluded; returns min when max <= min.
    int range(int min, int max);
    uint64_t next();

private:
    uint64_t s_[4];
};

}  // namespace zv
