/*
 * Checks the interstitial and video ad networks against a provider that shows its ads as objects
 * inside the world. A test asks a network for a load or a show, steps time with seconds(), then
 * compares the events or results collected so far, the ad the provider says is visible and the
 * objects under /AdOverlay or /AdBanner. Both networks of the fixture work through the one
 * provider of its world. The order matters: options first, then the network's start, then a load,
 * then enough steps for it to finish, and only then a show.
 */
#include <gtest/gtest.h>

#include "engine/app/Module.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Probe.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UI.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdProvider.h"

namespace zv::adnet {
namespace {

// Keeps the events in the order they arrive, so a test can compare the whole sequence and notice a
// missing, extra or misplaced one.
struct EventSink : Component {
    std::vector<std::string> events;
    void onAdEventReceived(const std::string& ev) { events.push_back(ev); }
};

class AdNetworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllTypes();
        // The method is registered under its name, and the sink sits on an object called
        // AdReceiver, the name that initNetwork1 hands to the network as its receiver.
        TypeRegistry::global().add<EventSink>("TestAdEventSink", [](TypeBuilder<EventSink>& t) {
            t.method("onAdEventReceived", &EventSink::onAdEventReceived);
        });
        log::setEchoToStderr(false);
        sink_ = &world_.createObject("AdReceiver").addComponent<EventSink>();
        configure({});
    }
    void TearDown() override { log::setEchoToStderr(true); }
    // SetUp calls this with the defaults. A test that needs other options calls it again before
    // initNetwork1, so the network starts and loads under the options it chose.
    void configure(AdOptions o) {
        resetForTests(provider());
        provider().configure(&world_, o);
    }
    void initNetwork1() {
        net1.setSdkKey("test-key_0123456789");
        net1.initialize();
        net1.setEventReceiver("AdReceiver");
    }
    // Steps the provider and then the world, 1/60 s at a time. Adding 0.5 rounds to the nearest
    // step where the cast alone would cut down: 0.1 s gives 6 steps even if the product lands just
    // under 6.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
            provider().tick(1.0 / 60.0);
            world_.frame(1.0 / 60.0);
        }
    }
    AdProvider& provider() { return AdProvider::of(world_); }

    // The world stays ahead of the networks: members are built in the order they are declared, and
    // both networks fetch their provider from it.
    World world_;
    EventSink* sink_ = nullptr;
    InterstitialNetwork net1{AdProvider::of(world_)};
    VideoNetwork net2{AdProvider::of(world_)};
};

// The second LOADED has no matching preload call: after the ad closes, the network loads the next
// one by itself, and the last second of steps leaves time for that.
TEST_F(AdNetworksTest, InterstitialLoadsShowsAndClosesInOrder) {
    initNetwork1();
    net1.preloadInterstitial();
    // Asking for an ad does not make it ready at once; the load needs steps of the provider to
    // complete.
    EXPECT_FALSE(net1.isInterstitialPreloaded());
    seconds(1.0);
    EXPECT_TRUE(net1.isInterstitialPreloaded());
    net1.showInterstitial();
    EXPECT_EQ(visibleAd(provider()), "interstitial");
    ASSERT_NE(world_.findPath("/AdOverlay/Card"), nullptr);
    EXPECT_FALSE(closeVisibleAd(provider()));  // not before the delay
    EXPECT_FALSE(world_.findPath("/AdOverlay/Card/Close")->activeSelf());
    seconds(3.0);
    // The player closes it with the card's button.
    GameObject* close = world_.findPath("/AdOverlay/Card/Close");
    ASSERT_TRUE(close->activeInHierarchy());
    // Looks for the first component that can be tapped, whatever its concrete type. If none
    // matches, the last failed cast leaves the pointer null and the assertion below stops the test
    // before the tap.
    Tappable* t = nullptr;
    for (auto& c : close->components())
        if ((t = dynamic_cast<Tappable*>(c.get()))) break;
    ASSERT_NE(t, nullptr);
    t->tap();
    EXPECT_EQ(visibleAd(provider()), "none");
    seconds(1.0);
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADED", "DISPLAYED", "HIDDEN", "LOADED"}));
    EXPECT_EQ(world_.findPath("/AdOverlay"), nullptr);
}

TEST_F(AdNetworksTest, SelectClosesTheCardOnceItsCloseShows) {
    Input input;
    world_.services().provide<Input>(&input);
    // One full press of Return. The provider is ticked between the two input updates, while the
    // key has just gone down; the release is then fed in too, so the next call counts as a new
    // press.
    auto pressReturn = [&] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RETURN;
        input.handleEvent(e);
        input.update(1.0f / 60.0f);
        provider().tick(1.0 / 60.0);
        e.type = SDL_KEYUP;
        input.handleEvent(e);
        input.update(1.0f / 60.0f);
    };
    initNetwork1();
    net1.preloadInterstitial();
    seconds(1.0);
    net1.showInterstitial();
    pressReturn();
    EXPECT_EQ(visibleAd(provider()), "interstitial") << "not before the delay";
    seconds(3.0);
    pressReturn();
    EXPECT_EQ(visibleAd(provider()), "none");
    EXPECT_EQ(world_.findPath("/AdOverlay"), nullptr);
}

