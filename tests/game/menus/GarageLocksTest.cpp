// The garage scene's controller and the lock of a purchasable garage item, and the wheel design
// file: what a bad one says.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Prefs.h"
#include "game/menus/VehicleLockController.h"
#include "game/menus/VehicleSelection.h"
#include "tests/game/menus/GarageTestSupport.h"

namespace zv::game::test {
namespace {

// Builds the garage controller and item locks by hand, without a scene file, and checks how stored
// preferences decide what is locked, bought and shown. A test writes the preferences first, then
// makes the objects and runs a frame, after which it reads the lock state or buys the item. The
// last test needs none of these objects: it feeds wheel design text to the parser and compares the
// error with the exact line expected.
class GarageLocksTest : public GarageTest {
protected:
    /// The garage's controller with its coin label, on a scene of its own.
    VehicleSelection& garage() {
        auto& g = world().createObject("Garage").addComponent<VehicleSelection>();
        g.coins = &world().createObject("Coins").addComponent<ui::Text>();
        return g;
    }
    /// An item lock with all its visuals: lock icon, price label, buy control, owned badge.
    VehicleLockController& item(int price, int id) {
        GameObject& o = world().createObject("Item");
        auto& lock = o.addComponent<VehicleLockController>();
        lock.price = price;
        lock.prefix = "Spoiler";
        lock.id = id;
        // The visuals are made as children of the item, so they belong to the same object the lock
        // sits on.
        lock.LockIcon = &world().createObject("Lock", &o);
        lock.ItemPriceText = &world().createObject("Price", &o).addComponent<ui::Text>();
        lock.purchaseButton = &world().createObject("Buy", &o);
        lock.VehicleUnlockedObjects = {&world().createObject("Owned", &o)};
        return lock;
    }
    // True only when all four parts agree: icon, buy control and price showing, badge hidden. A
    // false result therefore says only that at least one part differs, and the badge needs its own
    // check after a purchase.
    static bool lockedLook(const VehicleLockController& l) {
        return l.LockIcon->activeSelf() && l.purchaseButton->activeSelf() && l.ItemPriceText->gameObject().activeSelf() &&
               !l.VehicleUnlockedObjects[0]->activeSelf();
    }
};

TEST_F(GarageLocksTest, TheGarageStartsOnVehicleZeroWithTheBalanceShownEvenWithoutALoadingScreen) {
    // A vehicle other than 0 is stored first, so the check can tell that the controller really
    // wrote 0.
    prefs().setInt("SelectedVehicle", 3);
    prefs().setInt("TotalCoins", 1234);
    VehicleSelection& g = garage();
    frames(1);
    EXPECT_EQ(prefs().getInt("SelectedVehicle", -1), 0);
    EXPECT_EQ(g.coins->text, "1234");
    EXPECT_TRUE(log::contains("no loading manager in this run; nothing to hide"));
}

TEST_F(GarageLocksTest, AnItemIsBoughtOnlyWhenTheBalanceCoversItAndTheCoinLabelFollows) {
    // The balance equals the cheaper item's price, which tests the edge: 1500 coins buy a 1500
    // item and leave 0, while the 2000 one is refused.
    prefs().setInt("TotalCoins", 1500);
    VehicleSelection& g = garage();
    VehicleLockController& cheap = item(1500, 1);
    VehicleLockController& dear = item(2000, 2);
    frames(1);
    EXPECT_EQ(prefs().getInt("0Spoiler0", 0), 1) << "item 0 of the family is everyone's";
    EXPECT_TRUE(lockedLook(cheap));
    EXPECT_EQ(cheap.ItemPriceText->text, "1500");

    dear.Purchase();
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 1500) << "refused: the balance never goes below zero";
    EXPECT_TRUE(dear.islocked);
    EXPECT_TRUE(lockedLook(dear));

    cheap.Purchase();
    EXPECT_EQ(prefs().getInt("TotalCoins", -1), 0);
    // An owned item is stored as 1 under a key that ends in the prefix and the id, here Spoiler
    // and 1.
    EXPECT_EQ(prefs().getInt("0Spoiler1", 0), 1);
    EXPECT_FALSE(cheap.islocked);
    EXPECT_FALSE(lockedLook(cheap));
    EXPECT_TRUE(cheap.VehicleUnlockedObjects[0]->activeSelf());
    // No frame runs after the purchase, so the coin label has to be updated during the call
    // itself.
    EXPECT_EQ(g.coins->text, "0");

