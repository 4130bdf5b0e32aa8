/*
 * Turns the game's ad calls into changes of the shared AdProvider's state; the network objects
 * hold nothing but a reference to it. A load request only sets a due time, and the provider's tick
 * later sets the loaded flag. Showing an ad uses up that flag and hands present a handler that
 * runs when the ad ends. Both networks share one place on screen, so an ad of either one blocks
 * the other.
 */
#include "packages/adnet/AdNetworks.h"

#include "engine/core/Log.h"
#include "packages/adnet/AdProvider.h"

namespace zv::adnet {

namespace {
const char* kDefaultPlacement = "video";
}  // namespace

// ---- first network ----

void InterstitialNetwork::setSdkKey(const std::string& key) {
    p_.sdkKey = key;
    // The key itself never reaches the log.
    if (key.empty()) log::warning("interstitial network: no SDK key set (setting \"adNetworkKey\")");
}

// Needs setSdkKey first. It starts no load: the preload and load calls do nothing until this has
// succeeded, so they have to come after it.
void InterstitialNetwork::initialize() {
    if (p_.sdkKey.empty()) {
        log::error("interstitial network: cannot initialise without an SDK key");
        return;
    }
    p_.net1Initialized = true;
}

bool InterstitialNetwork::initialized() const { return p_.net1Initialized; }

void InterstitialNetwork::preloadInterstitial() {
    // A call while an ad is loaded or loading is ignored, so repeated calls cannot push the due
    // time back. With loadSeconds 0.6, a call at 10.0 is due at 10.6.
    if (!p_.net1Initialized || p_.interstitialLoaded || p_.interstitialLoadAt >= 0) return;
    p_.interstitialLoadAt = p_.now() + p_.options().loadSeconds;
}

void InterstitialNetwork::setEventReceiver(const std::string& objectName) { p_.receiver = objectName; }

void InterstitialNetwork::loadRewardedInterstitial() {
    // Has its own flag and due time, so it can load alongside a plain interstitial.
    if (!p_.net1Initialized || p_.rewardedLoaded || p_.rewardedLoadAt >= 0) return;
    p_.rewardedLoadAt = p_.now() + p_.options().loadSeconds;
}

bool InterstitialNetwork::isInterstitialPreloaded() const { return p_.interstitialLoaded; }
bool InterstitialNetwork::isRewardedInterstitialReady() const { return p_.rewardedLoaded; }

void InterstitialNetwork::showInterstitial() {
    // Also refused while an ad of either network is showing; a loaded interstitial then stays
    // loaded for a later call.
    if (!p_.interstitialLoaded || p_.visibleKind() != "none") {
        p_.sendEvent("LOADFAILED");  // nothing loaded: nothing shown
        return;
    }
    // Cleared before the ad starts, or the preload in the end handler would see it as still loaded
    // and do nothing.
    p_.interstitialLoaded = false;
    p_.sendEvent("DISPLAYED");
    // The handler captures the provider rather than this object, which may be gone when the ad
    // ends.
    p_.present("interstitial", "", [p = &p_](bool) {
        p->sendEvent("HIDDEN");
        InterstitialNetwork(*p).preloadInterstitial();  // the next one loads by itself
    });
}

void InterstitialNetwork::showRewardedInterstitial() {
    if (!p_.rewardedLoaded || p_.visibleKind() != "none") {
        p_.sendEvent("LOADFAILED");
        return;
    }
    // No new load follows by itself here: the game calls loadRewardedInterstitial again for the
    // next one.
    p_.rewardedLoaded = false;
    p_.sendEvent("DISPLAYED");
    p_.present("rewarded", "", [p = &p_](bool) {
        // Closing is only possible after the whole ad was shown: the reward is approved.
        p->sendEvent("REWARDAPPROVEDINFO");
        p->sendEvent("HIDDEN");
    });
}

void InterstitialNetwork::showBanner(int horizontal, int vertical) {
    if (!p_.net1Initialized) {
        log::error("interstitial network: showBanner before initialise");
        return;
    }
    p_.bannerH = horizontal;
    p_.bannerV = vertical;
    // Only records the wish; the provider's next tick builds the strip.
    p_.bannerVisible = true;
}

void InterstitialNetwork::hideBanner() { p_.bannerVisible = false; }
bool InterstitialNetwork::bannerShown() const { return p_.bannerVisible; }

// ---- second network ----

void VideoNetwork::initialize(const std::string& gameId) {
    if (gameId.empty()) {
        log::error("video network: cannot initialise without a game identifier (setting \"videoAdId\")");
        return;
    }
    p_.videoGameId = gameId;
    p_.net2Initialized = true;
    // Unlike the first network, this one starts loading at once. Calling it again neither restarts
    // a pending load nor replaces a loaded video.
    if (!p_.videoLoaded && p_.videoLoadAt < 0) p_.videoLoadAt = p_.now() + p_.options().loadSeconds;
}

bool VideoNetwork::initialized() const { return p_.net2Initialized; }
// The placement name plays no part: one loaded video serves every placement.
bool VideoNetwork::isReady(const std::string&) const { return p_.net2Initialized && p_.videoLoaded; }

void VideoNetwork::show(const std::string& placement) { show(placement, nullptr); }

void VideoNetwork::show(const std::string& placement, std::function<void(Result)> onResult) {
    std::string where = placement.empty() ? kDefaultPlacement : placement;
    if (!isReady(where) || p_.visibleKind() != "none") {
        // On refusal the handler runs before show returns.
        if (onResult) onResult(Result::Failed);
        return;
    }
    p_.videoLoaded = false;
    p_.present("video", where, [p = &p_, onResult](bool skipped) {
        // The next video loads while the game goes on.
        p->videoLoadAt = p->now() + p->options().loadSeconds;
        if (onResult) onResult(skipped ? Result::Skipped : Result::Finished);
    });
}

std::string VideoNetwork::showing() const { return p_.visibleKind() == "video" ? p_.showingPlacement() : std::string(); }

std::string visibleAd(const AdProvider& provider) { return provider.visibleKind(); }
bool closeVisibleAd(AdProvider& provider) { return provider.closeNow(); }
void resetForTests(AdProvider& provider) { provider.reset(); }

}  // namespace zv::adnet
