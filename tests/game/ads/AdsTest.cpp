// The ad placements and both network adapters, against a recording stand-in for the networks, and
// once against the local ad networks themselves.
#include <gtest/gtest.h>

#include "engine/core/Settings.h"
#include "engine/render/Screen.h"
#include "game/ads/AdNetworkApi.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/VideoAds.h"
#include "game/shell/AppSettings.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdProvider.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {
namespace {

// Has the length and the characters isWellFormedKey() accepts, so the adapter gets past its key
// check. Tests that need a refusal replace the setting before they create the adapter.
const std::string kKey(86, 'k');

/// Notes every call as text; readiness answers are set by the test.
struct RecordingNetworks : AdNetworkApi {
    // Holds the calls in order. Tests compare the whole vector, so an extra, missing or reordered
    // call fails, and they clear it between steps to look at one action alone.
    std::vector<std::string> calls;
    // The rewarded and video questions also leave an entry in calls when asked; the interstitial
    // one answers silently.
    bool interstitialReady = false, rewardedReady = false, videoReady = false;
    std::function<void(VideoResult)> lastHandler;

    // Notes only whether the key matched: a wrong one shows up as "setSdkKey(?)" in the compared
    // calls, without the key's text in the failure message.
    void setSdkKey(const std::string& key) override { calls.push_back(key == kKey ? "setSdkKey(game key)" : "setSdkKey(?)"); }
    void initialize() override { calls.push_back("initialize"); }
    void preloadInterstitial() override { calls.push_back("preloadInterstitial"); }
    void setEventReceiver(const std::string& name) override { calls.push_back("setEventReceiver(" + name + ")"); }
    void loadRewardedInterstitial() override { calls.push_back("loadRewardedInterstitial"); }
    bool isInterstitialPreloaded() override { return interstitialReady; }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    bool isRewardedInterstitialReady() override {
        calls.push_back("isRewardedInterstitialReady");
        return rewardedReady;
    }
    void showRewardedInterstitial() override { calls.push_back("showRewardedInterstitial"); }
    void showBannerTopCentre() override { calls.push_back("showBanner(centre, top)"); }
    void initializeVideo(const std::string& id) override { calls.push_back("initializeVideo(" + id + ")"); }
    bool isVideoReady(const std::string& placement) override {
        calls.push_back("isVideoReady(" + placement + ")");
        return videoReady;
    }
    void showVideo(const std::string& placement) override { calls.push_back("showVideo(" + placement + ")"); }
    // Keeps the handler instead of calling it, so a test decides when the video ends and with
    // which result. The ", handler" in the note tells this overload from the one above.
    void showVideo(const std::string& placement, std::function<void(VideoResult)> onResult) override {
        calls.push_back("showVideo(" + placement + ", handler)");
        lastHandler = std::move(onResult);
    }
};

// Puts the recording networks and a valid set of ad settings into the shell's test world. Adapters
// do their set-up in their first frame, so a test can still change settings or answers between
// creating one and calling frames(1).
class AdsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.set("adNetworkKey", kKey);
        settings.set("videoAdId", "3871524");
        AppSettings::of(world()).setCurrent(&settings);
        world().services().provide<AdNetworkApi>(&net);
    }
    // The world holds plain pointers to net and settings, which are members here and are destroyed
    // before the base class part. Both are taken out first, while the world can still be reached.
    void TearDown() override {
        world().services().provide<AdNetworkApi>(nullptr);
        AppSettings::of(world()).setCurrent(nullptr);
        ShellTest::TearDown();
    }
    // The name matters: the adapter registers its object's name as the receiver of the network's
    // events.
    InterstitialAds& interstitials(const std::string& name = "InterstitialAds") {
        return world().createObject(name).addComponent<InterstitialAds>();
    }
    Settings settings;
    RecordingNetworks net;
};

