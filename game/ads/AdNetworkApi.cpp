/*
 * Carries the game's ad calls to the two plug-in networks unless the world already has another
 * AdNetworkApi. Callers start at of(), which returns the world's registered service or creates and
 * registers the forwarding one. Each forwarded call then builds a short-lived network wrapper over
 * the world's current ad provider, so this class keeps no network state of its own.
 */
#include "game/ads/AdNetworkApi.h"

#include "engine/scene/World.h"
#include "packages/adnet/AdNetworks.h"
#include "packages/adnet/AdProvider.h"

namespace zv::game {

namespace {

using adnet::InterstitialNetwork;
using adnet::VideoNetwork;

// The plug-ins as the platform offers them, over the world's provider (looked up at each call, so
// a provider the ad module makes later is the one they use).
class PluginNetworks : public AdNetworkApi {
public:
    explicit PluginNetworks(World& world) : world_(world) {}

    void setSdkKey(const std::string& key) override { net1().setSdkKey(key); }
    void initialize() override { net1().initialize(); }
    void preloadInterstitial() override { net1().preloadInterstitial(); }
    void setEventReceiver(const std::string& objectName) override { net1().setEventReceiver(objectName); }
    void loadRewardedInterstitial() override { net1().loadRewardedInterstitial(); }
    bool isInterstitialPreloaded() override { return net1().isInterstitialPreloaded(); }
    void showInterstitial() override { net1().showInterstitial(); }
    bool isRewardedInterstitialReady() override { return net1().isRewardedInterstitialReady(); }
    void showRewardedInterstitial() override { net1().showRewardedInterstitial(); }
    void showBannerTopCentre() override { net1().showBanner(adnet::kBannerCenter, adnet::kBannerTop); }
    void hideBanner() override { net1().hideBanner(); }
    bool bannerShown() const override { return net1().bannerShown(); }

    void initializeVideo(const std::string& gameId) override { net2().initialize(gameId); }
    bool isVideoReady(const std::string& placement) override { return net2().isReady(placement); }
    void showVideo(const std::string& placement) override { net2().show(placement); }
    // The callback is moved into the lambda, so it does not depend on the caller's copy still
    // existing when the result arrives. An empty callback is accepted and the result dropped;
    // otherwise the plug-in's result is translated into the game's own enum.
    void showVideo(const std::string& placement, std::function<void(VideoResult)> onResult) override {
        net2().show(placement, [onResult = std::move(onResult)](VideoNetwork::Result r) {
            if (!onResult) return;
            switch (r) {
                case VideoNetwork::Result::Failed: onResult(VideoResult::Failed); break;
                case VideoNetwork::Result::Skipped: onResult(VideoResult::Skipped); break;
                case VideoNetwork::Result::Finished: onResult(VideoResult::Finished); break;
            }
        });
    }

private:
    // Returned by value and not kept: a stored wrapper would stay tied to the provider found when
    // it was made.
    InterstitialNetwork net1() const { return InterstitialNetwork(adnet::AdProvider::of(world_)); }
    VideoNetwork net2() const { return VideoNetwork(adnet::AdProvider::of(world_)); }

    World& world_;
};

}  // namespace

AdNetworkApi& AdNetworkApi::of(World& world) {
    if (AdNetworkApi* api = world.service<AdNetworkApi>()) return *api;
    PluginNetworks& plugins = world.services().emplace<PluginNetworks>(world);
    // Registered under the interface type as well, because the lookup above asks for AdNetworkApi
    // and not for PluginNetworks.
    world.services().provide<AdNetworkApi>(&plugins);
    return plugins;
}

}  // namespace zv::game
