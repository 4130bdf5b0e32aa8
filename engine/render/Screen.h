#pragma once
// Whether the display may dim and sleep while the game runs. The game keeps it awake by default
// (a driving game is played without touching the keyboard for minutes).
namespace zv {

enum class SleepTimeout { Never, System };

class Screen {
public:
    /// Called by the game at any time; applied at once when the video system is up, else when the
    /// window opens.
    static void setSleepTimeout(SleepTimeout t);
    static SleepTimeout sleepTimeout();
    /// Called by the Window after SDL video started: applies the current choice.
    static void apply();
};

}  // namespace zv
