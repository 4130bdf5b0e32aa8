// The wheel panel: taps on owned, affordable and unaffordable designs, the close-up camera, the
// stored choice on every car made later, and numbers outside their tables.
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "game/menus/GarageStore.h"
#include "tests/game/menus/GarageTestSupport.h"

namespace zv::game::test {
namespace {

// Runs the garage's wheel panel against a real preferences store and checks what a tap leaves
// behind: the balance, the lock and choice entries, the wheel meshes, Play and the no-coins
// message. open() stores the balance, builds the car and the panel over one shared design set, and
// runs a frame before and after showing the panel. The last two tests build on GarageTest directly
// because they need a stored number or a row length that open() does not offer.
class WheelPanelTest : public GarageTest {
protected:
    /// Opens the panel on a car with three designs priced 0, 1000 and 2000.
    WheelSelection& open(int coins) {
        prefs().setInt("TotalCoins", coins);
        auto designs = designSet(3);
        car(designs);
        WheelSelection& w = wheelPanel(designs, {0, 1000, 2000});
        // The car fits its stored design in this frame while the panel is still hidden, so the
        // panel opens over wheels that already show a design.
        frames(1);
        panel->setActive(true);
        frames(1);
        return w;
    }
};

TEST_F(WheelPanelTest, ATapBuysWhatTheBalanceCoversAndOnlyThat) {
    struct Case {
        const char* what;
        int design, coins;
        bool ownedBefore;
        int coinsAfter, choiceAfter;
        bool owned, play, noCoins;
    };
    // A balance of 1000 buys design 1 and leaves 0, and 2500 buys design 2 and leaves 500, while
    // 999 leaves both the balance and the stored choice alone. Play is expected only after a tap
    // on a design that was already owned, not straight after a purchase.
    const Case cases[] = {
        {"owned, free", 0, 500, true, 500, 0, true, true, false},
        {"owned earlier, never charged again", 2, 0, true, 0, 2, true, true, false},
        {"exactly its price", 1, 1000, false, 0, 1, true, false, false},
        {"well over its price", 2, 2500, false, 500, 2, true, false, false},
        {"one coin short", 1, 999, false, 999, 0, false, false, true},
        {"no coins at all", 2, 0, false, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        // Without a new store, design 2 owned in the second row would make the fourth row a free
        // tap, and its 2500 coins would stay 2500.
        freshStart();
        if (c.ownedBefore) prefs().setInt(garage::lockKey(0, "Wheel", c.design), 1);
        WheelSelection& w = open(c.coins);
        w.WheelSelectionButtonPressed(c.design);
        EXPECT_EQ(prefs().getInt("TotalCoins", 0), c.coinsAfter) << c.what;
        EXPECT_GE(prefs().getInt("TotalCoins", 0), 0) << c.what;
        EXPECT_EQ(prefs().getInt("0SelectedWheel", 0), c.choiceAfter) << c.what;
        EXPECT_EQ(prefs().getInt("0Wheel" + std::to_string(c.design), 0) == 1, c.owned) << c.what;
        EXPECT_EQ(!lockOf(c.design).islocked, c.owned) << c.what;
        EXPECT_EQ(play->activeSelf(), c.play) << c.what;
        EXPECT_EQ(noCoins->activeSelf(), c.noCoins) << c.what;
        EXPECT_EQ(coinsLabel->text, c.owned && !c.ownedBefore ? std::to_string(c.coinsAfter) : "") << c.what;
        EXPECT_EQ(wheelsShow(), "design " + std::to_string(c.design)) << c.what << ": the tapped design is shown";
        EXPECT_TRUE(framedOnly(c.design)) << c.what;
        // One other button is sampled to show that the frame is not on both: design 1 after a tap
        // on design 0, otherwise design 0.
        EXPECT_FALSE(framedOnly(c.design == 0 ? 1 : 0)) << c.what;
    }
}

TEST_F(WheelPanelTest, ClosingThePanelPutsTheStoredDesignBackAndShowsPlay) {
    WheelSelection& w = open(999);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 71.0f);
    EXPECT_FALSE(rig->enabled()) << "the close-up holds the camera still";
    EXPECT_EQ(rig->transform().position(), glm::vec3(-2, 1, 2));
    w.WheelSelectionButtonPressed(1);  // too dear: previewed only
    ASSERT_EQ(wheelsShow(), "design 1");
    // No frame runs between hiding the panel and the checks, so the design, Play and the camera
    // have to be restored within setActive itself.
    panel->setActive(false);
    EXPECT_EQ(wheelsShow(), "design 0");
    EXPECT_TRUE(play->activeSelf());
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    EXPECT_TRUE(rig->enabled());
    panel->setActive(true);
    EXPECT_EQ(wheelsShow(), "design 0") << "reopened, the stored design is shown and framed";
    EXPECT_TRUE(framedOnly(0));
}

TEST_F(WheelPanelTest, TheFirstVisitOwnsDesignZeroAndShowsTheOthersLockedWithTheirPrices) {
    open(0);
    EXPECT_EQ(prefs().getInt("0Wheel0", 0), 1);
    EXPECT_FALSE(lockOf(0).islocked);
    for (int i : {1, 2}) {
        EXPECT_TRUE(lockOf(i).islocked);
        EXPECT_EQ(lockOf(i).ItemPriceText->text, std::to_string(i * 1000));
        EXPECT_TRUE(lockOf(i).VehicleLockedObjects[0]->activeSelf());
        EXPECT_FALSE(lockOf(i).VehicleUnlockedObjects[0]->activeSelf());
    }
    EXPECT_EQ(wheelsShow(), "design 0");
    EXPECT_TRUE(framedOnly(0));
}

TEST_F(WheelPanelTest, TapsOutsideTheRowAreIgnored) {
    WheelSelection& w = open(5000);
    for (int i : {-1, 3, 6}) {
        // 5000 coins cover every price, so an unchanged balance shows that the number was refused
        // and not the cost. 3 is the first number past a row of three.
        w.WheelSelectionButtonPressed(i);
        EXPECT_EQ(prefs().getInt("TotalCoins", 0), 5000) << i;
        EXPECT_EQ(wheelsShow(), "design 0") << i;
        EXPECT_TRUE(play->activeSelf()) << i;
    }
    EXPECT_TRUE(log::contains("wheel button 3 is not one of the 3 designs on offer"));
}

TEST_F(GarageTest, ACarMadeLaterWearsTheStoredDesignOrDesignZeroForANumberOffTheTable) {
    const std::pair<int, const char*> cases[] = {{0, "design 0"}, {2, "design 2"}, {3, "design 0"}, {-2, "design 0"}};
    for (auto [stored, shown] : cases) {
        prefs().setInt("0SelectedWheel", stored);
        ApplyWheelDesign& fitter = car(designSet(3));
        frames(1);
        EXPECT_EQ(wheelsShow(), shown) << stored;
        // wheelRenderers holds plain pointers and wheelsShow() compares all of them, so the list
        // is emptied along with the car, before the next car adds its four.
        world().destroy(fitter.gameObject(), true);
        wheelRenderers.clear();
    }
    EXPECT_TRUE(log::contains("stored wheel design 3 under \"0SelectedWheel\" is not one of the 3 designs; using design 0"));
}

TEST_F(GarageTest, DesignsAndButtonsOfDifferentLengthsOfferTheShorterRow) {
    prefs().setInt("TotalCoins", 9000);
    auto designs = designSet(3);
    car(designs);
    WheelSelection& w = wheelPanel(designs, {0, 1000});
    prefs().setInt("SelectedVehicle", 4);  // no such vehicle in the garage
    frames(1);
    panel->setActive(true);
    // Design 2 exists but has no button, so it lies past the shorter row of two and costs nothing.
    w.WheelSelectionButtonPressed(2);
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 9000);
    w.WheelSelectionButtonPressed(1);
    EXPECT_EQ(prefs().getInt("0Wheel1", 0), 1) << "vehicle 4 is not in the garage: vehicle 0's locks are used";
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 8000);
    EXPECT_TRUE(log::contains("3 wheel designs but 2 design buttons; the panel offers 2"));
    EXPECT_TRUE(log::contains("no vehicle 4 in the garage; showing the wheels of vehicle 0"));
}

}  // namespace
}  // namespace zv::game::test
