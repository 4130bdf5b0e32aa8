// The loading screen: the percentage shown while a scene loads, the overlay's lifetime, the one
// manager that survives scene loads, and the splash handing over to the main menu.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/SplashController.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

/// A load whose progress the test moves by hand.
struct ScriptedLoad : SceneLoadOperation {
    // Progress, done and failure are set separately, so a test can show 100 percent on a load that
    // is not done yet.
    float value = 0.0f;
    bool done = false;
    bool gaveUp = false;
    float progress() const override { return value; }
    bool isDone() const override { return done; }
    bool failed() const override { return gaveUp; }
};

// Tests build a manager, script its load, then alternate between changing the load's values and
// running frames. The manager reads the load as frames pass, so a changed value shows in the label
// only after the next frame.
class LoadingManagerTest : public ShellTest {
protected:
    /// A manager with its overlay (inactive), label and bar, as the splash scene holds it.
    LoadingManager& manager(const std::string& name = "LoadingManager") {
        GameObject& o = world().createObject(name);
        GameObject& overlay = world().createObject("LoadingScreen", &o);
        overlay.setActive(false);
        GameObject& label = world().createObject("Percent", &overlay);
        auto& text = label.addComponent<ui::Text>();
        text.text = "0%";
        GameObject& bar = world().createObject("Fill", &overlay);
        auto& fill = bar.addComponent<ui::Image>();
        fill.fillAmount = 0.0f;
        auto& m = o.addComponent<LoadingManager>();
        // The manager finds its overlay, label and bar through these three pointers, so they are
        // wired before the first frame runs.
        m.loadingScreen = &overlay;
        m.progressText = &text;
        m.progressBar = &fill;
        return m;
    }
    /// Every load the manager starts gets `load`; the names asked for are kept.
    void scriptLoads(std::shared_ptr<ScriptedLoad> load) {
        // The lambda holds its own shared pointer, and repeated loads all get the same object. The
        // test's copy points to it too, so changing a value there moves the load that the manager
        // follows.
        LoadingManager::setLoader(world(), [this, load](World&, const std::string& name) {
            asked.push_back(name);
            return load;
        });
    }
    std::string label(LoadingManager& m) { return m.progressText->text; }
    std::vector<std::string> asked;
};

// The fraction is cut off and not rounded: 0.457 is 45.7 percent and shows 45%, and 0.999 shows
// 99%, so 100% appears only at full progress. The bar takes the unrounded value.
TEST_F(LoadingManagerTest, LabelShowsWholePercentsNeverRoundedUp) {
    struct Case {
        float progress;
        const char* shown;
    };
    // The 0.57 row guards the cut itself. As a float it is stored slightly below 0.57, so cutting
    // the exact product would give 56, yet 57% is expected.
    const Case cases[] = {{0.0f, "0%"}, {0.457f, "45%"}, {0.57f, "57%"}, {0.9f, "90%"}, {0.999f, "99%"}, {1.0f, "100%"}};
    auto load = std::make_shared<ScriptedLoad>();
    scriptLoads(load);
    LoadingManager& m = manager();
    frames(1);
    m.LoadScene("MainMenu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        load->value = c.progress;
        frames(1);
        EXPECT_EQ(label(m), c.shown);
        EXPECT_FLOAT_EQ(m.progressBar->fillAmount, c.progress);
    }
    // Progress has reached 1 but done is still false, so the load counts as running and the
    // overlay stays.
    EXPECT_TRUE(m.loadingScreen->activeSelf());
    EXPECT_EQ(m.SceneToLoad, "MainMenu");
    EXPECT_EQ(asked, std::vector<std::string>{"MainMenu"});
}

TEST_F(LoadingManagerTest, FirstProgressIsShownInTheFrameTheLoadStarts) {
    auto load = std::make_shared<ScriptedLoad>();
    // Set before LoadScene, because the label is read straight after that call with no frame
    // between.
    load->value = 0.3f;
    scriptLoads(load);
    LoadingManager& m = manager();
    frames(1);
    m.LoadScene("Gameplay");
    EXPECT_EQ(label(m), "30%");  // before any further frame
}

TEST_F(LoadingManagerTest, LoadCompleteInItsFirstFrameLeavesTheLabelAsItWas) {
    auto load = std::make_shared<ScriptedLoad>();
    load->value = 1.0f;
    load->done = true;
    scriptLoads(load);
    LoadingManager& m = manager();
    // Marks that differ from both 0% and 100%, so a reset at the start or a last update at the end
    // of the load would be noticed.
    m.progressText->text = "71%";
    m.progressBar->fillAmount = 0.71f;
    frames(1);
    m.LoadScene("MainMenu");
    frames(3);
    EXPECT_EQ(label(m), "71%");
    EXPECT_FLOAT_EQ(m.progressBar->fillAmount, 0.71f);
    EXPECT_TRUE(m.loadingScreen->activeSelf()) << "the overlay waits for the next scene's controller";
}

