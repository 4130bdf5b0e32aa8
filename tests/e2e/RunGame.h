#pragma once
// Runs the built game binary with arguments and collects what it printed and its exit code.
#include <array>
#include <cstdio>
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

}  // namespace zv::test
