// Paint in the garage and on every later car: palette number -> stored and applied colour, the
// stored paint read back, and the garage menu's panels.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Prefs.h"
#include "game/menus/ApplyVehicleColor.h"
#include "game/menus/ColorSelection.h"
#include "game/menus/CustomMainMenuButtons.h"
#include "game/menus/NightModeController.h"
#include "tests/game/menus/GarageTestSupport.h"

namespace zv::game::test {
namespace {

// Checks the path of a paint from palette number to stored channels to material colour, then the
// menu's panels and the night textures. The preferences keep channels from 0 to 255 and the
// materials hold them from 0 to 1, so the tests divide by 255 when they compare the two. A channel
// that was never stored is read here as -1, which no paint uses. The menu and night tests build
// their own small sets of objects and step them with frames.
glm::vec3 storedPaint(const Prefs& prefs) {
    return {prefs.getFloat("RedColor", -1), prefs.getFloat("GreenColor", -1), prefs.getFloat("BlueColor", -1)};
}

// Compares all four channels, alpha included, with a small tolerance because the expected values
// come from dividing by 255.
void expectColor(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-5f) << what << " channel " << k;
}

TEST_F(GarageTest, APaletteNumberStoresItsChannelsOnThe255ScaleAndPaintsTheBodyInThem) {
    // Red (5) is chosen first; a number off the palette must leave it stored and on the car.
    const glm::vec3 red{255, 0, 0};
    // An empty palette entry marks a number that is off the palette.
    struct Case {
        int colorNo;
        std::optional<glm::vec3> palette;
    };
    // The palette has eight colours, 0 to 7, so 8 and -1 are the nearest numbers outside it on
    // either side.
    const Case cases[] = {{0, glm::vec3(0, 0, 0)},     {1, glm::vec3(0, 186, 255)}, {4, glm::vec3(255, 114, 0)},
                          {6, glm::vec3(255, 255, 255)}, {7, glm::vec3(255, 255, 0)}, {8, std::nullopt},
                          {-1, std::nullopt}};
    for (const Case& c : cases) {
        MeshRenderer& r = body();
        auto& paintPanel = world().createObject("ColorScreen").addComponent<ColorSelection>();
        paintPanel.ColorSelected(5);
        paintPanel.ColorSelected(c.colorNo);
        // A number off the palette must change nothing, so the red chosen just before is what is
        // expected in both the preferences and the material.
        const glm::vec3 expected = c.palette.value_or(red);
        const std::string what = "colour " + std::to_string(c.colorNo);
        // Compared exactly, since whole numbers are stored without scaling: 114 is stored as 114
        // and becomes about 0.447 only in the material.
        EXPECT_EQ(storedPaint(prefs()), expected) << what;
        expectColor(r.materials()[0]->color(), glm::vec4(expected / 255.0f, 1.0f), what);
        expectColor(r.materials()[1]->color(), {0.2f, 0.2f, 0.3f, 0.5f}, what + ": the glass is not paint");
        // Body and panel are both removed, so the next colour meets only its own pair.
        world().destroy(r.gameObject(), true);
        world().destroy(paintPanel.gameObject(), true);
    }
    EXPECT_TRUE(log::contains("colour 8 is not in the garage's palette of 8"));
}

TEST_F(GarageTest, ACarMadeLaterTakesTheStoredPaintWithItsOwnAlphaOnlyWhenAllChannelsAreIn0To255) {
    // The alpha of 0.8 differs from full opacity, so a paint that replaced the car's own alpha
    // would be noticed.
    const glm::vec4 authored{0.8f, 0.1f, 0.1f, 0.8f};
    struct Case {
        glm::vec3 stored;
        glm::vec4 shown;
    };
    // One channel outside 0 to 255 is enough to reject the whole paint: with 256, 10, 10 the car
    // keeps its authored colour and does not take the two valid channels. All zeros is a real
    // paint, black.
    const Case cases[] = {
        {{-1, -1, -1}, authored},  // never painted
        {{255, 114, 0}, {1.0f, 114.0f / 255.0f, 0.0f, 0.8f}},
        {{0, 0, 0}, {0, 0, 0, 0.8f}},
        {{-1, 0, 0}, authored},     // a half-written paint
        {{256, 10, 10}, authored},  // beyond the scale
        {{10, 10, -0.5f}, authored},
    };
    for (const Case& c : cases) {
        prefs().setFloat("RedColor", c.stored.r);
        prefs().setFloat("GreenColor", c.stored.g);
        prefs().setFloat("BlueColor", c.stored.b);
        MeshRenderer& r = body(authored);
        // The stored channels are already written when the component is added, as they would be
        // for a car made after the garage visit.
        r.gameObject().addComponent<ApplyVehicleColor>();
        frames(1);
        const std::string what = "stored " + std::to_string(c.stored.r) + "," + std::to_string(c.stored.g) + "," +
                                 std::to_string(c.stored.b);
        expectColor(r.sharedMaterials()[0]->color(), c.shown, what);
        expectColor(r.sharedMaterials()[1]->color(), {0.2f, 0.2f, 0.3f, 0.5f}, what + ": the glass is not paint");
        world().destroy(r.gameObject(), true);
    }
}

TEST_F(GarageTest, PaintReachesOnlyTheRenderersOwnCopiesNotTheSharedMaterial) {
    MeshRenderer& first = body();
    // Keeps hold of the original material, because after painting the renderer's first slot holds
    // a copy of its own.
    auto shared = first.sharedMaterials()[0];
    auto& second = world().createObject("Other").addComponent<MeshRenderer>();
    // A second renderer uses the same material, so it really is shared when the paint arrives.
    second.setSharedMaterials({shared});
    world().createObject("ColorScreen").addComponent<ColorSelection>().ColorSelected(2);
    expectColor(first.sharedMaterials()[0]->color(), {0, 0, 1, 1}, "painted body");
    expectColor(shared->color(), {0.8f, 0.1f, 0.1f, 0.8f}, "the material file's colour");
}

TEST_F(GarageTest, TheMenuSwitchesBetweenTheButtonBarAndThePanels) {
    GameObject& bar = world().createObject("MainButtons");
    GameObject& paint = world().createObject("ColorScreen");
    GameObject& wheels = world().createObject("WheelScreen");
    auto& menu = world().createObject("Menu").addComponent<CustomMainMenuButtons>();
    menu.mainButtons = &bar;
    menu.colorScreen = &paint;
    menu.WheelScreen = &wheels;
    frames(1);
    // Gathers the three visible states in the order used by the steps below: paint, wheels, button
    // bar.
    auto state = [&] { return std::tuple{paint.activeSelf(), wheels.activeSelf(), bar.activeSelf()}; };
    EXPECT_EQ(state(), std::tuple(false, false, true)) << "both panels start hidden";
    struct Step {
        const char* press;
        void (CustomMainMenuButtons::*call)();
        std::tuple<bool, bool, bool> after;  // paint panel, wheel panel, main buttons
    };
    // The steps run on one menu, each starting from the state the last one left. The wheel panel
    // leaves the bar showing, while the paint panel hides it; closing paint with its own button
    // leaves the bar hidden, and Done brings it back.
    const Step steps[] = {
        {"Wheels", &CustomMainMenuButtons::WheelButtonPressed, {false, true, true}},
        {"Paint with the wheels open", &CustomMainMenuButtons::PaintButtonPressed, {true, false, false}},
        {"Paint again", &CustomMainMenuButtons::PaintButtonPressed, {false, false, false}},
        {"Paint", &CustomMainMenuButtons::PaintButtonPressed, {true, false, false}},
        {"Done", &CustomMainMenuButtons::PaintDoneButtonPressed, {false, false, true}},
        {"Wheels", &CustomMainMenuButtons::WheelButtonPressed, {false, true, true}},
        {"Wheels again", &CustomMainMenuButtons::WheelButtonPressed, {false, false, true}},
    };
    for (const Step& s : steps) {
        (menu.*s.call)();
        EXPECT_EQ(state(), s.after) << s.press;
    }
}

TEST_F(GarageTest, APanelOpenedInTheScenesFirstFrameStaysOpenWhenTheMenuStarts) {
    GameObject& bar = world().createObject("MainButtons");
    GameObject& paint = world().createObject("ColorScreen");
    GameObject& wheels = world().createObject("WheelScreen");
    // The wheel button switches the panel over, so the panel has to be hidden first for one press
    // to open it. The paint panel is left showing, and the menu's start still has to hide it.
    wheels.setActive(false);
    auto& menu = world().createObject("Menu").addComponent<CustomMainMenuButtons>();
    menu.mainButtons = &bar;
    menu.colorScreen = &paint;
    menu.WheelScreen = &wheels;
    menu.WheelButtonPressed();  // before the menu's start step
    frames(2);
    EXPECT_TRUE(wheels.activeSelf());
    EXPECT_FALSE(paint.activeSelf());
    // If the menu had lost track of the early press, this one would leave the panel open.
    menu.WheelButtonPressed();
    EXPECT_FALSE(wheels.activeSelf()) << "one press closes it again";
}

TEST_F(GarageTest, NightModeGivesTheListedMaterialsTheirNightGlowAndWalksTheShortestList) {
    auto window = std::make_shared<Material>("Window");
    auto sign = std::make_shared<Material>("Sign");
    auto tex = [] { return std::make_shared<Texture>(2, 2); };
    auto day = tex(), night = tex();
    // Of these three values only 0 gives the day textures; 1 and 3 both give the night ones.
    for (int dayTime : {0, 1, 3}) {
        prefs().setInt("SelectedDayTime", dayTime);
        auto& c = world().createObject("Night").addComponent<NightModeController>();
        c.nightMat = {window, sign};
        c.DayTexture = {day, tex()};
        c.NightTexture = {night};  // one short: the sign keeps what it has
        // The material outlives each controller and would keep the texture from the pass before.
        // Clearing it means a texture found afterwards was set in this pass.
        sign->setTexture("_EmissionMap", nullptr);
        frames(1);
        EXPECT_EQ(window->getTexture("_EmissionMap"), dayTime == 0 ? day : night) << dayTime;
        // At night the lists hold two materials and one texture, so only index 0 changes and the
        // sign stays without a texture. By day both lists hold two, and the sign gets one.
        EXPECT_EQ(sign->getTexture("_EmissionMap") != nullptr, dayTime == 0) << dayTime;
        world().destroy(c.gameObject(), true);
    }
    EXPECT_TRUE(log::contains("2 materials but 1 night textures; only the first 1 change"));
}

}  // namespace
}  // namespace zv::game::test
