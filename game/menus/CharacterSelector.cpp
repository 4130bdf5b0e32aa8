/*
 * Runs the car showroom: onStart makes one instance for each entry of the row, all inactive, and
 * showCar switches on the one at index. NextB's active state doubles as the record that the shown
 * car is owned; unlock and step set it, and onUpdate derives the unlock button, the play button
 * and the price from it. Purchases persist in the preferences, while open remembers the cars
 * unlocked during this visit. NextRace stores the choice and starts a load that onUpdate follows
 * to its end.
 */
#include "game/menus/CharacterSelector.h"

#include <algorithm>

#include "engine/app/AppServices.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/missions/MissionSupport.h"
#include "game/menus/MenuSceneSupport.h"
#include "game/menus/StoreLinks.h"
#include "game/shell/AppSettings.h"
#include "game/shell/GameConstants.h"

namespace zv::game {

namespace {

// The fallback also serves when no settings are loaded at all.
std::string setting(World& world, const char* key, const std::string& fallback) {
    const Settings* s = AppSettings::of(world).current();
    return s ? s->getString(key, fallback) : fallback;
}

}  // namespace

void CharacterSelector::click() {
    AudioSource* s = soundsource.get();
    // The showroom's click follows the game's effects switch like every other effect.
    if (!s || Prefs(world()).getInt(GameConstants::Sound, 1) != 1) return;
    // Stopping first makes quick presses each start the sound from its beginning.
    s->stop();
    s->play();
}

void CharacterSelector::onStart() {
    // Reached through the loading screen from the main menu: take it away now the showroom stands.
    reportMissingMenuParts("Showroom", kLoadingPart);
    hideMenuLoadingScreen();
    if (AudioSource* s = soundsource.get()) s->volume = std::clamp(Prefs(world()).getFloat("sound", 0.0f), 0.0f, 1.0f);
    Prefs(world()).setInt("checkpoint", 0);
    rewardbool = false;
    missions::setShown(LoadingPanel, false);
    missions::setShown(coinmsg, false);
    if (GameObject* n = shareNotice ? &shareNotice->gameObject() : nullptr) n->setActive(false);
    open.clear();
    // unlock acts on index, so index must be 0 here and the stored car read only afterwards;
    // otherwise opening the showroom could charge for the stored car. For car 0 it takes the
    // already-open path and costs nothing.
    index = 0;
    unlock();  // car 0 is always open

    const int stored = Prefs(world()).getInt("car", 0);
    // A stored car outside the row (an older, longer row, or an edited file) starts at the first car.
    index = stored >= 0 && stored < static_cast<int>(characters.size()) ? stored : 0;
    if (index != stored) log::warningf("showroom: stored car {} is not in the row of {}; showing car 0", stored, characters.size());
    log::info("index" + std::to_string(index));
    log::info("level" + std::to_string(Prefs(world()).getInt("level", 0)));

    GameObject* parent = world().find("Cars");
    if (!parent) log::warning("showroom: no object named \"Cars\"; the cars stand at the scene's root");
    characterList.clear();
    for (const PrefabRef& t : characters) {
        GameObject* car = t ? world().instantiate(t.path, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), parent) : nullptr;
        if (car) car->setActive(false);
        // An empty template still adds an entry, so positions here stay in step with characters
        // and with the index used for prices and purchases.
        characterList.emplace_back(car);
    }
    showCar(index, true);
    setOpenMarker(isOpen(index));
}

void CharacterSelector::onUpdate() {
    // The back key closes the topmost panel first, then leaves the showroom.
    const Input* input = world().service<Input>();
    // While a load is under way the back key is ignored, so it cannot start a second scene change.
    if (input && input->backPressed() && !loading_) {
        if (InsufficientCoin && InsufficientCoin->activeInHierarchy()) msgforcoinfalse();
        else if (VideoPanel2 && VideoPanel2->activeInHierarchy()) closeVideoPanel2();
        else back();
    }
    // Read afresh each frame, so coins spent in unlock show without a separate refresh.
    if (coinss) coinss->text = std::to_string(Prefs(world()).getInt("coins", 0));
    // Without a NextB object each car reads as locked, and the play button stays hidden.
    const bool openShown = NextB && NextB->activeSelf();
    if (Unlock) Unlock->gameObject().setActive(!openShown);
    missions::setShown(PlayButton, openShown);
    missions::setShown(PriceOfCarImage, !openShown);
    if (!openShown && PriceOfCarText) PriceOfCarText->text = std::to_string(priceOf(index));

    if (loading_ && loading_->isDone()) {
        if (loading_->failed()) {
            // The showroom is still the scene: take the cover away so the player can go on.
            log::errorf("showroom: \"{}\" could not be loaded; the showroom stays", kNextScene);
            missions::setShown(LoadingPanel, false);
        }
        // Dropping the finished handle lets the back key and NextRace work again, which matters
        // after a failed load.
        loading_.reset();
    }
}

// A car is open if it is the first, was unlocked in this visit, or is marked as bought in the
// preferences.
bool CharacterSelector::isOpen(int carIndex) const {
    if (carIndex == 0 || std::find(open.begin(), open.end(), carIndex) != open.end()) return true;
    return Prefs(world()).getInt(boughtKey(carIndex), 0) == kBought;
}

