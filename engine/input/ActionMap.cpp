/*
 * Builds a table of actions from JSON, each with key slots and pad slots, lets the slots be
 * rebound, and saves and restores them. Loading fills a second map, resolves axes and buttons to
 * indices in the action list, checks the default bindings against each other, and only then
 * replaces the current map. Later changes go through bindKey and bindPad, which ask checkFree
 * whether another action in a shared context holds the control. A stored set is replayed through
 * clear and then those two methods, so it meets the same rules as a single rebind.
 */
#include "engine/input/ActionMap.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace zv {

using nlohmann::json;

namespace {

// The engine's named inputs with their stock keys and pad controls: what a run without the game's
// bindings file (and every engine test) drives with.
constexpr const char* kStock = R"({
  "contexts": {"drive": "Driving", "menu": "Menus", "all": "Everywhere"},
  "actions": [
    {"name": "Horizontal -", "contexts": ["drive"], "keys": ["A", "Left"], "pad": ["leftx-", "dpleft"]},
    {"name": "Horizontal +", "contexts": ["drive"], "keys": ["D", "Right"], "pad": ["leftx+", "dpright"]},
    {"name": "Vertical -", "contexts": ["drive"], "keys": ["S", "Down"], "pad": ["lefttrigger", "lefty+"]},
    {"name": "Vertical +", "contexts": ["drive"], "keys": ["W", "Up"], "pad": ["righttrigger", "lefty-"]},
    {"name": "Jump", "contexts": ["drive"], "keys": ["Space"], "pad": ["a"]},
    {"name": "Submit", "contexts": ["menu"], "keys": ["Return", "Keypad Enter"], "pad": ["a"]},
    {"name": "Back", "contexts": ["all"], "keys": ["Escape"], "pad": ["b", "back"]},
    {"name": "Up", "contexts": ["menu"], "keys": ["Up"], "pad": ["dpup"]},
    {"name": "Down", "contexts": ["menu"], "keys": ["Down"], "pad": ["dpdown"]},
    {"name": "Left", "contexts": ["menu"], "keys": ["Left"], "pad": ["dpleft"]},
    {"name": "Right", "contexts": ["menu"], "keys": ["Right"], "pad": ["dpright"]}
  ],
  "axes": {"Horizontal": {"negative": "Horizontal -", "positive": "Horizontal +"},
           "Vertical": {"negative": "Vertical -", "positive": "Vertical +"}},
  "reserved": {"Tab": "moving through menus", "F11": "full screen", "F12": "screenshots"}
})";

// The root of the file has an empty path, which would leave a gap in the message, so it is shown
// as "/".
std::string pointer(const std::string& path) { return path.empty() ? "/" : path; }

// Returns false in every case, so a check can set the error and leave its function in one return
// statement.
bool fail(std::string& error, const std::string& source, const std::string& path, const std::string& what) {
    error = fmt::format("{}: {}: {}", source, pointer(path), what);
    return false;
}

// SDL also gives SDLK_UNKNOWN for a name it does not know, so the result alone cannot tell an
// empty name from a wrong one; applyBindingsJson tests the text first.
SDL_Keycode keyFromName(const std::string& name) { return name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str()); }

// This is the form written to stored bindings, which keyFromName reads back; an empty slot becomes
// an empty string. SDL may reuse its name buffer on the next call, so the name is copied into a
// string here.
std::string keyName(SDL_Keycode k) { return k == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(k); }

}  // namespace

ActionMap ActionMap::stock() {
    ActionMap map;
    std::string error;
    map.load(json::parse(kStock), "stock bindings", error);
    return map;
}

