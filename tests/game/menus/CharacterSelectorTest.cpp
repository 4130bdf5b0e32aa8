// The showroom: stepping through the row with wrap-around, buying cars with the showroom's own
// coins, purchases remembered across visits, the stored car, Play's load behind the panel (and a
// failed one), the back key and the store links.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/AppServices.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/CharacterSelector.h"
#include "game/shell/AppSettings.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

// Tests call showroom() once, then run a frame before reading anything. Preferences the showroom
// should find, such as the balance, the stored car and bought cars, are written before that frame.
// The interface members are plain objects wired by hand, so the tests read the outcome straight
// from their active flags and texts.
class CharacterSelectorTest : public ShellTest {
protected:
    /// A row of `count` cars (prefabs "Car0".."CarN") under "Cars", and the showroom's interface.
    CharacterSelector& showroom(int count) {
        // The prefab paths handed to the row are relative to root_, so the folder has to exist
        // under it before the files are written.
        std::filesystem::create_directories(root_ / "prefabs");
        world().createObject("Cars");
        auto& o = world().createObject("Showroom");
        auto& s = o.addComponent<CharacterSelector>();
        for (int i = 0; i < count; ++i) {
            const std::string file = "prefabs/car" + std::to_string(i) + ".json";
            // The two raw strings close around the number, giving {"prefab": {"name": "Car0"}} for
            // the first car. The stream is a temporary, so the file is flushed and closed at the
            // end of this statement, before a PrefabRef to it can be used.
            std::ofstream(root_ / file) << R"({"prefab": {"name": "Car)" << i << R"("}})";
            s.characters.push_back(PrefabRef{file});
        }
        s.soundsource = &source("Click");
        // The starting states are chosen against the expected ones: Owned starts hidden while the
        // price badge, Unlock and LoadingPanel start visible. The fresh-visit test therefore
        // passes only if the showroom itself switches them, not because they were left alone.
        s.InsufficientCoin = &hiddenObject("InsufficientCoin");
        s.coinmsg = &hiddenObject("CoinMessage");
        s.PriceOfCarImage = &world().createObject("PriceBadge");
        s.PriceOfCarText = &world().createObject("PriceValue").addComponent<ui::Text>();
        s.VideoPanel2 = &hiddenObject("VideoPanel");
        s.PlayButton = &world().createObject("Play");
        s.LoadingPanel = &world().createObject("LoadingPanel");
        s.NextB = &hiddenObject("Owned");
        s.Unlock = &world().createObject("Unlock").addComponent<ui::Button>();
        s.coinss = &world().createObject("CoinsValue").addComponent<ui::Text>();
        return s;
    }
    // An empty reference counts as not shown, so a false result does not prove that the object
    // still exists.
    static bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }
    /// The car instances that are active, by name.
    std::vector<std::string> activeCars(const CharacterSelector& s) {
        std::vector<std::string> names;
        // Names come back in row order. Comparing the result with a one-element list checks two
        // things at once: the right car is active and no other car is.
        for (auto& c : s.characterList)
            if (c && c->activeSelf()) names.push_back(c->name());
        return names;
    }
};

TEST_F(CharacterSelectorTest, FreshVisitShowsTheFirstCarOpenWithNothingToPay) {
    auto& s = showroom(3);
    frames(1);
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(activeCars(s), std::vector<std::string>{"Car0"});
    EXPECT_EQ(s.coinss->text, "0");
    EXPECT_TRUE(shown(s.NextB));
    EXPECT_TRUE(shown(s.PlayButton));
    EXPECT_FALSE(s.Unlock->gameObject().activeSelf());
    EXPECT_FALSE(shown(s.PriceOfCarImage));
    EXPECT_FALSE(shown(s.LoadingPanel));
    EXPECT_FLOAT_EQ(s.soundsource->volume, 0.0f);  // "sound" was never written
    // The default of -1 separates a stored 0 from a key that was never written; the next check
    // uses the same trick the other way round, to show that "coins" is still absent.
    EXPECT_EQ(prefs().getInt("checkpoint", -1), 0);
    EXPECT_EQ(prefs().getInt("coins", -1), -1);  // a free car costs nothing and writes nothing
    for (auto& c : s.characterList) EXPECT_EQ(c->transform().parent(), &world().find("Cars")->transform());
}

TEST_F(CharacterSelectorTest, ArrivingThroughTheLoadingScreenTakesItAway) {
    LoadingManager& m = loader();
    m.loadingScreen->setActive(true);  // the main menu's Showroom button showed it
    showroom(1);
    frames(1);
    EXPECT_FALSE(m.loadingScreen->activeSelf());
}

