#pragma once
// What the game's ad adapters ask of the two ad networks, a service of the world. By default the
// calls go to the networks' plug-ins over the world's ad provider; tests provide a recording
// stand-in in their world (world.services().provide<AdNetworkApi>(&standIn)).
#include <functional>
#include <string>

namespace zv {
class World;
}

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
    /// Takes the banner off the screen (a menu panel opened where it would cover it); a stand-in
    /// without a banner of its own may leave both as they are.
    virtual void hideBanner() {}
    virtual bool bannerShown() const { return false; }

    // Second network: video ads. An empty placement is the default one.
    virtual void initializeVideo(const std::string& gameId) = 0;
    virtual bool isVideoReady(const std::string& placement) = 0;
    virtual void showVideo(const std::string& placement) = 0;
    virtual void showVideo(const std::string& placement, std::function<void(VideoResult)> onResult) = 0;

    /// The networks `world` uses: the ones provided to it, or else the plug-ins (made on first use).
    static AdNetworkApi& of(World& world);
};

}  // namespace zv::game
