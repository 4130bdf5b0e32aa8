/*
 * Keeps one symmetric 32 by 32 bit table for the whole process, a row of bits per layer, and a
 * counter that grows with every write.
 */
#include "engine/physics/detail/LayerMatrix.h"

#include <array>

namespace zv::detail {

namespace {
struct Matrix {
    std::array<uint32_t, 32> rows;
    uint64_t generation = 1;
    Matrix() { rows.fill(0xffffffffu); }
};
Matrix& matrix() {
    static Matrix m;
    return m;
}
int clampLayer(int l) { return l < 0 ? 0 : l > 31 ? 31 : l; }
}  // namespace

bool LayerMatrix::collides(int a, int b) { return (matrix().rows[clampLayer(a)] >> clampLayer(b)) & 1u; }

void LayerMatrix::set(int a, int b, bool collide) {
    a = clampLayer(a);
    b = clampLayer(b);
    auto& m = matrix();
    if (collide) {
        // Both rows are written so the order of the layers never matters: set(2, 5, true) sets bit
        // 5 of row 2 and bit 2 of row 5.
        m.rows[a] |= 1u << b;
        m.rows[b] |= 1u << a;
    } else {
        m.rows[a] &= ~(1u << b);
        m.rows[b] &= ~(1u << a);
    }
    ++m.generation;
}

uint32_t LayerMatrix::mask(int layer) { return matrix().rows[clampLayer(layer)]; }
uint64_t LayerMatrix::generation() { return matrix().generation; }

void LayerMatrix::reset() {
    matrix().rows.fill(0xffffffffu);
    ++matrix().generation;
}

}  // namespace zv::detail
