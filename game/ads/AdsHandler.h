#pragma once
// The game's ad moments, one operation each, and the screen kept awake during play. One handler
// lives for the whole run on a persistent object of the "Splash" scene; a later scene's copy stays
// in its scene as an ordinary component and does not take over.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv::game {

class AdsHandler : public Component {
public:
    static inline Ref<AdsHandler> Instance;

    void onCreated() override;
    void onStart() override;

    // Video ads.
    void ShowStartButtonAd();
    void ShowGameCompleteAd();
    void ShowGameFailAd();
    void ShowExitMainMenuAd();
    void ShowExitGameplayAd();
    // Interstitials.
    void ShowGamePauseAd();
    void ShowBackToHomeAd();

private:
    void interstitial(const char* moment);
};

}  // namespace zv::game
