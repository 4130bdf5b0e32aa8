#pragma once
// The actions the player can bind, and what each is bound to: up to two keys and two gamepad
// controls per action. The engine knows no action by name: the list comes from a bindings file
// of the game's content, which also ties the engine's named inputs to actions (the axes
// "Horizontal" and "Vertical" to a negative and a positive action, the buttons "Jump", "Submit",
// "Back", "Up", "Down", "Left", "Right" to one action each). Without a file the map holds the
// engine's own stock bindings for those names.
//
// Bindings file:
//   {"contexts": {"driving": "Driving", "menu": "Menus"},
//    "actions": [{"name": "throttle", "label": "Throttle", "contexts": ["driving"],
//                 "keys": ["W", "Up"], "pad": ["righttrigger", "lefty-"]}, ...],
//    "axes": {"Vertical": {"negative": "brake", "positive": "throttle"}},
//    "buttons": {"Jump": "handbrake", "Back": "back"},
//    "reserved": {"F12": "screenshots"}}
// Two actions that share a context may not share a key or a pad control (the driving context's
// A button is free to mean "submit" in the menus); reserved keys belong to the game itself.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PadControl.h"

namespace zv {

enum class BindDevice { Keyboard, Gamepad };

class ActionMap {
public:
    static constexpr int kSlots = 2;  ///< bindings per device and action

    struct Action {
        std::string name;
        std::string label;                  ///< what the controls screen calls it
        std::vector<std::string> contexts;  ///< where it is read; conflicts are checked within a context
        std::array<SDL_Keycode, kSlots> keys{};  ///< SDLK_UNKNOWN for an empty slot
        std::array<PadControl, kSlots> pad{};
        std::array<SDL_Keycode, kSlots> defaultKeys{};
        std::array<PadControl, kSlots> defaultPad{};
    };
    struct Axis {
        int negative = -1, positive = -1;  ///< action indices
    };
    /// The outcome of a rebind: `ok`, or why not in `message` (with the other action's index in
    /// `conflict` when one holds the binding).
    struct BindResult {
        bool ok = false;
        int conflict = -1;
        std::string message;
    };

    /// The engine's stock bindings (arrows and WASD, space, Return, Escape; the pad's stick,
    /// triggers, A, B and d-pad) for its named inputs.
    static ActionMap stock();

    /// Reads a bindings file's JSON; false with `error` ("<source>: actions/3/keys/0: ...") and
    /// the map unchanged when it is not valid.
    bool load(const nlohmann::json& file, const std::string& source, std::string& error);

    const std::vector<Action>& actions() const { return actions_; }
    /// Index of an action by name, or -1.
    int find(std::string_view name) const;
    /// The action behind one of the engine's named buttons ("Jump") or an action's own name, or -1.
    int buttonAction(std::string_view name) const;
    const Axis* axis(std::string_view name) const;
    bool hasAxis(std::string_view name) const { return axis(name) != nullptr; }
    /// Display title of a context ("Driving"), or the context's own name.
    std::string contextTitle(std::string_view context) const;

    /// Binds slot `slot` of `action` to a key / pad control. Refused when another action of a
    /// shared context holds it ("W is already used by Throttle"), when the key is reserved, or for
    /// no key; binding what the action's other slot holds moves it to this slot.
    BindResult bindKey(int action, int slot, SDL_Keycode key);
    BindResult bindPad(int action, int slot, PadControl control);
    /// Empties one slot (a second binding the player does not want).
    void clear(int action, BindDevice device, int slot);
    void resetToDefaults();
    bool isDefault() const;

    /// The player's bindings as a JSON object {"throttle": {"keys": ["W", "Up"], "pad": [...]}}.
    nlohmann::json bindingsJson() const;
    /// Applies a stored bindings object entry by entry; unknown actions, unknown names and
    /// conflicting entries are skipped, each with a line in `problems`, so a hand-edited file never
    /// leaves two actions on one key.
    void applyBindingsJson(const nlohmann::json& stored, std::vector<std::string>& problems);

    /// "W", "Space", "Left" for a key; "-" for an empty slot.
    static std::string keyLabel(SDL_Keycode key);
    /// The first bound key / pad control of an action for hints ("W", "RT"); "-" when unbound.
    std::string hint(int action, BindDevice device) const;

    /// Grows by one with every change of a binding (screens and hints redraw on a change).
    uint64_t revision() const { return revision_; }

private:
    bool shareContext(const Action& a, const Action& b) const;
    BindResult checkFree(int action, int slot, BindDevice device, SDL_Keycode key, PadControl pad) const;

    std::vector<Action> actions_;
    std::map<std::string, Axis, std::less<>> axes_;
    std::map<std::string, int, std::less<>> buttons_;
    std::map<std::string, std::string, std::less<>> contextTitles_;
    std::map<SDL_Keycode, std::string> reserved_;
    uint64_t revision_ = 0;
};

}  // namespace zv
