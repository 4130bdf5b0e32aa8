#include "engine/render/detail/GlDriverPreload.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace zv::gl {

namespace {

bool tried = false;  // once a process: later windows find the driver loaded
void* keptDisplay = nullptr;  // the helper's X connection, open until the process ends

// Xlib is reached through the library SDL uses, so the game does not link it itself.
template <class F>
F symbol(void* lib, const char* name) {
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

bool usesX11() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return !driver || !*driver || std::strcmp(driver, "x11") == 0;
}

}  // namespace

DriverPreload::DriverPreload(bool glx) {
    if (tried || !glx || SDL_WasInit(SDL_INIT_VIDEO) || !usesX11()) return;
    tried = true;
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    auto initThreads = symbol<Status (*)()>(x11, "XInitThreads");
    auto openDisplay = symbol<Display* (*)(const char*)>(x11, "XOpenDisplay");
    if (!initThreads || !openDisplay) return;
    // Two threads use Xlib from here on; SDL asks for the same when it starts.
    if (!initThreads()) return;
    void* libGL = dlopen("libGL.so.1", RTLD_NOW | RTLD_GLOBAL);  // the library SDL loads for GLX
    auto query = symbol<const char* (*)(Display*, int)>(libGL, "glXQueryExtensionsString");
    if (!query) return;
    helper_ = std::thread([this, openDisplay, query] {
        Display* d = openDisplay(nullptr);
        display_ = d;
        // GLX loads the screen's driver to answer.
        if (d) query(d, DefaultScreen(d));
    });
}

DriverPreload::~DriverPreload() {
    if (helper_.joinable()) helper_.join();
    // The helper's connection stays open, and the libraries loaded, for the rest of the process:
    // closing it unloads the GL driver's copy for that display, and what Mesa keeps for it would
    // then be lost memory in a library no longer there (the sanitizer build reports it as a leak).
    keptDisplay = display_;
}

}  // namespace zv::gl
