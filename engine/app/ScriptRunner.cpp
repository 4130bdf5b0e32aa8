/*
 * Plays a JSON list of steps against the running world, a frame at a time. Loading checks the
 * built-in steps in full, so the code that runs them reads their arguments without testing types
 * again. Each call of advance first lifts the keys and pad buttons pressed by the call before,
 * then runs steps until one has to wait, one fails or the list ends; several quick steps can
 * therefore share a frame. A failure is recorded together with the label of the current step, and
 * that ends the script. Step kinds added by other modules sit in one table shared by every runner
 * and check their own arguments.
 */
#include "engine/app/ScriptRunner.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/core/BoundedFile.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/scene/Probe.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace zv {

using nlohmann::json;

namespace {

// Created on first use, so a module may register its steps during static initialisation, whatever
// order the source files are initialised in.
std::map<std::string, ScriptRunner::StepHandler>& extraSteps() {
    static std::map<std::string, ScriptRunner::StepHandler> m;
    return m;
}

// The argument keys each built-in step takes (the first is the step's own key).
const std::map<std::string, std::vector<std::string>>& builtinSteps() {
    // loadText refuses any key that is not in the step's row, so a new argument must be added here
    // as well as where the step reads it.
    static const std::map<std::string, std::vector<std::string>> m = {
        {"wait_scene", {"wait_scene", "timeout"}},
        {"wait", {"wait"}},
        {"wait_until_active", {"wait_until_active", "timeout"}},
        {"tap", {"tap"}},
        {"key", {"key", "action"}},
        {"axis", {"axis", "value", "seconds"}},
        {"pad", {"pad", "action", "value", "seconds"}},
        {"drag", {"drag", "seconds", "button"}},
        {"expect_log", {"expect_log"}},
        {"expect_pref", {"expect_pref", "value"}},
        {"expect_active", {"expect_active", "value"}},
        {"expect_text", {"expect_text", "value"}},
        {"set_pref", {"set_pref", "value", "type"}},
        {"screenshot", {"screenshot"}},
    };
    return m;
}

bool isNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }

// A drag's button: 0 left (the primary pointer), 1 right, 2 middle, as Input numbers them; -1 unknown.
int pointerButtonIndex(const json& name) {
    // A value that is not text matches none of these and ends as -1, which loadText turns into a
    // malformed step.
    if (name == "left") return 0;
    if (name == "right") return 1;
    if (name == "middle") return 2;
    return -1;
}

// Values that feed a float (axis values, float prefs, seconds) must fit one: 1e39 would become inf.
bool isFloatNumber(const json& j) { return isNumber(j) && std::fabs(j.get<double>()) <= static_cast<double>(FLT_MAX); }

// Integers that feed an int: an unsigned JSON number above the int64 range would read back wrapped.
bool isInt32(const json& j) {
    // The parser stores integers without a minus sign as unsigned, so 3000000000 is compared here,
    // above 2147483647, and refused; negative ones go to the signed test below.
    if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
}

// Scripts are flat lists of flat steps; anything deeper is not a script.
constexpr int kMaxScriptDepth = 16;

}  // namespace

// Registering a kind again replaces its handler. It must happen before a script using the kind is
// loaded, or loadText reports an unknown step.
void ScriptRunner::registerStep(const std::string& kind, StepHandler handler) { extraSteps()[kind] = std::move(handler); }

bool ScriptRunner::load(const std::string& path, std::string& error) {
    auto text = readFileText(path, file_limits::kScript, error);
    if (!text) {
        error = path + ": " + error;
        return false;
    }
    return loadText(*text, path, error);
}

