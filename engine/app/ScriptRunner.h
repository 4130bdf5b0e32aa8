#pragma once
// Runs a JSON list of steps against the running game, for end-to-end tests and for anyone checking
// the game from outside: [{"wait_scene": "MainMenu", "timeout": 10}, {"tap": "/Canvas/Menu/Play"}, ...].
// Steps run in order; a step that waits holds the list until its condition holds or its timeout.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zv {

class World;
class AppContext;
class InputInjector;

class ScriptRunner {
public:
    enum class Status { Running, Passed, Failed };

    /// Parses and checks every step; false with `error` naming the bad step.
    bool load(const std::string& path, std::string& error);
    bool loadText(const std::string& text, const std::string& name, std::string& error);

    /// Runs steps until one has to wait for a later frame. Called once before each frame.
    Status advance(World& world, AppContext& ctx);
    /// Called when the run ends before the list did (frame limit reached, quit).
    void interrupted();

    Status status() const { return status_; }
    /// "step 3 (tap /Canvas/Play): the element is not interactable"
    const std::string& failure() const { return failure_; }
    size_t stepCount() const { return steps_.size(); }

    /// Extra step kinds from other modules ("drive_to"): returns true when done, false to wait;
    /// sets `error` to fail. `started` is true on the step's first call.
    using StepHandler = std::function<bool(const nlohmann::json& step, World&, AppContext&, bool started,
                                           double elapsedSeconds, std::string& error)>;
    static void registerStep(const std::string& kind, StepHandler handler);

private:
    struct Step {
        std::string kind;
        nlohmann::json args;
    };
    /// Runs one step: true when done, false to wait; sets failure_ on failure.
    bool run(const Step& s, World& world, AppContext& ctx);
    void fail(const std::string& why);
    /// The pointer drag step: move to the start, press, move over the step's seconds, release.
    bool runDrag(World& world, const nlohmann::json& args, double elapsed, InputInjector* injector);
    /// The first gamepad's button (press, hold, release) or axis (a value, held for its seconds).
    bool runPad(const nlohmann::json& args, double elapsed, InputInjector* injector);
    std::string label(size_t index) const;

    std::string name_;
    std::vector<Step> steps_;
    size_t current_ = 0;
    bool started_ = false;
    bool firstCall_ = false;
    double startTime_ = 0.0;          // game time when the current step began
    double startUnscaled_ = 0.0;      // real frame time when it began (timeouts)
    std::vector<std::string> keysToRelease_;  // "press": down for one frame, then up
    std::vector<std::string> padButtonsToRelease_;
    int dragPhase_ = 0;                // 0 moved to the start, 1 pressed and moving, 2 at the end
    double dragPressedAt_ = 0.0;      // game time into the step when the drag's button went down
    Status status_ = Status::Running;
    std::string failure_;
};

}  // namespace zv
