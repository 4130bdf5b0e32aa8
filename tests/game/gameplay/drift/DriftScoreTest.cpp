// The drift score: slides that score and slides that do not, linked drifts raising the multiplier,
// a run banked once its slide ends cleanly and lost to a hit or a spin; settings that cannot
// score; and on a car in the scene, the best run kept in the saved state and shown on the HUD.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/gameplay/drift/DriftScore.h"
#include "game/gameplay/drift/DriftScoring.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Checks drift scoring twice: as plain arithmetic stepped by hand, and as a component in a scene
// that watches a moving car. In the first part drive() feeds stretches of slide angle and speed to
// a DriftScoring at 60 steps a second and collects the events it returns. In the second, slide()
// sets the car's velocity frame by frame, and the tests read the HUD texts and the stored best.
// Both parts need straight driving after a slide, because a run is banked only after its link
// window has passed.
constexpr float kDt = 1.0f / 60.0f;

/// A stretch of driving: `seconds` at a slide angle (degrees) and a speed (km/h); `hitAtEnd`
/// has the car touch something at the end of it.
struct Phase {
    float seconds;
    float slipDegrees;
    float speedKmh;
    bool hitAtEnd = false;
};

// What a whole drive came to: the points of each banked run in order, how many runs were lost to
// each cause, and the points of the last loss.
struct Outcome {
    std::vector<int> banked;
    int lostToHit = 0;
    int lostToSpin = 0;
    int lastLost = 0;
};

// Every call starts with a fresh DriftScoring, so no run or multiplier carries over between cases.
Outcome drive(const std::vector<Phase>& phases, const DriftScoreSettings& s = {}) {
    DriftScoring scoring;
    Outcome out;
    // Events have to be picked up at the step that returns them, since lastBanked() holds just the
    // latest run and a second banking would replace it.
    auto note = [&](DriftScoring::Event e) {
        if (e == DriftScoring::Event::Banked) out.banked.push_back(scoring.lastBanked());
        if (e == DriftScoring::Event::LostToHit) ++out.lostToHit;
        if (e == DriftScoring::Event::LostToSpin) ++out.lostToSpin;
    };
    for (const Phase& p : phases) {
        // Rounded, not cut off: a float division such as 0.8 s by 1/60 s may land just under 48,
        // and truncation would then lose a step.
        const int steps = static_cast<int>(std::lround(p.seconds / kDt));
        for (int i = 0; i < steps; ++i) note(scoring.step(s, p.slipDegrees, p.speedKmh, kDt));
        if (p.hitAtEnd) note(scoring.hit());
    }
    // Drive on straight until whatever is open has been banked.
    for (int i = 0; i < 300; ++i) note(scoring.step(s, 0.0f, 50.0f, kDt));
    // A later banked run does not clear this: the case that spins and then drifts again expects
    // 125 banked and still 300 as the last loss.
    out.lastLost = scoring.lastLost();
    return out;
}

