#include "game/ads/AdsHandler.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/VideoAds.h"

namespace zv::game {

void AdsHandler::onCreated() {
    if (Instance.get()) return;  // the first handler stays the one everybody reaches
    Instance = this;
    world().keepAcrossLoads(gameObject());
}

void AdsHandler::onStart() {
    // A drive can go on for minutes without a touch; the display must not dim meanwhile.
    Screen::setSleepTimeout(SleepTimeout::Never);
}

void AdsHandler::ShowStartButtonAd() { VideoAds::ShowVideoAd(world()); }
void AdsHandler::ShowGameCompleteAd() { VideoAds::ShowVideoAd(world()); }
void AdsHandler::ShowGameFailAd() { VideoAds::ShowVideoAd(world()); }
void AdsHandler::ShowExitMainMenuAd() { VideoAds::ShowVideoAd(world()); }
void AdsHandler::ShowExitGameplayAd() { VideoAds::ShowVideoAd(world()); }

void AdsHandler::interstitial(const char* moment) {
    if (InterstitialAds* ads = InterstitialAds::Instance.get()) {
        ads->ShowInterstitial();
        return;
    }
    log::warningf("no interstitial adapter in scene \"{}\"; the {} ad is skipped", world().activeSceneName(), moment);
}

void AdsHandler::ShowGamePauseAd() { interstitial("pause"); }
void AdsHandler::ShowBackToHomeAd() { interstitial("back-to-home"); }

}  // namespace zv::game