TEST_F(CharacterSelectorTest, NextAndPreviousWrapAtBothEnds) {
    auto& s = showroom(4);
    frames(1);
    struct Step {
        bool next;
        int index;
    };
    // Previous from the first car shows the last, Next from the last the first.
    const Step steps[] = {{false, 3}, {false, 2}, {true, 3}, {true, 0}, {true, 1}, {false, 0}, {false, 3}};
    // Each step goes on from the last one, so the order of the table matters: from 0 the index
    // runs 3, 2, 3, 0, 1, 0, 3. No frame runs between a step and its checks, so Next and Previous
    // must swap the active car within the call.
    for (const Step& st : steps) {
        st.next ? s.Next() : s.Previous();
        EXPECT_EQ(s.index, st.index);
        EXPECT_EQ(activeCars(s), std::vector<std::string>{"Car" + std::to_string(st.index)});
    }
}

TEST_F(CharacterSelectorTest, UnlockPaysEightHundredPerIndexOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        int coins, car;
        int coinsAfter;
        bool bought;
    };
    // A car costs 800 times its index, so the third row pays 1600 out of 5000 and keeps 3400, and
    // the car at index 8 costs exactly 6400. A refused purchase must leave the balance as it was.
    const Case cases[] = {
        {"exactly enough", 800, 1, 0, true},
        {"one coin short", 799, 1, 799, false},
        {"more than enough", 5000, 2, 3400, true},
        {"nothing for the last car", 0, 8, 0, false},
        {"the last car", 6400, 8, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own world and preferences: the first one buys car 1, and the second
        // expects that same car to be unsold. Ending on SetUp leaves the fixture ready for the
        // framework's own TearDown after the test. References from the previous round must not be
        // used past this point.
        TearDown();
        SetUp();
        prefs().setInt("coins", c.coins);
        auto& s = showroom(9);
        frames(1);
        for (int i = 0; i < c.car; ++i) s.Next();
        frames(1);
        EXPECT_TRUE(shown(s.PriceOfCarImage));
        EXPECT_EQ(s.PriceOfCarText->text, std::to_string(800 * c.car));
        EXPECT_TRUE(s.Unlock->gameObject().activeSelf());
        s.unlock();
        frames(1);
        EXPECT_EQ(prefs().getInt("coins", 0), c.coinsAfter);
        // A bought car is stored as 2 under its key; 0 here is only the default for a key with no
        // value.
        EXPECT_EQ(prefs().getInt(CharacterSelector::boughtKey(c.car), 0), c.bought ? 2 : 0);
        EXPECT_EQ(shown(s.InsufficientCoin), !c.bought);
        EXPECT_EQ(shown(s.coinmsg), !c.bought);
        EXPECT_EQ(shown(s.PlayButton), c.bought);
        EXPECT_EQ(s.coinss->text, std::to_string(c.coinsAfter));
        if (!c.bought) {
            s.msgforcoinfalse();
            EXPECT_FALSE(shown(s.InsufficientCoin));
        }
    }
}

TEST_F(CharacterSelectorTest, ACarBoughtOnAnEarlierVisitIsOpenAndNeverChargedAgain) {
    // Eleven cars: the purchase of the eleventh is remembered too, not only those of the first nine.
    prefs().setInt("gadi3", 2);
    prefs().setInt("gadi10", 2);
    prefs().setInt("coins", 10000);
    auto& s = showroom(11);
    frames(1);
    for (int i = 0; i < 3; ++i) s.Next();
    EXPECT_TRUE(shown(s.NextB));
    s.unlock();  // a second press on an owned car
    EXPECT_EQ(prefs().getInt("coins", 0), 10000);
    s.Next();
    EXPECT_FALSE(shown(s.NextB));  // car 4 was never bought
    // Five steps back from car 4 pass 3, 2, 1 and 0 and wrap to 10, the last of the eleven.
    for (int i = 0; i < 5; ++i) s.Previous();
    EXPECT_EQ(s.index, 10);
    EXPECT_TRUE(shown(s.NextB));
    EXPECT_TRUE(log::contains("already unlocked having index10"));
    frames(1);
    EXPECT_TRUE(shown(s.PlayButton));
}