// Everything is read into the local map m, so an error return at any point leaves the current
// bindings as they were.
bool ActionMap::load(const json& file, const std::string& source, std::string& error) {
    if (!file.is_object()) return fail(error, source, "", "expected an object");
    ActionMap m;
    if (auto it = file.find("contexts"); it != file.end()) {
        if (!it->is_object()) return fail(error, source, "/contexts", "expected an object of context titles");
        for (auto& [k, v] : it->items()) {
            if (!v.is_string()) return fail(error, source, "/contexts/" + k, "expected a title");
            m.contextTitles_[k] = v.get<std::string>();
        }
    }
    auto acts = file.find("actions");
    // The action list is the one required section; contexts, axes, buttons and reserved keys may
    // each be left out.
    if (acts == file.end() || !acts->is_array() || acts->empty())
        return fail(error, source, "/actions", "expected a list of actions");
    for (size_t i = 0; i < acts->size(); ++i) {
        const json& a = (*acts)[i];
        const std::string at = fmt::format("/actions/{}", i);
        if (!a.is_object()) return fail(error, source, at, "expected an object");
        Action act;
        auto name = a.find("name");
        if (name == a.end() || !name->is_string() || name->get<std::string>().empty())
            return fail(error, source, at + "/name", "expected a name");
        act.name = name->get<std::string>();
        // At this point m holds just the actions read so far, so a hit means an earlier entry has
        // the same name. Names must be unique because axes, buttons and stored bindings refer to
        // actions by name.
        if (m.find(act.name) >= 0) return fail(error, source, at + "/name", "'" + act.name + "' is listed twice");
        act.label = a.value("label", act.name);
        if (auto c = a.find("contexts"); c != a.end()) {
            if (!c->is_array() || c->empty()) return fail(error, source, at + "/contexts", "expected a list of context names");
            for (const json& n : *c) {
                if (!n.is_string()) return fail(error, source, at + "/contexts", "expected a list of context names");
                // "all" is built in and needs no title. Other names must be in the contexts
                // section, which is why that section is read before the actions.
                if (n.get<std::string>() != "all" && !m.contextTitles_.count(n.get<std::string>()))
                    return fail(error, source, at + "/contexts", "'" + n.get<std::string>() + "' is not one of the contexts");
                act.contexts.push_back(n.get<std::string>());
            }
        } else {
            // An action without contexts counts as read everywhere, so its keys conflict with
            // those of every other action.
            act.contexts = {"all"};
        }
        for (const char* field : {"keys", "pad"}) {
            auto list = a.find(field);
            if (list == a.end()) continue;
            const std::string lp = at + "/" + field;
            // The size limit also keeps the index s below inside the fixed arrays. A shorter list
            // is fine: the remaining slots stay empty.
            if (!list->is_array() || list->size() > kSlots)
                return fail(error, source, lp, fmt::format("expected a list of at most {} names", kSlots));
            for (size_t s = 0; s < list->size(); ++s) {
                const json& n = (*list)[s];
                const std::string sp = fmt::format("{}/{}", lp, s);
                if (!n.is_string()) return fail(error, source, sp, "expected a name");
                const std::string text = n.get<std::string>();
                if (field[0] == 'k') {
                    SDL_Keycode k = keyFromName(text);
                    // An empty name is refused here too, unlike in stored bindings, where it
                    // stands for an empty slot.
                    if (k == SDLK_UNKNOWN) return fail(error, source, sp, "'" + text + "' is not a key name");
                    act.keys[s] = k;
                } else {
                    auto c = parsePadControl(text);
                    if (!c) return fail(error, source, sp, "'" + text + "' is not a gamepad button or axis direction");
                    act.pad[s] = *c;
                }
            }
        }
        // The defaults are copied before any rebind can happen; resetToDefaults, isDefault and the
        // fallback in applyBindingsJson rely on them.
        act.defaultKeys = act.keys;
        act.defaultPad = act.pad;
        m.actions_.push_back(std::move(act));
    }
    // Turns an action name into its index, which is written to out. It needs the complete action
    // list, so axes and buttons are resolved after the loop above.
    auto actionRef = [&](const json& v, const std::string& path, int& out) {
        if (!v.is_string() || (out = m.find(v.get<std::string>())) < 0)
            return fail(error, source, path, "expected the name of an action in the list");
        return true;
    };
    if (auto ax = file.find("axes"); ax != file.end()) {
        if (!ax->is_object()) return fail(error, source, "/axes", "expected an object");
        for (auto& [k, v] : ax->items()) {
            Axis axis;
            if (!v.is_object() || !v.contains("negative") || !v.contains("positive"))
                return fail(error, source, "/axes/" + k, "expected {\"negative\": action, \"positive\": action}");
            if (!actionRef(v["negative"], "/axes/" + k + "/negative", axis.negative)) return false;
            if (!actionRef(v["positive"], "/axes/" + k + "/positive", axis.positive)) return false;
            m.axes_[k] = axis;
        }
    }
    // These names are aliases that buttonAction looks up before action names, so an entry here
    // wins over an action of the same name.
    if (auto bs = file.find("buttons"); bs != file.end()) {
        if (!bs->is_object()) return fail(error, source, "/buttons", "expected an object");
        for (auto& [k, v] : bs->items()) {
            int idx = -1;
            if (!actionRef(v, "/buttons/" + k, idx)) return false;
            m.buttons_[k] = idx;
        }
    }
    if (auto rs = file.find("reserved"); rs != file.end()) {
        if (!rs->is_object()) return fail(error, source, "/reserved", "expected an object of key names and their uses");
        for (auto& [k, v] : rs->items()) {
            SDL_Keycode key = keyFromName(k);
            if (key == SDLK_UNKNOWN || !v.is_string())
                return fail(error, source, "/reserved/" + k, "expected a key name and what the game uses it for");
            // The text ends up in the refusal that bindKey gives, such as "F11 is kept for full
            // screen".
            m.reserved_[key] = v.get<std::string>();
        }
    }
    // The defaults themselves must be free of conflicts, or rebinding could never be consistent.
    for (size_t i = 0; i < m.actions_.size(); ++i) {
        const Action& a = m.actions_[i];
        for (int s = 0; s < kSlots; ++s) {
            if (a.keys[s] != SDLK_UNKNOWN) {
                if (m.reserved_.count(a.keys[s]))
                    return fail(error, source, fmt::format("/actions/{}/keys/{}", i, s), "the key is reserved");
                // Empty slots are left out because checkFree would see two empty slots as a clash.
                // Both actions of a conflicting pair would fail, so the error path points at the
                // one listed first and the message names the other.
                BindResult r = m.checkFree(static_cast<int>(i), s, BindDevice::Keyboard, a.keys[s], {});
                if (!r.ok) return fail(error, source, fmt::format("/actions/{}/keys/{}", i, s), r.message);
            }
            if (!a.pad[s].empty()) {
                BindResult r = m.checkFree(static_cast<int>(i), s, BindDevice::Gamepad, SDLK_UNKNOWN, a.pad[s]);
                if (!r.ok) return fail(error, source, fmt::format("/actions/{}/pad/{}", i, s), r.message);
            }
        }
    }
    // The new map starts counting at 0, so the old count is carried over. Without this the number
    // could fall back to one that a screen has already seen, and the screen would miss the change.
    m.revision_ = revision_ + 1;
    *this = std::move(m);
    return true;
}

