#pragma once
// A display for window tests: the one in DISPLAY, else an Xvfb server started here (stopped when
// the test program ends), else SDL's off-screen EGL driver. Returns an empty text when a display
// is ready, or why none could be made.
#include <SDL.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace zv::testing {

inline std::string findDisplay();

inline pid_t& startedXvfb() {
    static pid_t pid = 0;
    return pid;
}

inline void stopXvfb() {
    pid_t pid = startedXvfb();
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        startedXvfb() = 0;
    }
}

inline std::string prepareDisplay() {
    static const std::string result = [] () -> std::string {
        std::string why = findDisplay();
        // Keep SDL video (and so the GL driver) loaded for the whole program: windows come and go,
        // and the driver is not reloaded for each one.
        if (why.empty() && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) why = std::string("SDL video: ") + SDL_GetError();
        if (why.empty() && SDL_GL_LoadLibrary(nullptr) != 0) why = std::string("no OpenGL library: ") + SDL_GetError();
        return why;
    }();
    return result;
}

inline std::string findDisplay() {
    {
        const char* d = std::getenv("DISPLAY");
        if (d && *d) return {};
        std::error_code ec;
        bool haveXvfb = std::filesystem::exists("/usr/bin/Xvfb", ec);
        for (int n = 90 + static_cast<int>(getpid() % 40); haveXvfb && n < 200; ++n) {
            std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            std::string sock = "/tmp/.X11-unix/X" + std::to_string(n);
            if (std::filesystem::exists(lock, ec) || std::filesystem::exists(sock, ec)) continue;
            std::string display = ":" + std::to_string(n);
            const char* argv[] = {"Xvfb", display.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
            pid_t pid = 0;
            if (posix_spawn(&pid, "/usr/bin/Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) break;
            for (int i = 0; i < 100 && !std::filesystem::exists(sock, ec); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) != 0) continue;  // it exited: display taken, try the next
            if (!std::filesystem::exists(sock, ec)) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
                continue;
            }
            startedXvfb() = pid;
            std::atexit(stopXvfb);
            setenv("DISPLAY", display.c_str(), 1);
            return {};
        }
        // No X server: SDL can still make a GL context through EGL without a screen.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        return {};
    }
}

}  // namespace zv::testing
