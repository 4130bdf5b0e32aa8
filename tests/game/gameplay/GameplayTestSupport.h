#pragma once
// A world for the gameplay tests: the shell's test world plus the physics system, a stand-in for
// the ad networks that counts interstitials, a loading manager whose loads are only recorded, and
// builders for the result handler with its screens, the countdown with its labels and a car.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Text.h"
#include "game/ads/AdNetworkApi.h"
#include "game/ads/InterstitialAds.h"
#include "game/gameplay/GameplayButtonsHandler.h"
#include "game/gameplay/Timer.h"
#include "packages/drive/VehicleSettings.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {

/// Counts what the game asks of the ad networks, and keeps whether the banner is up.
struct CountingNetworks : AdNetworkApi {
    int interstitials = 0;
    void setSdkKey(const std::string&) override {}
    void initialize() override {}
    void preloadInterstitial() override {}
    void setEventReceiver(const std::string&) override {}
    void loadRewardedInterstitial() override {}
    bool isInterstitialPreloaded() override { return true; }
    void showInterstitial() override { ++interstitials; }
    bool isRewardedInterstitialReady() override { return false; }
    void showRewardedInterstitial() override {}
    void showBannerTopCentre() override { banner = true; }
    void hideBanner() override { banner = false; }
    bool bannerShown() const override { return banner; }
    bool banner = false;
    void initializeVideo(const std::string&) override {}
    bool isVideoReady(const std::string&) override { return false; }
    void showVideo(const std::string&) override {}
    void showVideo(const std::string&, std::function<void(VideoResult)>) override {}
};

/// A load that never finishes: the test only looks at which scene was asked for.
struct RecordedLoad : SceneLoadOperation {
    float progress() const override { return 0.1f; }
    bool isDone() const override { return false; }
    bool failed() const override { return false; }
};

class GameplayTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Physics::resetLayerCollisions();
        physics_ = std::make_unique<PhysicsSystem>(world());
        world().addSystem(physics_.get());
        world().services().provide<AdNetworkApi>(&ads);
        LoadingManager::setLoader(world(), [this](World&, const std::string& name) {
            loads.push_back(name);
            return std::make_shared<RecordedLoad>();
        });
    }
    void TearDown() override {
        world().removeSystem(physics_.get());
        physics_.reset();
        world().services().provide<AdNetworkApi>(nullptr);
        ShellTest::TearDown();
    }

    /// The vehicle settings of the test's world.
    VehicleSettings& vehicleSettings() { return VehicleSettings::of(world()); }

    /// Runs whole frames of 1/60 s for `seconds` of real time.
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60.0))); }

    /// An inactive screen object.
    GameObject& screen(const std::string& name) { return hiddenObject(name); }

    /// The interstitial adapter of the scene (the result flow shows its ads through it).
    void interstitialAdapter() { world().createObject("InterstitialAds").addComponent<InterstitialAds>(); }

    struct Screens {
        GameObject* complete;
        GameObject* fail;
        GameObject* pause;
        GameObject* timeUp;
        GameObject* objective;
        GameObject* rateUs;
    };
    /// A result handler with its six screens (not started yet: run a frame for its start step).
    GameplayButtonsHandler& handler(Screens* out = nullptr) {
        Screens s{&screen("Complete"), &screen("Fail"), &screen("Pause"), &screen("TimeUp"), &screen("Objective"),
                  &screen("RateUs")};
        auto& h = world().createObject("Buttons").addComponent<GameplayButtonsHandler>();
        h.gameCompleteScreen = s.complete;
        h.gameFailScreen = s.fail;
        h.gamePauseScreen = s.pause;
        h.timeUpScreen = s.timeUp;
        h.objectiveScreen = s.objective;
        h.RateUsScreen = s.rateUs;
        if (out) *out = s;
        return h;
    }

    /// A countdown with its label and hurry warning.
    Timer& timer(ui::Text** label = nullptr, GameObject** hurry = nullptr) {
        GameObject& o = world().createObject("Timer");
        auto& text = world().createObject("TimerText", &o).addComponent<ui::Text>();
        GameObject& warning = world().createObject("Hurry", &o);
        auto& t = o.addComponent<Timer>();
        t.TimerText = &text;
        t.HurryText = &warning;
        if (label) *label = &text;
        if (hurry) *hurry = &warning;
        return t;
    }

    CountingNetworks ads;
    std::vector<std::string> loads;
    std::unique_ptr<PhysicsSystem> physics_;
};

}  // namespace zv::game::test
