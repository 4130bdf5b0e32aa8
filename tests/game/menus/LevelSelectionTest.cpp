// The level list: which buttons open for a stored count, picking a level, Next routed by the mode
// with the start ad after the load request, Back, the back key, and a list opened on its own.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/MenuNavigator.h"
#include "game/menus/LevelSelectionButton.h"
#include "game/menus/SelectionSceneButtons.h"
#include "game/shell/GameConstants.h"
#include "game/shell/SelectionScreenBackHandler.h"
#include "tests/game/menus/MenuScreensTestSupport.h"

namespace zv::game::test {
namespace {

// Checks the level list through its stored values, its buttons, and the loads and ads it asks for.
// levelList() builds the buttons and fills levelButtons, a frame then starts the list, and the
// tests call its handlers and read the result. Stored values that the list reads at its start must
// be set before that frame. Tests that need the loading manager, the sound or the ads create them
// first; the others run without these parts.
class LevelSelectionTest : public MenuScreensTest {
protected:
    /// The list with a layout of `buttons` level buttons (each a button with a lock badge and a
    /// picked mark) and a second layout that must end up hidden; started by the next frame.
    SelectionSceneButtons& levelList(int buttons = 10) {
        GameObject& layout = world().createObject("Levels");
        GameObject& other = world().createObject("OtherLayout");
        // Object names count from 1 while level numbers count from 0, so level 3 is the button
        // named "Level4".
        for (int j = 0; j < buttons; ++j) {
            GameObject& b = world().createObject("Level" + std::to_string(j + 1), &layout);
            b.addComponent<ui::Button>();
            auto& level = b.addComponent<LevelSelectionButton>();
            level.Lock = &world().createObject("Lock", &b);
            level.selectedMark = &world().createObject("Picked", &b);
            levelButtons.push_back(&level);
        }
        auto& s = world().createObject("LevelSelection").addComponent<SelectionSceneButtons>();
        s.LevelButtonStyleParents = {&layout, &other};
        s.nextButton = &hiddenObject("Next");
        s.pickedLevelText = &label("Picked");
        otherLayout = &other;
        return s;
    }
    // Reads each button's pressable state in level order and, on the way, checks that its lock
    // badge shows the opposite.
    std::vector<bool> open() const {
        std::vector<bool> out;
        for (LevelSelectionButton* l : levelButtons) {
            bool pressable = l->gameObject().getComponent<ui::Button>()->interactable;
            EXPECT_NE(pressable, l->Lock->activeSelf()) << l->gameObject().name() << ": a lock shows exactly when locked";
            out.push_back(pressable);
        }
        return out;
    }
    // The expected row is ten long whatever n is, and the second bound keeps an n above 10 from
    // writing past its end.
    static std::vector<bool> firstOpen(int n) {
        std::vector<bool> v(10, false);
        for (int i = 0; i < n && i < 10; ++i) v[static_cast<size_t>(i)] = true;
        return v;
    }
    std::vector<LevelSelectionButton*> levelButtons;
    GameObject* otherLayout = nullptr;
};

TEST_F(LevelSelectionTest, StoredUnlockCountOpensTheFirstButtons) {
    const struct {
        int stored;  // -100: never stored
        int open;
        int storedAfter;
    } cases[] = {
        {-100, 1, 1},  // first visit: created as 1
        {0, 1, 1}, {-3, 1, 1},  // below 1 counts as 1 and is stored
        {1, 1, 1}, {3, 3, 3}, {10, 10, 10},
        {11, 10, 11},  // completing the last level stores 11: every button is open, the count stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each row needs its own store and world, so the fixture is torn down and set up by hand.
        // The button pointers belong to the old world and are dropped with it.
        TearDown();
        levelButtons.clear();
        SetUp();
        if (c.stored != -100) prefs().setInt(GameConstants::UnlockedLevels, c.stored);
        SelectionSceneButtons& s = levelList();
        frames(1);
        EXPECT_EQ(open(), firstOpen(c.open));
        EXPECT_EQ(prefs().getInt(GameConstants::UnlockedLevels, -9), c.storedAfter);
        // With 11 stored, ten buttons open but the count stays max(11, 10) = 11. In the rows with
        // fewer than ten open, the count equals the number of open buttons.
        EXPECT_EQ(s.UnlockedLevelsCount, c.open == 10 ? std::max(c.storedAfter, 10) : c.open);
    }
}

TEST_F(LevelSelectionTest, KeysStartOnTheNewestOpenLevel) {
    // A count of 4 puts the keys on the fourth button, 0 counts as 1, and 11 falls back to the
    // tenth because there is no eleventh button.
    const std::pair<int, const char*> cases[] = {{0, "Level1"}, {4, "Level4"}, {11, "Level10"}};
    for (auto [stored, first] : cases) {
        SCOPED_TRACE(stored);
        TearDown();
        levelButtons.clear();
        SetUp();
        prefs().setInt(GameConstants::UnlockedLevels, stored);
        SelectionSceneButtons& s = levelList();
        auto& nav = world().createObject("Canvas").addComponent<ui::MenuNavigator>();
        s.navigator = &nav;
        frames(1);
        ASSERT_TRUE(nav.firstSelected.get());
        EXPECT_EQ(nav.firstSelected->name(), first);
    }
}

TEST_F(LevelSelectionTest, StartStoresTheTableSizeAndLevelZeroAndShowsOnlyTheFirstLayout) {
    // The screen is shown and a pick of 6 is stored beforehand, so the checks below can only pass
    // if the start hides the one and resets the other to 0.
    loader().loadingScreen->setActive(true);
    prefs().setInt(GameConstants::SelectedLevelCareeMode, 6);
    SelectionSceneButtons& s = levelList();
    frames(1);
    EXPECT_FALSE(LoadingManager::Instance->loadingScreen->activeSelf());
    EXPECT_EQ(prefs().getInt(GameConstants::TotalLevels, -9), 10);
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedLevelCareeMode, -9), 0) << "re-entering resets the pick";
    EXPECT_TRUE(s.LevelButtonsParent->activeSelf());
    EXPECT_FALSE(otherLayout->activeSelf());
    EXPECT_FALSE(s.nextButton->activeSelf());
    EXPECT_EQ(s.LevelButtons.size(), 10u);
}