// Expects a runner that has not advanced yet: only the name and the steps are replaced, not the
// position or the status. After a false return the steps before the bad one are still in the list,
// so it must not be run.
bool ScriptRunner::loadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    steps_.clear();
    auto parsed = parseJsonBounded(text, JsonLimits{file_limits::kScript, kMaxScriptDepth}, error);
    if (!parsed) {
        error = name + ": " + error;
        return false;
    }
    json j = std::move(*parsed);
    if (!j.is_array()) {
        error = name + ": expected a JSON list of steps";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const json& s = j[i];
        // Counted from one, as label does, so load errors and run failures number the steps alike.
        std::string where = name + ": step " + std::to_string(i + 1);
        if (!s.is_object() || s.empty()) {
            error = where + ": expected an object such as {\"wait\": 1}";
            return false;
        }
        std::string kind;
        // The last match wins, and an added kind wins over a built-in one. With {"tap": "/A",
        // "wait": 1} the kind becomes "wait", and the check below then refuses "tap" as a key that
        // step does not take.
        for (auto& [k, args] : builtinSteps())
            if (s.contains(k)) kind = k;
        for (auto& [k, h] : extraSteps())
            if (s.contains(k)) kind = k;
        if (kind.empty()) {
            error = where + ": unknown step " + s.dump();
            return false;
        }
        // Only built-in kinds are checked. The arguments of an added kind reach its handler as
        // written, so the handler has to verify them.
        if (auto b = builtinSteps().find(kind); b != builtinSteps().end()) {
            // Catches misspelt optional arguments: "timout" would otherwise be ignored and the
            // default timeout used without a word.
            for (auto it = s.begin(); it != s.end(); ++it)
                if (std::find(b->second.begin(), b->second.end(), it.key()) == b->second.end()) {
                    error = where + ": \"" + kind + "\" takes no \"" + it.key() + "\"";
                    return false;
                }
            // The contains test must come first, since indexing a const JSON object with an absent
            // key is undefined behaviour.
            auto needText = [&](const char* k) { return s.contains(k) && s[k].is_string(); };
            auto needNumber = [&](const char* k) { return s.contains(k) && isFloatNumber(s[k]); };
            // A built-in kind without a branch below stays ok, so a new one needs its own test
            // here before the code that runs it may rely on its arguments.
            bool ok = true;
            if (kind == "wait") ok = needNumber("wait") && s["wait"].get<double>() >= 0;
            else if (kind == "wait_scene" || kind == "wait_until_active")
                ok = needText(kind.c_str()) && (!s.contains("timeout") || needNumber("timeout"));
            else if (kind == "tap" || kind == "expect_log" || kind == "screenshot") ok = needText(kind.c_str());
            else if (kind == "key")
                ok = needText("key") && needText("action") &&
                     (s["action"] == "press" || s["action"] == "hold" || s["action"] == "release");
            else if (kind == "axis") ok = needText("axis") && needNumber("value") && (!s.contains("seconds") || needNumber("seconds"));
            else if (kind == "pad")
                // A button takes an action, an axis a value (-1..1) and maybe its seconds; never both.
                ok = needText("pad") &&
                     (s.contains("action") ? needText("action") && !s.contains("value") && !s.contains("seconds") &&
                                                 (s["action"] == "press" || s["action"] == "hold" || s["action"] == "release")
                                           : needNumber("value") && std::fabs(s["value"].get<double>()) <= 1.0 &&
                                                 (!s.contains("seconds") || needNumber("seconds")));
            else if (kind == "drag")
                ok = s["drag"].is_array() && s["drag"].size() == 4 &&
                     std::all_of(s["drag"].begin(), s["drag"].end(), [](const json& v) { return isFloatNumber(v); }) &&
                     (!s.contains("seconds") || (needNumber("seconds") && s["seconds"].get<double>() >= 0)) &&
                     (!s.contains("button") || (needText("button") && pointerButtonIndex(s["button"]) >= 0));
            else if (kind == "expect_pref") ok = needText("expect_pref") && needNumber("value");
            else if (kind == "expect_active") ok = needText("expect_active") && s.contains("value") && s["value"].is_boolean();
            else if (kind == "expect_text") ok = needText("expect_text") && needText("value");
            else if (kind == "set_pref")
                ok = needText("set_pref") && needNumber("value") && needText("type") && (s["type"] == "int" || s["type"] == "float") &&
                     (s["type"] == "float" || s["value"].is_number_integer());
            if (!ok) {
                error = where + ": malformed " + s.dump();
                return false;
            }
            // Kept apart from the test of the form, so that an integer such as 3000000000 gets a
            // message about its range instead of "malformed".
            if (kind == "set_pref" && s["type"] == "int" && !isInt32(s["value"])) {
                error = where + ": the value " + s["value"].dump() + " does not fit a 32-bit integer";
                return false;
            }
        }
        steps_.push_back(Step{kind, s});
    }
    return true;
}

