#pragma once
// The countdown of a level or mission. The count is in sixtieths of a second and falls by Interval
// every Interval/60 s of game time (a repeating call by name, so slow motion slows it too); the
// head-up label shows it as mm:ss, a hurry warning flashes up for 5 s about eleven seconds before
// the end, and at zero the fail sound plays and the level's result handler hears "time's up".
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
namespace ui {
class Text;
}
}  // namespace zv

namespace zv::game {

class Timer : public Component {
public:
    /// The countdown of the current scene; set when it is created.
    static inline Ref<Timer> Instance;

    // ---- designer-set ----
    /// The countdown label.
    Ref<ui::Text> TimerText;
    /// The hurry warning; may be left empty (then there is no warning).
    Ref<GameObject> HurryText;

    /// Value ResetTimer restores (nothing assigns it, so it stays 0).
    float MaxTime = 0.0f;
    /// Count removed per tick, sixtieths of a second.
    float Interval = 7.0f;

    void onCreated() override;
    void onStart() override;
    /// Every frame: the label and the hurry warning.
    void onUpdate() override;

    /// Starts (or restarts) the countdown at `startTime` sixtieths of a second.
    void StartTimer(float startTime);
    void StopTimer();
    void PauseTimer();
    /// Goes on from where the countdown stopped. A countdown that was never started in this scene,
    /// or that has already run out, stays stopped (it would only report time's up at its first tick).
    void ResumeTimer();
    /// Reports time's up once the count is at or below zero.
    void TimeOver();
    void HideHurry();
    void ResetTimer();

    // Scheduled by name.
    void TimerTickMS();
    void InitHurry();

    float currentTime() const { return CurrentTime; }
    bool isRunning() const { return running_; }
    bool isHurry() const { return hurry_; }
    /// True once StartTimer ran in this scene.
    bool wasStarted() const { return started_; }

    /// "02:30" for 9000: the count read as seconds, shown as hours and minutes (so as minutes and
    /// seconds of the time left); never negative.
    static std::string label(float count);

private:
    void scheduleTicks();
    void refreshLabel();

    float CurrentTime = 0.0f;
    bool hurry_ = false;
    bool running_ = false;
    bool started_ = false;
};

}  // namespace zv::game