TEST_F(AdsTest, InterstitialAdapterSetsTheNetworkUpInOrderWithoutLoggingTheKey) {
    InterstitialAds& ads = interstitials("MenuAds");
    // Instance is already set on creation, before any frame has run; the network calls come only
    // with the frame below.
    EXPECT_EQ(InterstitialAds::Instance.get(), &ads);
    frames(1);
    EXPECT_EQ(net.calls, (std::vector<std::string>{"setSdkKey(game key)", "initialize", "preloadInterstitial",
                                                   "setEventReceiver(MenuAds)", "loadRewardedInterstitial"}));
    // Looks through every kept line, since the key must not appear inside a longer message either.
    for (const std::string& line : log::lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    InterstitialAds& later = interstitials("LevelAds");
    EXPECT_EQ(InterstitialAds::Instance.get(), &later) << "the last one created wins";
}

TEST_F(AdsTest, MalformedKeyKeepsTheNetworkOffAndOutOfTheLog) {
    // 85 + 1 = 86 characters, the same length as kKey, so only the "!" can be the reason for the
    // refusal.
    const std::string bad = std::string(85, 'k') + "!";
    settings.set("adNetworkKey", bad);
    interstitials();
    frames(1);
    // Not even setSdkKey or initialize is called: the check comes before the first contact with
    // the network.
    EXPECT_TRUE(net.calls.empty());
    EXPECT_TRUE(log::contains("\"adNetworkKey\" is malformed"));
    for (const std::string& line : log::lines()) EXPECT_EQ(line.find(bad), std::string::npos);
    // 43 + 41 + 2 = 86 characters: letters, digits, "-" and "_" are all accepted. The next line
    // has only letters but is one character too long.
    EXPECT_TRUE(InterstitialAds::isWellFormedKey(std::string(43, 'a') + std::string(41, '7') + "-_"));
    EXPECT_FALSE(InterstitialAds::isWellFormedKey(std::string(87, 'a')));
}

TEST_F(AdsTest, EventsAreLoggedAndOnlyTheApprovedRewardSaysSo) {
    InterstitialAds& ads = interstitials();
    frames(1);
    ads.onAdEventReceived("REWARDAPPROVEDINFO");
    EXPECT_TRUE(log::contains("REWARDAPPROVEDINFO"));
    EXPECT_EQ(log::count("Reward Here! "), 1);
    // Drops the approved reward's line, so that the count of 0 after the loop speaks for the other
    // events alone.
    log::clearHistory();
    // The last text merely starts with the approved one, so a prefix comparison would wrongly
    // announce a reward.
    for (const char* ev : {"REWARDFAILED", "NOREWARD", "REWARDAPPROVEDINFO2"}) {
        ads.onAdEventReceived(ev);
        EXPECT_TRUE(log::contains(ev));
    }
    EXPECT_EQ(log::count("Reward Here"), 0);
}

TEST_F(AdsTest, RewardedRequestWaitsForTheNextLoadResult) {
    InterstitialAds& ads = interstitials();
    frames(1);
    ads.onAdEventReceived("LOADED");  // nothing pending: nothing changes
    EXPECT_FALSE(ads.isPreloadingRewardedVideo());
    net.calls.clear();
    ads.PreloadOrShowRewardedInterstitial();
    EXPECT_TRUE(ads.isPreloadingRewardedVideo());
    // Not ready: the adapter asks, starts a load and stays pending until a load result arrives.
    EXPECT_EQ(net.calls, (std::vector<std::string>{"isRewardedInterstitialReady", "loadRewardedInterstitial"}));
    // The text ends in "LOADED", so matching by a part of the event name would end the wait too
    // early.
    ads.onAdEventReceived("REWARDLOADED");  // a reward text is no load result
    EXPECT_TRUE(ads.isPreloadingRewardedVideo());
    // A failed load ends the wait as well; otherwise the request would stay pending after it.
    ads.onAdEventReceived("LOADFAILED");
    EXPECT_FALSE(ads.isPreloadingRewardedVideo());

    net.rewardedReady = true;
    net.calls.clear();
    ads.PreloadOrShowRewardedInterstitial();
    EXPECT_FALSE(ads.isPreloadingRewardedVideo());
    // When one is ready it is shown at once, nothing becomes pending, and the next one starts
    // loading straight after.
    EXPECT_EQ(net.calls, (std::vector<std::string>{"isRewardedInterstitialReady", "showRewardedInterstitial",
                                                   "loadRewardedInterstitial"}));
}

TEST_F(AdsTest, BannerIsAnnouncedInTheErrorLogAndFollowsTheSetUp) {
    InterstitialAds& ads = interstitials();
    ads.ShowBanner();  // a menu whose start step ran first
    EXPECT_TRUE(log::contains("error: Showing banner ad") || log::contains("Showing banner ad"));
    EXPECT_TRUE(net.calls.empty());
    frames(1);
    // The early request was held back and goes out after the set-up calls, hence the last entry.
    // Once set up, ShowBanner() reaches the network directly, as the next step checks.
    EXPECT_EQ(net.calls.back(), "showBanner(centre, top)");
    net.calls.clear();
    ads.ShowBanner();
    EXPECT_EQ(net.calls, std::vector<std::string>{"showBanner(centre, top)"});
    net.calls.clear();
    ads.ShowInterstitial();  // no readiness question first
    EXPECT_EQ(net.calls, std::vector<std::string>{"showInterstitial"});
}

TEST_F(AdsTest, RewardedVideoAsksTheDefaultPlacementButShowsItsOwn) {
    world().createObject("Ads").addComponent<VideoAds>();
    frames(1);
    EXPECT_EQ(net.calls, std::vector<std::string>{"initializeVideo(3871524)"});
    net.calls.clear();
    VideoAds::ShowRewardedVideoAd(world());
    EXPECT_EQ(net.calls, std::vector<std::string>{"isVideoReady()"}) << "not ready: nothing shown";
    net.videoReady = true;
    net.calls.clear();
    VideoAds::ShowRewardedVideoAd(world());
    // The question passes an empty placement while the show names rewardedVideo, so the two
    // arguments are not interchangeable.
    EXPECT_EQ(net.calls, (std::vector<std::string>{"isVideoReady()", "showVideo(rewardedVideo, handler)"}));
    struct Case {
        AdNetworkApi::VideoResult result;
        const char* says;
    };
    for (const Case& c : {Case{AdNetworkApi::VideoResult::Failed, "ad failed"}, Case{AdNetworkApi::VideoResult::Skipped, "ad skipped"},
                          Case{AdNetworkApi::VideoResult::Finished, "Ad Finished"}}) {
        // Plays the network's part: the handler kept by the last showVideo is called once per
        // result, and each result logs its own text.
        net.lastHandler(c.result);
        EXPECT_TRUE(log::contains(c.says));
    }
    net.calls.clear();
    VideoAds::ShowVideoAd(world());
    // The plain video goes out without a readiness question and without a handler, so its result
    // is not followed.
    EXPECT_EQ(net.calls, std::vector<std::string>{"showVideo()"});
}

TEST_F(AdsTest, EachAdMomentReachesItsAdapterOnce) {
    auto& handler = world().createObject("AdsHandler").addComponent<AdsHandler>();
    // The two interstitial moments need this adapter; without one they are skipped. No VideoAds
    // object is created, so the five video moments work without it.
    interstitials();
    frames(1);
    struct Case {
        void (AdsHandler::*moment)();
        const char* call;
    };
    const Case cases[] = {{&AdsHandler::ShowStartButtonAd, "showVideo()"}, {&AdsHandler::ShowGameCompleteAd, "showVideo()"},
                          {&AdsHandler::ShowGameFailAd, "showVideo()"},    {&AdsHandler::ShowExitMainMenuAd, "showVideo()"},
                          {&AdsHandler::ShowExitGameplayAd, "showVideo()"}, {&AdsHandler::ShowGamePauseAd, "showInterstitial"},
                          {&AdsHandler::ShowBackToHomeAd, "showInterstitial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        for (int time = 1; time <= 2; ++time) {  // every time, no frequency cap
            // Also drops the adapter's set-up calls on the first pass.
            net.calls.clear();
            (handler.*c.moment)();
            EXPECT_EQ(net.calls, std::vector<std::string>{c.call});
        }
    }
}

TEST_F(AdsTest, LaterHandlerStaysButTheFirstKeepsTheRole) {
    // Starts from the other value, so that Never below can only come from the handler. It is reset
    // again before the second handler for the same reason.
    Screen::setSleepTimeout(SleepTimeout::System);
    auto& first = world().createObject("AdsHandler").addComponent<AdsHandler>();
    frames(1);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::Never);
    EXPECT_TRUE(first.gameObject().keptAcrossLoads());
    Screen::setSleepTimeout(SleepTimeout::System);
    GameObject& other = world().createObject("LevelAds");
    auto& second = other.addComponent<AdsHandler>();
    frames(1);
    EXPECT_TRUE(other.alive());
    EXPECT_TRUE(second.alive());
    EXPECT_FALSE(other.keptAcrossLoads());
    // The opposite of InterstitialAds, where the newest instance takes over.
    EXPECT_EQ(AdsHandler::Instance.get(), &first);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::Never) << "every copy keeps the screen awake";
}