// The index must be inside the list. Text arguments are shown bare and others as JSON: {"wait": 2}
// as the first step gives "step 1 (wait 2)".
std::string ScriptRunner::label(size_t index) const {
    const Step& s = steps_[index];
    std::string arg = s.args[s.kind].is_string() ? s.args[s.kind].get<std::string>() : s.args[s.kind].dump();
    return "step " + std::to_string(index + 1) + " (" + s.kind + " " + arg + ")";
}

// Spread over several frames, with dragPhase_ remembering the stage between calls. Even a drag of
// 0 seconds takes four calls: go to the start, press, move to the end, release.
bool ScriptRunner::runDrag(World& world, const json& a, double elapsed, InputInjector* injector) {
    // The comma runs fail and then returns false. This idiom is used for failures throughout, and
    // advance sees the failed status before it looks at the result.
    if (!injector) return fail("no input device to drive"), false;
    const auto& canvases = ui::Canvas::all(world);
    if (canvases.empty()) return fail("there is no canvas to drag on"), false;
    // Canvas units from the bottom left, as the layouts are written, into window pixels from the top left.
    const float scale = canvases.front()->scaleFactor();
    // With a scale of 2 and a height of 1080, the canvas point (100, 50) becomes the pixel (200,
    // 980). The first canvas sets the scale, so a layout scaled differently would need other
    // numbers.
    const float height = ui::Canvas::screenSize(world).y;
    const json& d = a["drag"];
    const glm::vec2 from(d[0].get<float>() * scale, height - d[1].get<float>() * scale);
    const glm::vec2 to(d[2].get<float>() * scale, height - d[3].get<float>() * scale);
    const int button = a.contains("button") ? pointerButtonIndex(a["button"]) : 0;
    const double seconds = a.contains("seconds") ? a["seconds"].get<double>() : 0.0;
    // The primary button travels with the pointer; another button is pressed and released apart.
    auto moveTo = [&](const glm::vec2& at, bool held) { injector->setPointer(at.x, at.y, held && button == 0); };
    // For the right and middle buttons the position is not sent, so the pointer must already have
    // been moved there by an earlier call.
    auto setButton = [&](const glm::vec2& at, bool down) {
        if (button == 0) injector->setPointer(at.x, at.y, down);
        else injector->setMouseButton(button, down);
    };
    // One frame to reach the start with the button up (no jump counts as dragging), one to press,
    // then the movement spread over the frames of `seconds`, then the release.
    if (firstCall_) {
        firstCall_ = false;
        dragPhase_ = 0;
        moveTo(from, false);
        return false;
    }
    if (dragPhase_ == 0) {
        dragPhase_ = 1;
        dragPressedAt_ = elapsed;
        setButton(from, true);
        return false;
    }
    // Measured from the press, not from the step's start: pressed at 0.1 with 0.5 seconds to go,
    // an elapsed time of 0.35 gives 0.5, halfway. The clamp makes a late frame land exactly on the
    // end point, and 0 seconds skips the division.
    const double t = seconds > 0.0 ? std::clamp((elapsed - dragPressedAt_) / seconds, 0.0, 1.0) : 1.0;
    if (dragPhase_ == 1) {
        moveTo(from + (to - from) * static_cast<float>(t), true);
        // The release is left to the next call, so the game gets a frame with the pointer at the
        // end and the button still down.
        if (t >= 1.0) dragPhase_ = 2;
        return false;
    }
    setButton(to, false);
    return true;
}

