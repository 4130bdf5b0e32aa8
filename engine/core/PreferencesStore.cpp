#include "engine/core/PreferencesStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/BoundedFile.h"
#include "engine/core/Log.h"
#include "engine/core/PrefsIo.h"

namespace zv {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Writes arriving within this window after the first one go out in the same save. Together with the
// time a save takes this bounds what a kill can lose (well under the 0.2 s the game promises).
constexpr auto kDebounce = 25ms;
// After a failed save: retry after 100 ms, doubling up to 5 s, from the in-memory snapshot.
constexpr auto kFirstRetry = 100ms;
constexpr auto kMaxRetry = 5s;
// While saving keeps failing, remind the log at most this often.
constexpr auto kFailureReminder = 60s;

struct Value {
    bool isFloat = false;
    std::uint32_t bits = 0;
    bool operator==(const Value&) const = default;
};

struct Loaded {
    std::vector<PrefsEntry> entries;
    std::size_t bytes = prefs_file::kHeaderBytes + prefs_file::kTrailerBytes;
};

// Reads the file. nullopt + reason when it exists but cannot be used; an empty Loaded when missing.
std::optional<Loaded> loadFile(const fs::path& file, std::string& why) {
    // O_NONBLOCK: a FIFO under the file's name must not hang the game waiting for a writer.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Loaded{};
        why = std::string("cannot open: ") + std::strerror(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // Not moved aside either: only a regular file of ours is ever renamed.
        why = std::string("not a regular file (") + describeFileKind(file) + ")";
        ::close(fd);
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > prefs_file::kMaxFileBytes) {
        why = "file too large (" + std::to_string(st.st_size) + " bytes)";
        ::close(fd);
        return std::nullopt;
    }
    // Read up to one byte past the bound in case the file grew since fstat.
    std::vector<std::byte> bytes(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            why = std::string("read failed: ") + std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(got);
    auto entries = parsePrefsFile(bytes, &why);
    if (!entries) return std::nullopt;
    return Loaded{std::move(*entries), got};
}

long long unixNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Temp files are named "<file>.tmp-<pid>-<n>". One whose process is gone is what a kill mid-save left
// behind; one whose process lives may be another instance's save in flight (`zelvora --prefs` next to
// a running game), so it stays.
bool writerIsGone(const fs::path& file, const fs::path& temp) {
    const std::string rest = temp.filename().string().substr(file.filename().string().size() + 5);
    char* end = nullptr;
    const long pid = std::strtol(rest.c_str(), &end, 10);
    if (end == rest.c_str() || *end != '-' || pid <= 0) return true;  // not a name we make: remove
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void removeStaleTemps(const fs::path& file) {
    std::error_code ec;
    fs::path dir = file.parent_path();
    if (dir.empty()) dir = ".";
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (isPrefsTempName(file, it->path()) && writerIsGone(file, it->path())) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

}  // namespace

struct PreferencesStore::State {
    fs::path file;
    std::shared_ptr<PrefsFileOps> ops;

    mutable std::mutex mutex;
    std::condition_variable wake;       // the writer waits here for work
    std::condition_variable attempted;  // flush() waits here for a save attempt to finish
    std::map<std::string, Value, std::less<>> values;
    std::size_t fileBytes = prefs_file::kHeaderBytes + prefs_file::kTrailerBytes;

    // Every change bumps `generation`; `savedGeneration` is what the file on disk holds and
    // `attemptedGeneration` what the latest finished save attempt (good or bad) tried to write.
    std::uint64_t generation = 0;
    std::uint64_t savedGeneration = 0;
    std::uint64_t attemptedGeneration = 0;
    std::uint64_t attemptsFinished = 0;
    bool wakePending = false;  // the writer was told about the current burst of writes
    bool urgent = false;       // flush() wants a save now, no debounce or back-off
    bool stopping = false;
    Clock::time_point dirtySince{};

    bool failing = false;
    Clock::time_point retryAt{};
    Clock::duration retryDelay = kFirstRetry;
    long long failedAttempts = 0;
    Clock::time_point lastFailureLog{};
    bool refusalLogged = false;

    bool threaded = false;
    bool readOnly = false;
    bool closed = false;
    bool lost = false;  // the writer gave up at shutdown with changes unsaved
    bool lastReplaced = false;  // the latest failed save got as far as the rename
    std::string loadProblem;
    std::thread writer;

    void set(std::string_view key, Value v);
    /// The change itself, with the lock held; true when the writer must be woken.
    bool setLocked(std::string_view key, Value v);
    /// Records a change made under the lock; true when the writer must be woken.
    bool changed();
    void wakeWriter();
    // Snapshot under the lock, write with it released, record the outcome under it again.
    void saveOnce(std::unique_lock<std::mutex>& lock);
    void writerLoop();
};

void PreferencesStore::State::set(std::string_view key, Value v) {
    bool notify = false;
    {
        std::lock_guard lock(mutex);
        notify = setLocked(key, v);
    }
    if (notify) wakeWriter();
}

bool PreferencesStore::State::setLocked(std::string_view key, Value v) {
    auto it = values.lower_bound(key);
    if (it != values.end() && it->first == key) {
        if (it->second == v) return false;  // same value again (a menu re-applying settings): nothing to save
        it->second = v;
    } else {
        const std::size_t grown = fileBytes + prefs_file::kEntryOverheadBytes + key.size();
        if (values.size() >= prefs_file::kMaxEntries || grown > prefs_file::kMaxFileBytes) {
            if (!refusalLogged) {
                refusalLogged = true;
                log::errorf("prefs: refusing a new key of {} bytes: '{}' would grow past its size bound", key.size(),
                            file.string());
            }
            return false;
        }
        values.emplace_hint(it, std::string(key), v);
        fileBytes = grown;
    }
    return changed();
}

bool PreferencesStore::State::changed() {
    ++generation;
    // A read-only store keeps its changes in memory; after close() nothing is saved any more.
    if (readOnly || closed) return false;
    if (wakePending) return false;
    wakePending = true;
    dirtySince = Clock::now();
    return true;
}

void PreferencesStore::State::wakeWriter() {
    if (threaded) {
        wake.notify_one();
    } else {
        std::unique_lock lock(mutex);
        saveOnce(lock);
    }
}

void PreferencesStore::State::saveOnce(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t gen = generation;
    PrefsFileBuilder builder(fileBytes, values.size());
    for (const auto& [key, v] : values) builder.add(key, v.isFloat, v.bits);
    std::vector<std::byte> image = builder.finish();
    wakePending = false;
    lock.unlock();

    bool replaced = false;
    const std::string problem = replaceFileAtomically(file, image, *ops, &replaced);

    lock.lock();
    lastReplaced = replaced;
    attemptedGeneration = gen;
    ++attemptsFinished;
    const auto now = Clock::now();
    if (problem.empty()) {
        savedGeneration = std::max(savedGeneration, gen);
        if (failing)
            log::infof("prefs: saved '{}' again after {} failed attempts", file.string(), failedAttempts);
        failing = false;
        failedAttempts = 0;
        retryDelay = kFirstRetry;
    } else {
        ++failedAttempts;
        if (!failing && replaced) {
            // The rename happened: the new contents are what the name holds now.
            log::errorf(
                "prefs: the new '{}' is in place, but its folder could not be synced ({}); it may not survive "
                "a power cut, retrying in the background",
                file.string(), problem);
            lastFailureLog = now;
        } else if (!failing) {
            log::errorf(
                "prefs: could not save '{}' ({}); the previous file is kept, retrying in the background",
                file.string(), problem);
            lastFailureLog = now;
        } else if (now - lastFailureLog >= kFailureReminder) {
            log::errorf("prefs: still cannot save '{}' after {} attempts ({})", file.string(), failedAttempts,
                        problem);
            lastFailureLog = now;
        }
        failing = true;
        retryAt = now + retryDelay;
        retryDelay = std::min<Clock::duration>(retryDelay * 2, kMaxRetry);
    }
    attempted.notify_all();
}

void PreferencesStore::State::writerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [&] { return stopping || generation != savedGeneration; });
        if (generation == savedGeneration) return;  // stopping with nothing left to save
        // Let a burst of writes collect (or wait out the back-off after a failure); flush and shutdown
        // cut the wait short.
        const auto due = failing ? retryAt : dirtySince + kDebounce;
        wake.wait_until(lock, due, [&] { return stopping || urgent; });
        urgent = false;
        saveOnce(lock);
        if (stopping && failing) {
            if (lastReplaced) {
                log::errorf("prefs: stopping with the folder of '{}' unsynced; the latest changes are in the file "
                            "but may not survive a power cut",
                            file.string());
            } else {
                log::errorf("prefs: giving up on saving '{}' at shutdown; the latest changes are lost",
                            file.string());
                lost = true;
            }
            return;
        }
    }
}

