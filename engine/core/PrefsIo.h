#pragma once
// The file-system side of the preferences store: crash-safe replacement of the file, setting a
// damaged file aside, and the low-level calls behind both, which tests replace to make the disk fail.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace zv {

/// The system calls the save path makes. Each returns 0 or an errno value. The base class makes the
/// real calls; a test derives from it and fails the ones it wants.
class PrefsFileOps {
public:
    virtual ~PrefsFileOps() = default;
    /// Creates a new file (fails with EEXIST when the name is taken) open for writing.
    virtual int createExclusive(const std::filesystem::path& file, int& fd);
    virtual int openDirectory(const std::filesystem::path& dir, int& fd);
    /// Writes all of `data`, continuing after short writes and EINTR.
    virtual int writeAll(int fd, std::span<const std::byte> data);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual int remove(const std::filesystem::path& file);
};

/// The real calls, shared by every store that is not under test.
std::shared_ptr<PrefsFileOps> systemPrefsFileOps();

/// Replaces `file` with `bytes` so that at every moment the name holds either the old or the new
/// contents in full: write a fresh temp file beside it, fsync it, rename it over `file`, fsync the
/// folder. On failure before the rename the old file is untouched and the temp file is removed (a
/// temp whose fsync failed is never synced again; the next try makes a new one). Returns an empty
/// string on success, otherwise what failed ("fsync temp file: Input/output error"). `replaced`, when
/// given, tells whether the new contents are under the name (a failure after the rename).
std::string replaceFileAtomically(const std::filesystem::path& file, std::span<const std::byte> bytes,
                                  PrefsFileOps& ops, bool* replaced = nullptr);

/// Temp files left beside `file` by a process that died mid-save ("<name>.tmp-*").
bool isPrefsTempName(const std::filesystem::path& file, const std::filesystem::path& candidate);

/// Renames `file` to "<file>.corrupt-<unixTime>", adding "-1", "-2", ... when that name is taken;
/// never replaces an existing file. Returns the new name, or nothing (with `error` set) on failure.
std::optional<std::filesystem::path> moveFileAside(const std::filesystem::path& file, long long unixTime,
                                                   std::string* error);

}  // namespace zv
