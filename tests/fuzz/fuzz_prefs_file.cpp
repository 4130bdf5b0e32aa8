// Feeds arbitrary bytes to the preferences file parser. Whatever it accepts must be canonical:
// serializing the result gives back the same bytes, and parsing those gives the same entries.
//
// Each input is tried twice: as it is (the size, magic and checksum gates), and "resealed", with its
// length field and checksum rewritten to match, so that mutations reach the entry parser behind the
// checksum instead of dying at it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Crc32.h"
#include "engine/core/PrefsFile.h"

namespace {

void checkRoundTrip(std::span<const std::byte> input) {
    const auto parsed = zv::parsePrefsFile(input);
    if (!parsed) return;
    const auto again = zv::serializePrefsFile(*parsed);
    if (again.size() != input.size() || std::memcmp(again.data(), input.data(), input.size()) != 0)
        std::abort();
    const auto reparsed = zv::parsePrefsFile(again);
    if (!reparsed || reparsed->size() != parsed->size()) std::abort();
    for (std::size_t i = 0; i < parsed->size(); ++i)
        if (!zv::samePrefsEntry((*parsed)[i], (*reparsed)[i])) std::abort();
}

void putU32(std::byte* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::byte>((v >> (8 * i)) & 0xFFu);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> input(reinterpret_cast<const std::byte*>(data), size);
    checkRoundTrip(input);

    constexpr std::size_t kMin = zv::prefs_file::kHeaderBytes + zv::prefs_file::kTrailerBytes;
    if (size < kMin || size > zv::prefs_file::kMaxFileBytes) return 0;
    std::vector<std::byte> resealed(input.begin(), input.end());
    putU32(resealed.data() + 12, static_cast<std::uint32_t>(size));
    putU32(resealed.data() + size - 4, zv::crc32(std::span(resealed.data(), size - 4)));
    checkRoundTrip(resealed);
    return 0;
}