PreferencesStore::PreferencesStore(fs::path file) : PreferencesStore(std::move(file), systemPrefsFileOps()) {}

PreferencesStore::PreferencesStore(fs::path file, std::shared_ptr<PrefsFileOps> ops)
    : PreferencesStore(std::move(file), PrefsAccess::ReadWrite, std::move(ops)) {}

PreferencesStore::PreferencesStore(fs::path file, PrefsAccess access, std::shared_ptr<PrefsFileOps> ops)
    : file_(std::move(file)), state_(std::make_unique<State>()) {
    State& s = *state_;
    s.file = file_;
    s.ops = ops ? std::move(ops) : systemPrefsFileOps();
    s.readOnly = access == PrefsAccess::ReadOnly;

    std::error_code ec;
    if (!s.readOnly && !file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);

    std::string why;
    auto loaded = loadFile(file_, why);
    if (!loaded) s.loadProblem = why;
    if (loaded) {
        for (auto& e : loaded->entries) {
            const Value v{e.isFloat, e.isFloat ? std::bit_cast<std::uint32_t>(e.floatValue)
                                               : static_cast<std::uint32_t>(e.intValue)};
            s.values.emplace_hint(s.values.end(), std::move(e.key), v);
        }
        s.fileBytes = loaded->bytes;
    } else if (s.readOnly) {
        log::warningf("prefs: '{}' is damaged ({}); left as it is, reading it as empty preferences", file_.string(),
                      why);
    } else if (why.starts_with("not a regular file")) {
        // A FIFO, a device or a folder under the name: not ours to rename aside.
        log::errorf("prefs: '{}' is {}; left as it is, starting with empty preferences", file_.string(), why);
    } else {
        std::string moveError;
        if (auto aside = moveFileAside(file_, unixNow(), &moveError))
            log::warningf(
                "prefs: '{}' is damaged ({}); moved it aside to '{}' and starting with empty preferences",
                file_.string(), why, aside->string());
        else
            log::errorf(
                "prefs: '{}' is damaged ({}) and could not be moved aside ({}); starting with empty "
                "preferences",
                file_.string(), why, moveError);
    }
    if (s.readOnly) return;  // no writer, and nothing on disk is touched
    removeStaleTemps(file_);

    try {
        s.writer = std::thread([&s] { s.writerLoop(); });
        s.threaded = true;
    } catch (const std::system_error& e) {
        log::errorf("prefs: no writer thread ({}); saving on every write instead", e.what());
    }
}