// The match is exact, including case. An index stays good until the next successful load, since
// rebinding does not add, remove or reorder actions.
int ActionMap::find(std::string_view name) const {
    for (size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].name == name) return static_cast<int>(i);
    return -1;
}

int ActionMap::buttonAction(std::string_view name) const {
    if (auto it = buttons_.find(name); it != buttons_.end()) return it->second;
    return find(name);
}

// The pointer leads into the map's own storage, which a successful load replaces, so it should not
// be kept across one.
const ActionMap::Axis* ActionMap::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

// The fallback also serves "all", which an action may use without a title being given for it.
std::string ActionMap::contextTitle(std::string_view context) const {
    auto it = contextTitles_.find(context);
    return it == contextTitles_.end() ? std::string(context) : it->second;
}

// One common context is enough. In the stock bindings the Up key serves both "Vertical +" in
// "drive" and "Up" in "menu", because those two lists have nothing in common.
bool ActionMap::shareContext(const Action& a, const Action& b) const {
    // "all" is read everywhere (the back key), so it meets every context.
    for (const std::string& x : a.contexts)
        for (const std::string& y : b.contexts)
            if (x == y || x == "all" || y == "all") return true;
    return false;
}

// Looks for another action that holds the control in either slot, and reports the first one in
// list order. The caller must pass a valid action index and a control that is not empty, as an
// empty one would match any empty slot of the others. The action's own slots are skipped; bindKey
// and bindPad deal with a repeat there.
ActionMap::BindResult ActionMap::checkFree(int action, int slot, BindDevice device, SDL_Keycode key, PadControl pad) const {
    const Action& self = actions_[action];
    for (size_t i = 0; i < actions_.size(); ++i) {
        const Action& other = actions_[i];
        if (static_cast<int>(i) == action || !shareContext(self, other)) continue;
        for (int s = 0; s < kSlots; ++s) {
            bool clash = device == BindDevice::Keyboard ? other.keys[s] == key : other.pad[s] == pad;
            if (!clash) continue;
            std::string what = device == BindDevice::Keyboard ? keyLabel(key) : padControlLabel(pad);
            return {false, static_cast<int>(i), fmt::format("{} is already used by {}", what, other.label)};
        }
    }
    (void)slot;
    return {true, -1, {}};
}

