/*
 * Turns each step's slip angle and speed into a run of linked slides that ends banked or lost.
 * step() does the timing: a slide stays open through a grace period, then the link window runs,
 * and the run is banked when that expires. hit() and a spin-out both end in lose(). Settings are
 * passed in and not stored, so the latest multiplier is kept for hit(), which receives none.
 */
#include "game/gameplay/drift/DriftScoring.h"

#include <algorithm>
#include <cmath>

namespace zv::game {

// NaN fails every comparison, so these negated conditions reject it along with out-of-range
// values.
bool DriftScoreSettings::validate(const DriftScoreSettings& s, std::string& error) {
    if (!(s.minSlipAngle > 0.0f && s.minSlipAngle < s.spinOutAngle && s.spinOutAngle <= 180.0f)) {
        error = "the drift score needs 0 < minSlipAngle < spinOutAngle <= 180 degrees";
        return false;
    }
    if (!(s.minSpeed >= 0.0f && s.referenceAngle > 0.0f && s.referenceSpeed > 0.0f && s.pointsPerSecond > 0.0f)) {
        error = "the drift score needs minSpeed >= 0 and referenceAngle, referenceSpeed and pointsPerSecond above 0";
        return false;
    }
    if (!(s.durationGrowth >= 0.0f && s.slideGrace >= 0.0f && s.linkWindow > 0.0f && s.hitSpeed >= 0.0f)) {
        error = "the drift score needs durationGrowth, slideGrace and hitSpeed of 0 or more and a linkWindow above 0";
        return false;
    }
    if (!(s.multiplierStep >= 0.0f && s.maxMultiplier >= 1.0f)) {
        error = "the drift score needs multiplierStep >= 0 and maxMultiplier >= 1";
        return false;
    }
    return true;
}

// With the default step of 1, three slides give 1 + 1 * 2 = 3; from the fifth on the default cap
// of 5 holds.
float DriftScoring::multiplier(const DriftScoreSettings& s) const {
    if (links_ <= 1) return 1.0f;
    return std::min(s.maxMultiplier, 1.0f + s.multiplierStep * static_cast<float>(links_ - 1));
}

int DriftScoring::runScore(const DriftScoreSettings& s) const {
    return inRun_ ? static_cast<int>(std::floor(points_ * multiplier(s))) : 0;
}

DriftScoring::Event DriftScoring::lose(Event why) {
    // Both values are taken before reset(), which clears the whole object, the last banked score
    // included.
    const int lost = static_cast<int>(std::floor(points_ * multiplier_));
    const int banked = lastBanked_;
    reset();
    lastBanked_ = banked;
    lastLost_ = lost;
    return why;
}

DriftScoring::Event DriftScoring::hit() { return inRun_ ? lose(Event::LostToHit) : Event::None; }

DriftScoring::Event DriftScoring::step(const DriftScoreSettings& s, float slipDegrees, float speedKmh, float dt) {
    const float angle = std::fabs(slipDegrees);
    if (inRun_ && angle >= s.spinOutAngle) return lose(Event::LostToSpin);
    const bool drifting = angle >= s.minSlipAngle && angle < s.spinOutAngle && speedKmh >= s.minSpeed;
    if (drifting) {
        if (!sliding_) {
            // A new slide: it links to the run when one is still open, or starts a run.
            if (!inRun_) {
                inRun_ = true;
                links_ = 0;
                points_ = 0.0;
            }
            ++links_;
            sliding_ = true;
            slideTime_ = 0.0f;
        }
        // slideTime_ is not cleared here, so a dip shorter than the grace keeps the growth already
        // built up.
        belowFor_ = 0.0f;
        slideTime_ += dt;
        // With the defaults, 60 degrees at 40 km/h held for one second earns 100 * 2 * 1 * 1.5 =
        // 300 points per second.
        const float rate = s.pointsPerSecond * (angle / s.referenceAngle) * (speedKmh / s.referenceSpeed) *
                           (1.0f + s.durationGrowth * slideTime_);
        points_ += static_cast<double>(rate * dt);
        multiplier_ = multiplier(s);
        return Event::None;
    }
    if (sliding_) {
        belowFor_ += dt;
        if (belowFor_ < s.slideGrace) return Event::None;
        sliding_ = false;
        sinceEnd_ = 0.0f;
        return Event::None;
    }
    if (!inRun_) return Event::None;
    // The window starts after the grace, so the defaults bank about 0.35 + 1.5 = 1.85 s after the
    // last scoring step.
    sinceEnd_ += dt;
    if (sinceEnd_ < s.linkWindow) return Event::None;
    // The run ended cleanly: bank it.
    const int banked = static_cast<int>(std::floor(points_ * multiplier(s)));
    const int lost = lastLost_;
    reset();
    lastBanked_ = banked;
    lastLost_ = lost;
    return Event::Banked;
}

}  // namespace zv::game
