/*
 * Reads files under a size limit through one shared routine, readBounded, which the three public
 * readers call with different buffer types and limits. It opens the path first and then checks
 * kind and size on the open descriptor, so the checks and the bytes concern the same file.
 * Problems come back as an empty optional and a reason. The two path helpers at the end look only
 * at names and links and read no contents.
 */
#include "engine/core/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zv {
namespace fs = std::filesystem;

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a file";
}

// Owns one descriptor and closes it on every way out of readBounded. Copying is deleted because
// two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

/// Reads the file (at most `readLimit` bytes of it) when it is a regular file of at most `maxBytes`;
/// `sizeOut`, when given, gets the file's size.
template <class Buffer>
std::optional<Buffer> readBounded(const fs::path& path, std::size_t maxBytes, std::string& error,
                                  std::size_t readLimit = static_cast<std::size_t>(-1), std::uint64_t* sizeOut = nullptr) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer for ever. The kind is
    // checked on the open descriptor, so a name swapped between the check and the read cannot slip by.
    int raw = -1;
    // A signal can interrupt open before it finishes; that is no failure, so it is tried again.
    do {
        raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (raw < 0 && errno == EINTR);
    if (raw < 0) {
        error = std::string("cannot open it (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    Fd fd(raw);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        error = std::string("cannot read it (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::string("is not a regular file (") + kindOf(st.st_mode) + ")";
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > maxBytes) {
        error = "is " + std::to_string(size) + " bytes, more than the limit of " + std::to_string(maxBytes);
        return std::nullopt;
    }
    if (sizeOut) *sizeOut = size;
    // One byte more than the bound, in case the file grew since fstat.
    Buffer out(std::min(static_cast<std::size_t>(size) + 1, readLimit), {});
    std::size_t got = 0;
    // read may return less than asked, so the loop goes on until the buffer is full or the file
    // ends. A 10-byte file gets an 11-byte buffer: 10 bytes arrive, then 0 ends the loop.
    while (got < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            error = std::string("cannot read it (") + std::strerror(errno) + ")";
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
        // With a limit of 100, a file that was 100 bytes at fstat has a buffer of 101, and filling
        // that last byte shows it has grown.
        if (got > maxBytes) {
            error = "grew past the limit of " + std::to_string(maxBytes) + " bytes while being read";
            return std::nullopt;
        }
    }
    out.resize(got);
    return out;
}

}  // namespace

std::optional<std::string> readFileText(const fs::path& path, std::size_t maxBytes, std::string& error) {
    return readBounded<std::string>(path, maxBytes, error);
}

std::optional<std::vector<std::uint8_t>> readFileBytes(const fs::path& path, std::size_t maxBytes, std::string& error) {
    return readBounded<std::vector<std::uint8_t>>(path, maxBytes, error);
}

// maxBytes still applies to the whole file, not to the head: a file over it is refused even when
// headBytes is small.
std::optional<std::vector<std::uint8_t>> readFileHead(const fs::path& path, std::size_t maxBytes, std::size_t headBytes,
                                                      std::uint64_t& fileSize, std::string& error) {
    return readBounded<std::vector<std::uint8_t>>(path, maxBytes, error, headBytes, &fileSize);
}

std::string describeFileKind(const fs::path& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::string("missing (") + std::strerror(errno) + ")";
    if (S_ISLNK(st.st_mode)) {
        // lstat found the link itself, so a failing stat means its target cannot be reached, which
        // is reported apart from a missing name.
        if (::stat(path.c_str(), &st) != 0) return "a broken symbolic link";
    }
    return kindOf(st.st_mode);
}

bool isInsideFolder(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) return false;
    const fs::path real = fs::weakly_canonical(fs::absolute(path, ec), ec);
    if (ec) return false;
    // Compares whole path components, not text: from /a/b, /a/b/c gives "c", /a/bc gives "../bc"
    // and is outside, and the root itself gives "." and counts as inside.
    const fs::path rel = real.lexically_relative(base);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace zv
