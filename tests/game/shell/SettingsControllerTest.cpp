// The settings screen: the stored quality level applied at start and shown on the three toggles,
// and a toggle turned on storing and applying its level at once.
#include <gtest/gtest.h>

#include "engine/render/Quality.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shell/GameConstants.h"
#include "game/shell/SettingsController.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

class SettingsControllerTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        quality().set(5);  // something no case starts from
    }
    /// The menu's settings screen: a grouped set of three toggles, `designer` giving their scene states.
    SettingsController& build(std::array<bool, 3> designer = {true, false, false}) {
        GameObject& screen = world().createObject("SettingsPanel");
        screen.setActive(false);
        GameObject& groupObject = world().createObject("Quality");
        auto& group = groupObject.addComponent<ui::ToggleGroup>();
        // As a scene load does it: the fields are set before the controller is created.
        GameObject& holder = world().createObject("SettingsController");
        holder.setActive(false);
        auto& c = holder.addComponent<SettingsController>();
        for (int i = 0; i < 3; ++i) {
            auto& t = world().createObject("Toggle" + std::to_string(i), &groupObject).addComponent<ui::Toggle>();
            t.isOn = designer[static_cast<size_t>(i)];
            t.group = &group;
            toggles[static_cast<size_t>(i)] = &t;
            c.qualityToggles.emplace_back(&t);
        }
        c.settingsScreen = &screen;
        holder.setActive(true);
        return c;
    }
    std::array<bool, 3> states() const { return {toggles[0]->isOn, toggles[1]->isOn, toggles[2]->isOn}; }
    std::array<ui::Toggle*, 3> toggles{};
};

TEST_F(SettingsControllerTest, StoredLevelIsAppliedAndShownAtStart) {
    struct Case {
        int stored;  // -1: never written
        std::array<bool, 3> shown;
    };
    const Case cases[] = {{-1, {true, false, false}}, {0, {true, false, false}}, {2, {false, true, false}}, {4, {false, false, true}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        makeWorld();
        if (k.stored >= 0) prefs().setInt(GameConstants::QualityLevel, k.stored);
        SettingsController& c = build({true, false, false});
        frames(1);
        EXPECT_EQ(quality().current(), k.stored < 0 ? 0 : k.stored);
        EXPECT_EQ(c.quality, k.stored < 0 ? 0 : k.stored);
        EXPECT_EQ(states(), k.shown);
        EXPECT_EQ(SettingsController::Instance.get(), &c);
    }
}

TEST_F(SettingsControllerTest, OddStoredLevelIsAppliedAndLeavesTheToggles) {
    prefs().setInt(GameConstants::QualityLevel, 1);
    build({false, false, true});
    frames(1);
    EXPECT_EQ(quality().current(), 1);
    EXPECT_EQ(states(), (std::array<bool, 3>{false, false, true}));
}

TEST_F(SettingsControllerTest, TurningATogleOnStoresAndAppliesItsLevelAtOnce) {
    SoundAndMusicController& sound = soundController();
    build();
    frames(1);
    toggles[2]->tap();
    EXPECT_EQ(prefs().getInt(GameConstants::QualityLevel, 0), 4);
    EXPECT_EQ(quality().current(), 4) << "applied without waiting for a frame";
    EXPECT_EQ(states(), (std::array<bool, 3>{false, false, true}));
    EXPECT_TRUE(sound.buttonClick->isPlaying());
    // Level 0's toggle went off at the same moment; that is no choice of its own.
    toggles[1]->tap();
    EXPECT_EQ(prefs().getInt(GameConstants::QualityLevel, 0), 2);
    EXPECT_EQ(quality().current(), 2);

    // The next start of the scene shows the stored choice.
    makeWorld();
    build();
    frames(1);
    EXPECT_EQ(states(), (std::array<bool, 3>{false, true, false}));
}

TEST_F(SettingsControllerTest, ShowingTheStoredLevelIsSilentAndWritesNothing) {
    prefs().setInt(GameConstants::QualityLevel, 4);
    SoundAndMusicController& sound = soundController();
    build();
    frames(1);
    EXPECT_FALSE(sound.buttonClick->isPlaying());
    EXPECT_EQ(prefs().getInt(GameConstants::QualityLevel, 0), 4);
}

TEST_F(SettingsControllerTest, SettingsAndBackButtonsOpenAndCloseTheScreen) {
    SoundAndMusicController& sound = soundController();
    SettingsController& c = build();
    frames(1);
    c.SettingsButtonPressed();
    EXPECT_TRUE(c.settingsScreen->activeSelf());
    EXPECT_TRUE(sound.buttonClick->isPlaying());
    c.BackButtonPressed();
    EXPECT_FALSE(c.settingsScreen->activeSelf());
}

}  // namespace
}  // namespace zv::game::test
