// The game itself killed (SIGKILL) at random moments while it saves a store near its size limit,
// with the machine's cores and disk kept busy meanwhile. After every kill the file must be whole:
// every one of the big store's keys still there with its value, and the counter the script raises
// never older than what an earlier kill left. Nothing here depends on how fast the machine is: each
// game is killed at a random moment after its first save, and any moment must give a whole file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/PrefsFile.h"
#include "tests/engine/core/PrefsTestSupport.h"

extern char** environ;

namespace zv {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 8;
constexpr int kBigKeys = 62000;  // 62,000 keys of 250 bytes: a 16.1 MB store, near its 16 MiB (16.8 MB) bound

std::string bigKey(int i) {
    std::string k = "Big-" + std::to_string(100000 + i) + "-";
    k.resize(250, 'x');
    return k;
}

/// Busy cores and a busy disk for as long as it lives.
class Load {
public:
    explicit Load(const fs::path& dir) {
        for (int i = 0; i < 2; ++i)
            threads_.emplace_back([this] {
                volatile unsigned long long spin = 0;
                while (!stop_) spin = spin + 1;
            });
        threads_.emplace_back([this, file = dir / "disk-load.bin"] {
            std::vector<char> block(4u << 20, 'z');
            while (!stop_) {
                const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
                if (fd < 0) return;
                for (int i = 0; i < 4 && !stop_; ++i) [[maybe_unused]] ssize_t n = ::write(fd, block.data(), block.size());
                ::fsync(fd);
                ::close(fd);
            }
        });
    }
    ~Load() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

/// The store's KillCounter, or -1 while the file is being replaced or cannot be read.
int counterIn(const fs::path& file) {
    auto entries = parsePrefsFile(prefs_test::readBytes(file));
    if (!entries) return -1;
    for (const auto& e : *entries)
        if (e.key == "KillCounter") return e.intValue;
    return -1;
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    return out;
}

pid_t startGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return err == 0 ? pid : -1;
}

TEST(PrefsKillGameTest, KilledGamesNeverLeaveABrokenOrOlderStore) {
    prefs_test::ScratchDir scratch;
    const fs::path data = scratch / "data", file = data / "prefs.bin";
    fs::create_directories(data);
    {
        std::vector<PrefsEntry> entries;
        for (int i = 0; i < kBigKeys; ++i) entries.push_back(PrefsEntry{bigKey(i), false, i, 0.0f});
        entries.push_back(PrefsEntry{"KillCounter", false, 0, 0.0f});
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        const auto bytes = serializePrefsFile(entries);
        ASSERT_GT(bytes.size(), 15u << 20);
        ASSERT_LT(bytes.size(), prefs_file::kMaxFileBytes);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    std::mt19937 random(20251225u);
    std::uniform_int_distribution<int> killAfterMs(0, 400);
    Load load(scratch.path());
    int lastCounter = 0;
    for (int run = 1; run <= kKills; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        // Each run raises the counter from where its number starts, a frame or two apart.
        std::string steps = "[";
        for (int i = 1; i <= 3000; ++i)
            steps += std::string(i > 1 ? "," : "") + R"({"set_pref": "KillCounter", "type": "int", "value": )" +
                     std::to_string(run * 100000 + i) + R"(}, {"wait": 0.02})";
        // Then it idles until it is killed: a headless game runs its frames as fast as the machine
        // allows, and a fast one would otherwise finish the script before this test has looked.
        steps += R"(, {"wait": 100000}])";
        const fs::path script = scratch / ("run" + std::to_string(run) + ".json");
        std::ofstream(script) << steps;
        const pid_t pid = startGame({std::string(ZV_TEST_BINARY_DIR) + "/zelvora", "--headless", "--data-dir", data.string(),
                                     "--script", script.string()});
        ASSERT_GT(pid, 0);
        // Once this game has saved this run's counter, kill it at a random moment among the saves that
        // follow; any moment must leave a whole file.
        bool saved = false;
        for (int polls = 0; polls < 6000 && !saved; ++polls) {  // up to 5 minutes on a very busy machine
            saved = counterIn(file) / 100000 == run;
            if (saved) break;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the game ended before it saved";
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_TRUE(saved) << "the game never saved";
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        const auto bytes = prefs_test::readBytes(file);
        std::string why;
        auto entries = parsePrefsFile(bytes, &why);
        ASSERT_TRUE(entries) << "the store is damaged after a kill: " << why;
        ASSERT_EQ(entries->size(), static_cast<size_t>(kBigKeys) + 1);
        int counter = -1;
        for (const auto& e : *entries) {
            if (e.key == "KillCounter") counter = e.intValue;
            else ASSERT_EQ(e.intValue, std::stoi(e.key.substr(4, 6)) - 100000) << e.key.substr(0, 12);
        }
        EXPECT_GT(counter, lastCounter) << "this run saved, and a kill may not bring back an older store";
        EXPECT_EQ(counter / 100000, run) << counter;
        lastCounter = counter;
        for (const auto& name : namesIn(data))
            EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "the store was never damaged, yet " << name;
    }
    // The next start clears what the killed writers left half-written.
    const pid_t clean = startGame({std::string(ZV_TEST_BINARY_DIR) + "/zelvora", "--headless", "--frames", "2",
                                   "--data-dir", data.string()});
    ASSERT_GT(clean, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(clean, &status, 0), clean);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (const auto& name : namesIn(data))
        EXPECT_EQ(name.find("prefs.bin.tmp-"), std::string::npos) << name << " was left behind";
}

}  // namespace
}  // namespace zv
