// One rule for the graphics quality, which the settings files, the stored menu choice and the
// command line can all set: --set wins for its run without touching the stored choice; otherwise the
// stored choice wins over the files; otherwise the files over the shipped level 0.
#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "engine/core/Settings.h"
#include "engine/render/Quality.h"
#include "engine/ui/Toggle.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"
#include "game/shell/SettingsAtStart.h"
#include "game/shell/SettingsController.h"
#include "game/shell/SettingsValues.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

struct Sources {
    std::optional<int> shipped;  // content/settings.json
    std::optional<int> file;     // the player's settings file
    std::optional<int> flag;     // --set quality=N
    std::optional<int> stored;   // "QualityLevel", chosen in the menu
};

Settings settingsFrom(const Sources& s) {
    Settings out;
    std::string error;
    if (s.shipped) out.set("quality", *s.shipped, "content/settings.json");
    if (s.file) out.set("quality", *s.file, "/home/p/.config/zelvora/settings.json");
    if (s.flag) {
        EXPECT_TRUE(out.setFromFlag("quality=" + std::to_string(*s.flag), error)) << error;
    }
    return out;
}

struct Case {
    Sources from;
    int applied;
};
const Case kCases[] = {
    {{}, 0},                                   // a fresh installation
    {{3, {}, {}, {}}, 3},                      // the shipped file alone
    {{3, 1, {}, {}}, 1},                       // the player's file over the shipped one
    {{3, 1, {}, 4}, 4},                        // the menu's stored choice over both files
    {{{}, {}, {}, 2}, 2},
    {{3, 1, 5, 4}, 5},                         // --set over everything
    {{{}, {}, 0, 4}, 0},                       // even when it asks for less
};

class SettingsPrecedenceTest : public ShellTest {
protected:
    void TearDown() override {
        AppSettings::of(world()).setCurrent(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(SettingsPrecedenceTest, TheRuleAsATable) {
    for (const Case& c : kCases) {
        const Settings s = settingsFrom(c.from);
        EXPECT_EQ(resolveQualityLevel(&s, c.from.stored), c.applied);
    }
    EXPECT_EQ(resolveQualityLevel(nullptr, std::nullopt), 0) << "outside a game run";
}

TEST_F(SettingsPrecedenceTest, TheGameStartAndTheMenuApplyTheSameLevelAndNeverStoreTheFlag) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.applied);
        world_.reset();  // the last row's world goes before its store
        prefs_ = std::make_unique<PreferencesStore>(root_ / ("prefs-" + std::to_string(&c - kCases) + ".bin"));
        makeWorld();
        Quality& quality = this->quality();
        if (c.from.stored) prefs().setInt(GameConstants::QualityLevel, *c.from.stored);
        const Settings s = settingsFrom(c.from);
        AppSettings::of(world()).setCurrent(&s);

        // The first scene of the run, before any menu.
        quality.set(5);
        SettingsAtStart start;
        start.sceneLoaded(world());
        EXPECT_EQ(quality.current(), c.applied);

        // The main menu's settings controller starting, as every visit to the menu does.
        quality.set(5);
        GameObject& holder = world().createObject("SettingsController");
        holder.setActive(false);
        auto& controller = holder.addComponent<SettingsController>();
        ui::Toggle* toggles[3];
        for (int i = 0; i < 3; ++i) {
            toggles[i] = &world().createObject("Toggle" + std::to_string(i)).addComponent<ui::Toggle>();
            toggles[i]->isOn = false;
            controller.qualityToggles.emplace_back(toggles[i]);
        }
        controller.settingsScreen = &hiddenObject("Screen");
        holder.setActive(true);
        frames(1);
        EXPECT_EQ(quality.current(), c.applied);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(toggles[i]->isOn, SettingsController::kToggleLevels[i] == c.applied) << "toggle " << i;
        EXPECT_EQ(prefs().getInt(GameConstants::QualityLevel, INT_MIN), c.from.stored.value_or(INT_MIN))
            << "the stored choice is untouched";

        // A toggle pressed is the player's new choice, in a --set run too.
        controller.GraphicsQualityButtonPressed(2);
        EXPECT_EQ(quality.current(), 2);
        EXPECT_EQ(prefs().getInt(GameConstants::QualityLevel, INT_MIN), 2);
        AppSettings::of(world()).setCurrent(nullptr);
    }
}

}  // namespace
}  // namespace zv::game::test