void CharacterSelector::unlock() {
    click();
    if (isOpen(index)) {
        // Bought before (in this visit or an earlier one): never charged twice.
        if (std::find(open.begin(), open.end(), index) == open.end()) open.push_back(index);
        setOpenMarker(true);
        return;
    }
    const int coins = Prefs(world()).getInt("coins", 0);
    const int price = priceOf(index);
    // A price equal to the balance is accepted: 300 coins buy a 300-coin car and leave 0, while
    // 299 bring up the messages and change nothing stored.
    if (coins < price) {
        missions::setShown(InsufficientCoin, true);
        missions::setShown(coinmsg, true);
        setOpenMarker(false);
        return;
    }
    open.push_back(index);
    setOpenMarker(true);
    // Both values must be written: open is cleared on the next start, so without the bought mark a
    // paid car would be locked again.
    Prefs(world()).setInt("coins", coins - price);
    Prefs(world()).setInt(boughtKey(index), kBought);
}

void CharacterSelector::step(int direction, bool clickFirst) {
    const int count = static_cast<int>(characterList.size());
    if (count == 0) return;
    if (clickFirst) click();
    showCar(index, false);
    // Adding count keeps the left side from going negative, since % keeps the sign in C++. In a
    // row of 5, going back from 0 gives (0 - 1 + 5) % 5 = 4, and going on from 4 gives 10 % 5 = 0.
    index = (index + direction + count) % count;
    showCar(index, true);
    if (!clickFirst) click();
    if (std::find(open.begin(), open.end(), index) != open.end() || index == 0) {
        log::info("button enable");
        setOpenMarker(true);
    } else {
        // Switched off first because UnclockCarCheck can only switch it on; otherwise a locked car
        // would inherit the marker of the car before it.
        setOpenMarker(false);
        UnclockCarCheck();
        log::info("button disenable");
    }
}

void CharacterSelector::Next() { step(+1, true); }

void CharacterSelector::Previous() { step(-1, false); }

// Finds cars bought in an earlier visit, which are missing from open because onStart does not fill
// it from the preferences.
void CharacterSelector::UnclockCarCheck() {
    // Any index, not only the first nine: a row of more cars keeps its purchases too.
    if (Prefs(world()).getInt(boughtKey(index), 0) != kBought) return;
    setOpenMarker(true);
    log::info("already unlocked having index" + std::to_string(index));
}

void CharacterSelector::NextRace() {
    if (loading_) return;  // already on the way
    click();
    // Stored before the load begins, so the choice is already in place for the next scene; onStart
    // reads the same key on return.
    Prefs(world()).setInt("car", index);
    LoadingAndNext();
}

void CharacterSelector::LoadingAndNext() {
    missions::setShown(LoadingPanel, true);
    click();
    // Holding this handle is what blocks a second NextRace and the back key until onUpdate sees
    // the load finish.
    loading_ = world().loadSceneAsync(kNextScene);
}

void CharacterSelector::back() {
    click();
    world().loadScene(kBackScene);
}

void CharacterSelector::msgforcoinfalse() { missions::setShown(InsufficientCoin, false); }

void CharacterSelector::OPenVideoPanel2() {
    click();
    missions::setShown(VideoPanel2, true);
}

void CharacterSelector::closeVideoPanel2() {
    click();
    missions::setShown(VideoPanel2, false);
}

void CharacterSelector::ShowRewardedVideo() {
    // The showroom offers no rewarded video: nothing is granted.
    log::info("showroom: no video offer is available");
}

std::string CharacterSelector::shareLink(const AppServices& app) const {
    const std::string appId = app.applicationIdentifier();
    // The showroomShareId setting can point the shared link at another listing; the app's own
    // identifier is only the fallback. rateLink has no such override and uses the app's identifier
    // directly.
    return storePageUrl(setting(world(), "storeUrl", ""), kStoreDetailsPath,
                        encodeQueryValue(setting(world(), "showroomShareId", appId)));
}

std::string CharacterSelector::rateLink(const AppServices& app) const {
    return storePageUrl(setting(world(), "storeUrl", ""), kStoreDetailsPath,
                        encodeQueryValue(app.applicationIdentifier()));
}

std::string CharacterSelector::moreGamesLink() const {
    // The showroom's own developer name wins, then the general store one.
    const std::string developer =
        setting(world(), "showroomDeveloperName", setting(world(), "storeDeveloperName", ""));
    return storePageUrl(setting(world(), "storeUrl", ""), kStoreDeveloperPath, encodeQueryValue(developer));
}

void CharacterSelector::shareText() {
    click();
    AppServices& app = AppServices::of(world());
    const bool shared = app.shareText("Zelvora", shareLink(app));
    if (ui::Text* note = shareNotice.get()) {
        note->text = shared ? AppServices::kCopiedNotice : "Sharing is not available right now";
        note->gameObject().setActive(true);
        // Without the cancel, a second share made while the notice is up would be hidden early by
        // the first share's pending call.
        cancelInvoke("HideShareNotice");
        invoke("HideShareNotice", shareNoticeSeconds);
    }
}

void CharacterSelector::HideShareNotice() {
    if (shareNotice) shareNotice->gameObject().setActive(false);
}

void CharacterSelector::Rate_us() {
    click();
    AppServices& app = AppServices::of(world());
    app.openUrl(rateLink(app));
}

void CharacterSelector::more() {
    AppServices::of(world()).openUrl(moreGamesLink());
    click();
}

void CharacterSelector::showCar(int carIndex, bool on) {
    // An index outside the row, as in an empty one, does nothing, and so does an entry without a
    // car; the name label then keeps its last text.
    if (carIndex < 0 || carIndex >= static_cast<int>(characterList.size())) return;
    GameObject* car = characterList[static_cast<size_t>(carIndex)].get();
    if (!car) return;
    car->setActive(on);
    if (on && carName) carName->text = car->name();
}

void CharacterSelector::setOpenMarker(bool on) { missions::setShown(NextB, on); }

}  // namespace zv::game