TEST_F(LevelSelectionTest, PickingALevelStoresItShowsNextAndMarksIt) {
    soundController();
    prefs().setInt(GameConstants::UnlockedLevels, 5);
    SelectionSceneButtons& s = levelList();
    frames(1);
    // Silenced first, so a playing click can only come from the pick below.
    SoundAndMusicController::Instance->buttonClick->stop();
    s.LevelDidSelected(3);
    EXPECT_TRUE(SoundAndMusicController::Instance->buttonClick->isPlaying());
    EXPECT_TRUE(s.nextButton->activeSelf());
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedLevelCareeMode, -9), 3);
    EXPECT_EQ(s.sLevelNo, 3);
    EXPECT_EQ(s.pickedLevelText->text, "LEVEL 4");
    for (size_t j = 0; j < levelButtons.size(); ++j) EXPECT_EQ(levelButtons[j]->selectedMark->activeSelf(), j == 3) << j;
    // A number outside the table changes nothing.
    for (int bad : {10, -1, 42}) s.LevelDidSelected(bad);
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedLevelCareeMode, -9), 3);
    EXPECT_EQ(s.sLevelNo, 3);
}

TEST_F(LevelSelectionTest, NextLoadsTheSceneOfTheModeThenAsksForTheStartAd) {
    loader();
    adsHandler();
    SelectionSceneButtons& s = levelList();
    frames(1);
    // Mode 0 alone leads to Gameplay; 1, 2 and 7 lead to Driftplay. Loads and video ads land in
    // one event list, so comparing it also checks that the load comes first.
    const struct {
        int mode;
        const char* scene;
    } cases[] = {{0, "Gameplay"}, {1, "Driftplay"}, {2, "Driftplay"}, {7, "Driftplay"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        events.clear();
        prefs().setInt(GameConstants::SelectedMode, c.mode);
        s.NextButtonPressed();
        EXPECT_EQ(events, (std::vector<std::string>{std::string("load ") + c.scene, "video"}));
    }
    EXPECT_EQ(networks.videos, 4) << "one video ad each time a level is started";
}

TEST_F(LevelSelectionTest, NextBeforeAnyPickStartsLevelZero) {
    loader();
    // A pick left from an earlier visit must not start level 4: the list's start resets it to 0
    // before Next is pressed.
    prefs().setInt(GameConstants::SelectedLevelCareeMode, 4);
    SelectionSceneButtons& s = levelList();
    frames(1);
    s.NextButtonPressed();
    EXPECT_EQ(loads, std::vector<std::string>{"Gameplay"});
    EXPECT_EQ(prefs().getInt(GameConstants::SelectedLevelCareeMode, -9), 0);
}

TEST_F(LevelSelectionTest, BackButtonAndBackKeyReturnToTheMainMenu) {
    loader();
    SelectionSceneButtons& s = levelList();
    world().createObject("BackKey").addComponent<SelectionScreenBackHandler>();
    frames(1);
    // The button's handler and the key each ask for the main menu once, hence two entries.
    s.BackButtonPress();
    pressBack();
    EXPECT_EQ(loads, (std::vector<std::string>{"MainMenu", "MainMenu"}));
}

TEST_F(LevelSelectionTest, OpenedOnItsOwnTheListSkipsTheMissingPartsWithOneLine) {
    SelectionSceneButtons& s = levelList();
    frames(1);
    EXPECT_EQ(log::count("runs without"), 1);
    EXPECT_TRUE(log::contains("runs without the loading manager, the sound controller, the ads handler"));
    EXPECT_EQ(open(), firstOpen(1));
    // Nothing is checked after this point: the pick, Next and one more frame only have to get
    // through without the missing parts.
    s.LevelDidSelected(0);
    s.NextButtonPressed();  // loads directly; no ad to ask for
    frames(1);
}

TEST_F(LevelSelectionTest, ALayoutWithTooFewButtonsIsWalkedToItsEndWithOneLine) {
    prefs().setInt(GameConstants::UnlockedLevels, 10);
    SelectionSceneButtons& s = levelList(7);
    frames(1);
    EXPECT_EQ(s.LevelButtons.size(), 7u);
    EXPECT_EQ(log::count("holds 7 buttons for 10 levels"), 1);
    // Level 8 is within the table of ten but there are only seven buttons, so Next, hidden since
    // the start, must stay hidden.
    s.LevelDidSelected(8);  // past the buttons there are
    EXPECT_FALSE(s.nextButton->activeSelf());
}

}  // namespace
}  // namespace zv::game::test
