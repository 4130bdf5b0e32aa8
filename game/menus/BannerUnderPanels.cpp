#include "game/menus/BannerUnderPanels.h"

#include "engine/scene/World.h"
#include "game/ads/AdNetworkApi.h"
#include "game/menus/MenuPanels.h"

namespace zv::game {

void BannerUnderPanels::onLateUpdate() {
    AdNetworkApi& ads = AdNetworkApi::of(world());
    if (anyPanelShown(panels)) {
        if (ads.bannerShown()) {
            ads.hideBanner();
            holding_ = true;
        }
        return;
    }
    if (!holding_) return;
    holding_ = false;
    // The network was set up when the banner first showed.
    ads.showBannerTopCentre();
}

}  // namespace zv::game
