/*
 * Writes a text report when a fatal signal stops the process, and on a later start gives such
 * reports their announced names. installCrashReporter fixes the report path, hooks the log and
 * registers the handlers; from then on keepLine copies log lines into a ring of fixed slots.
 * onFatalSignal reads only that prepared state, writes the report and raises the signal again. The
 * ".new.txt" ending marks a report as unannounced until takeNewCrashReports renames it.
 */
#include "engine/app/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace zv {
namespace fs = std::filesystem;

namespace {

// Everything the signal handler reads is prepared beforehand in fixed storage: a handler may not
// allocate, lock or format, only write(2) what is already there.
constexpr size_t kLineBytes = 240;
constexpr size_t kKeptLines = 24;
constexpr std::array<int, 5> kFatalSignals = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};

// One ring slot. The text has no terminating zero, so length alone says how many bytes are valid.
struct Recent {
    char text[kLineBytes];
    std::atomic<size_t> length{0};
};
std::array<Recent, kKeptLines> recent;
std::atomic<size_t> recentCount{0};
char reportPath[4096];
std::atomic<bool> installed{false};
std::array<char, 64 * 1024> altStack;

/// Keeps a copy of each log line in the ring the handler writes out (called under the log's lock).
void keepLine(log::Level level, std::string_view text) {
    size_t n = recentCount.fetch_add(1);
    Recent& slot = recent[n % kKeptLines];
    const char* mark = level == log::Level::Error ? "error: " : level == log::Level::Warning ? "warning: " : "";
    size_t m = std::strlen(mark);
    // Mark and text share the slot: after the nine bytes of "warning: ", at most 231 bytes of text
    // are kept and the rest is cut.
    size_t t = std::min(text.size(), kLineBytes - m);
    // Zero length while the bytes change: a crash in the middle of the copy then prints an empty
    // line, not a mix of two.
    slot.length.store(0);
    std::memcpy(slot.text, mark, m);
    std::memcpy(slot.text + m, text.data(), t);
    slot.length.store(m + t);
}

void put(int fd, const char* s, size_t n) {
    while (n > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped. An
        // error or a zero result abandons the rest, so a full disk cannot keep the handler
        // looping.
        ssize_t w = ::write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<size_t>(w);
    }
}
void put(int fd, const char* s) { put(fd, s, std::strlen(s)); }
void putNumber(int fd, long v) {
    char buf[24];
    size_t i = sizeof buf;
    bool negative = v < 0;
    // Negating as unsigned keeps the smallest long well defined, whose positive value does not fit
    // a long.
    unsigned long u = negative ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    // Digits are filled in from the end of the buffer, and do-while makes 0 print as "0". Stopping
    // at index 1 leaves room for the sign.
    do {
        buf[--i] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u && i > 1);
    if (negative) buf[--i] = '-';
    put(fd, buf + i, sizeof buf - i);
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGABRT: return "SIGABRT (aborted)";
        case SIGFPE: return "SIGFPE (arithmetic fault)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGBUS: return "SIGBUS (bus error)";
    }
    return "a fatal signal";
}

void onFatalSignal(int sig) {
    // The file is created only here, so a run that does not crash leaves none. If it cannot be
    // opened, the report is skipped but the signal is still raised below.
    int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        put(fd, "zelvora " ZV_VERSION " stopped on ");
        put(fd, signalName(sig));
        put(fd, "\npid ");
        putNumber(fd, static_cast<long>(::getpid()));
        put(fd, ", at unix time ");
        putNumber(fd, static_cast<long>(std::time(nullptr)));
        put(fd, "\n\nstack:\n");
        void* frames[64];
        int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        put(fd, "\nlast log lines:\n");
        size_t count = recentCount.load();
        // Oldest line first. With 30 lines logged, i runs from 6 to 29, which reads slots 6 to 23
        // and then 0 to 5.
        for (size_t i = count > kKeptLines ? count - kKeptLines : 0; i < count; ++i) {
            const Recent& r = recent[i % kKeptLines];
            put(fd, r.text, std::min(r.length.load(), kLineBytes));
            put(fd, "\n");
        }
        ::fsync(fd);
        ::close(fd);
    }
    // SA_RESETHAND put the default action back: die of the same signal (exit status, core dump).
    ::raise(sig);
}

