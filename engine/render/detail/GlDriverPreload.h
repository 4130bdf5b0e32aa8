#pragma once
// Loading the OpenGL driver (Mesa's, with LLVM: some 25-40 ms of reading and relocating libraries)
// is the longest step of opening the window. On X11 it can start on a helper thread, over a display
// connection of its own, while SDL opens its connection and the keyboard's input method; SDL's own
// load then finds the libraries in memory. Nothing is drawn through the helper's connection, which
// stays open, idle, until the process ends.
#include <thread>

namespace zv::gl {

class DriverPreload {
public:
    /// Starts the helper when the window will go through X11's GLX (DISPLAY set, no other SDL video
    /// driver asked for, SDL's video not started yet, the first window of the process); else nothing.
    explicit DriverPreload(bool glx);
    /// Waits for the helper; its connection stays open and the driver loaded until the process ends.
    ~DriverPreload();
    /// True while the helper was started and not yet waited for.
    bool started() const { return helper_.joinable(); }
    DriverPreload(const DriverPreload&) = delete;
    DriverPreload& operator=(const DriverPreload&) = delete;

private:
    std::thread helper_;
    void* display_ = nullptr;  // the helper's X display connection
};

}  // namespace zv::gl
