// The back key in each kind of screen, and the yes and no of both exit dialogs.
#include <gtest/gtest.h>

#include "engine/app/AppServices.h"
#include "engine/app/Services.h"
#include "game/shell/ExitButtonGameplayHandler.h"
#include "game/shell/ExitButtonMainMenuHandler.h"
#include "game/shell/GameplaySceneBackHandler.h"
#include "game/shell/MainMenuBackHandler.h"
#include "game/shell/SelectionScreenBackHandler.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

struct NeverDone : SceneLoadOperation {
    float progress() const override { return 0.2f; }
    bool isDone() const override { return false; }
    bool failed() const override { return false; }
};

class BackKeyTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        AppServices::of(world()).bind(&control, nullptr, true);
        LoadingManager::setLoader(world(), [this](World&, const std::string& name) {
            loads.push_back(name);
            return std::make_shared<NeverDone>();
        });
    }
    void TearDown() override {
        AppServices::of(world()).bind(nullptr, nullptr, true);
        ShellTest::TearDown();
    }
    GameObject& dialog(const std::string& name) { return hiddenObject(name); }
    AppControl control;
    std::vector<std::string> loads;
};

TEST_F(BackKeyTest, TwiceInTheMainMenuOpensWithAClickThenClosesSilently) {
    SoundAndMusicController& sound = soundController();
    GameObject& d = dialog("ExitDialogue");
    d.addComponent<ExitButtonMainMenuHandler>();
    auto& handler = world().createObject("Menu").addComponent<MainMenuBackHandler>();
    handler.ExitDialogue = &d;
    frames(1);
    pressBack();
    EXPECT_TRUE(d.activeSelf());
    EXPECT_TRUE(sound.buttonClick->isPlaying());
    frames(1);
    EXPECT_TRUE(log::contains("Exit Dialogue")) << "the dialog's start step, the first time it is shown";
    sound.buttonClick->stop();
    world().time().setTimeScale(0.2f);
    pressBack();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FALSE(sound.buttonClick->isPlaying());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    frames(3);  // no key: nothing changes
    EXPECT_FALSE(d.activeSelf());
}

TEST_F(BackKeyTest, QuitDialogYesQuitsAndNoCloses) {
    soundController();
    GameObject& d = dialog("ExitDialogue");
    auto& exit = d.addComponent<ExitButtonMainMenuHandler>();
    d.setActive(true);
    frames(1);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayNoPressed();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_FALSE(control.quitRequested());
    d.setActive(true);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayYesPressed();
    EXPECT_TRUE(log::contains("Quting Application"));
    EXPECT_TRUE(control.quitRequested());
    EXPECT_EQ(control.exitCode(), 0);
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
}

TEST_F(BackKeyTest, InALevelTheDialogOpensAndClosesWithoutAClick) {
    SoundAndMusicController& sound = soundController();
    GameObject& d = dialog("LeaveLevel");
    auto& handler = world().createObject("Level").addComponent<GameplaySceneBackHandler>();
    handler.ExitDialogue = &d;
    frames(1);
    world().time().setTimeScale(0.2f);  // a chase's slow motion
    pressBack();
    EXPECT_TRUE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 0.2f) << "opening does not touch the speed";
    pressBack();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_FALSE(sound.buttonClick->isPlaying());
}

TEST_F(BackKeyTest, LeaveLevelDialogReturnsToTheMenuAtNormalSpeed) {
    LoadingManager& m = loader();
    GameObject& d = dialog("LeaveLevel");
    auto& exit = d.addComponent<ExitButtonGameplayHandler>();
    d.setActive(true);
    frames(1);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayNoPressed();
    EXPECT_FALSE(d.activeSelf());
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    world().time().setTimeScale(0.2f);
    exit.ExitGameplayYesPressed();
    EXPECT_FLOAT_EQ(world().time().timeScale(), 1.0f);
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(m.loadingScreen->activeSelf());
}

TEST_F(BackKeyTest, SelectionScreenLeavesForTheMenuOnEveryPress) {
    LoadingManager& m = loader();
    world().createObject("Garage").addComponent<SelectionScreenBackHandler>();
    frames(1);
    frames(5);
    EXPECT_TRUE(loads.empty());
    pressBack();
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(m.loadingScreen->activeSelf());
    pressBack();  // during the load: another load, as the player asked twice
    EXPECT_EQ(loads.size(), 2u);
}

}  // namespace
}  // namespace zv::game::test
