#pragma once
// The game's adapter to the video ad network. Its start step sets the network up with the game's
// identifier there (the setting "videoAdId", never logged); after that the operations need no
// instance, only the world whose networks show the video. A rewarded video's result is only written to the log: no ad grants anything.
#include <string>

#include "engine/scene/Component.h"
#include "game/ads/AdNetworkApi.h"

namespace zv::game {

class VideoAds : public Component {
public:
    /// The placement of the rewarded video.
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    /// The game's identifier at the video network: the setting "videoAdId" of this build.
    std::string VideoAdId;

    void onCreated() override;
    void onStart() override;

    /// A video of the default placement; no readiness check, no result.
    static void ShowVideoAd(World& world);
    /// A rewarded video, when the default placement has one ready.
    static void ShowRewardedVideoAd(World& world);
    static void AdResultCallBack(AdNetworkApi::VideoResult result);
};

}  // namespace zv::game
