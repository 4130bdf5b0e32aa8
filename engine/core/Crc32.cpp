/*
 * Computes a table-driven CRC-32 over a byte span, eight bytes per step and the remainder singly.
 * The tables are built at compile time, so there is no setup call and no mutable shared state.
 */
#include "engine/core/Crc32.h"

#include <array>

namespace zv {
namespace {

// Eight tables so the loop can take eight bytes per step ("slicing by 8").
constexpr std::array<std::array<std::uint32_t, 256>, 8> makeTables() {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[0][i] = c;
    }
    // t[s][i] is the effect of byte i followed by s zero bytes, so each row builds on the one
    // before it.
    for (std::uint32_t i = 0; i < 256; ++i)
        for (std::size_t s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFFu];
    return t;
}

constexpr auto kTables = makeTables();

inline std::uint32_t byteAt(const std::byte* p, std::size_t i) {
    return std::to_integer<std::uint32_t>(p[i]);
}

}  // namespace

std::uint32_t crc32(std::span<const std::byte> bytes, std::uint32_t crc) {
    // Undoes the inversion the previous call ended with, which lets calls chain; an empty span
    // returns crc unchanged.
    std::uint32_t c = ~crc;
    const std::byte* p = bytes.data();
    std::size_t n = bytes.size();
    while (n >= 8) {
        const std::uint32_t lo =
            c ^ (byteAt(p, 0) | (byteAt(p, 1) << 8) | (byteAt(p, 2) << 16) | (byteAt(p, 3) << 24));
        const std::uint32_t hi =
            byteAt(p, 4) | (byteAt(p, 5) << 8) | (byteAt(p, 6) << 16) | (byteAt(p, 7) << 24);
        // The earliest byte has seven more after it in this step, so it uses table 7; the last
        // uses table 0.
        c = kTables[7][lo & 0xFFu] ^ kTables[6][(lo >> 8) & 0xFFu] ^ kTables[5][(lo >> 16) & 0xFFu] ^
            kTables[4][lo >> 24] ^ kTables[3][hi & 0xFFu] ^ kTables[2][(hi >> 8) & 0xFFu] ^
            kTables[1][(hi >> 16) & 0xFFu] ^ kTables[0][hi >> 24];
        p += 8;
        n -= 8;
    }
    while (n-- > 0) c = kTables[0][(c ^ byteAt(p++, 0)) & 0xFFu] ^ (c >> 8);
    return ~c;
}

}  // namespace zv