PreferencesStore::~PreferencesStore() { close(); }

bool PreferencesStore::close() {
    State& s = *state_;
    {
        std::unique_lock lock(s.mutex);
        if (s.readOnly) return true;
        if (s.closed) return !s.lost;
        if (!s.threaded) {
            if (s.generation != s.savedGeneration) s.saveOnce(lock);
            if (s.failing && !s.lastReplaced) s.lost = true;
            s.closed = true;
            return !s.lost;
        }
        s.stopping = true;
    }
    s.wake.notify_one();
    s.writer.join();
    std::lock_guard lock(s.mutex);
    s.closed = true;
    return !s.lost;
}

bool PreferencesStore::readOnly() const { return state_->readOnly; }

int PreferencesStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->values.find(key);
    if (it == state_->values.end() || it->second.isFloat) return defaultValue;
    return static_cast<int>(it->second.bits);
}

float PreferencesStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(state_->mutex);
    auto it = state_->values.find(key);
    if (it == state_->values.end() || !it->second.isFloat) return defaultValue;
    return std::bit_cast<float>(it->second.bits);
}

void PreferencesStore::setInt(std::string_view key, int value) {
    state_->set(key, Value{false, static_cast<std::uint32_t>(value)});
}

int PreferencesStore::addInt(std::string_view key, int delta, int defaultValue) {
    // Read, add and write under one lock: nothing can come between them.
    State& s = *state_;
    int sum = 0;
    bool notify = false;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.values.find(key);
        const int current = it == s.values.end() || it->second.isFloat ? defaultValue : static_cast<int>(it->second.bits);
        const long long wide = static_cast<long long>(current) + delta;
        sum = static_cast<int>(std::clamp<long long>(wide, INT32_MIN, INT32_MAX));
        notify = s.setLocked(key, Value{false, static_cast<std::uint32_t>(sum)});
    }
    if (notify) s.wakeWriter();
    return sum;
}

