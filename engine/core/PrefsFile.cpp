/*
 * Turns a list of preferences into one checksummed block of bytes and back. Writing computes the
 * exact size first, fills a buffer of that size entry by entry and seals it with a CRC over
 * everything before the trailer. Reading goes the other way through a chain of checks, each
 * relying on the ones before it, and gives up at the first that fails. Both directions share the
 * little-endian helpers, so the bytes do not depend on the host's byte order.
 */
#include "engine/core/PrefsFile.h"

#include <bit>
#include <cassert>
#include <cstring>

#include "engine/core/Crc32.h"

namespace zv {
namespace {

using namespace prefs_file;

constexpr std::byte kMagic[8] = {std::byte{'Z'}, std::byte{'V'}, std::byte{'P'}, std::byte{'R'},
                                 std::byte{'E'}, std::byte{'F'}, std::byte{'S'}, std::byte{0x1A}};
constexpr std::uint8_t kTypeInt = 0;
constexpr std::uint8_t kTypeFloat = 1;

void putU32(std::byte* out, std::uint32_t v) {
    out[0] = static_cast<std::byte>(v & 0xFFu);
    out[1] = static_cast<std::byte>((v >> 8) & 0xFFu);
    out[2] = static_cast<std::byte>((v >> 16) & 0xFFu);
    out[3] = static_cast<std::byte>(v >> 24);
}

std::uint32_t getU32(const std::byte* in) {
    return std::to_integer<std::uint32_t>(in[0]) | (std::to_integer<std::uint32_t>(in[1]) << 8) |
           (std::to_integer<std::uint32_t>(in[2]) << 16) | (std::to_integer<std::uint32_t>(in[3]) << 24);
}

// The cast of a negative int is modulo 2^32, so -1 is stored as 0xFFFFFFFF and the parser's cast
// back to int restores it.
std::uint32_t valueBits(const PrefsEntry& e) {
    return e.isFloat ? std::bit_cast<std::uint32_t>(e.floatValue) : static_cast<std::uint32_t>(e.intValue);
}

std::optional<std::vector<PrefsEntry>> reject(std::string* why, const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
}

}  // namespace

// Comparing float bits also tells 0.0 from -0.0, which == would treat as equal.
bool samePrefsEntry(const PrefsEntry& a, const PrefsEntry& b) {
    return a.key == b.key && a.isFloat == b.isFloat && a.intValue == b.intValue &&
           std::bit_cast<std::uint32_t>(a.floatValue) == std::bit_cast<std::uint32_t>(b.floatValue);
}

// A single entry with the key "coins" takes 20 + 4 + 9 + 5 = 38 bytes.
std::size_t serializedPrefsSize(std::span<const PrefsEntry> entries) {
    std::size_t n = kHeaderBytes + kTrailerBytes;
    for (const auto& e : entries) n += kEntryOverheadBytes + e.key.size();
    return n;
}

// The header is written at once from the promised totals, so the add calls that follow must match
// both of them exactly; the entry count is not checked again in finish.
PrefsFileBuilder::PrefsFileBuilder(std::size_t totalBytes, std::size_t entryCount)
    : out_(totalBytes), pos_(kHeaderBytes) {
    assert(totalBytes >= kHeaderBytes + kTrailerBytes);
    std::byte* p = out_.data();
    std::memcpy(p, kMagic, sizeof kMagic);
    putU32(p + 8, kVersion);
    putU32(p + 12, static_cast<std::uint32_t>(totalBytes));
    putU32(p + 16, static_cast<std::uint32_t>(entryCount));
}

void PrefsFileBuilder::add(std::string_view key, bool isFloat, std::uint32_t bits) {
    assert(pos_ + kEntryOverheadBytes + key.size() <= out_.size() - kTrailerBytes);
    std::byte* p = out_.data() + pos_;
    *p++ = std::byte{isFloat ? kTypeFloat : kTypeInt};
    putU32(p, static_cast<std::uint32_t>(key.size()));
    p += 4;
    // An empty string_view may hold a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (!key.empty()) std::memcpy(p, key.data(), key.size());
    p += key.size();
    putU32(p, bits);
    pos_ += kEntryOverheadBytes + key.size();
}

std::vector<std::byte> PrefsFileBuilder::finish() {
    const std::size_t body = out_.size() - kTrailerBytes;
    assert(pos_ == body);
    // The checksum covers the header too, so it has to be computed after the last add.
    putU32(out_.data() + body, crc32(std::span(out_.data(), body)));
    // out_ is a member, so without the move the whole image would be copied.
    return std::move(out_);
}

std::vector<std::byte> serializePrefsFile(std::span<const PrefsEntry> entries) {
    PrefsFileBuilder b(serializedPrefsSize(entries), entries.size());
    for (const auto& e : entries) b.add(e.key, e.isFloat, valueBits(e));
    return b.finish();
}

std::optional<std::vector<PrefsEntry>> parsePrefsFile(std::span<const std::byte> bytes, std::string* why) {
    const std::size_t size = bytes.size();
    if (size == 0) return reject(why, "empty file");
    if (size > kMaxFileBytes) return reject(why, "file too large");
    if (size < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return reject(why, "not a preferences file (bad magic)");
    // From here on the fixed header fields and the trailer can be read without further bounds
    // checks, and bodyEnd cannot wrap below zero.
    if (size < kHeaderBytes + kTrailerBytes) return reject(why, "truncated header");
    const std::byte* base = bytes.data();
    if (getU32(base + 8) != kVersion) return reject(why, "unknown version");
    if (getU32(base + 12) != size) return reject(why, "length field does not match file size");
    const std::size_t bodyEnd = size - kTrailerBytes;
    if (crc32(bytes.first(bodyEnd)) != getU32(base + bodyEnd)) return reject(why, "checksum mismatch");

    // The checksum only proves the bytes are what some writer wrote; the structure is still checked
    // as if it were hostile.
    const std::size_t count = getU32(base + 16);
    // Checked before reserve, so a false count cannot cause a huge allocation. In a 38-byte file
    // (34 - 20) / 9 allows one entry, and a count of 2 is rejected.
    if (count > kMaxEntries || count > (bodyEnd - kHeaderBytes) / kEntryOverheadBytes)
        return reject(why, "entry count larger than the file can hold");
    std::vector<PrefsEntry> entries;
    entries.reserve(count);
    std::size_t pos = kHeaderBytes;
    for (std::size_t i = 0; i < count; ++i) {
        // The count check assumed empty keys; longer keys may already have used up the bytes meant
        // for later entries.
        if (bodyEnd - pos < kEntryOverheadBytes) return reject(why, "truncated entry");
        const auto type = std::to_integer<std::uint8_t>(base[pos]);
        if (type != kTypeInt && type != kTypeFloat) return reject(why, "unknown entry type");
        const std::size_t keyLen = getU32(base + pos + 1);
        pos += 5;
        // At least 9 bytes were left and 5 are consumed, so the subtraction cannot wrap. For
        // "coins" in a 38-byte file it gives 34 - 25 - 4 = 5: a length of 5 passes and 6 is
        // rejected.
        if (keyLen > bodyEnd - pos - 4) return reject(why, "key length past end of file");
        PrefsEntry e;
        e.key.assign(reinterpret_cast<const char*>(base + pos), keyLen);
        pos += keyLen;
        const std::uint32_t bits = getU32(base + pos);
        pos += 4;
        e.isFloat = type == kTypeFloat;
        if (e.isFloat)
            e.floatValue = std::bit_cast<float>(bits);
        else
            e.intValue = static_cast<int>(bits);
        // Strictly less, so a duplicate key is rejected as well as a misplaced one.
        if (!entries.empty() && !(entries.back().key < e.key)) return reject(why, "keys out of order");
        entries.push_back(std::move(e));
    }
    if (pos != bodyEnd) return reject(why, "trailing bytes after the last entry");
    return entries;
}

}  // namespace zv
