#pragma once
// Runs the built game binary with arguments and collects what it printed and its exit code.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace zv::test {

struct GameRun {
    int code;
    std::string out;  // stdout and stderr together
};

inline GameRun runGame(const std::string& args) {
    std::string cmd = std::string(ZV_TEST_BINARY_DIR) + "/zelvora " + args + " 2>&1";
    GameRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

/// For a run of the game in a real window under the sanitizers: the GL driver is unloaded when
/// the window closes, and what it kept can then no longer be told from the game's own memory, so
/// the leak check is off for that run (the headless runs keep it).
class WindowedRunLeakCheckOff {
public:
    WindowedRunLeakCheckOff() {
        const char* old = std::getenv("ASAN_OPTIONS");
        if (old) saved_ = old;
        had_ = old != nullptr;
        setenv("ASAN_OPTIONS", (saved_ + (saved_.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    }
    ~WindowedRunLeakCheckOff() {
        if (had_) setenv("ASAN_OPTIONS", saved_.c_str(), 1);
        else unsetenv("ASAN_OPTIONS");
    }
    WindowedRunLeakCheckOff(const WindowedRunLeakCheckOff&) = delete;
    WindowedRunLeakCheckOff& operator=(const WindowedRunLeakCheckOff&) = delete;

private:
    std::string saved_;
    bool had_ = false;
};

}  // namespace zv::test

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace zv::test {

/// Writes `steps` (a JSON list) to DIR/NAME.json and runs it headless in `scene`, with the game's
/// preferences in DIR/data-NAME.
inline GameRun runScriptIn(const std::filesystem::path& dir, const std::string& name, const std::string& steps,
                           const std::string& scene) {
    const std::filesystem::path script = dir / (name + ".json");
    std::ofstream(script) << steps;
    return runGame("--headless --scene " + scene + " --data-dir " + (dir / ("data-" + name)).string() + " --script " +
                   script.string());
}

/// A scratch folder per test process, with the game's preferences in it and scripts written there.
class GameScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        tmp_ = std::filesystem::temp_directory_path() /
               ("zv-e2e-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                std::to_string(getpid()));
        std::filesystem::create_directories(tmp_);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    void TearDown() override { std::filesystem::remove_all(tmp_); }
    /// Arguments for a headless run of `steps` (a JSON list), optionally starting at `scene`.
    std::string play(const std::string& name, const std::string& steps, const std::string& scene = {}) {
        auto p = tmp_ / (name + ".json");
        std::ofstream(p) << steps;
        return "--headless " + (scene.empty() ? std::string() : "--scene " + scene + " ") + "--data-dir " +
               (tmp_ / "data").string() + " --script " + p.string();
    }
    std::filesystem::path tmp_;
};

}  // namespace zv::test
