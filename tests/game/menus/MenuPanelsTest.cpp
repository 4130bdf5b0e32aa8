// What changes with the main menu's panels: the hint says what Escape does now (quit with none
// open, close with one open), and the banner ad stays away while a panel shows and comes back when
// the last one closes, also when it was asked for meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetworkApi.h"
#include "game/menus/BackKeyHint.h"
#include "game/menus/BannerUnderPanels.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

/// A banner that is up or down, and what was asked of it.
struct BannerNetworks : AdNetworkApi {
    bool shown = false;
    std::vector<std::string> calls;
    void setSdkKey(const std::string&) override {}
    void initialize() override {}
    void preloadInterstitial() override {}
    void setEventReceiver(const std::string&) override {}
    void loadRewardedInterstitial() override {}
    bool isInterstitialPreloaded() override { return false; }
    void showInterstitial() override {}
    bool isRewardedInterstitialReady() override { return false; }
    void showRewardedInterstitial() override {}
    void showBannerTopCentre() override {
        shown = true;
        calls.push_back("show");
    }
    void hideBanner() override {
        shown = false;
        calls.push_back("hide");
    }
    bool bannerShown() const override { return shown; }
    void initializeVideo(const std::string&) override {}
    bool isVideoReady(const std::string&) override { return false; }
    void showVideo(const std::string&) override {}
    void showVideo(const std::string&, std::function<void(VideoResult)>) override {}
};

class MenuPanelsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        world().services().provide<AdNetworkApi>(&ads);
        settings = &hiddenObject("Settings");
        controls = &hiddenObject("Controls");
        quit = &hiddenObject("Quit");
    }
    std::vector<Ref<GameObject>> panels() const { return {settings, controls, quit}; }

    BannerNetworks ads;
    GameObject *settings = nullptr, *controls = nullptr, *quit = nullptr;
};

TEST_F(MenuPanelsTest, TheHintSaysWhatEscapeDoesNow) {
    auto& label = world().createObject("Hint").addComponent<ui::Text>();
    auto& hint = world().createObject("HintLine").addComponent<BackKeyHint>();
    hint.label = &label;
    hint.panels = panels();
    hint.withoutPanel = "Esc to quit";
    hint.withPanel = "Esc to close";
    const struct {
        const char* name;
        bool settings, controls, quit;
        const char* shown;
    } steps[] = {
        {"no panel", false, false, false, "Esc to quit"},
        {"the settings", true, false, false, "Esc to close"},
        {"the controls over the settings", true, true, false, "Esc to close"},
        {"back to the settings", true, false, false, "Esc to close"},
        {"all closed", false, false, false, "Esc to quit"},
        {"the quit dialog: Escape closes it", false, false, true, "Esc to close"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        settings->setActive(s.settings);
        controls->setActive(s.controls);
        quit->setActive(s.quit);
        frames(1);
        EXPECT_EQ(label.text, s.shown);
    }
}

TEST_F(MenuPanelsTest, TheBannerStaysAwayWhileAPanelShows) {
    auto& banner = world().createObject("Ads").addComponent<BannerUnderPanels>();
    banner.panels = panels();
    ads.showBannerTopCentre();  // the menu's start
    ads.calls.clear();
    frames(2);
    EXPECT_TRUE(ads.shown);
    EXPECT_TRUE(ads.calls.empty()) << "no panel: the banner is left alone";

    settings->setActive(true);
    frames(1);
    EXPECT_FALSE(ads.shown) << "hidden in the frame the panel opened";
    controls->setActive(true);
    frames(1);
    settings->setActive(false);  // the controls alone still show
    frames(1);
    EXPECT_FALSE(ads.shown);
    ads.showBannerTopCentre();  // SHOW BANNER pressed meanwhile
    frames(1);
    EXPECT_FALSE(ads.shown) << "it waits for the panel to close";
    controls->setActive(false);
    frames(1);
    EXPECT_TRUE(ads.shown) << "back with the last panel closed";
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"hide", "show", "hide", "show"}));
    EXPECT_FALSE(banner.holding());

    // A menu that never showed a banner does not get one from a panel.
    ads.hideBanner();
    ads.calls.clear();
    quit->setActive(true);
    frames(1);
    quit->setActive(false);
    frames(1);
    EXPECT_FALSE(ads.shown);
    EXPECT_EQ(ads.calls, std::vector<std::string>{});
}

}  // namespace
}  // namespace zv::game::test
