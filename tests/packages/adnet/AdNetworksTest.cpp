#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/scene/Probe.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdProvider.h"

namespace zv::adnet {
namespace {

struct EventSink : Component {
    std::vector<std::string> events;
    void onAdEventReceived(const std::string& ev) { events.push_back(ev); }
};

class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        TypeRegistry::global().add<EventSink>("TestAdEventSink", [](TypeBuilder<EventSink>& t) {
            t.method("onAdEventReceived", &EventSink::onAdEventReceived);
        });
        log::setEchoToStderr(false);
        sink_ = &world_.createObject("AdReceiver").addComponent<EventSink>();
        configure({});
    }
    void TearDown() override {
        resetForTests();
        AdProvider::instance().configure(nullptr, {});
        log::setEchoToStderr(true);
    }
    void configure(AdOptions o) {
        resetForTests();
        AdProvider::instance().configure(&world_, o);
    }
    void initNetwork1() {
        InterstitialNetwork::setSdkKey("test-key_0123456789");
        InterstitialNetwork::initialize();
        InterstitialNetwork::setEventReceiver("AdReceiver");
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            AdProvider::instance().tick(1.0 / 60.0);
            world_.frame(1.0 / 60.0);
        }
    }
    World world_;
    EventSink* sink_ = nullptr;
};

TEST_F(AdNetworksTest, InterstitialLoadsShowsAndClosesInOrder) {
    initNetwork1();
    InterstitialNetwork::preloadInterstitial();
    EXPECT_FALSE(InterstitialNetwork::isInterstitialPreloaded());
    seconds(1.0);
    EXPECT_TRUE(InterstitialNetwork::isInterstitialPreloaded());
    InterstitialNetwork::showInterstitial();
    EXPECT_EQ(visibleAd(), "interstitial");
    ASSERT_NE(world_.findPath("/AdOverlay/Card"), nullptr);
    EXPECT_FALSE(closeVisibleAd());  // not before the delay
    EXPECT_FALSE(world_.findPath("/AdOverlay/Card/Close")->activeSelf());
    seconds(3.0);
    // The player closes it with the card's button.
    GameObject* close = world_.findPath("/AdOverlay/Card/Close");
    ASSERT_TRUE(close->activeInHierarchy());
    Tappable* t = nullptr;
    for (auto& c : close->components())
        if ((t = dynamic_cast<Tappable*>(c.get()))) break;
    ASSERT_NE(t, nullptr);
    t->tap();
    EXPECT_EQ(visibleAd(), "none");
    seconds(1.0);
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADED", "DISPLAYED", "HIDDEN", "LOADED"}));
    EXPECT_EQ(world_.findPath("/AdOverlay"), nullptr);
}

TEST_F(AdNetworksTest, ShowingWithNothingLoadedShowsNothing) {
    initNetwork1();
    InterstitialNetwork::showInterstitial();
    InterstitialNetwork::showRewardedInterstitial();
    EXPECT_EQ(visibleAd(), "none");
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADFAILED", "LOADFAILED"}));
}

TEST_F(AdNetworksTest, NoFillFailsEveryLoad) {
    configure(AdOptions{.fill = false});
    initNetwork1();
    InterstitialNetwork::preloadInterstitial();
    InterstitialNetwork::loadRewardedInterstitial();
    seconds(1.0);
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADFAILED", "LOADFAILED"}));
    EXPECT_FALSE(InterstitialNetwork::isRewardedInterstitialReady());
}

TEST_F(AdNetworksTest, RewardedInterstitialApprovesTheRewardWhenWatched) {
    configure(AdOptions{.showVisuals = false});
    initNetwork1();
    InterstitialNetwork::loadRewardedInterstitial();
    seconds(1.0);
    ASSERT_TRUE(InterstitialNetwork::isRewardedInterstitialReady());
    InterstitialNetwork::showRewardedInterstitial();
    EXPECT_EQ(world_.findPath("/AdOverlay"), nullptr);  // hidden visuals, events still flow
    seconds(3.0);
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADED", "DISPLAYED", "REWARDAPPROVEDINFO", "HIDDEN"}));
}

TEST_F(AdNetworksTest, BannerSitsAtTheRequestedPosition) {
    initNetwork1();
    InterstitialNetwork::showBanner(kBannerCenter, kBannerTop);
    seconds(0.1);
    EXPECT_TRUE(InterstitialNetwork::bannerShown());
    ASSERT_NE(world_.findPath("/AdBanner/Strip"), nullptr);
    InterstitialNetwork::hideBanner();
    seconds(0.1);
    EXPECT_EQ(world_.findPath("/AdBanner"), nullptr);
}

TEST_F(AdNetworksTest, VideoResultsFailedSkippedFinished) {
    std::vector<VideoNetwork::Result> results;
    auto record = [&](VideoNetwork::Result r) { results.push_back(r); };
    VideoNetwork::initialize("video-game-id");
    VideoNetwork::show("rewardedVideo", record);  // not loaded yet
    seconds(1.0);
    ASSERT_TRUE(VideoNetwork::isReady());
    VideoNetwork::show("rewardedVideo", record);
    EXPECT_EQ(VideoNetwork::showing(), "rewardedVideo");
    seconds(3.0);
    EXPECT_TRUE(closeVisibleAd());  // skipped before its end
    seconds(1.0);
    VideoNetwork::show("rewardedVideo", record);
    seconds(7.0);  // watched to the end
    EXPECT_EQ(results, (std::vector<VideoNetwork::Result>{VideoNetwork::Result::Failed, VideoNetwork::Result::Skipped,
                                                           VideoNetwork::Result::Finished}));
}

TEST_F(AdNetworksTest, KeysAreNeverLogged) {
    log::clearHistory();
    InterstitialNetwork::setSdkKey("SECRET-KEY-abcdefghijklmnop");
    InterstitialNetwork::initialize();
    VideoNetwork::initialize("SECRET-VIDEO-ID");
    InterstitialNetwork::initialize();
    for (auto& line : log::lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    InterstitialNetwork::setSdkKey("");
    EXPECT_TRUE(log::contains("no SDK key set"));
}

}  // namespace
}  // namespace zv::adnet
