#pragma once
// Scores drifting the way drift players expect. A slide counts while the car moves sideways to its
// nose by more than minSlipAngle at minSpeed or more; its points grow with the angle, the speed
// and how long it has been held. A slide that starts within linkWindow of the last one's end links
// to it and raises the run's multiplier. The run is banked once linkWindow passes with no new slide
// (it ended cleanly); a hit or a spin-out (past spinOutAngle) loses the whole run. DriftScore runs
// this on the player's car every physics step; the settings are designer-set on that component.
#include <string>

#include "engine/scene/Reflection.h"

namespace zv::game {

struct DriftScoreSettings {
    /// Slide angle (degrees between the nose and the direction of travel) where a drift starts.
    float minSlipAngle = 12.0f;
    /// Slower than this (km/h) nothing scores.
    float minSpeed = 25.0f;
    /// Points per second of a slide at referenceAngle and referenceSpeed, as it starts.
    float pointsPerSecond = 100.0f;
    float referenceAngle = 30.0f;  // degrees
    float referenceSpeed = 40.0f;  // km/h
    /// The rate grows by this share for every second the slide has been held (0.5: half as much
    /// again after one second, twice as much after two).
    float durationGrowth = 0.5f;
    /// Seconds below the drift angle that do not end the slide (the flick from one side to the other).
    float slideGrace = 0.35f;
    /// Seconds after a slide's end in which the next slide links to it.
    float linkWindow = 1.5f;
    /// Added to the multiplier by every linked slide, up to maxMultiplier.
    float multiplierStep = 1.0f;
    float maxMultiplier = 5.0f;
    /// Past this angle (degrees) the car has spun and the run is lost.
    float spinOutAngle = 110.0f;
    /// A contact faster than this (m/s across the ground) is a hit that loses the run.
    float hitSpeed = 1.5f;

    static void reflect(FieldListBuilder<DriftScoreSettings>& b) {
        b.field("minSlipAngle", &DriftScoreSettings::minSlipAngle);
        b.field("minSpeed", &DriftScoreSettings::minSpeed);
        b.field("pointsPerSecond", &DriftScoreSettings::pointsPerSecond);
        b.field("referenceAngle", &DriftScoreSettings::referenceAngle);
        b.field("referenceSpeed", &DriftScoreSettings::referenceSpeed);
        b.field("durationGrowth", &DriftScoreSettings::durationGrowth);
        b.field("slideGrace", &DriftScoreSettings::slideGrace);
        b.field("linkWindow", &DriftScoreSettings::linkWindow);
        b.field("multiplierStep", &DriftScoreSettings::multiplierStep);
        b.field("maxMultiplier", &DriftScoreSettings::maxMultiplier);
        b.field("spinOutAngle", &DriftScoreSettings::spinOutAngle);
        b.field("hitSpeed", &DriftScoreSettings::hitSpeed);
    }
    /// False (with `error` set) for settings that cannot score sensibly.
    static bool validate(const DriftScoreSettings& s, std::string& error);
};

class DriftScoring {
public:
    enum class Event { None, Banked, LostToHit, LostToSpin };

    /// One physics step: `slipDegrees` the signed angle from the nose to the direction of travel
    /// (-180..180), `speedKmh` the car's speed, `dt` seconds.
    Event step(const DriftScoreSettings& s, float slipDegrees, float speedKmh, float dt);
    /// The car hit something: the run in progress is lost (None when there was none).
    Event hit();
    /// Everything back to a fresh start.
    void reset() { *this = DriftScoring(); }

    /// True while a run is going (a slide, or the link window after one).
    bool inRun() const { return inRun_; }
    bool sliding() const { return sliding_; }
    /// Number of slides in the run so far.
    int linked() const { return links_; }
    /// The run's multiplier now (1 for a single slide).
    float multiplier(const DriftScoreSettings& s) const;
    /// The run's score now: its slides' points times the multiplier, whole points.
    int runScore(const DriftScoreSettings& s) const;
    /// What the last banked run scored, and what the last lost run would have.
    int lastBanked() const { return lastBanked_; }
    int lastLost() const { return lastLost_; }

private:
    Event lose(Event why);

    bool inRun_ = false;
    bool sliding_ = false;
    int links_ = 0;
    float slideTime_ = 0.0f;
    float belowFor_ = 0.0f;
    float sinceEnd_ = 0.0f;
    double points_ = 0.0;  // the run's points before the multiplier
    float multiplier_ = 1.0f;
    int lastBanked_ = 0;
    int lastLost_ = 0;
};

}  // namespace zv::game
