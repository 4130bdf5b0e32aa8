#pragma once
// Which object layers (0..31) collide with which. Shared by every physics scene; all pairs
// collide until the game says otherwise.
#include <cstdint>

namespace zv::detail {

class LayerMatrix {
public:
    static bool collides(int a, int b);
    static void set(int a, int b, bool collide);
    /// Bit i set when `layer` collides with layer i.
    static uint32_t mask(int layer);
    /// Bumped on every change, so scenes know to re-filter existing pairs.
    static uint64_t generation();
    /// Everything collides again (tests start from here).
    static void reset();
};

}  // namespace zv::detail
