/*
 * Replaces a file without exposing a half-written one, and moves a file to a free name without
 * overwriting another. The replacement path makes its system calls through a PrefsFileOps, whose
 * methods turn errno into a return value, so the first failure can be carried to the end and
 * reported after cleanup. The order is fixed: data is synced before the rename, and the folder
 * after it. Moving aside calls the system directly and falls back step by step where the file
 * system lacks an operation.
 */
#include "engine/core/PrefsIo.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include <fmt/format.h>

namespace zv {
namespace fs = std::filesystem;

// O_EXCL makes the creation fail on an existing name rather than open and overwrite another save's
// temp file.
int PrefsFileOps::createExclusive(const fs::path& file, int& fd) {
    do {
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

int PrefsFileOps::openDirectory(const fs::path& dir, int& fd) {
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? errno : 0;
}

int PrefsFileOps::writeAll(int fd, std::span<const std::byte> data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Without this a write that makes no progress would loop forever.
        if (n == 0) return EIO;
        data = data.subspan(static_cast<std::size_t>(n));
    }
    return 0;
}

int PrefsFileOps::sync(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int PrefsFileOps::close(int fd) {
    // Linux releases the descriptor even when close reports an error; never retry it.
    return ::close(fd) == 0 ? 0 : errno;
}

int PrefsFileOps::rename(const fs::path& from, const fs::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int PrefsFileOps::remove(const fs::path& file) {
    return ::unlink(file.c_str()) == 0 ? 0 : errno;
}

// One instance can serve many stores because the base class holds no state; the static is
// initialized once even when threads race to it.
std::shared_ptr<PrefsFileOps> systemPrefsFileOps() {
    static const auto ops = std::make_shared<PrefsFileOps>();
    return ops;
}

namespace {

std::string failure(const char* what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

// A bare "prefs.bin" has an empty parent path, which open would refuse, so the current folder is
// named explicitly.
fs::path folderOf(const fs::path& file) {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

}  // namespace

// The prefix must stay in step with the temp name built in replaceFileAtomically, or leftovers
// would no longer be recognized.
bool isPrefsTempName(const fs::path& file, const fs::path& candidate) {
    const std::string prefix = file.filename().string() + ".tmp-";
    return candidate.filename().string().starts_with(prefix);
}

std::string replaceFileAtomically(const fs::path& file, std::span<const std::byte> bytes, PrefsFileOps& ops,
                                  bool* replaced) {
    // Cleared first so that each early return below reports the old contents as still in place.
    if (replaced) *replaced = false;
    // A fresh name for every try: pid keeps two processes apart, the counter keeps retries apart.
    static std::atomic<unsigned long long> counter{0};
    const fs::path temp = fs::path(file).concat(fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1)));

    int fd = -1;
    if (int err = ops.createExclusive(temp, fd)) return failure("create temp file", err);
    std::string problem;
    if (int err = ops.writeAll(fd, bytes))
        problem = failure("write temp file", err);
    else if (int err2 = ops.sync(fd))
        problem = failure("fsync temp file", err2);
    // close can report a deferred write error (network file systems); count it as a failure too.
    if (int err = ops.close(fd); err && problem.empty()) problem = failure("close temp file", err);
    // Renaming after a failed write, sync or close could put incomplete data under the real name.
    if (problem.empty()) {
        if (int err = ops.rename(temp, file)) problem = failure("rename over the old file", err);
    }
    if (!problem.empty()) {
        // The result of the removal is ignored: the earlier problem is the one worth reporting.
        ops.remove(temp);
        return problem;
    }

    // The new contents are in place; make the rename itself survive a power cut.
    if (replaced) *replaced = true;
    int dirFd = -1;
    // A failure from here on returns a message although replaced is already true: the new contents
    // are readable, but the rename may not survive a power cut.
    if (int err = ops.openDirectory(folderOf(file), dirFd)) return failure("open folder for fsync", err);
    const int syncErr = ops.sync(dirFd);
    // Closed before syncErr is examined, so the descriptor is released on both paths.
    ops.close(dirFd);
    if (syncErr) return failure("fsync folder", syncErr);
    return {};
}

// With unixTime 1700000000 the names tried end in ".corrupt-1700000000", then
// ".corrupt-1700000000-1", up to "-999". Only a taken name moves on to the next; other errors end
// the search.
std::optional<fs::path> moveFileAside(const fs::path& file, long long unixTime, std::string* error) {
    const fs::path base = fs::path(file).concat(fmt::format(".corrupt-{}", unixTime));
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path target = attempt == 0 ? base : fs::path(base).concat(fmt::format("-{}", attempt));
        // renameat2(RENAME_NOREPLACE) refuses atomically when the target exists.
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
            return target;
        // Saved at once because the fallback calls below overwrite errno.
        int err = errno;
        if (err == EEXIST) continue;
        if (err == EINVAL || err == ENOSYS || err == ENOTSUP) {
            // File systems without RENAME_NOREPLACE: a hard link also refuses an existing name.
            if (::link(file.c_str(), target.c_str()) == 0) {
                ::unlink(file.c_str());
                return target;
            }
            // From here the link's error decides what happens next and is what the caller sees.
            err = errno;
            if (err == EEXIST) continue;
            if (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP) {
                // No hard links either (some FUSE mounts): check, then rename.
                struct stat st {};
                // lstat does not follow symbolic links, so even a dangling link counts as a taken
                // name.
                if (::lstat(target.c_str(), &st) == 0) continue;
                if (::rename(file.c_str(), target.c_str()) == 0) return target;
                err = errno;
            }
        }
        if (error) *error = std::strerror(err);
        return std::nullopt;
    }
    if (error) *error = "too many earlier copies already set aside";
    return std::nullopt;
}

}  // namespace zv
