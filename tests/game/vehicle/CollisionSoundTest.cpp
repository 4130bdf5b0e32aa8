// Impact sounds: impact speed from the contacts gathered between evaluations, the medium or heavy
// clip set and the volume, the filters, and the routing through the "collisions" group.
#include <gtest/gtest.h>

#include "VehicleTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "game/vehicle/CollisionSound.h"

namespace zv::game::test {
namespace {

// Ten milliseconds of mono sound at a constant level: 441 samples at 44100 Hz. The error text is
// dropped.
std::shared_ptr<AudioClip> clip(const char* name) {
    std::string error;
    return AudioClip::fromSamples(name, std::vector<float>(441, 0.1f), 1, 44100, error);
}

class CollisionSoundTest : public VehicleWorldTest {
protected:
    // The mixer and both clip sets are in place before the first frame runs, so the component
    // never updates without them. Passing false leaves "collisions" out of the mixer.
    collisionSound& make(bool withGroup = true) {
        GameObject& car = world_->createObject("Car");
        // Kinematic, so gravity and forces leave the car alone and the impacts come from the hits
        // a test passes in.
        car.addComponent<RigidBody>().isKinematic = true;
        auto& s = car.addComponent<collisionSound>();
        std::string error;
        s.masterMixer = AudioMixer::fromJson(nlohmann::json::parse(withGroup ? R"({"groups": ["Master", "collisions"]})"
                                                                             : R"({"groups": ["Master"]})"),
                                             error);
        s.middleSound = {clip("medium")};
        s.greatSound = {clip("heavy")};
        frame();
        return s;
    }
    /// One collision with `contacts` counted contacts, all at the same relative velocity.
    static Collision hit(int contacts, float speed) {
        Collision c;
        c.relativeVelocity = {speed, 0, 0};
        // The points are default-made; a test that cares which collider was touched fills in
        // otherCollider itself.
        c.contacts.resize(static_cast<size_t>(contacts));
        return c;
    }
    /// Frames until the next evaluation has certainly come (at most 0.14 s apart).
    void evaluate() { frames(10); }
};

TEST_F(CollisionSoundTest, ImpactSpeedPicksTheSetAndTheVolume) {
    struct Case {
        int contacts;
        float speed;
        bool plays, heavy;
        float impact, volume;
    };
    // The nth contact counts n times: two at 30 give 30 + 60 = 90. Medium volumes fit impact / 80
    // + 0.15, so 30 gives 0.525 and 90 gives 1.275. Exactly 100 belongs to neither set and stays
    // silent, as does 20.
    const Case cases[] = {{1, 30, true, false, 30, 0.525f},  {2, 30, true, false, 90, 1.275f},
                          {1, 20, false, false, 0, 0},        {1, 100, false, false, 0, 0},
                          {1, 150, true, true, 150, 1.0f},    {4, 10, true, true, 100.0001f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.contacts << " contacts at " << c.speed);
        collisionSound& s = make();
        // Lets the new car's first evaluations pass, so the count taken next is a baseline for
        // this hit alone.
        evaluate();
        const int before = s.soundsPlayed();
        // Four contacts at 10 add 1 + 2 + 3 + 4 times the velocity: 100, just over the heavy line.
        s.ProcessContact(hit(c.contacts, c.speed * (c.contacts == 4 ? 1.00001f : 1.0f)));
        evaluate();
        EXPECT_EQ(s.soundsPlayed() - before, c.plays ? 1 : 0);
        if (c.plays) {
            // The nudged four-contact case comes to about 100.001 against the table's 100.0001,
            // which is just inside this tolerance.
            EXPECT_NEAR(s.lastImpactSpeed(), c.impact, 1e-3f);
            EXPECT_NEAR(s.lastVolume(), c.volume, 1e-4f);
            EXPECT_EQ(s.lastWasHeavy(), c.heavy);
            // lastVolume() may exceed 1, as with 1.275 above, but the source itself must stay
            // within 1.
            EXPECT_LE(s.source()->volume, 1.0f);
        }
        // Removed so that the next case runs with its own car only.
        world_->destroy(s.gameObject(), true);
    }
}

TEST_F(CollisionSoundTest, TwoCollisionsInOneIntervalGiveOneSoundForTheSum) {
    collisionSound& s = make();
    evaluate();
    const int before = s.soundsPlayed();
    // No frame runs between the two hits, so they share one interval. Either alone would be below
    // the 20 that stays silent; only their sum of 30 is heard.
    s.ProcessContact(hit(1, 15));
    s.ProcessContact(hit(1, 15));
    evaluate();
    EXPECT_EQ(s.soundsPlayed() - before, 1);
    EXPECT_NEAR(s.lastImpactSpeed(), 30.0f, 1e-3f);
}

TEST_F(CollisionSoundTest, TheCarTouchingItselfAddsNothing) {
    collisionSound& s = make();
    auto& own = world_->createObject("Bumper", &s.gameObject()).addComponent<BoxCollider>();
    frame();
    evaluate();
    const int before = s.soundsPlayed();
    // From a foreign collider this would be 60 + 120 = 180, a heavy impact, so silence can only
    // come from the filter.
    Collision c = hit(2, 60);
    for (auto& p : c.contacts) p.otherCollider = &own;
    s.ProcessContact(c);
    evaluate();
    EXPECT_EQ(s.soundsPlayed(), before);
}

TEST_F(CollisionSoundTest, ImpactsGoThroughTheCollisionsGroup) {
    collisionSound& s = make();
    // Checked first because two null groups would also compare equal on the next line.
    ASSERT_NE(s.source()->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(s.source()->outputAudioMixerGroup, s.masterMixer->findGroup("collisions"));
    EXPECT_FLOAT_EQ(s.source()->spatialBlend, 0.8f);
    EXPECT_FALSE(s.source()->loop);
}

TEST_F(CollisionSoundTest, AMissingGroupOrEmptyClipSetsSkipWithOneLine) {
    collisionSound& s = make(false);
    // Emptied after make(), so the hits at 150 below pick the heavy set and find no clip.
    s.greatSound.clear();
    // Three rounds meet the same two problems again, yet each may be logged only once.
    for (int k = 0; k < 3; ++k) {
        s.ProcessContact(hit(1, 150));
        evaluate();
    }
    EXPECT_EQ(s.source()->outputAudioMixerGroup, nullptr);
    EXPECT_EQ(logCount("has no group \"collisions\""), 1);
    EXPECT_EQ(logCount("no impact clip to play"), 1);
    s.ProcessContact(hit(1, 30));  // the medium set still plays, unrouted
    evaluate();
    // A total since make(), so it also shows that the three heavy hits were not counted as played.
    EXPECT_EQ(s.soundsPlayed(), 1);
}

}  // namespace
}  // namespace zv::game::test
