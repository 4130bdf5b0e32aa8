#pragma once
// Two ad networks as the game's platform offers them, served by a local provider that shows the
// game's own promotions (house ads). Both networks load for a moment, may have no ad to fill
// ("ads.fill": false), and tell the game what happened: the interstitial network by event texts
// sent as messages to a receiver object ("onAdEventReceived"), the video network through a
// result handler. A setting ("ads.showVisuals": false) hides the cards for development and tests
// while the calls and events still flow. The SDK key and the video identifier are never logged.
#include <functional>
#include <string>

namespace zv {

class World;
class Settings;

namespace adnet {

/// Codes of banner positions.
enum BannerHorizontal { kBannerLeft = 0, kBannerCenter = 1, kBannerRight = 2 };
enum BannerVertical { kBannerTop = 0, kBannerBottom = 1 };

/// The first network: interstitials, rewarded interstitials and banners.
class InterstitialNetwork {
public:
    static void setSdkKey(const std::string& key);
    static void initialize();
    static void preloadInterstitial();  ///< default zone
    /// The scene object (by name) whose components get "onAdEventReceived" with each event text.
    static void setEventReceiver(const std::string& objectName);
    static void loadRewardedInterstitial();
    static bool isInterstitialPreloaded();
    static void showInterstitial();
    static bool isRewardedInterstitialReady();
    static void showRewardedInterstitial();
    static void showBanner(int horizontal, int vertical);
    static void hideBanner();
    static bool bannerShown();
    static bool initialized();
};

/// The second network: video ads of named placements.
class VideoNetwork {
public:
    enum class Result { Failed, Skipped, Finished };
    static void initialize(const std::string& gameId);
    static bool isReady(const std::string& placement = {});
    static void show(const std::string& placement = {});
    static void show(const std::string& placement, std::function<void(Result)> onResult);
    static bool initialized();
    /// Name of the placement that is showing now, empty when none.
    static std::string showing();
};

/// What the player sees of an ad now (for tests and the script runner): "none", "interstitial",
/// "rewarded", "video".
std::string visibleAd();
/// Closes the showing ad as the player would with its close (or skip) button; false when it may
/// not be closed yet.
bool closeVisibleAd();

/// Resets both networks (tests).
void resetForTests();

}  // namespace adnet
}  // namespace zv