// A button step is done at once, and so is an axis without seconds; a timed axis holds the list
// until its time is up.
bool ScriptRunner::runPad(const json& a, double elapsed, InputInjector* injector) {
    if (!injector) return fail("no input device to drive"), false;
    const std::string name = a["pad"].get<std::string>();
    if (a.contains("action")) {
        if (!injector->knowsPadButton(name)) return fail("there is no pad button named \"" + name + "\""), false;
        const std::string action = a["action"].get<std::string>();
        // "press" and "hold" both push the button down; only "press" queues it to be lifted by the
        // next advance.
        injector->setPadButton(name, action != "release");
        if (action == "press") padButtonsToRelease_.push_back(name);  // up again before the next frame
        return true;
    }
    if (!injector->knowsPadAxis(name)) return fail("there is no pad axis named \"" + name + "\""), false;
    const double seconds = a.contains("seconds") ? a["seconds"].get<double>() : 0.0;
    // Without seconds the axis stays where it was put; with them it springs back to rest after.
    if (seconds <= 0.0 || elapsed < seconds) {
        injector->setPadAxis(name, a["value"].get<float>());
        // False for a timed axis, which is then set again on each call. Its first call has an
        // elapsed time of 0, so even a very short one is held for a frame.
        return seconds <= 0.0;
    }
    injector->setPadAxis(name, 0.0f);
    return true;
}

// Reads the current step for the label, so the position must be inside the list and must not have
// moved on yet.
void ScriptRunner::fail(const std::string& why) {
    status_ = Status::Failed;
    failure_ = label(current_) + ": " + why;
}

void ScriptRunner::interrupted() {
    // A script that already passed or failed keeps its result.
    if (status_ != Status::Running) return;
    // Met by an empty list whose run ended before the first advance; there is no step for fail to
    // label.
    if (current_ >= steps_.size()) {
        status_ = Status::Passed;
        return;
    }
    fail("the run ended before this step finished");
}

ScriptRunner::Status ScriptRunner::advance(World& world, AppContext& ctx) {
    auto* injector = ctx.service<InputInjector>();
    // Done before any step runs, so a pressed key is down for the one frame between two calls. It
    // does not depend on the status, so a press in the last step is still lifted if advance is
    // called again after the list passed.
    for (auto& k : keysToRelease_)
        if (injector) injector->setKey(k, false);
    keysToRelease_.clear();
    for (auto& b : padButtonsToRelease_)
        if (injector) injector->setPadButton(b, false);
    padButtonsToRelease_.clear();
    while (status_ == Status::Running) {
        if (current_ >= steps_.size()) {
            status_ = Status::Passed;
            break;
        }
        // Taken once per step and not once per call, so that elapsed times and timeouts add up
        // over the frames a step waits.
        if (!started_) {
            started_ = true;
            startTime_ = world.time().time();
            startUnscaled_ = world.time().unscaledTime();
            firstCall_ = true;
        }
        bool done = run(steps_[current_], world, ctx);
        // Comes before the test of done because an added step may report an error and still return
        // true; a failed step must not count as finished.
        if (status_ != Status::Running) break;
        if (!done) break;  // wait for a later frame
        // The next step starts in this same call, before the game has run a frame. An expectation
        // right after a tap sees only what the tap changed at once.
        ++current_;
        started_ = false;
    }
    return status_;
}

