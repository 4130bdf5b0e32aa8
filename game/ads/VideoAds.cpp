/*
 * Reads the video network's identifier on creation, initialises the network with it on start, and
 * offers static calls that show videos through the world's AdNetworkApi.
 */
#include "game/ads/VideoAds.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/shell/AppSettings.h"

namespace zv::game {

void VideoAds::onCreated() {
    // Without settings the identifier keeps its current value, and if that is empty onStart() logs
    // an error and skips the set-up.
    if (const Settings* s = AppSettings::of(world()).current()) VideoAdId = s->getString("videoAdId");
}

void VideoAds::onStart() {
    if (VideoAdId.empty()) {
        log::error("video ads are off: the setting \"videoAdId\" is missing");
        return;
    }
    AdNetworkApi::of(world()).initializeVideo(VideoAdId);
}

void VideoAds::ShowVideoAd(World& world) { AdNetworkApi::of(world).showVideo(""); }

void VideoAds::ShowRewardedVideoAd(World& world) {
    AdNetworkApi& net = AdNetworkApi::of(world);
    // The callback is a static method, so no VideoAds instance has to outlive the video.
    if (net.isVideoReady("")) net.showVideo(kRewardedPlacement, &VideoAds::AdResultCallBack);
}

void VideoAds::AdResultCallBack(AdNetworkApi::VideoResult result) {
    switch (result) {
        case AdNetworkApi::VideoResult::Failed: log::info("ad failed"); break;
        case AdNetworkApi::VideoResult::Skipped: log::info("ad skipped"); break;
        case AdNetworkApi::VideoResult::Finished: log::info("Ad Finished"); break;
    }
}

}  // namespace zv::game