TEST_F(CharacterSelectorTest, TheStoredCarIsShownFirstAndOneOutsideTheRowFallsBackToTheFirst) {
    struct Case {
        int stored, shownIndex;
    };
    // A row of three has indexes 0 to 2, so 3 is the first value past the end and -1 the first
    // below the start.
    const Case cases[] = {{2, 2}, {0, 0}, {3, 0}, {-1, 0}, {99, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        prefs().setInt("car", c.stored);
        // Play is expected in every case, so car 2 is marked as bought; the fallback cases land on
        // car 0, which is free.
        if (c.stored == 2) prefs().setInt("gadi2", 2);
        auto& s = showroom(3);
        frames(1);
        EXPECT_EQ(s.index, c.shownIndex);
        EXPECT_EQ(activeCars(s), std::vector<std::string>{"Car" + std::to_string(c.shownIndex)});
        EXPECT_TRUE(shown(s.PlayButton));
    }
}

TEST_F(CharacterSelectorTest, PlayStoresTheCarAndLoadsTheLevelListBehindThePanel) {
    writeScene("LevelSelect", R"([{"name": "LevelList"}])");
    prefs().setInt("gadi1", 2);
    auto& s = showroom(3);
    frames(1);
    s.Next();
    s.NextRace();
    // The choice is stored and the panel shown within the call itself, while the new scene is
    // looked for only after some frames.
    EXPECT_EQ(prefs().getInt("car", -1), 1);
    EXPECT_TRUE(shown(s.LoadingPanel));
    frames(3);
    EXPECT_EQ(world().activeSceneName(), "LevelSelect");
}

TEST_F(CharacterSelectorTest, AFailedLoadOfTheLevelListTakesThePanelAwayWithOneLine) {
    auto& s = showroom(2);  // no "LevelSelect" scene in this content folder
    frames(1);
    s.NextRace();
    EXPECT_TRUE(shown(s.LoadingPanel));
    // Clearing the history here limits the count below to lines logged while the load fails,
    // leaving out anything from the showroom's start or the button press.
    log::clearHistory();
    frames(3);
    EXPECT_FALSE(shown(s.LoadingPanel));
    EXPECT_EQ(log::count("showroom:"), 1);
    s.NextRace();  // the player can try again
    EXPECT_TRUE(shown(s.LoadingPanel));
}

TEST_F(CharacterSelectorTest, TheBackKeyClosesTheCoinPanelFirstThenLeavesForTheMainMenu) {
    writeScene("MainMenu", R"([{"name": "Menu"}])");
    auto& s = showroom(2);
    frames(1);
    s.Next();
    // Car 1 costs 800 and no coins were stored, so this purchase is refused and opens the panel
    // that the first back press has to close.
    s.unlock();
    ASSERT_TRUE(shown(s.InsufficientCoin));
    pressBack();
    EXPECT_FALSE(shown(s.InsufficientCoin));
    // The world was built by hand without loading a scene, so the empty name means the first press
    // did not leave the showroom.
    EXPECT_EQ(world().activeSceneName(), "");
    pressBack();
    frames(1);
    EXPECT_EQ(world().activeSceneName(), "MainMenu");
}

TEST_F(CharacterSelectorTest, LinksAndShareUseTheStoreAddressesFromTheSettings) {
    Settings settings;
    settings.set("storeUrl", "https://store.example/");
    settings.set("applicationId", "com.zelvora.test");
    settings.set("showroomShareId", "com.zelvora.share");
    settings.set("showroomDeveloperName", "Showroom+Dev");
    // Both services are given the address of a local object, so the test detaches them at its end,
    // before settings goes out of scope.
    AppSettings::of(world()).setCurrent(&settings);
    AppServices::of(world()).bind(nullptr, &settings, true);
    auto& s = showroom(1);
    s.shareNotice = &world().createObject("Notice").addComponent<ui::Text>();
    frames(1);
    // The list may already hold entries, so the new addresses are found by their offset from this
    // count.
    const size_t before = AppServices::of(world()).openedUrls().size();
    s.Rate_us();
    s.more();
    const auto& opened = AppServices::of(world()).openedUrls();
    // The size is asserted, not just expected, because the next two lines index into the list.
    ASSERT_EQ(opened.size(), before + 2);
    EXPECT_EQ(opened[before], "https://store.example/store/apps/details?id=com.zelvora.test");
    EXPECT_EQ(opened[before + 1], "https://store.example/store/apps/developer?id=Showroom+Dev");
    s.shareText();
    EXPECT_EQ(AppServices::of(world()).lastShareIntent().subject, "Zelvora");
    // The shared link carries showroomShareId, whereas the rating link above uses applicationId;
    // the two settings differ here so that a mix-up would show.
    EXPECT_EQ(AppServices::of(world()).lastSharedText(), "https://store.example/store/apps/details?id=com.zelvora.share");
    EXPECT_TRUE(s.shareNotice->gameObject().activeSelf());
    EXPECT_EQ(s.shareNotice->text, AppServices::kCopiedNotice);
    frames(200);  // the notice goes after its few seconds
    EXPECT_FALSE(s.shareNotice->gameObject().activeSelf());
    AppSettings::of(world()).setCurrent(nullptr);
    AppServices::of(world()).bind(nullptr, nullptr, true);
}

}  // namespace
}  // namespace zv::game::test