    prefs().setInt("TotalCoins", 700);
    cheap.Purchase();
    EXPECT_EQ(prefs().getInt("TotalCoins", 0), 700) << "owned: not charged again";
}

TEST_F(GarageLocksTest, AnyStoredValueButOneIsLocked) {
    // Only 1 means owned. These values sit on both sides of it, so a test for nonzero or for
    // positive would fail here.
    for (int stored : {0, 2, -1}) {
        prefs().setInt("0Spoiler1", stored);
        VehicleLockController& l = item(10, 1);
        frames(1);
        EXPECT_TRUE(l.islocked) << stored;
        EXPECT_TRUE(lockedLook(l)) << stored;
        // The item is removed so that the next value is read by a new lock.
        world().destroy(l.gameObject(), true);
    }
}

TEST_F(GarageLocksTest, AnOwnedItemWithoutALockIconKeepsTheLookTheSceneGaveIt) {
    prefs().setInt("0Spoiler1", 1);
    VehicleLockController& l = item(10, 1);
    // The plain pointer is taken before the lock's reference is cleared, since the object could
    // not be reached through the lock afterwards.
    GameObject* icon = l.LockIcon.get();
    l.LockIcon.reset();
    world().destroy(*icon, true);
    // The parts are set to the opposite of the owned look, buy control on and badge off, so any
    // change the lock made would show.
    l.purchaseButton->setActive(true);
    l.VehicleUnlockedObjects[0]->setActive(false);
    frames(1);
    EXPECT_FALSE(l.islocked);
    EXPECT_TRUE(l.purchaseButton->activeSelf());
    EXPECT_FALSE(l.VehicleUnlockedObjects[0]->activeSelf());
}

TEST_F(GarageTest, AWheelDesignFileThatCannotBeUsedSaysWhichDesignAndKey) {
    std::filesystem::create_directories(root_ / "models");
    // A one-triangle mesh and a material with just a name are enough for the references to load,
    // which leaves the fault in each text as the only reason to refuse it.
    std::ofstream(root_ / "models" / "w.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    std::ofstream(root_ / "tyre.json") << R"({"name": "Tyre"})";
    registerAllTypes();
    // Each pair is a design file and the full message it must give. Designs and materials are
    // counted from 0, so the number 7 in second place is reported as material 1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"designs": []})", "a wheel design file must hold {\"designs\": [...]} with at least one design"},
        {R"({"wheels": [{}]})", "a wheel design file must hold {\"designs\": [...]} with at least one design"},
        {R"({"designs": [3]})", "design 0 must be an object"},
        {R"({"designs": [{"mesh": "models/w.obj", "materials": ["tyre.json"], "spokes": 5}]})",
         "design 0: unknown key \"spokes\""},
        {R"({"designs": [{"mesh": "models/w.obj", "materials": ["tyre.json"]}, {"materials": ["tyre.json"]}]})",
         "design 1 \"mesh\" must be a content path"},
        {R"({"designs": [{"mesh": "models/w.obj", "materials": []}]})",
         "design 0: \"materials\" must be a list of material paths"},
        {R"({"designs": [{"mesh": "models/w.obj", "materials": ["tyre.json", 7]}]})",
         "design 0 material 1 must be a content path"},
    };
    for (auto [text, line] : cases) {
        // A new string for each case keeps an earlier message from being mistaken for this one.
        std::string error;
        EXPECT_EQ(WheelDesignSet::fromJson(nlohmann::json::parse(text), root_, error), nullptr) << text;
        EXPECT_EQ(error, line) << text;
    }
    std::string error;
    // The same two files make a valid set here, which shows that the refusals above come from the
    // texts and not from the files.
    auto set = WheelDesignSet::fromJson(nlohmann::json::parse(R"({"designs": [{"name": "Plain", "mesh": "models/w.obj",
        "materials": ["tyre.json"]}]})"), root_, error);
    ASSERT_NE(set, nullptr) << error;
    EXPECT_EQ(set->designs[0].name, "Plain");
    EXPECT_EQ(set->designs[0].materials[0]->name(), "Tyre");
    // A mesh path that climbs out of the content root with two dots is refused as well.
    EXPECT_EQ(WheelDesignSet::fromJson(nlohmann::json::parse(R"({"designs": [{"mesh": "../outside.obj", "materials": ["tyre.json"]}]})"),
                                       root_, error),
              nullptr);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the message and leaves the rest open.
    EXPECT_EQ(error.rfind("design 0 \"mesh\": ", 0), 0u) << error;
}

}  // namespace
}  // namespace zv::game::test
