// The preferences file format: CRC, exact round trips, and what the parser refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Crc32.h"
#include "engine/core/PrefsFile.h"
#include "tests/engine/core/PrefsTestSupport.h"

namespace zv {
namespace {

std::span<const std::byte> asBytes(std::string_view s) {
    return std::as_bytes(std::span(s.data(), s.size()));
}

PrefsEntry intEntry(std::string key, int v) {
    return {std::move(key), false, v, 0.0f};
}
PrefsEntry floatEntry(std::string key, std::uint32_t bits) {
    return {std::move(key), true, 0, std::bit_cast<float>(bits)};
}

using prefs_test::putU32;
// Recomputes the trailer so a forged file gets past the checksum and exercises the structural checks.
void reseal(std::vector<std::byte>& b) {
    putU32(b, 12, static_cast<std::uint32_t>(b.size()));
    putU32(b, b.size() - 4, crc32(std::span(b.data(), b.size() - 4)));
}

TEST(Crc32Test, MatchesTheStandardCheckValueAndChains) {
    EXPECT_EQ(crc32(asBytes("123456789")), 0xCBF43926u);
    EXPECT_EQ(crc32(asBytes("")), 0u);
    // Longer than the 8-byte fast path, split at an odd point.
    const std::string text = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(crc32(asBytes(text)), 0x414FA339u);
    EXPECT_EQ(crc32(asBytes(text.substr(13)), crc32(asBytes(text.substr(0, 13)))), 0x414FA339u);
}

TEST(PrefsFileTest, RoundTripIsBitExactAndCanonical) {
    const std::vector<PrefsEntry> entries = {
        intEntry("", 7),
        intEntry(std::string("a\0b", 3), std::numeric_limits<int>::min()),
        intEntry("a\nb\tc", std::numeric_limits<int>::max()),
        floatEntry("f.denormal", 0x00000001u),
        floatEntry("f.minus0", 0x80000000u),
        floatEntry("f.nan", 0x7FC12345u),
        floatEntry("f.snan", 0x7F800001u),
        intEntry("\xFF high byte sorts last", -1),
    };
    const auto bytes = serializePrefsFile(entries);
    EXPECT_EQ(bytes.size(), serializedPrefsSize(entries));

    std::string why;
    const auto parsed = parsePrefsFile(bytes, &why);
    ASSERT_TRUE(parsed) << why;
    ASSERT_EQ(parsed->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_TRUE(samePrefsEntry((*parsed)[i], entries[i])) << "entry " << i;
    EXPECT_EQ(serializePrefsFile(*parsed), bytes);

    const auto none = serializePrefsFile({});
    EXPECT_EQ(none.size(), prefs_file::kHeaderBytes + prefs_file::kTrailerBytes);
    ASSERT_TRUE(parsePrefsFile(none));
    EXPECT_TRUE(parsePrefsFile(none)->empty());
}

// Forged files that carry a correct checksum: only the structural checks can catch them.
TEST(PrefsFileTest, RefusesForgedStructure) {
    const std::vector<PrefsEntry> good = {intEntry("a", 1), floatEntry("b", 0x3F800000u)};
    const auto base = serializePrefsFile(good);
    // Offsets: header [0,20); "a": type 20, key length 21, key 25, value 26;
    //          "b": type 30, key length 31, key 35, value 36; checksum 40.

    using Bytes = std::vector<std::byte>;
    struct Case {
        const char* name;
        void (*forge)(Bytes&);  // the loop then fixes length and checksum
        const char* reason;
    };
    const Case cases[] = {
        {"future version", [](Bytes& b) { putU32(b, 8, 2); }, "unknown version"},
        {"count beyond what fits", [](Bytes& b) { putU32(b, 16, 0xFFFFFFFFu); }, "entry count"},
        {"count one short leaves bytes", [](Bytes& b) { putU32(b, 16, 1); }, "trailing bytes"},
        {"count one more than present",
         [](Bytes& b) {
             putU32(b, 16, 3);
             b.insert(b.end() - 4, 8, std::byte{0});  // 8 bytes: too few for a third entry
         },
         "truncated entry"},
        {"unknown type", [](Bytes& b) { b[20] = std::byte{2}; }, "unknown entry type"},
        {"key length past end", [](Bytes& b) { putU32(b, 21, 0xFFFFFFF0u); }, "key length past end"},
        {"duplicate key", [](Bytes& b) { b[35] = std::byte{'a'}; }, "out of order"},
        {"keys out of order", [](Bytes& b) { b[25] = std::byte{'c'}; }, "out of order"},
    };
    for (const auto& c : cases) {
        Bytes forged = base;
        c.forge(forged);
        reseal(forged);
        std::string why;
        EXPECT_FALSE(parsePrefsFile(forged, &why)) << c.name;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": got '" << why << "'";
    }
}

TEST(PrefsFileTest, RefusesOversizedInputWithoutReadingIt) {
    std::vector<std::byte> huge(prefs_file::kMaxFileBytes + 1);
    const auto valid = serializePrefsFile({});
    std::memcpy(huge.data(), valid.data(), valid.size());
    std::string why;
    EXPECT_FALSE(parsePrefsFile(huge, &why));
    EXPECT_EQ(why, "file too large");
}

}  // namespace
}  // namespace zv
