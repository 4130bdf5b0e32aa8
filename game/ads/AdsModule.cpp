// The ads module: the ad placements and the two network adapters as scene files name them.
#include "engine/app/Module.h"
#include "engine/scene/Reflection.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/VideoAds.h"

namespace zv::game {

namespace {

void registerAdsTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<AdsHandler>("AdsHandler", [](TypeBuilder<AdsHandler>& t) {
        t.method("ShowStartButtonAd", &AdsHandler::ShowStartButtonAd);
        t.method("ShowGameCompleteAd", &AdsHandler::ShowGameCompleteAd);
        t.method("ShowGameFailAd", &AdsHandler::ShowGameFailAd);
        t.method("ShowExitMainMenuAd", &AdsHandler::ShowExitMainMenuAd);
        t.method("ShowExitGameplayAd", &AdsHandler::ShowExitGameplayAd);
        t.method("ShowGamePauseAd", &AdsHandler::ShowGamePauseAd);
        t.method("ShowBackToHomeAd", &AdsHandler::ShowBackToHomeAd);
    });
    reg.add<InterstitialAds>("InterstitialAds", [](TypeBuilder<InterstitialAds>& t) {
        t.method("ShowInterstitial", &InterstitialAds::ShowInterstitial);
        t.method("ShowBanner", &InterstitialAds::ShowBanner);
        t.method("PreloadOrShowRewardedInterstitial", &InterstitialAds::PreloadOrShowRewardedInterstitial);
        t.method("onAdEventReceived", &InterstitialAds::onAdEventReceived);
    });
    // The key and the identifier are settings, not scene fields: they never sit in content files.
    reg.add<VideoAds>("VideoAds");
}

const ModuleRegistration kModule{"ads", &registerAdsTypes};

}  // namespace
}  // namespace zv::game
