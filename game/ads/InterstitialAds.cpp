/*
 * Sets up the first ad network once its key passes a format check, then forwards show requests and
 * handles the network's events. onCreated() reads the key that onStart() checks and hands over. A
 * banner requested before onStart() is remembered in bannerPending_ and shown at the end of the
 * set-up.
 */
#include "game/ads/InterstitialAds.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "game/ads/AdNetworkApi.h"
#include "game/shell/AppSettings.h"

namespace zv::game {

bool InterstitialAds::isWellFormedKey(const std::string& key) {
    if (key.size() != 86) return false;
    // isalnum() is undefined for negative values other than EOF, so bytes above 127 must be read
    // as unsigned.
    for (unsigned char c : key)
        if (!std::isalnum(c) && c != '-' && c != '_') return false;
    return true;
}

void InterstitialAds::onCreated() {
    Instance = this;
    if (const Settings* s = AppSettings::of(world()).current()) SDK_KEY = s->getString("adNetworkKey");
}

void InterstitialAds::onStart() {
    started_ = true;
    if (!isWellFormedKey(SDK_KEY)) {
        // The key itself stays out of the log, even a wrong one.
        log::errorf("interstitial ads are off: the setting \"adNetworkKey\" is {} (expected 86 letters, digits, - or _)",
                    SDK_KEY.empty() ? "missing" : "malformed");
        return;
    }
    AdNetworkApi& net = AdNetworkApi::of(world());
    // The key goes in before initialize(), and loading is requested only after it.
    net.setSdkKey(SDK_KEY);
    net.initialize();
    net.preloadInterstitial();
    net.setEventReceiver(gameObject().name());
    net.loadRewardedInterstitial();
    // A scene controller that started before this adapter asked for the banner already.
    if (bannerPending_) net.showBannerTopCentre();
    bannerPending_ = false;
}

bool InterstitialAds::IsInterstitialReady() { return AdNetworkApi::of(world()).isInterstitialPreloaded(); }

void InterstitialAds::ShowInterstitial() { AdNetworkApi::of(world()).showInterstitial(); }

void InterstitialAds::ShowBanner() {
    log::error("Showing banner ad");
    if (!started_) {
        // The menu's start step may run before this adapter's: the banner follows the set-up.
        bannerPending_ = true;
        return;
    }
    AdNetworkApi::of(world()).showBannerTopCentre();
}

// The first call with nothing ready only marks the preload and requests a load; a later call, once
// one is ready, clears the mark, shows it and requests the next.
void InterstitialAds::PreloadOrShowRewardedInterstitial() {
    AdNetworkApi& net = AdNetworkApi::of(world());
    if (net.isRewardedInterstitialReady()) {
        IsPreloadingRewardedVideo = false;
        net.showRewardedInterstitial();
    } else {
        IsPreloadingRewardedVideo = true;
    }
    net.loadRewardedInterstitial();
}

void InterstitialAds::onAdEventReceived(const std::string& ev) {
    Log(ev);
    // Matches every event containing REWARD, so these never reach the preload flag below; only the
    // exact approved text adds a second log line.
    if (ev.find("REWARD") != std::string::npos) {
        if (ev == "REWARDAPPROVEDINFO") Log("Reward Here! ");
        return;
    }
    if (IsPreloadingRewardedVideo && (ev == "LOADED" || ev == "LOADFAILED")) IsPreloadingRewardedVideo = false;
}

void InterstitialAds::Log(const std::string& message) { log::info(message); }

}  // namespace zv::game
