#pragma once
// The game's adapter to the first ad network: interstitials, rewarded interstitials and the top
// banner. It sets the network up with the game's SDK key (a setting, never logged), keeps an
// interstitial and a rewarded interstitial loading, and logs the events the network sends back.
// No ad grants anything: a reward event is only written to the log.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv::game {

class InterstitialAds : public Component {
public:
    /// The adapter of the current scene (the last one created).
    static inline Ref<InterstitialAds> Instance;

    /// The network's SDK key: the setting "adNetworkKey" of this build.
    std::string SDK_KEY;

    void onCreated() override;
    void onStart() override;

    bool IsInterstitialReady();
    /// Shows an interstitial; whether one is loaded is the network's concern.
    void ShowInterstitial();
    void ShowBanner();
    void PreloadOrShowRewardedInterstitial();
    /// An event text from the network ("LOADED", "LOADFAILED", "REWARDAPPROVEDINFO", ...).
    void onAdEventReceived(const std::string& ev);
    void Log(const std::string& message);

    bool isPreloadingRewardedVideo() const { return IsPreloadingRewardedVideo; }
    /// True for a key the network accepts: 86 letters, digits, "-" or "_".
    static bool isWellFormedKey(const std::string& key);

private:
    bool IsPreloadingRewardedVideo = false;
    bool started_ = false;
    bool bannerPending_ = false;  // asked for before the network was set up
};

}  // namespace zv::game
