// The control-scheme switch: the cycle with and without auto race, the flags it writes for the
// drive package, the icon and caption that show the scheme in use, and the accelerator swap of auto race.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/input/Input.h"
#include "engine/input/PlayerControls.h"
#include "engine/physics/Collision.h"
#include "game/gameplay/CarControls.h"
#include "game/gameplay/ImpactSparks.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {
namespace {

// Builds a CarControls with its icon, caption and two pedal buttons in the fixture's world, and
// keeps pointers to them so that the tests can compare what the player would see with the flags
// written to vehicleSettings().
class CarControlsTest : public GameplayTest {
protected:
    // Wires the references first and then runs one frame, so the returned component has already
    // set up its starting scheme. A second call in the same test adds a second set of objects, and
    // the fixture's pointers then follow the newest one.
    CarControls& controls(bool autoRace) {
        GameObject& o = world().createObject("Controls");
        auto& icon = world().createObject("Switch", &o).addComponent<ui::Image>();
        caption = &world().createObject("Caption", &o).addComponent<ui::Text>();
        race = &world().createObject("Race", &o);
        secondBrake = &world().createObject("SecondBrake", &o);
        // The normal layout is the race button on and the second brake off; auto race reverses
        // both.
        secondBrake->setActive(false);
        auto& c = o.addComponent<CarControls>();
        c.autoRaceFeatureIntegrated = autoRace;
        c.controlImage = &icon;
        c.controlLabel = caption;
        c.steering = wheelIcon;
        c.mobileTilt = tiltIcon;
        c.simpleuttons = buttonsIcon;
        c.raceButton = race;
        c.secondBreakButton = secondBrake;
        image = &icon;
        frames(1);
        return c;
    }
    // The three textures are equally small and blank to the test: sprites are compared by pointer,
    // so each icon must be its own object.
    const std::shared_ptr<Texture> wheelIcon = std::make_shared<Texture>(2, 2);
    const std::shared_ptr<Texture> tiltIcon = std::make_shared<Texture>(2, 2);
    const std::shared_ptr<Texture> buttonsIcon = std::make_shared<Texture>(2, 2);
    ui::Image* image = nullptr;
    ui::Text* caption = nullptr;
    GameObject* race = nullptr;
    GameObject* secondBrake = nullptr;
};

// What must hold after one press. The icon number also picks the caption, except in auto race,
// which has a caption of its own.
struct Step {
    int scheme;
    bool wheel, tilt, autoRace;
    int icon;  // 0 steering wheel, 1 tilt, 2 buttons
};

TEST_F(CarControlsTest, EachPressSelectsTheNextSchemeAndTheIconShowsTheSchemeInUse) {
    struct Cycle {
        bool autoRace;
        std::vector<Step> steps;  // after each press
    };
    // Without auto race three presses go 1, 2, 0; with it four go 1, 2, 3, 0. Scheme 3 keeps the
    // tilt flag and the tilt icon, so only the caption and the pedals tell it from scheme 2.
    const Cycle cycles[] = {
        {false, {{1, true, false, false, 0}, {2, false, true, false, 1}, {0, false, false, false, 2}}},
        {true,
         {{1, true, false, false, 0}, {2, false, true, false, 1}, {3, false, true, true, 1}, {0, false, false, false, 2}}},
    };
    for (const Cycle& cy : cycles) {
        SCOPED_TRACE(cy.autoRace ? "with auto race" : "without auto race");
        vehicleSettings().steeringWheelControl = true;  // left over from an earlier scene
        CarControls& c = controls(cy.autoRace);
        EXPECT_EQ(c.currentScheme(), 0);
        EXPECT_FALSE(vehicleSettings().steeringWheelControl) << "every scene starts with buttons";
        EXPECT_EQ(image->sprite, buttonsIcon);
        EXPECT_EQ(caption->text, "BUTTONS");
        const char* captions[] = {"WHEEL", "TILT", "BUTTONS"};
        const std::shared_ptr<Texture> icons[] = {wheelIcon, tiltIcon, buttonsIcon};
        for (const Step& s : cy.steps) {
            c.changeControls();
            SCOPED_TRACE(s.scheme);
            EXPECT_EQ(c.currentScheme(), s.scheme);
            EXPECT_EQ(vehicleSettings().steeringWheelControl, s.wheel);
            EXPECT_EQ(vehicleSettings().tiltControl, s.tilt);
            EXPECT_EQ(c.autoRace(), s.autoRace);
            EXPECT_EQ(vehicleSettings().autoAccelerate, s.autoRace);
            EXPECT_EQ(race->activeSelf(), !s.autoRace);
            EXPECT_EQ(secondBrake->activeSelf(), s.autoRace);
            EXPECT_EQ(image->sprite, icons[s.icon]);
            EXPECT_EQ(caption->text, s.autoRace ? "AUTO" : captions[s.icon]);
        }
    }
}

TEST_F(CarControlsTest, TheFirstPressIsLogged) {
    CarControls& c = controls(false);
    c.changeControls();
    EXPECT_TRUE(log::contains("current control : 1"));
}

TEST_F(CarControlsTest, AutoRaceSetDirectlyStaysUntilItIsSwitchedOffWhenTheCycleDoesNotKnowIt) {
    CarControls& c = controls(false);
    c.setAutoRace(true);
    EXPECT_FALSE(race->activeSelf());
    EXPECT_TRUE(secondBrake->activeSelf());
    // The presses go 1, 2, 0 and skip scheme 3, so none of them ends the auto race that was set
    // from outside.
    for (int i = 0; i < 3; ++i) c.changeControls();  // back to buttons: the swap stays
    EXPECT_EQ(c.currentScheme(), 0);
    EXPECT_TRUE(c.autoRace());
    EXPECT_TRUE(secondBrake->activeSelf());
    c.setAutoRace(false);
    EXPECT_TRUE(race->activeSelf());
    EXPECT_FALSE(secondBrake->activeSelf());
}

TEST_F(CarControlsTest, ANewSceneDoesNotKeepTheCarAcceleratingByItself) {
    vehicleSettings().autoAccelerate = true;
    vehicleSettings().tiltControl = true;
    // The frame run inside controls() is what clears the flags; the returned component is not
    // needed.
    controls(true);
    EXPECT_FALSE(vehicleSettings().autoAccelerate);
    EXPECT_FALSE(vehicleSettings().tiltControl);
}

// A hit of the player's car, as its ImpactSparks hears it from the physics.
struct Hit : Component {
    ImpactSparks* sparks = nullptr;
    float speed = 0.0f;
    // Delivers one collision per speed set by the test and then clears it, so later frames do not
    // repeat the hit. The sparks pointer must be set before the speed, as it is used unchecked.
    void onUpdate() override {
        if (speed <= 0.0f) return;
        Collision c;
        // The whole speed lies along x, so the length of the relative velocity equals the speed
        // under test.
        c.relativeVelocity = {speed, 0.0f, 0.0f};
        c.contacts.push_back({});
        sparks->onCollisionBegin(c);
        speed = 0.0f;
    }
};

// Stands in for the gamepad's motors and records each request, so a hit that causes no shake
// leaves no entry.
struct FakePad : RumbleMotor {
    std::vector<std::pair<float, uint32_t>> calls;  // heavy motor's strength, milliseconds
    int rumble(float low, float, uint32_t ms) override {
        calls.emplace_back(low, ms);
        return 1;
    }
};

TEST_F(CarControlsTest, AHitShakesThePadHarderAndLongerTheFasterItWas) {
    FakePad pad;
    input().setRumbleMotor(&pad);
    PlayerControls& player = world().services().emplace<PlayerControls>();  // the stock feel: vibration on
    CarControls& c = controls(false);
    GameObject& car = world().createObject("Car");
    car.setTag("Player");
    auto& sparks = car.addComponent<ImpactSparks>();
    auto& hit = car.addComponent<Hit>();
    hit.sparks = &sparks;
    frames(1);
    // With the first speed dropped, the recorded calls 0 to 3 belong to 4, 8, 14 and 30 m/s.
    for (float speed : {2.0f, 4.0f, 8.0f, 14.0f, 30.0f}) {
        hit.speed = speed;
        frames(1);
    }
    // 2 m/s is below both the sparks' and the rumble's least speed: no shake.
    ASSERT_EQ(pad.calls.size(), 4u);
    // Equal neighbours are allowed because strength stops growing at 14 m/s: calls 2 and 3 are
    // both at full strength.
    for (size_t i = 1; i < pad.calls.size(); ++i) {
        EXPECT_GE(pad.calls[i].first, pad.calls[i - 1].first) << i;
        EXPECT_GE(pad.calls[i].second, pad.calls[i - 1].second) << i;
    }
    EXPECT_GT(pad.calls[2].first, pad.calls[0].first);
    EXPECT_NEAR(pad.calls[0].first, c.rumbleStrength(4.0f), 1e-6f);
    EXPECT_FLOAT_EQ(pad.calls[2].first, 1.0f);  // full strength from 14 m/s
    EXPECT_EQ(pad.calls[3].second, static_cast<uint32_t>(c.rumbleLongestMs));

    // The player's switch turns it off.
    SteeringFeel off = player.feel();
    // At 10 m/s the strength would be about 0.73, so only this switch can keep the count at four.
    off.vibration = false;
    player.setFeel(off);
    hit.speed = 10.0f;
    frames(1);
    EXPECT_EQ(pad.calls.size(), 4u);
    player.detach();
    // The pad lives on this test's stack, so the input must let go of it before the test returns.
    input().setRumbleMotor(nullptr);
}

TEST_F(CarControlsTest, RumbleStrengthGrowsFromALightKnockToFull) {
    CarControls& c = controls(false);
    // Below 3 m/s there is nothing; at 3 the strength jumps to 0.25 and then rises in a straight
    // line to 1 at 14. Halfway, at 8.5, it is 0.25 + 0.75 * 5.5 / 11 = 0.625, and beyond 14 it
    // stays at 1.
    const struct {
        float speed, strength;
    } rows[] = {{0.0f, 0.0f}, {2.9f, 0.0f}, {3.0f, 0.25f}, {8.5f, 0.625f}, {14.0f, 1.0f}, {40.0f, 1.0f}};
    for (const auto& r : rows) EXPECT_NEAR(c.rumbleStrength(r.speed), r.strength, 1e-5f) << r.speed;
}

}  // namespace
}  // namespace zv::game::test
