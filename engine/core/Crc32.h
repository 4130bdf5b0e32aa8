#pragma once
// CRC-32 (the common zlib/PNG one: reflected polynomial 0xEDB88320, initial and final value ~0).
// Used to tell a complete preferences file from a torn or foreign one.
#include <cstddef>
#include <cstdint>
#include <span>

namespace zv {

/// Continues a running CRC over `bytes`. Start with crc = 0; crc32(a+b) == crc32(b, crc32(a)).
std::uint32_t crc32(std::span<const std::byte> bytes, std::uint32_t crc = 0);

}  // namespace zv