// All refusals come before the first write, so a failed call changes neither the slots nor the
// revision.
ActionMap::BindResult ActionMap::bindKey(int action, int slot, SDL_Keycode key) {
    if (action < 0 || action >= static_cast<int>(actions_.size()) || slot < 0 || slot >= kSlots)
        return {false, -1, "there is no such binding"};
    if (key == SDLK_UNKNOWN) return {false, -1, "that key cannot be bound"};
    if (auto it = reserved_.find(key); it != reserved_.end())
        return {false, -1, fmt::format("{} is kept for {}", keyLabel(key), it->second)};
    BindResult r = checkFree(action, slot, BindDevice::Keyboard, key, {});
    if (!r.ok) return r;
    Action& a = actions_[action];
    // With W and Up in slots 0 and 1, binding W to slot 1 empties slot 0 and then overwrites Up,
    // leaving only W in slot 1.
    for (int s = 0; s < kSlots; ++s)
        if (s != slot && a.keys[s] == key) a.keys[s] = SDLK_UNKNOWN;
    a.keys[slot] = key;
    ++revision_;
    return r;
}

// Works like bindKey but has no reserved check, because the reserved list holds keys only.
ActionMap::BindResult ActionMap::bindPad(int action, int slot, PadControl control) {
    if (action < 0 || action >= static_cast<int>(actions_.size()) || slot < 0 || slot >= kSlots)
        return {false, -1, "there is no such binding"};
    if (control.empty()) return {false, -1, "that control cannot be bound"};
    BindResult r = checkFree(action, slot, BindDevice::Gamepad, SDLK_UNKNOWN, control);
    if (!r.ok) return r;
    Action& a = actions_[action];
    for (int s = 0; s < kSlots; ++s)
        if (s != slot && a.pad[s] == control) a.pad[s] = {};
    a.pad[slot] = control;
    ++revision_;
    return r;
}

// An index out of range is ignored. Clearing a slot that is already empty still raises the
// revision.
void ActionMap::clear(int action, BindDevice device, int slot) {
    if (action < 0 || action >= static_cast<int>(actions_.size()) || slot < 0 || slot >= kSlots) return;
    if (device == BindDevice::Keyboard) actions_[action].keys[slot] = SDLK_UNKNOWN;
    else actions_[action].pad[slot] = {};
    ++revision_;
}

// No conflict check is needed, because load accepts a file only when its defaults fit together.
void ActionMap::resetToDefaults() {
    for (Action& a : actions_) {
        a.keys = a.defaultKeys;
        a.pad = a.defaultPad;
    }
    ++revision_;
}

// Slots are compared by position, so the same two keys in swapped slots do not count as default.
bool ActionMap::isDefault() const {
    return std::all_of(actions_.begin(), actions_.end(),
                       [](const Action& a) { return a.keys == a.defaultKeys && a.pad == a.defaultPad; });
}

json ActionMap::bindingsJson() const {
    json out = json::object();
    for (const Action& a : actions_) {
        json keys = json::array(), pad = json::array();
        for (int s = 0; s < kSlots; ++s) {
            // Both slots are written even when empty, so positions survive: W in slot 1 alone is
            // saved as "" followed by "W".
            keys.push_back(keyName(a.keys[s]));
            pad.push_back(padControlName(a.pad[s]));
        }
        out[a.name] = {{"keys", keys}, {"pad", pad}};
    }
    return out;
}

