#pragma once
// The on-disk form of the player's preferences ("prefs.bin"). Everything little-endian:
//
//   header   magic "ZVPREFS\x1A" (8) | u32 version (=1) | u32 total file length | u32 entry count
//   entries  u8 type (0 = int, 1 = float) | u32 key length | key bytes | u32 value bits
//   trailer  u32 CRC-32 of every byte before it
//
// Keys are raw bytes (any value, NUL included), stored in strictly increasing byte order, so a
// file has exactly one valid form: serialize(parse(bytes)) == bytes. Floats are stored as their
// bit pattern, so NaN payloads, -0.0 and denormals survive unchanged.
//
// The parser reads untrusted bytes (a file may be torn, truncated, or not ours at all): it checks
// the size bound, every length against what is left, and never allocates from a count it has not
// checked against the bytes that are actually there.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

/// One stored preference. Only the field matching `isFloat` is meaningful; the other is zero.
struct PrefsEntry {
    std::string key;
    bool isFloat = false;
    int intValue = 0;
    float floatValue = 0.0f;
};

/// True when both entries hold the same key, type and value bits (NaN == NaN when the bits match).
bool samePrefsEntry(const PrefsEntry& a, const PrefsEntry& b);

namespace prefs_file {
inline constexpr std::size_t kHeaderBytes = 20;
inline constexpr std::size_t kTrailerBytes = 4;
/// Type byte + key length + value: the size of an entry with an empty key.
inline constexpr std::size_t kEntryOverheadBytes = 9;
inline constexpr std::uint32_t kVersion = 1;
/// Files above this size are refused unread; the store never grows a snapshot past it.
inline constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;
inline constexpr std::size_t kMaxEntries = 1u << 20;
}  // namespace prefs_file

/// Bytes a file holding these entries takes.
std::size_t serializedPrefsSize(std::span<const PrefsEntry> entries);

/// Writes a file image entry by entry, for callers that keep their entries in another container.
/// Sizes come first so the image is allocated once; keys must arrive in strictly increasing order.
class PrefsFileBuilder {
public:
    /// `totalBytes` is header + trailer + every entry (see serializedPrefsSize).
    PrefsFileBuilder(std::size_t totalBytes, std::size_t entryCount);
    void add(std::string_view key, bool isFloat, std::uint32_t valueBits);
    /// Seals the image (checksum). The builder is empty afterwards.
    std::vector<std::byte> finish();

private:
    std::vector<std::byte> out_;
    std::size_t pos_;
};

/// Builds a file image. `entries` must be sorted by key with no duplicates (as parse returns them and
/// as the store keeps them); the result parses back to the same entries.
std::vector<std::byte> serializePrefsFile(std::span<const PrefsEntry> entries);

/// Parses a file image. Returns nothing for anything that is not a complete, intact file of a known
/// version; `whyRejected` (when given) then gets a short reason for the log.
std::optional<std::vector<PrefsEntry>> parsePrefsFile(std::span<const std::byte> bytes,
                                                      std::string* whyRejected = nullptr);

}  // namespace zv