bool isNewReport(const fs::path& p) {
    std::string name = p.filename().string();
    return name.rfind("crash-", 0) == 0 && name.size() > 8 && name.ends_with(".new.txt");
}
bool isReport(const fs::path& p) {
    std::string name = p.filename().string();
    return name.rfind("crash-", 0) == 0 && name.ends_with(".txt") && !name.ends_with(".new.txt");
}

}  // namespace

bool installCrashReporter(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        log::warningf("crash reports are off: the folder {} cannot be made", folder.string());
        return false;
    }
    std::string path = (folder / ("crash-" + std::to_string(std::time(nullptr)) + "-" + std::to_string(::getpid()) +
                                  ".new.txt"))
                           .string();
    // The terminating zero must fit too. Returning before the copy leaves an earlier path and its
    // handlers in force.
    if (path.size() >= sizeof reportPath) {
        log::warningf("crash reports are off: the folder path {} is too long", folder.string());
        return false;
    }
    std::memcpy(reportPath, path.c_str(), path.size() + 1);
    if (!installed.exchange(true)) {
        // backtrace() loads its unwinder on first use, which allocates: do it now, not in a crash.
        void* warm[4];
        ::backtrace(warm, 4);
        // The path, the unwinder and the sink are ready before any handler is registered, since a
        // signal may arrive right after sigaction.
        log::setLineSink(&keepLine);
        // Its own stack, so that a stack overflow can still be reported.
        stack_t ss{};
        ss.ss_sp = altStack.data();
        ss.ss_size = altStack.size();
        ::sigaltstack(&ss, nullptr);
        struct sigaction sa {};
        sa.sa_handler = &onFatalSignal;
        // SA_ONSTACK selects the stack set above. SA_RESETHAND also means that a second fault of
        // the same kind inside the handler ends the process instead of entering it again.
        sa.sa_flags = SA_RESETHAND | SA_ONSTACK;
        sigemptyset(&sa.sa_mask);
        for (int sig : kFatalSignals) ::sigaction(sig, &sa, nullptr);
    }
    log::infof("crash reports go to {}", folder.string());
    return true;
}

std::vector<fs::path> takeNewCrashReports(const fs::path& folder) {
    std::vector<fs::path> found, kept;
    std::error_code ec;
    // Paths are gathered first and renamed afterwards, so the folder does not change under the
    // iterator. A missing folder sets ec and yields an empty result.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (isNewReport(it->path())) found.push_back(it->path());
    }
    std::vector<fs::path> announced;
    for (const fs::path& p : found) {
        std::string name = p.filename().string();
        // Drops the eight characters of ".new.txt": "crash-1700000000-42.new.txt" becomes
        // "crash-1700000000-42.txt".
        fs::path to = p.parent_path() / (name.substr(0, name.size() - 8) + ".txt");
        fs::rename(p, to, ec);
        // A report that could not be renamed keeps its ending, so the next call tries it again.
        if (!ec) announced.push_back(to);
    }
    std::sort(announced.begin(), announced.end());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && isReport(it->path())) kept.push_back(it->path());
    // Names start with the time: the oldest sort first.
    std::sort(kept.begin(), kept.end());
    // With 12 reports, i takes 0 and 1 and the two oldest go. Adding 10 to i, rather than
    // subtracting it from the unsigned size, keeps short lists from wrapping around.
    for (size_t i = 0; i + 10 < kept.size(); ++i) fs::remove(kept[i], ec);
    return announced;
}

}  // namespace zv
