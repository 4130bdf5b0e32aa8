#pragma once
// The car showroom: a row of cars on the turntable, stepped through with Next and Previous, each
// with its price in the showroom's own coins ("coins"), bought with Unlock and remembered under
// "gadi" + index; Play stores the shown car under "car" and loads the level list behind a loading
// panel. Share, rate-us and more-games links and a video-offer panel complete the screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace zv {
class AppServices;
class AudioSource;
class AsyncSceneLoad;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace zv

namespace zv::game {

class CharacterSelector : public Component {
public:
    /// Coins per step of the car index: car k costs k x kPricePerIndex, car 0 is free.
    static constexpr int kPricePerIndex = 800;
    /// What "gadi" + index holds for a bought car.
    static constexpr int kBought = 2;
    /// The scene Play moves on to, and the one Back returns to.
    static constexpr const char* kNextScene = "LevelSelect";
    static constexpr const char* kBackScene = "MainMenu";

    // ---- designer-set ----
    std::vector<PrefabRef> characters;  ///< the cars in showroom order; index = car index
    Ref<AudioSource> soundsource;       ///< the click, played from its start on each press
    Ref<GameObject> InsufficientCoin;   ///< shown when the balance is below the price
    Ref<GameObject> PriceOfCarImage;    ///< the price badge of a locked car
    Ref<ui::Text> PriceOfCarText;       ///< the price on the badge
    Ref<GameObject> VideoPanel2;        ///< the video-offer panel
    Ref<GameObject> PlayButton;         ///< shown while the shown car is open
    Ref<GameObject> LoadingPanel;       ///< covers the screen while the next scene loads
    Ref<GameObject> NextB;              ///< shown while the shown car is open; drives badge, Unlock and Play
    Ref<ui::Button> Unlock;             ///< the unlock control
    Ref<ui::Text> coinss;               ///< the balance label
    Ref<GameObject> coinmsg;            ///< the coin message shown with InsufficientCoin
    Ref<ui::Text> shareNotice;          ///< tells the player where the shared text went; may be empty
    Ref<ui::Text> carName;              ///< the shown car's name (its template's name); may be empty
    float shareNoticeSeconds = 3.0f;

    /// Cleared at every start; nothing else reads it.
    static inline bool rewardbool = false;

    // ---- run-time state ----
    std::vector<Ref<GameObject>> characterList;  ///< the created cars, in the order of `characters`
    int index = 0;                               ///< the car shown
    std::vector<int> open;                       ///< cars opened during this visit

    void onStart() override;
    void onUpdate() override;

    void unlock();
    void Next();
    void Previous();
    void UnclockCarCheck();
    void NextRace();
    void LoadingAndNext();
    void back();
    void msgforcoinfalse();
    void OPenVideoPanel2();
    void closeVideoPanel2();
    void ShowRewardedVideo();
    void shareText();
    void Rate_us();
    void more();
    void HideShareNotice();

    /// The price of car `carIndex`.
    static int priceOf(int carIndex) { return carIndex * kPricePerIndex; }
    /// "gadi3" for car 3.
    static std::string boughtKey(int carIndex) { return "gadi" + std::to_string(carIndex); }
    /// Open in this visit, or bought in an earlier one.
    bool isOpen(int carIndex) const;
    /// The store page addresses the links open, from the settings of the run.
    std::string shareLink(const AppServices& app) const;
    std::string rateLink(const AppServices& app) const;
    std::string moreGamesLink() const;

private:
    void click();
    void step(int direction, bool clickFirst);
    void showCar(int carIndex, bool on);
    void setOpenMarker(bool on);

    std::shared_ptr<AsyncSceneLoad> loading_;
};

}  // namespace zv::game