TEST_F(AdsTest, InterstitialMomentWithoutAnAdapterIsSkipped) {
    auto& handler = world().createObject("AdsHandler").addComponent<AdsHandler>();
    frames(1);
    handler.ShowGamePauseAd();
    EXPECT_TRUE(net.calls.empty());
    EXPECT_TRUE(log::contains("the pause ad is skipped"));
}

TEST_F(AdsTest, LocalNetworksSendTheirEventsToTheAdapter) {
    // With the recorder gone, the adapter falls back to the world's own local networks.
    world().services().provide<AdNetworkApi>(nullptr);
    adnet::AdOptions o;
    o.showVisuals = false;
    // Short enough for the loop below: 20 ticks of 1/60 s make about 0.33 s, more than three times
    // the load time.
    o.loadSeconds = 0.1f;
    adnet::AdProvider& provider = adnet::AdProvider::of(world());
    // The options are set before the adapter exists, because its first frame already starts the
    // loads.
    provider.configure(&world(), o);
    // A view onto the provider's state: made before the adapter runs, it still sees the later
    // initialization and banner.
    const adnet::InterstitialNetwork network(provider);
    InterstitialAds& ads = interstitials();
    frames(1);
    EXPECT_TRUE(network.initialized());
    for (int i = 0; i < 20; ++i) {
        // The provider's clock is advanced by hand here, next to the world's frame.
        provider.tick(1.0 / 60.0);
        frames(1);
    }
    EXPECT_TRUE(ads.IsInterstitialReady());
    EXPECT_GE(log::count("LOADED"), 2);  // the interstitial and the rewarded one
    ads.ShowBanner();
    EXPECT_TRUE(network.bannerShown());
}

TEST_F(AdsTest, AnotherWorldsAdaptersUseItsOwnNetworks) {
    // The recording networks are this world's; a second world's adapter sets up the plug-ins of
    // its own provider and leaves this world's calls and provider alone.
    World other;
    // The same valid key, so the second adapter is not stopped by the key check and really does
    // its set-up.
    AppSettings::of(other).setCurrent(&settings);
    adnet::AdProvider& otherProvider = adnet::AdProvider::of(other);
    otherProvider.configure(&other, adnet::AdOptions{});
    EXPECT_EQ(&AdNetworkApi::of(world()), &net);
    EXPECT_NE(&AdNetworkApi::of(other), &net);
    other.createObject("InterstitialAds").addComponent<InterstitialAds>();
    other.frame(1.0 / 60.0);
    EXPECT_TRUE(net.calls.empty());
    EXPECT_TRUE(adnet::InterstitialNetwork(otherProvider).initialized());
    // Asks this world's own provider, which must be untouched although the other world's adapter
    // has run.
    EXPECT_FALSE(adnet::InterstitialNetwork(adnet::AdProvider::of(world())).initialized());
}

}  // namespace
}  // namespace zv::game::test
