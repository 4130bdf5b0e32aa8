#pragma once
// The desktop session's message bus, which SDL asks for its input method and its screensaver
// calls. Where the session has none (no DBUS_SESSION_BUS_ADDRESS and no bus socket in
// XDG_RUNTIME_DIR: a bare X server, a virtual display), libdbus would "autolaunch" one: it forks
// the game and runs dbus-launch. A fork of a program with running threads may do next to nothing
// before its exec, and libdbus's child allocates: with the sanitizers' allocator that hung the
// window's start (4 in some 300 starts on a busy machine). A game has no business starting a bus
// for the session, so where there is none the address is set to one that fails at once, and SDL
// goes on without the bus, as it does on a system without libdbus.
#include <functional>
#include <string>

namespace zv::sessionbus {

/// The address to set, or "" to leave the environment as it is: `address` and `runtimeDir` as
/// the environment holds them (null when unset), `isSocket` tells whether a path is a socket.
std::string addressToSet(const char* address, const char* runtimeDir,
                         const std::function<bool(const std::string&)>& isSocket);

/// Sets the address when there is no session bus. Call it before other threads start (setenv is
/// not safe beside a getenv on another thread); once it is set, later calls change nothing.
void preventAutolaunch();

}  // namespace zv::sessionbus