TEST_F(LoadingManagerTest, HideLoadingHidesTheOverlayAndStopsFollowingTheLoad) {
    auto load = std::make_shared<ScriptedLoad>();
    scriptLoads(load);
    LoadingManager& m = manager();
    frames(1);
    m.HideLoading();  // nothing loading: only the overlay goes
    EXPECT_FALSE(m.loadingScreen->activeSelf());

    m.LoadScene("LevelSelection");
    load->value = 0.4f;
    frames(1);
    EXPECT_EQ(label(m), "40%");
    m.HideLoading();
    // The load moves on after the overlay was hidden. A manager still following it would write
    // 80%, so the label staying at 40% shows that it has let go.
    load->value = 0.8f;
    frames(2);
    EXPECT_FALSE(m.loadingScreen->activeSelf());
    EXPECT_EQ(label(m), "40%");
}

TEST_F(LoadingManagerTest, SecondLoadWhileLoadingStartsAnotherOne) {
    auto load = std::make_shared<ScriptedLoad>();
    scriptLoads(load);
    LoadingManager& m = manager();
    frames(1);
    m.LoadScene("MainMenu");
    // Asking for the same scene again in the same frame is neither ignored nor merged with the
    // first request: the loader is called twice.
    m.LoadScene("MainMenu");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(m.loadingScreen->activeSelf());
}

TEST_F(LoadingManagerTest, LoadThatGivesUpTakesTheOverlayDown) {
    auto load = std::make_shared<ScriptedLoad>();
    scriptLoads(load);
    LoadingManager& m = manager();
    frames(1);
    m.LoadScene("NoSuchScene");
    // One frame with the load still running, so that the failure comes in the middle of a load and
    // not at its start.
    frames(1);
    // A load that gives up is also done. Only the failed flag tells it from a successful one,
    // after which the overlay would stay up.
    load->done = true;
    load->gaveUp = true;
    frames(1);
    EXPECT_FALSE(m.loadingScreen->activeSelf()) << "the player must not be locked behind the overlay";
    EXPECT_TRUE(log::contains("\"NoSuchScene\" could not be loaded"));
}

TEST_F(LoadingManagerTest, RealBackgroundLoadReplacesTheSceneAndKeepsTheOneManager) {
    // The scene carries a manager with an overlay and label of its own, wired by id, to meet the
    // one that is already running. Marker is there to prove that the rest of the scene arrived. No
    // loader is scripted in this test, so the file is really read.
    writeScene("Next", R"([{"name": "Copy", "components": [{"type": "LoadingManager",
        "fields": {"loadingScreen": "copyOverlay", "progressText": "copyLabel"}}],
        "children": [{"id": "copyOverlay", "name": "Overlay", "active": false,
                      "children": [{"id": "copyLabel", "name": "Label", "components": [{"type": "Text"}]}]}]},
        {"name": "Marker"}])");
    LoadingManager& m = manager();
    frames(1);
    // The manager has registered itself by the end of its first frame. This must hold before the
    // load, or the copy in the next scene would have no earlier one to give way to.
    ASSERT_EQ(LoadingManager::Instance.get(), &m);
    m.LoadScene("Next");
    // The file is read on another thread: give it real time, up to five seconds.
    for (int i = 0; i < 5000 && world().activeSceneName() != "Next"; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(world().activeSceneName(), "Next");
    frames(1);
    EXPECT_NE(world().find("Marker"), nullptr);
    EXPECT_EQ(world().find("Copy"), nullptr) << "the later copy is destroyed at once";
    EXPECT_EQ(LoadingManager::Instance.get(), &m);
    EXPECT_TRUE(m.gameObject().alive());
    EXPECT_TRUE(m.loadingScreen->activeSelf()) << "still up until the new scene hides it";
    m.HideLoading();
    EXPECT_FALSE(m.loadingScreen->activeSelf());
}

TEST_F(LoadingManagerTest, SplashAsksForTheMainMenuAfterItsTime) {
    auto load = std::make_shared<ScriptedLoad>();
    scriptLoads(load);
    LoadingManager& m = manager();
    auto& splash = world().createObject("Splash").addComponent<SplashController>();
    splash.videoTime = 1.0f;
    // Frames are a sixtieth of a second: 50 of them fall short of the 1 second set above, and the
    // 12 added below make 62, about 1.03 s, just past it.
    frames(50);  // 0.83 s
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(m.loadingScreen->activeSelf());
    frames(12);
    EXPECT_EQ(asked, std::vector<std::string>{"MainMenu"});
    EXPECT_TRUE(m.loadingScreen->activeSelf());
}

TEST_F(LoadingManagerTest, SplashWithoutALoadingManagerStillLeadsOn) {
    writeScene("MainMenu", R"([{"name": "Menu"}])");
    auto& splash = world().createObject("Splash").addComponent<SplashController>();
    // About 6 frames at sixty a second, which leaves 4 of the 10 for the scene to be loaded. With
    // no manager there is no overlay to check, only that the menu scene becomes the active one.
    splash.videoTime = 0.1f;
    frames(10);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
}

}  // namespace
}  // namespace zv::game::test
