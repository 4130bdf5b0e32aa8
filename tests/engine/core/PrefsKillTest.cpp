// Kills a process that is busy writing preferences (SIGKILL, at random points of its work) and checks
// after every kill that the file on disk is intact, never older than before, never torn between keys,
// and holds every write the store had reported flushed. The kill points are counted in the writer's
// reported rounds, not in wall time, so a slow or busy machine tests the same thing as an idle one.
// How far behind the disk was at each kill (the game aims at well under 0.2 s) is measured and printed,
// not asserted: that figure depends on the machine's load. Several writers run side by side.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/PrefsFile.h"
#include "tests/engine/core/PrefsTestSupport.h"

extern char** environ;

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kKills = 200;
constexpr int kParallel = 6;
constexpr auto kAim = 200ms;  // the save delay the game aims at; reported only

std::filesystem::path writerProgram() {
    for (const char* rel : {"/prefs_writer", "/tests/prefs_writer"}) {
        std::filesystem::path p = std::string(ZV_TEST_BINARY_DIR) + rel;
        if (std::filesystem::exists(p)) return p;
    }
    return {};
}

struct Ack {
    std::int64_t n;
    Clock::time_point at;
};

struct Slot {
    std::unique_ptr<prefs_test::ScratchDir> dir = std::make_unique<prefs_test::ScratchDir>();
    pid_t pid = -1;
    int fd = -1;
    std::string pending;  // bytes of a record not complete yet
    std::vector<Ack> acks;
    std::int64_t durable = 0;                  // the highest round the writer saw flushed
    std::optional<Clock::time_point> killAt;   // a kill during start-up, by time
    std::size_t killAfterAcks = 0;             // else a kill once this many rounds were reported
    Clock::time_point spawnedAt;
    std::int64_t lastStored = 0;
};

// Reads what the pipe has (non-blocking unless `toEof`), turning 16-byte records into acks.
void drain(Slot& s, bool toEof) {
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(s.fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0 && errno == EAGAIN && toEof) {
                pollfd p{s.fd, POLLIN, 0};
                ::poll(&p, 1, 1000);
                continue;
            }
            return;
        }
        s.pending.append(buf, static_cast<std::size_t>(n));
        std::size_t used = 0;
        while (s.pending.size() - used >= 16) {
            std::int64_t rec[2];
            std::memcpy(rec, s.pending.data() + used, 16);
            if (rec[0] < 0)
                s.durable = std::max(s.durable, -rec[0]);
            else
                s.acks.push_back({rec[0], Clock::time_point(std::chrono::nanoseconds(rec[1]))});
            used += 16;
        }
        s.pending.erase(0, used);
    }
}

struct Totals {
    long long writesChecked = 0;
    long long ackedButLost = 0, olderThanAimLost = 0;
    double maxLossMs = 0;
    double maxRunMs = 0;
    int runsWithCheckedWrites = 0;
};

// Everything that must hold after a kill. Returns false (after reporting) when it does not.
bool verifyAfterKill(Slot& s, Clock::time_point killedAt, Totals& totals) {
    const auto file = s.dir->path() / kPrefsFileName;
    for (const auto& name : s.dir->names()) {
        EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "a kill left a file that had to be set aside";
    }
    if (std::filesystem::exists(file)) {
        std::string why;
        const auto parsed = parsePrefsFile(prefs_test::readBytes(file), &why);
        EXPECT_TRUE(parsed) << "file damaged by a kill: " << why;
        if (!parsed) return false;
    } else {
        EXPECT_EQ(s.lastStored, 0) << "the file vanished";
    }

    log::clearHistory();
    PreferencesStore store(file);
    EXPECT_FALSE(log::contains("prefs: ")) << log::lines().front();
    const std::int64_t n = store.getInt("n");

    const std::int64_t required = s.durable;
    std::int64_t lastAcked = 0;
    long long checked = 0;
    std::optional<Clock::time_point> firstLost;
    for (const auto& a : s.acks) {
        if (a.n <= required) ++checked;
        lastAcked = std::max(lastAcked, a.n);
        if (a.n > n) {
            if (!firstLost) firstLost = a.at;
            ++totals.ackedButLost;
            if (a.at < killedAt - kAim) ++totals.olderThanAimLost;
        }
    }
    totals.writesChecked += checked;
    if (checked > 0) ++totals.runsWithCheckedWrites;
    if (firstLost)
        totals.maxLossMs = std::max(totals.maxLossMs,
                                    std::chrono::duration<double, std::milli>(killedAt - *firstLost).count());
    totals.maxRunMs =
        std::max(totals.maxRunMs, std::chrono::duration<double, std::milli>(killedAt - s.spawnedAt).count());

    bool ok = true;
    auto check = [&](bool cond, const std::string& what) {
        EXPECT_TRUE(cond) << what;
        ok = ok && cond;
    };
    const auto str = [](auto v) { return std::to_string(v); };
    check(n >= required,
          "lost a flushed write: stored n=" + str(n) + ", flushed up to " + str(required));
    check(n >= s.lastStored, "went back to an older file: n=" + str(n) + " after " + str(s.lastStored));
    check(n <= std::max(lastAcked + 1, s.lastStored), "n=" + str(n) + " was never written");
    if (n > 0) {
        const float f = store.getFloat("f", -1.0f);
        check(f == static_cast<float>(n) * 0.5f || f == static_cast<float>(n - 1) * 0.5f,
              "snapshot torn between keys: n=" + str(n) + " f=" + str(f));
        for (int k = 0; k < 8; ++k)
            check(store.getInt("k" + str(k)) <= n, "k" + str(k) + " ahead of n=" + str(n));
    }
    s.lastStored = n;
    return ok;
}

