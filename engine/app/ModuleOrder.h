#pragma once
// The order of the modules, in one place. At start-up the application registers their types and
// makes their frame systems in this order (a system may use the services the ones above it
// provided: the renderer needs the window, the UI the renderer); in every phase of World::frame
// the systems then run in this same order. A module the table does not list is refused at start.
#include <span>
#include <string_view>

namespace zv {

struct ModuleSlot {
    std::string_view name;
    /// The frame phases its system takes part in, and why it sits where it does ("" for a module
    /// that only registers types).
    std::string_view role;
};

/// Every module, first to last.
std::span<const ModuleSlot> moduleOrder();

/// A module's place in the order, or -1 when the table does not list it.
int moduleRank(std::string_view name);

}  // namespace zv