// With the default settings a slide at 30 degrees and 40 km/h scores 100 points a second,
// growing by half for each second held: 1 s gives 125, 2 s gives 300.
TEST(DriftScoring, SlidesScoreLinkLoseAndBankAsDriftPlayersExpect) {
    struct Case {
        const char* what;
        std::vector<Phase> phases;
        std::vector<int> banked;  // each within 2 points
        int lostToHit, lostToSpin, lastLost;
    };
    // Points per drift follow 100t + 25t² at the reference slide, and the multiplier applies to
    // the whole run. Two linked one-second drifts give about (125.4 + 125.4) * 2 = 501. With a
    // flick of just 0.2 s between them they count as one two-second drift at single value, 300, so
    // the gap adds neither points nor held time. A gap of 0.8 s links, one of 2.5 s banks. Lost
    // points include the multiplier, hence 501 for the linked run that is hit.
    const std::vector<Case> cases = {
        {"a straight line at speed scores nothing", {{5.0f, 0.0f, 90.0f}}, {}, 0, 0, 0},
        {"a slight wiggle under the drift angle scores nothing", {{4.0f, 8.0f, 60.0f}}, {}, 0, 0, 0},
        {"a wide slide at walking pace scores nothing", {{4.0f, 35.0f, 15.0f}}, {}, 0, 0, 0},
        {"a held drift scores and is banked once it ends", {{2.0f, 30.0f, 40.0f}}, {300}, 0, 0, 0},
        {"the same drift to the other side scores the same", {{2.0f, -30.0f, 40.0f}}, {300}, 0, 0, 0},
        {"twice the angle at twice the speed scores four times as much", {{2.0f, 60.0f, 80.0f}}, {1203}, 0, 0, 0},
        {"two drifts linked within the window score double",
         {{1.0f, 30.0f, 40.0f}, {0.8f, 0.0f, 40.0f}, {1.0f, -30.0f, 40.0f}}, {501}, 0, 0, 0},
        {"three linked drifts score triple",
         {{1.0f, 30.0f, 40.0f}, {0.8f, 0.0f, 40.0f}, {1.0f, -30.0f, 40.0f}, {0.8f, 0.0f, 40.0f}, {1.0f, 30.0f, 40.0f}},
         {1128}, 0, 0, 0},
        {"a flick through straight within the grace is one longer drift",
         {{1.0f, 30.0f, 40.0f}, {0.2f, 2.0f, 40.0f}, {1.0f, -30.0f, 40.0f}}, {300}, 0, 0, 0},
        {"drifts too far apart are banked one by one",
         {{1.0f, 30.0f, 40.0f}, {2.5f, 0.0f, 40.0f}, {1.0f, -30.0f, 40.0f}}, {125, 125}, 0, 0, 0},
        {"a hit during a drift loses the run", {{2.0f, 30.0f, 40.0f, true}}, {}, 1, 0, 300},
        {"a hit in the link window loses the linked run too",
         {{1.0f, 30.0f, 40.0f}, {0.8f, 0.0f, 40.0f}, {1.0f, -30.0f, 40.0f}, {0.5f, 0.0f, 40.0f, true}}, {}, 1, 0, 501},
        {"a hit after the run was banked costs nothing", {{2.0f, 30.0f, 40.0f}, {3.0f, 0.0f, 40.0f, true}}, {300}, 0, 0, 0},
        {"spinning past the spin-out angle loses the run", {{2.0f, 30.0f, 40.0f}, {0.1f, 150.0f, 30.0f}}, {}, 0, 1, 300},
        {"a new drift after a spin scores from nothing",
         {{2.0f, 30.0f, 40.0f}, {0.1f, 150.0f, 30.0f}, {2.0f, 0.0f, 40.0f}, {1.0f, 30.0f, 40.0f}}, {125}, 0, 1, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = drive(c.phases);
        // The sizes must match before the loop, which indexes both lists by the expected count.
        ASSERT_EQ(o.banked.size(), c.banked.size());
        for (size_t i = 0; i < c.banked.size(); ++i) EXPECT_NEAR(o.banked[i], c.banked[i], 2) << "run " << i;
        EXPECT_EQ(o.lostToHit, c.lostToHit);
        EXPECT_EQ(o.lostToSpin, c.lostToSpin);
        EXPECT_NEAR(o.lastLost, c.lastLost, 2);
    }
}

TEST(DriftScoring, TheMultiplierStopsAtItsCap) {
    DriftScoreSettings s;
    // A cap between two whole steps shows that the multiplier is cut to exactly 2.5 at the third
    // drift, not held at 2.
    s.maxMultiplier = 2.5f;
    std::vector<Phase> phases;
    for (int i = 0; i < 6; ++i) {
        // Alternating sides with 0.8 s straight between them, inside the link window, makes all
        // six drifts one run, so a single banking is expected.
        phases.push_back({1.0f, i % 2 ? -30.0f : 30.0f, 40.0f});
        phases.push_back({0.8f, 0.0f, 40.0f});
    }
    const Outcome o = drive(phases, s);
    ASSERT_EQ(o.banked.size(), 1u);
    // One second in 60 steps gives about 125.4, a little over the ideal 125. Six drifts make
    // 752.4, and times 2.5 that is 1881; without the cap the factor would be 6.
    EXPECT_NEAR(o.banked[0], static_cast<int>(6 * 125.4 * 2.5), 3);
}

TEST(DriftScoring, SettingsThatCannotScoreAreRefused) {
    struct Case {
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // spoils one field of otherwise default settings, so the refusal can be traced to that
        // field.
        void (*spoil)(DriftScoreSettings&);
        const char* error;
    };
    const Case cases[] = {
        {[](DriftScoreSettings& s) { s.minSlipAngle = 0.0f; }, "0 < minSlipAngle < spinOutAngle <= 180 degrees"},
        {[](DriftScoreSettings& s) { s.spinOutAngle = 10.0f; }, "0 < minSlipAngle < spinOutAngle <= 180 degrees"},
        {[](DriftScoreSettings& s) { s.referenceSpeed = 0.0f; }, "referenceAngle, referenceSpeed and pointsPerSecond above 0"},
        {[](DriftScoreSettings& s) { s.pointsPerSecond = -5.0f; }, "referenceAngle, referenceSpeed and pointsPerSecond above 0"},
        {[](DriftScoreSettings& s) { s.linkWindow = 0.0f; }, "a linkWindow above 0"},
        {[](DriftScoreSettings& s) { s.maxMultiplier = 0.5f; }, "maxMultiplier >= 1"},
    };
    std::string error;
    // The defaults have to pass first, or the refusals below would prove nothing about the spoiled
    // field.
    EXPECT_TRUE(DriftScoreSettings::validate(DriftScoreSettings{}, error)) << error;
    for (const Case& c : cases) {
        DriftScoreSettings s;
        c.spoil(s);
        // Cleared so that a message left by the previous case cannot match this one.
        error.clear();
        EXPECT_FALSE(DriftScoreSettings::validate(s, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(DriftScore, PointsAreGroupedByThousands) {
    // The minus sign must not count as a digit: -999 stays without a comma, and -123456 has none
    // straight after the sign.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},       {999, "999"},     {1000, "1,000"},      {123456, "123,456"},        {1234567, "1,234,567"},
        {-999, "-999"}, {-1000, "-1,000"}, {-123456, "-123,456"}, {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"}};  // the lowest int has no positive int to format
    for (const auto& [value, text] : cases) EXPECT_EQ(DriftScore::points(value), text);
}

class DriftScoreSceneTest : public GameplayTest {
protected:
    // The panel starts inactive, so a test can see begin() show it. Gravity is off on the car,
    // leaving its velocity to slide(). The two pointers are fetched after the load and are valid
    // for this scene only.
    void SetUp() override {
        GameplayTest::SetUp();
        writeScene("Drift", R"([
          {"id": "panel", "name": "Drift", "active": false, "children": [
            {"id": "score", "name": "Value", "components": [{"type": "Text"}]},
            {"id": "mult", "name": "Multiplier", "components": [{"type": "Text"}]},
            {"id": "best", "name": "Best", "components": [{"type": "Text"}]}]},
          {"id": "result", "name": "Result", "components": [{"type": "Text"}]},
          {"id": "m", "name": "Score", "components": [{"type": "DriftScore", "fields": {"panel": "panel",
            "scoreText": "score", "multiplierText": "mult", "resultText": "result", "bestText": "best"}}]},
          {"id": "car", "name": "Car", "components": [{"type": "RigidBody", "fields": {"useGravity": false}}]}])");
        ASSERT_TRUE(world().loadSceneNow("Drift"));
        frames(1);
        score_ = world().findPath("/Score")->getComponent<DriftScore>();
        car_ = world().findPath("/Car");
    }
    /// `seconds` sliding at `slipDegrees` from the nose (which points along +z) at `kmh`.
    void slide(float seconds, float slipDegrees, float kmh) {
        const int n = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < n; ++i) {
            const float a = slipDegrees / 57.2957795f;
            // The velocity is turned while the car keeps its heading, which is what makes a slide
            // angle. At 30 degrees and 40 km/h, 40 / 3.6 = 11.1 m/s, split into about 5.6 sideways
            // along x and 9.6 forward along z.
            car_->getComponent<RigidBody>()->velocity = glm::vec3(std::sin(a), 0.0f, std::cos(a)) * (kmh / 3.6f);
            frames(1);
        }
    }
    std::string text(const char* path) { return world().findPath(path)->getComponent<ui::Text>()->text; }

    DriftScore* score_ = nullptr;
    GameObject* car_ = nullptr;
};

TEST_F(DriftScoreSceneTest, ABankedRunAboveTheBestBecomesTheSavedBestAndALowerOneDoesNot) {
    // Stored before begin(), which reads the best and writes it to the panel.
    prefs().setInt(DriftScore::kBestKey, 200);
    score_->begin(*car_);
    EXPECT_TRUE(world().findPath("/Drift")->activeSelf());
    EXPECT_EQ(text("/Drift/Best"), "BEST 200");

    // Two seconds at the reference slide earn about 300 points, enough to beat the stored 200.
    slide(2.0f, 30.0f, 40.0f);
    EXPECT_TRUE(score_->scoring().inRun());
    EXPECT_NE(text("/Drift/Value"), "");
    slide(2.0f, 0.0f, 40.0f);  // the slide ends; the link window passes
    EXPECT_FALSE(score_->scoring().inRun());
    EXPECT_NEAR(prefs().getInt(DriftScore::kBestKey, 0), 300, 2);
    // The label is compared with the stored value, not with a fixed text, since the score may
    // differ by a point or two.
    EXPECT_EQ(text("/Drift/Best"), "BEST " + DriftScore::points(prefs().getInt(DriftScore::kBestKey, 0)));
    // rfind with position 0 tests for a prefix: it can match at the very start only, and the
    // points after it are left open.
    EXPECT_EQ(text("/Result").rfind("NEW BEST +", 0), 0u) << text("/Result");

    // A smaller run is banked but leaves the best alone.
    const int best = score_->best();
    // One second earns about 125, under the best of about 300. The result line must then begin
    // with a bare plus, which also rules out the NEW BEST wording.
    slide(1.0f, 30.0f, 40.0f);
    slide(2.0f, 0.0f, 40.0f);
    EXPECT_EQ(prefs().getInt(DriftScore::kBestKey, 0), best);
    EXPECT_EQ(text("/Result").rfind("+", 0), 0u) << text("/Result");
}

TEST_F(DriftScoreSceneTest, AHitLosesTheRunAndATouchSlowerThanAHitDoesNot) {
    score_->begin(*car_);
    slide(1.5f, 30.0f, 40.0f);
    score_->carHit(0.5f);  // brushing past, under the hit speed
    EXPECT_TRUE(score_->scoring().inRun());
    score_->carHit(6.0f);
    EXPECT_FALSE(score_->scoring().inRun());
    EXPECT_EQ(text("/Result").rfind("CRASHED", 0), 0u) << text("/Result");
    // Long enough to bank any run still open, so a best of 0 afterwards shows that the points were
    // dropped at the hit and not merely delayed.
    slide(2.0f, 0.0f, 40.0f);
    EXPECT_EQ(prefs().getInt(DriftScore::kBestKey, 0), 0);
}

TEST_F(DriftScoreSceneTest, HiddenItScoresNothing) {
    score_->hide();
    EXPECT_FALSE(world().findPath("/Drift")->activeSelf());
    // The same two stretches bank about 300 points once begin() has been called, so the 0 here
    // comes from the hidden state and not from too weak a slide.
    slide(2.0f, 30.0f, 40.0f);
    slide(2.0f, 0.0f, 40.0f);
    EXPECT_EQ(prefs().getInt(DriftScore::kBestKey, 0), 0);
}

}  // namespace
}  // namespace zv::game::test
