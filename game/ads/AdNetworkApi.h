#pragma once
// What the game's ad adapters ask of the two ad networks. By default the calls go to the networks'
// plug-ins; tests put a recording stand-in in their place.
#include <functional>
#include <string>

namespace zv::game {

class AdNetworkApi {
public:
    enum class VideoResult { Failed, Skipped, Finished };

    virtual ~AdNetworkApi() = default;

    // First network: interstitials, rewarded interstitials, banners.
    virtual void setSdkKey(const std::string& key) = 0;
    virtual void initialize() = 0;
    virtual void preloadInterstitial() = 0;
    virtual void setEventReceiver(const std::string& objectName) = 0;
    virtual void loadRewardedInterstitial() = 0;
    virtual bool isInterstitialPreloaded() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedInterstitialReady() = 0;
    virtual void showRewardedInterstitial() = 0;
    /// Horizontally centred at the top of the screen.
    virtual void showBannerTopCentre() = 0;

    // Second network: video ads. An empty placement is the default one.
    virtual void initializeVideo(const std::string& gameId) = 0;
    virtual bool isVideoReady(const std::string& placement) = 0;
    virtual void showVideo(const std::string& placement) = 0;
    virtual void showVideo(const std::string& placement, std::function<void(VideoResult)> onResult) = 0;

    /// The networks in use now.
    static AdNetworkApi& current();
    /// Replaces them (nullptr goes back to the plug-ins).
    static void use(AdNetworkApi* api);
};

}  // namespace zv::game