// Works on top of the current bindings, without a reset first. Actions, devices and slots that the
// stored object does not mention keep what they have: a "keys" list with one name changes slot 0
// and leaves slot 1 alone.
void ActionMap::applyBindingsJson(const json& stored, std::vector<std::string>& problems) {
    if (!stored.is_object()) {
        problems.push_back("bindings: expected an object of actions");
        return;
    }
    // Empty every stored slot first, so that a swap saved by the player (W and S exchanged) is
    // not refused against the defaults it replaces.
    struct Wanted {
        int action;
        BindDevice device;
        int slot;
        SDL_Keycode key;
        PadControl pad;
    };
    std::vector<Wanted> wanted;
    for (auto& [name, entry] : stored.items()) {
        int idx = find(name);
        if (idx < 0) {
            problems.push_back(fmt::format("bindings: '{}' is not an action of this game", name));
            continue;
        }
        if (!entry.is_object()) {
            problems.push_back(fmt::format("bindings/{}: expected an object", name));
            continue;
        }
        for (BindDevice device : {BindDevice::Keyboard, BindDevice::Gamepad}) {
            const char* field = device == BindDevice::Keyboard ? "keys" : "pad";
            auto list = entry.find(field);
            if (list == entry.end()) continue;
            if (!list->is_array() || list->size() > kSlots) {
                problems.push_back(fmt::format("bindings/{}/{}: expected a list of at most {} names", name, field, kSlots));
                continue;
            }
            for (int s = 0; s < static_cast<int>(list->size()); ++s) {
                const json& n = (*list)[s];
                if (!n.is_string()) {
                    problems.push_back(fmt::format("bindings/{}/{}/{}: expected a name", name, field, s));
                    continue;
                }
                const std::string text = n.get<std::string>();
                Wanted w{idx, device, s, SDLK_UNKNOWN, {}};
                // The text is tested first because an empty name is a valid wish for an empty
                // slot. A name that SDL does not know is skipped before it reaches the wanted
                // list, so its slot is not cleared and keeps its present key.
                if (!text.empty() && device == BindDevice::Keyboard && (w.key = keyFromName(text)) == SDLK_UNKNOWN) {
                    problems.push_back(fmt::format("bindings/{}/keys/{}: '{}' is not a key name", name, s, text));
                    continue;
                }
                if (!text.empty() && device == BindDevice::Gamepad) {
                    auto c = parsePadControl(text);
                    if (!c) {
                        problems.push_back(fmt::format("bindings/{}/pad/{}: '{}' is not a gamepad control", name, s, text));
                        continue;
                    }
                    w.pad = *c;
                }
                // Empty entries are listed as well, since the clearing pass below is what carries
                // them out.
                wanted.push_back(w);
            }
        }
    }
    for (const Wanted& w : wanted) clear(w.action, w.device, w.slot);
    for (const Wanted& w : wanted) {
        if (w.key == SDLK_UNKNOWN && w.pad.empty()) continue;
        // Going through the normal bind calls also checks against reserved keys and against
        // actions that the stored object leaves out. When two entries want the same key in a
        // shared context, the earlier one gets it and the later one is reported.
        BindResult r = w.device == BindDevice::Keyboard ? bindKey(w.action, w.slot, w.key) : bindPad(w.action, w.slot, w.pad);
        if (!r.ok) {
            problems.push_back(fmt::format("bindings/{}: {}", actions_[w.action].name, r.message));
            // The slot keeps its default when that is still free, else stays empty.
            const Action& a = actions_[w.action];
            // The result of this second attempt is dropped on purpose: the refused entry already
            // has its line in problems, and a second refusal just leaves the slot empty.
            if (w.device == BindDevice::Keyboard && a.defaultKeys[w.slot] != SDLK_UNKNOWN)
                bindKey(w.action, w.slot, a.defaultKeys[w.slot]);
            else if (w.device == BindDevice::Gamepad && !a.defaultPad[w.slot].empty())
                bindPad(w.action, w.slot, a.defaultPad[w.slot]);
        }
    }
    // The clears and binds above have raised the number already, so one call can add several. This
    // line raises it even when every entry was skipped.
    ++revision_;
}

// These labels are for display only. Stored bindings use keyName, whose names SDL can read back.
std::string ActionMap::keyLabel(SDL_Keycode key) {
    switch (key) {
        case SDLK_UNKNOWN: return "-";
        case SDLK_ESCAPE: return "Esc";
        case SDLK_RETURN: return "Enter";
        case SDLK_KP_ENTER: return "Keypad Enter";
        default: return SDL_GetKeyName(key);
    }
}

std::string ActionMap::hint(int action, BindDevice device) const {
    if (action < 0 || action >= static_cast<int>(actions_.size())) return "-";
    const Action& a = actions_[action];
    // The first filled slot wins, so an action with an empty slot 0 and W in slot 1 gives "W".
    for (int s = 0; s < kSlots; ++s) {
        if (device == BindDevice::Keyboard && a.keys[s] != SDLK_UNKNOWN) return keyLabel(a.keys[s]);
        if (device == BindDevice::Gamepad && !a.pad[s].empty()) return padControlLabel(a.pad[s]);
    }
    return "-";
}

}  // namespace zv