TEST(PrefsKillTest, KilledWriterLeavesAValidFileWithEveryFlushedWrite) {
    const auto program = writerProgram();
    ASSERT_FALSE(program.empty()) << "prefs_writer not built in " << ZV_TEST_BINARY_DIR;

    std::uint32_t seed = 20250101;
    if (const char* s = std::getenv("ZV_PREFS_KILL_SEED"))
        seed = static_cast<std::uint32_t>(std::strtoul(s, nullptr, 10));
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 rng(seed);
    log::setEchoToStderr(false);

    std::vector<Slot> slots(kParallel);
    // Whatever happens, no writer outlives the test.
    struct Reaper {
        std::vector<Slot>& slots;
        ~Reaper() {
            for (auto& s : slots) {
                if (s.pid > 0) {
                    ::kill(s.pid, SIGKILL);
                    ::waitpid(s.pid, nullptr, 0);
                }
                if (s.fd >= 0) ::close(s.fd);
            }
        }
    } reaper{slots};

    auto spawn = [&](Slot& s) {
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string dirArg = s.dir->path().string();
        const std::string seedArg = std::to_string(rng());
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dirArg.c_str()),
                        const_cast<char*>(seedArg.c_str()), nullptr};
        const int err = posix_spawn(&s.pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        ASSERT_EQ(err, 0) << std::strerror(err);
        s.fd = fds[0];
        ::fcntl(s.fd, F_SETFL, O_NONBLOCK);
        s.acks.clear();
        s.pending.clear();
        s.spawnedAt = Clock::now();
        // One kill in ten lands while the writer starts up (loading, cleaning temp files); the rest
        // 5-400 ms after its first write.
        s.durable = 0;
        s.killAt.reset();
        s.killAfterAcks = 0;
        if (rng() % 10 == 0)
            s.killAt = s.spawnedAt + std::chrono::microseconds(rng() % 30000);
        else
            s.killAfterAcks = 5 + rng() % 2000;  // about 5-400 ms of writing on an idle machine
    };

    Totals totals;
    int kills = 0, started = 0;
    const auto testStart = Clock::now();
    for (auto& s : slots) {
        spawn(s);
        ++started;
    }
    while (kills < kKills) {
        ASSERT_LT(Clock::now() - testStart, 600s) << "kill test is stuck";
        std::vector<pollfd> pfds;
        auto wait = 50ms;
        for (auto& s : slots) {
            if (s.pid <= 0) continue;
            pfds.push_back({s.fd, POLLIN, 0});
            if (s.killAt)
                wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::max(*s.killAt - Clock::now(), Clock::duration::zero())));
        }
        ::poll(pfds.data(), pfds.size(), static_cast<int>(wait.count()));

        for (auto& s : slots) {
            if (s.pid <= 0) continue;
            drain(s, false);
            const bool due = s.killAt ? Clock::now() >= *s.killAt : s.acks.size() >= s.killAfterAcks;
            if (!due) {
                ASSERT_LT(Clock::now() - s.spawnedAt, 60s) << "writer stopped reporting its rounds";
                continue;
            }

            const auto killedAt = Clock::now();
            ASSERT_EQ(::kill(s.pid, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(s.pid, &status, 0), s.pid);
            s.pid = -1;
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "writer ended on its own: " << status;
            drain(s, true);
            ::close(s.fd);
            s.fd = -1;
            ++kills;
            ASSERT_TRUE(verifyAfterKill(s, killedAt, totals))
                << "after kill " << kills << " (seed " << seed << ")";
            if (started < kKills) {
                spawn(s);
                ++started;
            }
        }
    }
    log::setEchoToStderr(true);

    const double seconds = std::chrono::duration<double>(Clock::now() - testStart).count();
    std::printf(
        "[ kill test ] %d kills in %.1f s (seed %u): %lld flushed writes checked in %d runs; "
        "%lld reported writes not yet on disk at the kill, %lld of them older than 0.2 s; longest "
        "loss window %.1f ms, longest run %.0f ms\n",
        kills, seconds, seed, totals.writesChecked, totals.runsWithCheckedWrites, totals.ackedButLost,
        totals.olderThanAimLost, totals.maxLossMs, totals.maxRunMs);
    RecordProperty("writes_checked", std::to_string(totals.writesChecked));
    RecordProperty("max_loss_window_ms", std::to_string(totals.maxLossMs));
    EXPECT_GT(totals.runsWithCheckedWrites, kKills / 4) << "too few runs saw a flush before their kill";
}

}  // namespace
}  // namespace zv
