// The garage as shipped: the real "VehicleSelection" scene and player car template from the built
// content. Six designs at their prices, a design bought in the garage fitted to the car the levels
// make, and the chosen paint on its body.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Prefs.h"
#include "game/menus/ColorSelection.h"
#include "game/menus/CustomMainMenuButtons.h"
#include "game/menus/VehicleSelection.h"
#include "tests/game/menus/GarageTestSupport.h"

namespace zv::game::test {
namespace {

// Plays the garage from the built content and then checks the car a level would make. Each test
// opens the wheel panel of the loaded scene and works on the components found there by path. The
// purchase test then throws that world away and builds a second one over the same scene library,
// so only the stored preferences can carry the wheels and paint across.
class GarageContentTest : public GarageTest {
protected:
    void SetUp() override {
        GarageTest::SetUp();
        // The scenes come from the content folder in the build directory, so that content has to
        // be built before these tests can load anything.
        makeWorld(std::make_shared<SceneLibrary>(std::filesystem::path(ZV_TEST_BINARY_DIR) / "content"));
    }
    void TearDown() override {
        // The test's world is released before the base class tears down the rest.
        world_.reset();
        GarageTest::TearDown();
    }
    // The returned panel belongs to the loaded scene, so the reference is valid only until the
    // world is reset. Two frames pass before the button is pressed through the menu's static
    // Instance.
    WheelSelection& openWheelPanel() {
        EXPECT_TRUE(world().loadSceneNow("VehicleSelection"));
        frames(2);
        CustomMainMenuButtons::Instance->WheelButtonPressed();
        frames(1);
        return *world().findPath("/Canvas/WheelScreen")->getComponent<WheelSelection>();
    }
};

TEST_F(GarageContentTest, SixDesignsAreOfferedAtTheirPricesUnderTheWheelPrefix) {
    WheelSelection& w = openWheelPanel();
    ASSERT_EQ(w.Wheels->size(), 6);
    // The position in this list is the design's id. Design 0 costs nothing and is the one that
    // starts unlocked.
    const int prices[] = {0, 1000, 2000, 3000, 5000, 8000};
    for (int i = 0; i < 6; ++i) {
        GameObject* b = world().findPath("/Canvas/WheelScreen/Design" + std::to_string(i));
        ASSERT_NE(b, nullptr) << i;
        LockController* lock = b->getComponent<LockController>();
        EXPECT_EQ(lock->price, prices[i]) << i;
        EXPECT_EQ(lock->prefix, "Wheel") << i;
        EXPECT_EQ(lock->id, i) << i;
        EXPECT_EQ(lock->islocked, i != 0) << i;
        EXPECT_EQ(world().findPath("/Canvas/WheelScreen/Design" + std::to_string(i) + "/Lock")->activeSelf(), i != 0) << i;
        // Compares each design with the earlier ones only, so every pair is checked once: 15 pairs
        // for six designs.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(w.Wheels->designs[static_cast<size_t>(i)].mesh, w.Wheels->designs[static_cast<size_t>(j)].mesh);
    }
    EXPECT_EQ(prefs().getInt("SelectedVehicle", -1), 0);
}

TEST_F(GarageContentTest, ADesignBoughtInTheGarageIsFittedToTheCarALevelMakes) {
    prefs().setInt("TotalCoins", 3000);
    WheelSelection& w = openWheelPanel();
    // Design 3 costs exactly the 3000 coins stored above, so the balance ends at 0.
    w.WheelSelectionButtonPressed(3);
    EXPECT_EQ(prefs().getInt("TotalCoins", -1), 0);
    EXPECT_EQ(world().findPath("/Canvas/Coins/Value")->getComponent<ui::Text>()->text, "0");
    world().findPath("/Canvas/ColorScreen")->setActive(true);
    world().findPath("/Canvas/ColorScreen")->getComponent<ColorSelection>()->ColorSelected(4);
    // Copied by value, because the panel that holds the list goes away with the world below while
    // the mesh is still needed for comparison.
    const WheelDesign gold = w.Wheels->designs[3];

    // A level scene makes the car from its template, in a world where nothing of the garage is left.
    auto library = world().libraryPtr();
    world_.reset();
    makeWorld(library);
    ASSERT_NE(world().instantiate("prefabs/vehicle/player_car.json", {0, 0.1f, 0}, glm::quat(1, 0, 0, 0)), nullptr);
    frames(1);
    int wheels = 0;
    for (MeshRenderer* r : world().findPath("/PlayerCar/Wheels")->getComponentsInChildren<MeshRenderer>()) {
        EXPECT_EQ(r->mesh, gold.mesh) << r->gameObject().name();
        ASSERT_EQ(r->sharedMaterials().size(), 2u);
        EXPECT_EQ(r->sharedMaterials()[1]->name(), "Wheel Rim Gold") << r->gameObject().name();
        // Counted so that an empty search cannot pass: with no renderers found, the loop's checks
        // would never run.
        ++wheels;
    }
    EXPECT_EQ(wheels, 4);
    MeshRenderer* body = world().findPath("/PlayerCar/Body")->getComponent<MeshRenderer>();
    const glm::vec4 paint = body->sharedMaterials()[0]->color();
    EXPECT_NEAR(paint.r, 1.0f, 1e-5f);
    // Palette colour 4 is 255, 114, 0, and the material holds each channel divided by 255.
    EXPECT_NEAR(paint.g, 114.0f / 255.0f, 1e-5f);
    EXPECT_NEAR(paint.b, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace zv::game::test