void PreferencesStore::setFloat(std::string_view key, float value) {
    state_->set(key, Value{true, std::bit_cast<std::uint32_t>(value)});
}

void PreferencesStore::flush() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    const std::uint64_t target = s.generation;
    if (s.readOnly || s.closed || s.savedGeneration >= target) return;
    if (!s.threaded) {
        s.saveOnce(lock);
        return;
    }
    // Wait for a save that starts after this call (an earlier failure is not the answer: the disk may
    // be fine again) and that covers every write made so far.
    const std::uint64_t attemptsBefore = s.attemptsFinished;
    s.urgent = true;
    s.wake.notify_one();
    s.attempted.wait(lock, [&] {
        return s.savedGeneration >= target ||
               (s.attemptsFinished > attemptsBefore && s.attemptedGeneration >= target);
    });
}

std::vector<PreferencesStore::Entry> PreferencesStore::entries() const {
    std::lock_guard lock(state_->mutex);
    std::vector<Entry> out;
    out.reserve(state_->values.size());
    for (const auto& [key, v] : state_->values) {
        Entry e;
        e.key = key;
        e.isFloat = v.isFloat;
        if (v.isFloat)
            e.floatValue = std::bit_cast<float>(v.bits);
        else
            e.intValue = static_cast<int>(v.bits);
        out.push_back(std::move(e));
    }
    return out;
}

fs::path resolveDataDir(const std::string& dataDirFlag, bool create) {
    fs::path dir;
    if (!dataDirFlag.empty()) {
        dir = dataDirFlag;
    } else if (const char* env = std::getenv("ZELVORA_DATA_DIR"); env && *env) {
        dir = env;
    } else if (char* pref = SDL_GetPrefPath("zelvora", "zelvora")) {
        dir = pref;
        SDL_free(pref);
    } else {
        // SDL could not work out (or create) its folder; fall back to the usual place by hand.
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        dir = xdg && *xdg     ? fs::path(xdg) / "zelvora"
              : home && *home ? fs::path(home) / ".local/share/zelvora"
                              : fs::path("zelvora-data");
        log::warningf("prefs: no per-user folder from SDL ({}); using '{}'", SDL_GetError(), dir.string());
    }
    std::error_code ec;
    if (dir.is_relative()) {
        fs::path abs = fs::absolute(dir, ec);
        if (!ec) dir = abs;
    }
    dir = dir.lexically_normal();
    if (!dir.has_filename() && dir != dir.root_path())
        dir = dir.parent_path();  // "/x/zelvora/" -> "/x/zelvora"
    if (!create) return dir;
    fs::create_directories(dir, ec);
    if (ec) log::errorf("prefs: cannot create data folder '{}': {}", dir.string(), ec.message());
    return dir;
}

std::string dataDirProblem(const fs::path& dir) {
    std::error_code ec;
    const auto status = fs::status(dir, ec);
    if (ec || !fs::exists(status)) return "it does not exist";
    if (!fs::is_directory(status)) return "it is not a folder";
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::string("it cannot be written (") + std::strerror(errno) + ")";
    return {};
}

const std::string& PreferencesStore::loadProblem() const { return state_->loadProblem; }

}  // namespace zv
