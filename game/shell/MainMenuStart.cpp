/*
 * Runs once as the menu starts. Each step is skipped when its shared instance does not exist, so
 * the menu also starts without them. The menu track is set before playback is requested.
 */
#include "game/shell/MainMenuStart.h"

#include "game/ads/InterstitialAds.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void MainMenuStart::onStart() {
    if (LoadingManager* loader = LoadingManager::Instance.get()) loader->HideLoading();
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.get()) {
        sound->SetMainMenuMusic();
        sound->PlayMusic();
    }
    if (InterstitialAds* ads = InterstitialAds::Instance.get()) ads->ShowBanner();
}

}  // namespace zv::game
