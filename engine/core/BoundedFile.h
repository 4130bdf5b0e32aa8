#pragma once
// Every file the game reads goes through here: settings, scripts, scenes, prefabs, materials, the
// mixer, models, sounds, images and fonts. A reader asks for a whole file with a size bound and gets
// either all of its bytes or one line saying why not. Only regular files are read: a FIFO, a device
// or a folder under a file's name is refused at once instead of blocking the game.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zv {

/// Size bounds of each kind of file, in bytes. Generous for real content, small enough that a
/// hostile file cannot exhaust memory.
namespace file_limits {
inline constexpr std::size_t kSettings = 1u << 20;
inline constexpr std::size_t kScript = 4u << 20;
inline constexpr std::size_t kSceneJson = 16u << 20;
inline constexpr std::size_t kSmallJson = 4u << 20;  // materials, the mixer
inline constexpr std::size_t kModel = 64u << 20;
inline constexpr std::size_t kImage = 32u << 20;
inline constexpr std::size_t kSound = 64u << 20;
inline constexpr std::size_t kFont = 32u << 20;
}  // namespace file_limits

/// Reads all of `path` when it is a regular file of at most `maxBytes`. On failure returns nothing
/// and sets `error` to the reason without the file name ("is not a regular file (a FIFO)",
/// "is 20000000 bytes, more than the limit of 16777216", "cannot open it (No such file or directory)").
std::optional<std::string> readFileText(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);
std::optional<std::vector<std::uint8_t>> readFileBytes(const std::filesystem::path& path, std::size_t maxBytes,
                                                       std::string& error);

/// The first `headBytes` bytes of `path` (all of it when shorter) and its size, under the same
/// checks as readFileBytes: for a loader that looks at a header before deciding how to read the rest.
std::optional<std::vector<std::uint8_t>> readFileHead(const std::filesystem::path& path, std::size_t maxBytes,
                                                      std::size_t headBytes, std::uint64_t& fileSize, std::string& error);

/// What kind of file system object `path` names without following a final link ("a FIFO",
/// "a folder", ...), or "a regular file". For messages and for checks that must not block.
std::string describeFileKind(const std::filesystem::path& path);

/// True when `path`, with every symbolic link resolved, is `root` itself or lies below it (also
/// resolved). A file that does not exist counts by where its name would resolve to.
bool isInsideFolder(const std::filesystem::path& root, const std::filesystem::path& path);

}  // namespace zv
