// A game that dies of a fatal signal leaves a report in its state folder, and the next start says
// where it is, once.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "RunGame.h"

// POSIX leaves it to the program to declare this variable; it hands the test's own environment to
// the game.
extern char** environ;

namespace zv::test {
namespace {

namespace fs = std::filesystem;

// Opens the file anew at each call, so polling sees lines added since. A file that does not exist
// yet reads as an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// With the error code, a folder that cannot be opened gives an empty list instead of an exception.
std::vector<fs::path> reports(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().filename().string().rfind("crash-", 0) == 0) out.push_back(e.path());
    return out;
}

class CrashReportTest : public GameScriptTest {};

TEST_F(CrashReportTest, AFatalSignalLeavesAReportThatTheNextStartAnnouncesOnce) {
    const fs::path data = tmp_ / "data", log = tmp_ / "game.log";
    std::string exe = std::string(ZV_TEST_BINARY_DIR) + "/zelvora";
    std::string dataArg = data.string(), logArg = log.string();
    // The array only points into the strings above, which must therefore outlive the spawn, and
    // the null pointer ends it. The long run time keeps the game from finishing by itself before
    // the signal.
    const char* argv[] = {exe.c_str(), "--headless", "--seconds", "100000", "--data-dir", dataArg.c_str(),
                          "--log", logArg.c_str(), nullptr};
    pid_t pid = 0;
    // The game is spawned directly because the test needs its process id to send the signal.
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    // The signal goes in once the reporter is in place; the bound is for a start-up that hangs.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (readAll(log).find("crash reports go to") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop ends on the log line or on the deadline; this tells the two apart before any signal
    // is sent.
    ASSERT_NE(readAll(log).find("crash reports go to " + data.string()), std::string::npos) << readAll(log);
    kill(pid, SIGSEGV);
    int status = 0;
    // Waits until the game has ended, so the report is no longer being written when it is read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A handler that wrote the report and then exited normally would fail here, since the parent
    // must see the signal itself.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game must still die of its signal";
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    auto found = reports(data);
    ASSERT_EQ(found.size(), 1u);
    // The ending ".new.txt" marks a report that has not been announced yet.
    EXPECT_TRUE(found[0].string().ends_with(".new.txt"));
    std::string report = readAll(found[0]);
    // The version is joined to the text at compile time, so ZV_VERSION has to be a string literal.
    EXPECT_NE(report.find("zelvora " ZV_VERSION " stopped on SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("stack:\n"), std::string::npos) << report;
    EXPECT_NE(report.find("crash reports go to"), std::string::npos) << "the last log lines are in it:\n" << report;

    auto next = runGame("--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(next.code, 0) << next.out;
    auto announced = reports(data);
    // Still one report, now without the ending: it was renamed, not copied, and the message must
    // give the new name.
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_FALSE(announced[0].string().ends_with(".new.txt"));
    EXPECT_NE(next.out.find("the last run crashed; its report is at " + announced[0].string()), std::string::npos)
        << next.out;
    // A third start finds no report marked new, so it has nothing to announce.
    auto again = runGame("--headless --frames 2 --data-dir " + data.string());
    EXPECT_EQ(again.out.find("the last run crashed"), std::string::npos) << "announced once:\n" << again.out;
}

}  // namespace
}  // namespace zv::test
