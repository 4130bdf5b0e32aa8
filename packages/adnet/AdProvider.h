#pragma once
// The local provider behind both networks: loads take a moment, fills follow a setting, a shown ad
// runs for a while and can be closed after a short delay. It keeps the state of both networks and
// is ticked once per frame by the ad module. Each world owns one (a service of the world): the ad
// module makes and configures it; a world the module did not start gets one on first use that
// sends its events nowhere and shows no cards until it is configured.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "packages/adnet/AdNetworks.h"

namespace zv {
class World;
}

namespace zv::adnet {

struct HouseAd {
    std::string title;
    std::string body;
    float r, g, b;  // card colour
};

/// The game's own promotions shown in place of paid ads.
const std::vector<HouseAd>& houseAds();

struct AdOptions {
    bool fill = true;            ///< false: every load fails (no ad to fill)
    bool showVisuals = true;     ///< false: no cards on screen, events still flow
    float loadSeconds = 0.6f;    ///< time a load takes
    float closeDelay = 2.5f;     ///< seconds before the close button appears
    float videoSeconds = 6.0f;   ///< length of a video ad
    float autoCloseSeconds = 0;  ///< > 0: an ad closes by itself after this long (no player)
};

class AdProvider {
public:
    /// The provider of `world` (made unconfigured on first use).
    static AdProvider& of(World& world);

    void configure(World* world, const AdOptions& options);
    const AdOptions& options() const { return options_; }
    World* world() const { return world_; }

    // Network 1 state.
    std::string sdkKey;
    bool net1Initialized = false;
    std::string receiver;
    bool interstitialLoaded = false, rewardedLoaded = false;
    double interstitialLoadAt = -1, rewardedLoadAt = -1;  // real time when a pending load finishes
    bool bannerVisible = false;
    int bannerH = kBannerCenter, bannerV = kBannerTop;

    // Network 2 state.
    std::string videoGameId;
    bool net2Initialized = false;
    bool videoLoaded = false;
    double videoLoadAt = -1;

    /// Sends an event text to the receiver (logged by the game, not here).
    void sendEvent(const std::string& ev);
    /// Starts showing an ad of a kind; `onEnd(closedEarly)` runs when it ends.
    void present(const std::string& kind, const std::string& placement, std::function<void(bool skipped)> onEnd);
    std::string visibleKind() const { return showing_.empty() ? "none" : showing_; }
    const std::string& showingPlacement() const { return placement_; }
    bool closeNow();  ///< the player's close button; false before the delay
    double now() const { return clock_; }

    /// Once per frame with the real frame time: finishes loads, times ads, updates the cards.
    void tick(double realDelta);
    void reset();

private:
    void finishShow(bool skipped);
    void buildCard();
    void buildBanner();
    void destroyOverlay(Ref<GameObject>& o);

    World* world_ = nullptr;
    AdOptions options_;
    double clock_ = 0.0;
    std::string showing_, placement_;
    double shownAt_ = 0.0;
    int adIndex_ = 0;
    std::function<void(bool)> onEnd_;
    Ref<GameObject> card_;  // the overlay objects, kept across scene loads
    Ref<GameObject> banner_;
    Ref<GameObject> closeButton_;
    Ref<GameObject> countdown_;
};

}  // namespace zv::adnet
