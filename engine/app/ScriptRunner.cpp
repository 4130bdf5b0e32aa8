#include "engine/app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/Module.h"
#include "engine/app/Services.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/Prefs.h"
#include "engine/scene/Probe.h"
#include "engine/scene/World.h"

namespace zv {

using nlohmann::json;

namespace {

std::map<std::string, ScriptRunner::StepHandler>& extraSteps() {
    static std::map<std::string, ScriptRunner::StepHandler> m;
    return m;
}

// The argument keys each built-in step takes (the first is the step's own key).
const std::map<std::string, std::vector<std::string>>& builtinSteps() {
    static const std::map<std::string, std::vector<std::string>> m = {
        {"wait_scene", {"wait_scene", "timeout"}},
        {"wait", {"wait"}},
        {"wait_until_active", {"wait_until_active", "timeout"}},
        {"tap", {"tap"}},
        {"key", {"key", "action"}},
        {"axis", {"axis", "value", "seconds"}},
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

}  // namespace

void ScriptRunner::registerStep(const std::string& kind, StepHandler handler) { extraSteps()[kind] = std::move(handler); }

bool ScriptRunner::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be opened";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path, error);
}

bool ScriptRunner::loadText(const std::string& text, const std::string& name, std::string& error) {
    name_ = name;
    steps_.clear();
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        error = name + ": expected a JSON list of steps";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const json& s = j[i];
        std::string where = name + ": step " + std::to_string(i + 1);
        if (!s.is_object() || s.empty()) {
            error = where + ": expected an object such as {\"wait\": 1}";
            return false;
        }
        std::string kind;
        for (auto& [k, args] : builtinSteps())
            if (s.contains(k)) kind = k;
        for (auto& [k, h] : extraSteps())
            if (s.contains(k)) kind = k;
        if (kind.empty()) {
            error = where + ": unknown step " + s.dump();
            return false;
        }
        if (auto b = builtinSteps().find(kind); b != builtinSteps().end()) {
            for (auto it = s.begin(); it != s.end(); ++it)
                if (std::find(b->second.begin(), b->second.end(), it.key()) == b->second.end()) {
                    error = where + ": \"" + kind + "\" takes no \"" + it.key() + "\"";
                    return false;
                }
            auto needText = [&](const char* k) { return s.contains(k) && s[k].is_string(); };
            auto needNumber = [&](const char* k) { return s.contains(k) && isNumber(s[k]); };
            bool ok = true;
            if (kind == "wait") ok = needNumber("wait") && s["wait"].get<double>() >= 0;
            else if (kind == "wait_scene" || kind == "wait_until_active")
                ok = needText(kind.c_str()) && (!s.contains("timeout") || needNumber("timeout"));
            else if (kind == "tap" || kind == "expect_log" || kind == "screenshot") ok = needText(kind.c_str());
            else if (kind == "key")
                ok = needText("key") && needText("action") &&
                     (s["action"] == "press" || s["action"] == "hold" || s["action"] == "release");
            else if (kind == "axis") ok = needText("axis") && needNumber("value") && (!s.contains("seconds") || needNumber("seconds"));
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
        }
        steps_.push_back(Step{kind, s});
    }
    return true;
}

std::string ScriptRunner::label(size_t index) const {
    const Step& s = steps_[index];
    std::string arg = s.args[s.kind].is_string() ? s.args[s.kind].get<std::string>() : s.args[s.kind].dump();
    return "step " + std::to_string(index + 1) + " (" + s.kind + " " + arg + ")";
}

void ScriptRunner::fail(const std::string& why) {
    status_ = Status::Failed;
    failure_ = label(current_) + ": " + why;
}

void ScriptRunner::interrupted() {
    if (status_ != Status::Running) return;
    if (current_ >= steps_.size()) {
        status_ = Status::Passed;
        return;
    }
    fail("the run ended before this step finished");
}

ScriptRunner::Status ScriptRunner::advance(World& world, AppContext& ctx) {
    auto* injector = ctx.service<InputInjector>();
    for (auto& k : keysToRelease_)
        if (injector) injector->setKey(k, false);
    keysToRelease_.clear();
    while (status_ == Status::Running) {
        if (current_ >= steps_.size()) {
            status_ = Status::Passed;
            break;
        }
        if (!started_) {
            started_ = true;
            startTime_ = world.time().time();
            startUnscaled_ = world.time().unscaledTime();
            firstCall_ = true;
        }
        bool done = run(steps_[current_], world, ctx);
        if (status_ != Status::Running) break;
        if (!done) break;  // wait for a later frame
        ++current_;
        started_ = false;
    }
    return status_;
}

bool ScriptRunner::run(const Step& s, World& world, AppContext& ctx) {
    const json& a = s.args;
    const double elapsed = world.time().time() - startTime_;
    const double elapsedReal = world.time().unscaledTime() - startUnscaled_;
    const double timeout = a.contains("timeout") ? a["timeout"].get<double>() : 10.0;
    auto* injector = ctx.service<InputInjector>();

    if (s.kind == "wait") return elapsed >= a["wait"].get<double>();

    if (s.kind == "wait_scene") {
        if (world.activeSceneName() == a["wait_scene"].get<std::string>()) return true;
        if (elapsedReal >= timeout)
            fail("the scene is still \"" + world.activeSceneName() + "\" after " + std::to_string(timeout) + " s");
        return false;
    }
    if (s.kind == "wait_until_active") {
        GameObject* o = world.findPath(a["wait_until_active"].get<std::string>());
        if (o && o->activeInHierarchy()) return true;
        if (elapsedReal >= timeout)
            fail(std::string(o ? "the object stayed inactive" : "no such object") + " for " + std::to_string(timeout) + " s");
        return false;
    }
    if (s.kind == "tap") {
        GameObject* o = world.findPath(a["tap"].get<std::string>());
        if (!o) return fail("no object at that path"), false;
        if (!o->activeInHierarchy()) return fail("the object is inactive"), false;
        Tappable* t = nullptr;
        for (auto& c : o->components())
            if (c->alive() && (t = dynamic_cast<Tappable*>(c.get()))) break;
        if (!t) return fail("the object has nothing to tap (no button or toggle)"), false;
        if (!t->acceptsTap()) return fail("the element is not interactable"), false;
        t->tap();
        return true;
    }
    if (s.kind == "key") {
        if (!injector) return fail("no input device to drive"), false;
        std::string key = a["key"].get<std::string>();
        std::string action = a["action"].get<std::string>();
        if (action == "press") {
            injector->setKey(key, true);
            keysToRelease_.push_back(key);
        } else {
            injector->setKey(key, action == "hold");
        }
        return true;
    }
    if (s.kind == "axis") {
        if (!injector) return fail("no input device to drive"), false;
        std::string axis = a["axis"].get<std::string>();
        double seconds = a.contains("seconds") ? a["seconds"].get<double>() : 0.0;
        if (seconds <= 0.0) {  // held until another axis step changes it
            injector->holdAxis(axis, a["value"].get<float>());
            return true;
        }
        if (elapsed < seconds) {
            injector->holdAxis(axis, a["value"].get<float>());
            return false;
        }
        injector->releaseAxis(axis);
        return true;
    }
    if (s.kind == "expect_log") {
        if (log::contains(a["expect_log"].get<std::string>())) return true;
        return fail("the log has no such line"), false;
    }
    if (s.kind == "expect_pref") {
        std::string key = a["expect_pref"].get<std::string>();
        double want = a["value"].get<double>();
        for (auto& e : Prefs::store().entries()) {
            if (e.key != key) continue;
            double have = e.isFloat ? static_cast<double>(e.floatValue) : e.intValue;
            if (std::abs(have - want) <= 1e-6 * std::max(1.0, std::abs(want))) return true;
            return fail("the value is " + (e.isFloat ? std::to_string(e.floatValue) : std::to_string(e.intValue))), false;
        }
        return fail("the key was never written"), false;
    }
    if (s.kind == "expect_active") {
        GameObject* o = world.findPath(a["expect_active"].get<std::string>());
        bool want = a["value"].get<bool>();
        bool have = o && o->activeInHierarchy();
        if (have == want) return true;
        return fail(o ? (have ? "the object is active" : "the object is inactive") : "no such object"), false;
    }
    if (s.kind == "expect_text") {
        GameObject* o = world.findPath(a["expect_text"].get<std::string>());
        if (!o) return fail("no such object"), false;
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
        if (a["type"] == "int") {
            auto v = a["value"].get<int64_t>();
            if (v < INT32_MIN || v > INT32_MAX) return fail("the value does not fit a 32-bit integer"), false;
            Prefs::setInt(key, static_cast<int>(v));
        } else {
            Prefs::setFloat(key, a["value"].get<float>());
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
    auto extra = extraSteps().find(s.kind);
    if (extra != extraSteps().end()) {
        std::string error;
        bool done = extra->second(a, world, ctx, firstCall_, elapsed, error);
        firstCall_ = false;
        if (!error.empty()) fail(error);
        return done;
    }
    fail("unknown step");
    return false;
}

}  // namespace zv