bool ScriptRunner::run(const Step& s, World& world, AppContext& ctx) {
    const json& a = s.args;
    const double elapsed = world.time().time() - startTime_;
    // Timeouts use this clock, so they still expire while the game is slowed or paused.
    const double elapsedReal = world.time().unscaledTime() - startUnscaled_;
    const double timeout = a.contains("timeout") ? a["timeout"].get<double>() : 10.0;
    auto* injector = ctx.service<InputInjector>();

    if (s.kind == "wait") {
        // Game time, so that a slowed game waits longer; frame time while the game stands still
        // (a pause screen sets the time scale to 0), or a wait there would never end.
        const double w = a["wait"].get<double>();
        // At half speed a wait of 2 takes 4 real seconds. While the game stands still, the real
        // time counts from the step's start, including what passed before the pause. A wait of 0
        // is done on its first call and lets no frame pass.
        return elapsed >= w || (world.time().timeScale() == 0.0f && elapsedReal >= w);
    }

    if (s.kind == "wait_scene") {
        // Tested before the timeout, so a scene that arrives on the very frame the time runs out
        // still passes, and a timeout of 0 means a single look.
        if (world.activeSceneName() == a["wait_scene"].get<std::string>()) return true;
        if (elapsedReal >= timeout)
            fail("the scene is still \"" + world.activeSceneName() + "\" after " + std::to_string(timeout) + " s");
        return false;
    }
    if (s.kind == "wait_until_active") {
        const std::string path = a["wait_until_active"].get<std::string>();
        // Looked up again on each call, so an object created while the step waits is found. The
        // failure message tells an absent object from an inactive one.
        GameObject* o = world.findPath(path);
        if (o && o->activeInHierarchy()) return true;
        if (elapsedReal >= timeout)
            fail((o ? std::string("the object stayed inactive") : "there was no object at " + path) + " for " +
                 std::to_string(timeout) + " s");
        return false;
    }
    if (s.kind == "tap") {
        const std::string path = a["tap"].get<std::string>();
        GameObject* o = world.findPath(path);
        if (!o) return fail("no object at " + path), false;
        if (!o->activeInHierarchy()) return fail("the object is inactive"), false;
        Tappable* t = nullptr;
        // The first live component that can be tapped decides; if it refuses the tap, later ones
        // are not tried.
        for (auto& c : o->components())
            if (c->alive() && (t = dynamic_cast<Tappable*>(c.get()))) break;
        if (!t) return fail("the object has nothing to tap (no button or toggle)"), false;
        if (!t->acceptsTap()) return fail("the element is not interactable"), false;
        // Called on the component itself without a pointer position, which is why the active and
        // interactable checks above have to be made here.
        t->tap();
        return true;
    }
    if (s.kind == "key") {
        if (!injector) return fail("no input device to drive"), false;
        std::string key = a["key"].get<std::string>();
        std::string action = a["action"].get<std::string>();
        if (!injector->knowsKey(key)) return fail("there is no key named \"" + key + "\""), false;
        if (action == "press") {
            injector->setKey(key, true);
            keysToRelease_.push_back(key);
        } else {
            // True for "hold" and false for "release", the only other actions loadText lets
            // through. A held key stays down until a later step changes it.
            injector->setKey(key, action == "hold");
        }
        return true;
    }
    if (s.kind == "axis") {
        if (!injector) return fail("no input device to drive"), false;
        std::string axis = a["axis"].get<std::string>();
        if (!injector->knowsAxis(axis)) return fail("there is no axis named \"" + axis + "\" that a script can hold"), false;
        double seconds = a.contains("seconds") ? a["seconds"].get<double>() : 0.0;
        if (seconds <= 0.0) {  // held until another axis step changes it
            injector->holdAxis(axis, a["value"].get<float>());
            return true;
        }
        // A timed axis blocks the steps after it. To steer while other steps run, leave out the
        // seconds and set the axis again later.
        if (elapsed < seconds) {
            injector->holdAxis(axis, a["value"].get<float>());
            return false;
        }
        injector->releaseAxis(axis);
        return true;
    }
    if (s.kind == "pad") return runPad(a, elapsed, injector);
    if (s.kind == "drag") return runDrag(world, a, elapsed, injector);
    if (s.kind == "expect_log") {
        // Looks once and does not wait, so a line that is logged some frames later needs a waiting
        // step before this one.
        if (log::contains(a["expect_log"].get<std::string>())) return true;
        return fail("the log has no such line"), false;
    }
    if (s.kind == "expect_pref") {
        std::string key = a["expect_pref"].get<std::string>();
        double want = a["value"].get<double>();
        const PreferencesStore* store = world.service<PreferencesStore>();
        if (!store) return fail("this run keeps no preferences"), false;
        for (auto& e : store->entries()) {
            if (e.key != key) continue;
            double have = e.isFloat ? static_cast<double>(e.floatValue) : e.intValue;
            // The tolerance is 0.000001 up to a wanted value of 1 and grows with it beyond: 0.005
            // for 5000. It absorbs the rounding of a stored float, as 0.1 kept in 32 bits is not
            // exactly the 0.1 of the script.
            if (std::abs(have - want) <= 1e-6 * std::max(1.0, std::abs(want))) return true;
            return fail("the value is " + (e.isFloat ? std::to_string(e.floatValue) : std::to_string(e.intValue))), false;
        }
        return fail("the key was never written"), false;
    }
    if (s.kind == "expect_active") {
        const std::string path = a["expect_active"].get<std::string>();
        GameObject* o = world.findPath(path);
        // "Not active" is not the same as "not there": a wrong path must not pass a false check.
        if (!o) return fail("no object at " + path), false;
        bool want = a["value"].get<bool>();
        bool have = o->activeInHierarchy();
        if (have == want) return true;
        return fail(have ? "the object is active" : "the object is inactive"), false;
    }
    if (s.kind == "expect_text") {
        const std::string path = a["expect_text"].get<std::string>();
        GameObject* o = world.findPath(path);
        if (!o) return fail("no object at " + path), false;
        // The first component that shows text decides, by exact comparison and without waiting for
        // a later change.
        for (auto& c : o->components())
            if (auto* t = dynamic_cast<TextShown*>(c.get())) {
                std::string have = t->shownText();
                if (have == a["value"].get<std::string>()) return true;
                return fail("the text is \"" + have + "\""), false;
            }
        return fail("the object shows no text"), false;
    }
    if (s.kind == "set_pref") {
        std::string key = a["set_pref"].get<std::string>();
        PreferencesStore* store = world.service<PreferencesStore>();
        if (!store) return fail("this run keeps no preferences"), false;
        if (a["type"] == "int") {
            store->setInt(key, a["value"].get<int>());  // range checked when the script was read
        } else {
            store->setFloat(key, a["value"].get<float>());
        }
        return true;
    }
    if (s.kind == "screenshot") {
        auto* capture = ctx.service<ScreenCapture>();
        if (!capture) return fail("there is no window to take a screenshot of (headless run)"), false;
        std::string error;
        if (!capture->savePng(a["screenshot"].get<std::string>(), error)) return fail(error), false;
        return true;
    }
    // Searched after the built-in kinds, so a handler registered under a built-in name is never
    // called.
    auto extra = extraSteps().find(s.kind);
    if (extra != extraSteps().end()) {
        std::string error;
        // The handler gets true for its first call of this step and false afterwards, because the
        // flag is cleared only once it has returned. Any error text fails the script, whatever the
        // handler returned.
        bool done = extra->second(a, world, ctx, firstCall_, elapsed, error);
        firstCall_ = false;
        if (!error.empty()) fail(error);
        return done;
    }
    // loadText already refuses kinds it does not know, so this catches a built-in kind that was
    // added to the table but has no branch above.
    fail("unknown step");
    return false;
}

}  // namespace zv
