/*
 * Counts a level down through a repeating call scheduled by name. StartTimer() and ResumeTimer()
 * schedule the call, TimerTickMS() lowers the count and passes on to TimeOver(), and the per-frame
 * update only redraws the label and the warning. running_ follows the repeating call, while hurry_
 * is a latch that keeps the warning from showing again, not a sign that it is visible.
 */
#include "game/gameplay/Timer.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

namespace {
constexpr const char* kTick = "TimerTickMS";
constexpr float kHurryShownSeconds = 5.0f;
constexpr float kHurryLow = 650.0f;
constexpr float kHurryHigh = 700.0f;
}  // namespace

void Timer::onCreated() {
    Instance = this;
    StopTimer();
}

void Timer::onStart() {
    if (GameObject* h = HurryText.get()) h->setActive(false);
    // Held back for the first seconds of the scene, unless the label releases it sooner.
    hurry_ = true;
    invoke("InitHurry", kHurryShownSeconds);
}

void Timer::onUpdate() { refreshLabel(); }

std::string Timer::label(float count) {
    // Zero or less gives "00:00". A count of 700 gives 0 hours and 11 minutes, "00:11"; the hours
    // wrap at 24, so 86400 reads "00:00" again.
    const double seconds = std::max(0.0, static_cast<double>(count));
    const auto whole = static_cast<long long>(std::trunc(seconds));
    const long long hours = (whole / 3600) % 24;
    const long long minutes = (whole / 60) % 60;
    return fmt::format("{:02}:{:02}", hours, minutes);
}

void Timer::refreshLabel() {
    if (CurrentTime > kHurryLow && CurrentTime <= kHurryHigh && !hurry_) {
        hurry_ = true;
        if (GameObject* h = HurryText.get()) h->setActive(true);
        invoke("HideHurry", kHurryShownSeconds);
    } else if (CurrentTime > kHurryHigh && hurry_) {
        // A restart above the window hides a warning still on screen and re-arms it.
        HideHurry();
    }
    if (ui::Text* t = TimerText.get()) t->text = label(CurrentTime);
}

void Timer::scheduleTicks() {
    const float period = Interval / 60.0f;
    invokeRepeating(kTick, period, period);
    if (isInvoking(kTick)) running_ = true;
}

void Timer::StartTimer(float startTime) {
    // The old repeat goes first, so a restart leaves one repeat lowering the count.
    if (running_) cancelInvoke(kTick);
    scheduleTicks();
    started_ = true;
    CurrentTime = startTime;
    refreshLabel();
}

void Timer::StopTimer() {
    if (!running_) return;
    running_ = false;
    cancelInvoke(kTick);
}

void Timer::PauseTimer() { StopTimer(); }

void Timer::ResumeTimer() {
    if (running_) return;
    if (!started_ || CurrentTime <= 0.0f) return;
    scheduleTicks();
}

void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    TimeOver();
}

void Timer::TimeOver() {
    // The count may overshoot: from 3, a tick of 7 gives -4, which ends the countdown as zero
    // does.
    if (CurrentTime > 0.0f) return;
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayMissionFailSound();
    if (GameplayButtonsHandler* h = GameplayButtonsHandler::Instance.get()) h->TimesUp();
    running_ = false;
    cancelInvoke(kTick);
}

void Timer::HideHurry() {
    if (GameObject* h = HurryText.get()) h->setActive(false);
    hurry_ = false;
}

void Timer::ResetTimer() { CurrentTime = MaxTime; }

void Timer::InitHurry() { hurry_ = false; }

}  // namespace zv::game