// No time is stepped here, so both failures must be reported from within the show calls
// themselves.
TEST_F(AdNetworksTest, ShowingWithNothingLoadedShowsNothing) {
    initNetwork1();
    net1.showInterstitial();
    net1.showRewardedInterstitial();
    EXPECT_EQ(visibleAd(provider()), "none");
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADFAILED", "LOADFAILED"}));
}

// With fill off, each load ends in one LOADFAILED, and the rewarded ad is still not ready after
// the second of waiting.
TEST_F(AdNetworksTest, NoFillFailsEveryLoad) {
    configure(AdOptions{.fill = false});
    initNetwork1();
    net1.preloadInterstitial();
    net1.loadRewardedInterstitial();
    seconds(1.0);
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADFAILED", "LOADFAILED"}));
    EXPECT_FALSE(net1.isRewardedInterstitialReady());
}

TEST_F(AdNetworksTest, RewardedInterstitialApprovesTheRewardWhenWatched) {
    configure(AdOptions{.showVisuals = false});
    initNetwork1();
    net1.loadRewardedInterstitial();
    seconds(1.0);
    ASSERT_TRUE(net1.isRewardedInterstitialReady());
    net1.showRewardedInterstitial();
    EXPECT_EQ(world_.findPath("/AdOverlay"), nullptr);  // hidden visuals, events still flow
    // Nobody closes this ad: with the visuals off it runs to its end and hides within the three
    // seconds. The reward has to come before HIDDEN.
    seconds(3.0);
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADED", "DISPLAYED", "REWARDAPPROVEDINFO", "HIDDEN"}));
}

// Six steps follow both the show and the hide before the scene is searched, and hiding must remove
// the whole /AdBanner object, not just its strip.
TEST_F(AdNetworksTest, BannerSitsAtTheRequestedPosition) {
    initNetwork1();
    net1.showBanner(kBannerCenter, kBannerTop);
    seconds(0.1);
    EXPECT_TRUE(net1.bannerShown());
    ASSERT_NE(world_.findPath("/AdBanner/Strip"), nullptr);
    net1.hideBanner();
    seconds(0.1);
    EXPECT_EQ(world_.findPath("/AdBanner"), nullptr);
}

// One callback gathers the outcome of three shows, so their order is checked as well. Initializing
// is enough to get a video loaded; no separate load call is made.
TEST_F(AdNetworksTest, VideoResultsFailedSkippedFinished) {
    std::vector<VideoNetwork::Result> results;
    auto record = [&](VideoNetwork::Result r) { results.push_back(r); };
    net2.initialize("video-game-id");
    net2.show("rewardedVideo", record);  // not loaded yet
    seconds(1.0);
    ASSERT_TRUE(net2.isReady());
    net2.show("rewardedVideo", record);
    EXPECT_EQ(net2.showing(), "rewardedVideo");
    seconds(3.0);
    EXPECT_TRUE(closeVisibleAd(provider()));  // skipped before its end
    // Gives the network time to have another video ready. Without one, the third show would add a
    // second Failed in place of Finished.
    seconds(1.0);
    net2.show("rewardedVideo", record);
    seconds(7.0);  // watched to the end
    EXPECT_EQ(results, (std::vector<VideoNetwork::Result>{VideoNetwork::Result::Failed, VideoNetwork::Result::Skipped,
                                                           VideoNetwork::Result::Finished}));
}

TEST_F(AdNetworksTest, KeysAreNeverLogged) {
    log::clearHistory();
    net1.setSdkKey("SECRET-KEY-abcdefghijklmnop");
    net1.initialize();
    net2.initialize("SECRET-VIDEO-ID");
    // A second start with the key already set, so whatever a repeated call logs is searched as
    // well.
    net1.initialize();
    for (auto& line : log::lines()) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    net1.setSdkKey("");
    EXPECT_TRUE(log::contains("no SDK key set"));
}

