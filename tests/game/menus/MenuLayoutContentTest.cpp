// The menus as shipped, under the player's larger text sizes: the canvas grows the text only as far
// as the menus still fit, so no element runs into its neighbour or off the screen on a wide, a small
// or a 4:3 window, and at the designed text size none that the player reads sits under the main
// menu's banner ad, which stays up over the level list, the garage and the showroom.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/ShippedLayoutSupport.h"

namespace zv::game::test {
namespace {

const LayoutWindow kWindows[] = {{{1920, 1080}, 1.75f}, {{1920, 1080}, 2.0f}, {{1280, 720}, 2.0f}, {{800, 600}, 2.0f},
                           {{1920, 1080}, 1.0f},  {{1280, 720}, 1.0f},  {{800, 600}, 1.0f},  {{800, 600}, 0.75f}};

class MenuLayoutContentTest : public ShippedLayoutTest {
protected:
    /// Every pair apart, and each inside the canvas of the first one's scene.
    void expectApartAndOnScreen(const std::vector<std::pair<std::string, std::string>>& pairs) {
        const ui::Rect screen = ui::RectTransform::rectOf(*world().findPath("/Canvas"));
        for (const auto& [a, b] : pairs) {
            const ui::Rect ra = rectAt(a), rb = rectAt(b);
            EXPECT_FALSE(overlap(ra, rb)) << a << " runs into " << b;
            for (const ui::Rect& r : {ra, rb})
                EXPECT_TRUE(r.min.x >= screen.min.x && r.min.y >= screen.min.y && r.max.x <= screen.max.x &&
                            r.max.y <= screen.max.y)
                    << (&r == &ra ? a : b) << " runs off the screen";
        }
    }

    /// The banner as the ad package draws it: 960 x 110 units at the top centre of a canvas of its own.
    ui::Rect bannerPixels() {
        GameObject& root = world().createObject("Banner");
        root.addComponent<ui::Canvas>().sortingOrder = 900;
        GameObject& strip = world().createObject("Strip", &root);
        auto& r = strip.addComponent<ui::RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0.5f, 1.0f};
        r.sizeDelta = {960.0f, 110.0f};
        return pixels(strip);
    }
    static ui::Rect pixels(const GameObject& o) {
        const ui::Rect r = ui::RectTransform::rectOf(o);
        const ui::RectTransform* t = o.getComponent<ui::RectTransform>();
        const float scale = t && t->canvas() ? t->canvas()->scaleFactor() : 1.0f;
        return ui::Rect{r.min * scale, r.max * scale};
    }

    /// `scene` loaded afresh on each of kWindows, then `pairs` checked there, and `clearOfBanner`.
    void expectFitsEverywhere(const std::string& scene, const std::vector<std::pair<std::string, std::string>>& pairs,
                              const std::vector<std::string>& clearOfBanner = {}) {
        for (const LayoutWindow& w : kWindows) {
            SCOPED_TRACE(std::to_string(int(w.size.x)) + "x" + std::to_string(int(w.size.y)) + " at " +
                         std::to_string(w.textSize));
            ui::Canvas::setHeadlessScreenSize(w.size);
            ui::Canvas::setPlayerScale(world(), w.textSize);
            ASSERT_TRUE(world().loadSceneNow(scene));
            frames(2);
            expectApartAndOnScreen(pairs);
            // The banner's own text grows with the player's text size too, over the menus' tops;
            // at the designed sizes and below, what the player reads is clear of it.
            if (w.textSize > 1.0f) continue;
            const ui::Rect banner = bannerPixels();
            for (const std::string& path : clearOfBanner)
                if (const GameObject* o = world().findPath(path)) {
                    EXPECT_FALSE(overlap(pixels(*o), banner)) << path << " sits under the banner ad";
                } else {
                    ADD_FAILURE() << "no object at " << path;
                }
        }
    }

};

TEST_F(MenuLayoutContentTest, TheMainMenuAndItsSettingsFitAtEveryTextSize) {
    expectFitsEverywhere("MainMenu", {
        {"/Canvas/Subtitle", "/Canvas/Menu/Garage"},
        {"/Canvas/Menu/Garage", "/Canvas/Menu/Showroom"},
        {"/Canvas/Menu/DayNight", "/Canvas/Links/RateUs"},
        {"/Canvas/Menu/Play", "/Canvas/Hint"},
        {"/Canvas/Audio", "/Canvas/Menu/Play"},
        // The settings panel, title to buttons, inside the window.
        {"/Canvas/SettingsPanel/Panel", "/Canvas/Menu/Settings"},
    }, {"/Canvas/Title", "/Canvas/Menu/Settings", "/Canvas/Menu/Quit"});
}

TEST_F(MenuLayoutContentTest, TheLevelListFitsAtEveryTextSize) {
    expectFitsEverywhere("LevelSelection", {
        {"/Canvas/Subtitle", "/Canvas/Levels/Level1"},
        {"/Canvas/Levels/Level6", "/Canvas/Back"},
        {"/Canvas/Levels/Level8", "/Canvas/PickedLevel"},
        {"/Canvas/Levels/Level10", "/Canvas/Next"},
    }, {"/Canvas/Title", "/Canvas/Subtitle"});
}

TEST_F(MenuLayoutContentTest, TheGarageAndTheShowroomFitAtEveryTextSizeWithTheirTitlesClearOfTheBanner) {
    // The wheel panel opens beside the Paint, Wheels and Play column (the paint panel hides it).
    expectFitsEverywhere("VehicleSelection",
                         {{"/Canvas/Back", "/Canvas/Title"}, {"/Canvas/Title", "/Canvas/Coins"},
                          {"/Canvas/WheelScreen", "/Canvas/MainButtons"}, {"/Canvas/ColorScreen", "/Canvas/Back"}},
                         {"/Canvas/Title", "/Canvas/Back", "/Canvas/Coins"});
    expectFitsEverywhere("Showroom", {{"/Canvas/Title", "/Canvas/CarName"}, {"/Canvas/Title", "/Canvas/Coins"}},
                         {"/Canvas/Title", "/Canvas/CarName", "/Canvas/Coins"});
}

}  // namespace
}  // namespace zv::game::test
