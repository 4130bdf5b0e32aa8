#include "packages/adnet/AdNetworks.h"

#include "engine/core/Log.h"
#include "packages/adnet/AdProvider.h"

namespace zv::adnet {

namespace {
AdProvider& p() { return AdProvider::instance(); }
const char* kDefaultPlacement = "video";
}  // namespace

// ---- first network ----

void InterstitialNetwork::setSdkKey(const std::string& key) {
    p().sdkKey = key;
    // The key itself never reaches the log.
    if (key.empty()) log::warning("interstitial network: no SDK key set (setting \"adNetworkKey\")");
}

void InterstitialNetwork::initialize() {
    if (p().sdkKey.empty()) {
        log::error("interstitial network: cannot initialise without an SDK key");
        return;
    }
    p().net1Initialized = true;
}

bool InterstitialNetwork::initialized() { return p().net1Initialized; }

void InterstitialNetwork::preloadInterstitial() {
    if (!p().net1Initialized || p().interstitialLoaded || p().interstitialLoadAt >= 0) return;
    p().interstitialLoadAt = p().now() + p().options().loadSeconds;
}

void InterstitialNetwork::setEventReceiver(const std::string& objectName) { p().receiver = objectName; }

void InterstitialNetwork::loadRewardedInterstitial() {
    if (!p().net1Initialized || p().rewardedLoaded || p().rewardedLoadAt >= 0) return;
    p().rewardedLoadAt = p().now() + p().options().loadSeconds;
}

bool InterstitialNetwork::isInterstitialPreloaded() { return p().interstitialLoaded; }
bool InterstitialNetwork::isRewardedInterstitialReady() { return p().rewardedLoaded; }

void InterstitialNetwork::showInterstitial() {
    if (!p().interstitialLoaded || p().visibleKind() != "none") {
        p().sendEvent("LOADFAILED");  // nothing loaded: nothing shown
        return;
    }
    p().interstitialLoaded = false;
    p().sendEvent("DISPLAYED");
    p().present("interstitial", "", [](bool) {
        p().sendEvent("HIDDEN");
        preloadInterstitial();  // the next one loads by itself
    });
}

void InterstitialNetwork::showRewardedInterstitial() {
    if (!p().rewardedLoaded || p().visibleKind() != "none") {
        p().sendEvent("LOADFAILED");
        return;
    }
    p().rewardedLoaded = false;
    p().sendEvent("DISPLAYED");
    p().present("rewarded", "", [](bool) {
        // Closing is only possible after the whole ad was shown: the reward is approved.
        p().sendEvent("REWARDAPPROVEDINFO");
        p().sendEvent("HIDDEN");
    });
}

void InterstitialNetwork::showBanner(int horizontal, int vertical) {
    if (!p().net1Initialized) {
        log::error("interstitial network: showBanner before initialise");
        return;
    }
    p().bannerH = horizontal;
    p().bannerV = vertical;
    p().bannerVisible = true;
}

void InterstitialNetwork::hideBanner() { p().bannerVisible = false; }
bool InterstitialNetwork::bannerShown() { return p().bannerVisible; }

// ---- second network ----

void VideoNetwork::initialize(const std::string& gameId) {
    if (gameId.empty()) {
        log::error("video network: cannot initialise without a game identifier (setting \"videoAdId\")");
        return;
    }
    p().videoGameId = gameId;
    p().net2Initialized = true;
    if (!p().videoLoaded && p().videoLoadAt < 0) p().videoLoadAt = p().now() + p().options().loadSeconds;
}

bool VideoNetwork::initialized() { return p().net2Initialized; }
bool VideoNetwork::isReady(const std::string&) { return p().net2Initialized && p().videoLoaded; }

void VideoNetwork::show(const std::string& placement) { show(placement, nullptr); }

void VideoNetwork::show(const std::string& placement, std::function<void(Result)> onResult) {
    std::string where = placement.empty() ? kDefaultPlacement : placement;
    if (!isReady(where) || p().visibleKind() != "none") {
        if (onResult) onResult(Result::Failed);
        return;
    }
    p().videoLoaded = false;
    p().present("video", where, [onResult](bool skipped) {
        // The next video loads while the game goes on.
        p().videoLoadAt = p().now() + p().options().loadSeconds;
        if (onResult) onResult(skipped ? Result::Skipped : Result::Finished);
    });
}

std::string VideoNetwork::showing() { return p().visibleKind() == "video" ? p().showingPlacement() : std::string(); }

std::string visibleAd() { return p().visibleKind(); }
bool closeVisibleAd() { return p().closeNow(); }
void resetForTests() { p().reset(); }

}  // namespace zv::adnet
