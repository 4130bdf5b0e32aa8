#include "game/ads/AdNetworkApi.h"

#include "packages/adnet/AdNetworks.h"

namespace zv::game {

namespace {

using adnet::InterstitialNetwork;
using adnet::VideoNetwork;

class PluginNetworks : public AdNetworkApi {
public:
    void setSdkKey(const std::string& key) override { InterstitialNetwork::setSdkKey(key); }
    void initialize() override { InterstitialNetwork::initialize(); }
    void preloadInterstitial() override { InterstitialNetwork::preloadInterstitial(); }
    void setEventReceiver(const std::string& objectName) override { InterstitialNetwork::setEventReceiver(objectName); }
    void loadRewardedInterstitial() override { InterstitialNetwork::loadRewardedInterstitial(); }
    bool isInterstitialPreloaded() override { return InterstitialNetwork::isInterstitialPreloaded(); }
    void showInterstitial() override { InterstitialNetwork::showInterstitial(); }
    bool isRewardedInterstitialReady() override { return InterstitialNetwork::isRewardedInterstitialReady(); }
    void showRewardedInterstitial() override { InterstitialNetwork::showRewardedInterstitial(); }
    void showBannerTopCentre() override { InterstitialNetwork::showBanner(adnet::kBannerCenter, adnet::kBannerTop); }

    void initializeVideo(const std::string& gameId) override { VideoNetwork::initialize(gameId); }
    bool isVideoReady(const std::string& placement) override { return VideoNetwork::isReady(placement); }
    void showVideo(const std::string& placement) override { VideoNetwork::show(placement); }
    void showVideo(const std::string& placement, std::function<void(VideoResult)> onResult) override {
        VideoNetwork::show(placement, [onResult = std::move(onResult)](VideoNetwork::Result r) {
            if (!onResult) return;
            switch (r) {
                case VideoNetwork::Result::Failed: onResult(VideoResult::Failed); break;
                case VideoNetwork::Result::Skipped: onResult(VideoResult::Skipped); break;
                case VideoNetwork::Result::Finished: onResult(VideoResult::Finished); break;
            }
        });
    }
};

AdNetworkApi* replacement = nullptr;

}  // namespace

AdNetworkApi& AdNetworkApi::current() {
    static PluginNetworks plugins;
    return replacement ? *replacement : plugins;
}

void AdNetworkApi::use(AdNetworkApi* api) { replacement = api; }

}  // namespace zv::game
