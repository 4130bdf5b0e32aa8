#pragma once
// The frame systems of one run: made in module order and added to the world in that order, so
// that the world runs them, phase by phase, as engine/app/ModuleOrder.cpp lists them.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/FrameSystem.h"

namespace zv {

class AppContext;

class ModuleSystems {
public:
    ModuleSystems() = default;
    ModuleSystems(const ModuleSystems&) = delete;
    ModuleSystems& operator=(const ModuleSystems&) = delete;
    /// Frees the systems last made first. The world that runs them must be gone or must not run
    /// another frame.
    ~ModuleSystems() { clear(); }

    /// Lets every module begin its background work (prepareRun), then starts each registered module
    /// in order: its start hook, then its system (a module may have none in this run), which is
    /// added to `ctx.world`.
    void start(AppContext& ctx);
    void clear();

    /// The modules whose systems run, in the order the world runs them.
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<std::unique_ptr<FrameSystem>>& systems() const { return systems_; }

private:
    std::vector<std::unique_ptr<FrameSystem>> systems_;
    std::vector<std::string> names_;
};

}  // namespace zv