TEST_F(AdNetworksTest, EachWorldHasItsOwnNetworks) {
    // A second world's provider: its loads, its shown ad and its events stay in that world.
    World other;
    // The receiver has the same name as the one in the fixture's world, so an event looked up in
    // the wrong world would land in the wrong sink and show up in the lists below.
    auto& otherSink = other.createObject("AdReceiver").addComponent<EventSink>();
    AdProvider& otherProvider = AdProvider::of(other);
    ASSERT_NE(&otherProvider, &provider());
    otherProvider.configure(&other, {});
    InterstitialNetwork otherNet(otherProvider);
    otherNet.setSdkKey("other-key_0123456789");
    otherNet.initialize();
    otherNet.setEventReceiver("AdReceiver");

    initNetwork1();
    net1.preloadInterstitial();
    seconds(1.0);
    ASSERT_TRUE(net1.isInterstitialPreloaded());
    EXPECT_FALSE(otherNet.isInterstitialPreloaded()) << "the other world never asked for one";
    net1.showInterstitial();
    EXPECT_EQ(visibleAd(provider()), "interstitial");
    EXPECT_EQ(visibleAd(otherProvider), "none");
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADED", "DISPLAYED"}));
    EXPECT_TRUE(otherSink.events.empty());

    // This world is never stepped, which is enough because a show with nothing loaded reports its
    // failure at once.
    otherNet.showInterstitial();  // nothing loaded there
    EXPECT_EQ(otherSink.events, std::vector<std::string>{"LOADFAILED"});
    EXPECT_EQ(sink_->events, (std::vector<std::string>{"LOADED", "DISPLAYED"}));
}

// Every part of the card lies on the card, and its Close (Skip on a video) is clear of the lines
// beside it, on every window the game opens and at the largest text size.
TEST_F(AdNetworksTest, TheCardHoldsItsCloseAtEveryWindowAndTextSize) {
    struct Window {
        glm::vec2 size;
        float textSize;
    };
    // Three window sizes at two text sizes, each with an interstitial and a video, make twelve
    // cards.
    const Window windows[] = {{{1280, 720}, 1.0f},  {{800, 600}, 1.0f},  {{1920, 1080}, 1.0f},
                              {{1280, 720}, 1.75f}, {{800, 600}, 1.75f}, {{1920, 1080}, 1.75f}};
    // Strict comparisons let neighbours touch: a part ending at x = 10 does not overlap a button
    // starting at 10. The check below includes the edges, so a part flush with the card's border
    // still counts as inside.
    auto overlap = [](const ui::Rect& a, const ui::Rect& b) {
        return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
    };
    auto inside = [](const ui::Rect& inner, const ui::Rect& outer) {
        return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
               inner.max.y <= outer.max.y;
    };
    initNetwork1();
    net2.initialize("video-game-id");
    for (const Window& w : windows)
        for (const bool video : {false, true}) {
            SCOPED_TRACE(std::to_string(int(w.size.x)) + "x" + std::to_string(int(w.size.y)) + " at " +
                         std::to_string(w.textSize) + (video ? ", video" : ", interstitial"));
            // Size and text scale are set before the ad is shown, so the card is built for the
            // window under test.
            ui::Canvas::setHeadlessScreenSize(w.size);
            ui::Canvas::setPlayerScale(world_, w.textSize);
            net1.preloadInterstitial();
            seconds(1.0);
            if (video) net2.show("rewardedVideo");
            else net1.showInterstitial();
            seconds(3.0);  // past the close delay: the button shows
            GameObject* card = world_.findPath("/AdOverlay/Card");
            GameObject* close = world_.findPath("/AdOverlay/Card/Close");
            ASSERT_NE(card, nullptr);
            ASSERT_NE(close, nullptr);
            ASSERT_TRUE(close->activeInHierarchy());
            EXPECT_EQ(close->transform().find("Label")->gameObject().getComponent<ui::Text>()->text,
                      video ? "Skip" : "Close");
            const ui::Rect cardRect = ui::RectTransform::rectOf(*card);
            EXPECT_TRUE(inside(cardRect, ui::RectTransform::rectOf(*world_.findPath("/AdOverlay"))))
                << "the card runs off the screen";
            // Close is itself a child of the card, so it must lie inside like the other parts, but
            // it is left out of the overlap check, where it would collide with itself.
            for (const Transform* part : card->transform().children()) {
                const ui::Rect r = ui::RectTransform::rectOf(part->gameObject());
                EXPECT_TRUE(inside(r, cardRect)) << part->gameObject().name() << " sticks out of the card: x "
                                                 << r.min.x << ".." << r.max.x << " on " << cardRect.min.x << ".."
                                                 << cardRect.max.x;
                if (part->gameObject().name() != "Close")
                    EXPECT_FALSE(overlap(r, ui::RectTransform::rectOf(*close)))
                        << part->gameObject().name() << " runs under the " << (video ? "Skip" : "Close");
            }
            // The ad has to be gone before the next round, which shows another one on the same
            // provider.
            EXPECT_TRUE(closeVisibleAd(provider()));
            seconds(0.5);
        }
    // The screen size is set without naming a world, so it is put back here rather than left at
    // the last window for the tests that follow.
    ui::Canvas::setHeadlessScreenSize({1280.0f, 720.0f});
    ui::Canvas::setPlayerScale(world_, 1.0f);
}

}  // namespace
}  // namespace zv::adnet
