#pragma once
// Two ad networks as the game's platform offers them, served by a local provider that shows the
// game's own promotions (house ads). Both networks load for a moment, may have no ad to fill
// ("ads.fill": false), and tell the game what happened: the interstitial network by event texts
// sent as messages to a receiver object ("onAdEventReceived"), the video network through a
// result handler. A setting ("ads.showVisuals": false) hides the cards for development and tests
// while the calls and events still flow. The SDK key and the video identifier are never logged.
// Both are views of one world's provider (AdProvider::of), so two worlds never share an ad.
#include <functional>
#include <string>

namespace zv {

class World;
class Settings;

namespace adnet {

class AdProvider;

/// Codes of banner positions.
enum BannerHorizontal { kBannerLeft = 0, kBannerCenter = 1, kBannerRight = 2 };
enum BannerVertical { kBannerTop = 0, kBannerBottom = 1 };

/// The first network: interstitials, rewarded interstitials and banners.
class InterstitialNetwork {
public:
    explicit InterstitialNetwork(AdProvider& provider) : p_(provider) {}

    void setSdkKey(const std::string& key);
    void initialize();
    void preloadInterstitial();  ///< default zone
    /// The scene object (by name) whose components get "onAdEventReceived" with each event text.
    void setEventReceiver(const std::string& objectName);
    void loadRewardedInterstitial();
    bool isInterstitialPreloaded() const;
    void showInterstitial();
    bool isRewardedInterstitialReady() const;
    void showRewardedInterstitial();
    void showBanner(int horizontal, int vertical);
    void hideBanner();
    bool bannerShown() const;
    bool initialized() const;

private:
    AdProvider& p_;
};

/// The second network: video ads of named placements.
class VideoNetwork {
public:
    enum class Result { Failed, Skipped, Finished };
    explicit VideoNetwork(AdProvider& provider) : p_(provider) {}

    void initialize(const std::string& gameId);
    bool isReady(const std::string& placement = {}) const;
    void show(const std::string& placement = {});
    void show(const std::string& placement, std::function<void(Result)> onResult);
    bool initialized() const;
    /// Name of the placement that is showing now, empty when none.
    std::string showing() const;

private:
    AdProvider& p_;
};

/// What the player sees of the provider's ad now (for tests and the script runner): "none",
/// "interstitial", "rewarded", "video".
std::string visibleAd(const AdProvider& provider);
/// Closes the showing ad as the player would with its close (or skip) button; false when it may
/// not be closed yet.
bool closeVisibleAd(AdProvider& provider);

/// Resets both networks of the provider (tests).
void resetForTests(AdProvider& provider);

}  // namespace adnet
}  // namespace zv
