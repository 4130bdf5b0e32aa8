/*
 * Runs one clock and one show slot for the ads of both networks and draws them as overlay objects
 * in the world. A load is a due time that tick compares with the clock. present fills the slot;
 * tick or closeNow empties it through finishShow, which runs the caller's end handler. Cards and
 * the banner are built only with a world set and visuals on. Without ticks the clock stands still,
 * so no load finishes and no ad times out.
 */
#include "packages/adnet/AdProvider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/UI.h"

namespace zv::adnet {

// The list must not become empty: present and buildBanner take an index modulo its size.
const std::vector<HouseAd>& houseAds() {
    static const std::vector<HouseAd> ads = {
        {"Night Run", "Switch the city to night in the main menu: street lamps, headlights and glowing windows.", 0.13f, 0.17f, 0.36f},
        {"Paint Shop", "Visit the garage and give your car a new colour and a new set of wheels.", 0.78f, 0.24f, 0.20f},
        {"Park Like a Pro", "Ten parking levels wait for you. Reverse into the tightest bays!", 0.16f, 0.52f, 0.36f},
        {"Drift Arena", "Hold the handbrake, counter-steer and keep the slide going.", 0.85f, 0.52f, 0.12f},
    };
    return ads;
}

// A provider made here has no world until configure is called, so sendEvent and the build methods
// return early.
AdProvider& AdProvider::of(World& world) {
    if (AdProvider* p = world.service<AdProvider>()) return *p;
    return world.services().emplace<AdProvider>();
}

void AdProvider::configure(World* world, const AdOptions& options) {
    world_ = world;
    options_ = options;
}

// Returns to a fresh state with the clock at 0, keeping only the options and the world. A showing
// ad is dropped without its end handler being called.
void AdProvider::reset() {
    // The overlays go first, while world_ and the references are still there; the assignment below
    // would only forget the objects and leave them on screen.
    destroyOverlay(card_);
    destroyOverlay(banner_);
    AdOptions keep = options_;
    World* w = world_;
    *this = AdProvider();
    options_ = keep;
    world_ = w;
}

void AdProvider::sendEvent(const std::string& ev) {
    // Without a receiver name or a world the event is dropped silently.
    if (receiver.empty() || !world_) return;
    world_->sendMessage(receiver, "onAdEventReceived", ev);
}

// Does not check for an ad already showing: callers test visibleKind first, or the earlier ad's
// end handler would be overwritten unrun.
void AdProvider::present(const std::string& kind, const std::string& placement, std::function<void(bool)> onEnd) {
    showing_ = kind;
    placement_ = placement;
    shownAt_ = clock_;
    onEnd_ = std::move(onEnd);
    // Steps before use, so the first card shows entry 1 of the four; after entry 3 it wraps to 0.
    adIndex_ = (adIndex_ + 1) % static_cast<int>(houseAds().size());
    if (options_.showVisuals) buildCard();
}

bool AdProvider::closeNow() {
    if (showing_.empty()) return false;
    double shown = clock_ - shownAt_;
    // A video may be skipped after the delay; an interstitial closed after it.
    if (shown < options_.closeDelay) return false;
    // With the default times, a video closed at 3.0 s is past the 2.5 s delay but short of its 6.0
    // s, so it counts as skipped. Other kinds never do.
    bool skipped = showing_ == "video" && shown < options_.videoSeconds;
    finishShow(skipped);
    return true;
}

void AdProvider::finishShow(bool skipped) {
    destroyOverlay(card_);
    showing_.clear();
    placement_.clear();
    // The slot is emptied and the handler moved out before it runs, so the handler may present
    // another ad at once without having its new state wiped here.
    auto done = std::move(onEnd_);
    onEnd_ = nullptr;
    if (done) done(skipped);
}

void AdProvider::tick(double realDelta) {
    clock_ += realDelta;
    // A negative due time means nothing is pending. Setting it back to -1 makes each load finish
    // once, and with fill off the flag stays false, so a new load can be asked for.
    auto finishLoad = [&](double& at, bool& loaded) {
        if (at < 0 || clock_ < at) return false;
        at = -1;
        loaded = options_.fill;
        return true;
    };
    // Both loads send the same texts, so the receiver cannot tell from the event which of the two
    // finished.
    if (finishLoad(interstitialLoadAt, interstitialLoaded)) sendEvent(interstitialLoaded ? "LOADED" : "LOADFAILED");
    if (finishLoad(rewardedLoadAt, rewardedLoaded)) sendEvent(rewardedLoaded ? "LOADED" : "LOADFAILED");
    // The video network has no load event; the game asks isReady instead.
    finishLoad(videoLoadAt, videoLoaded);

    if (!showing_.empty()) {
        double shown = clock_ - shownAt_;
        // At most one of these ends the ad in a tick, and all report it as not skipped. A video
        // runs its full length unless autoCloseSeconds is shorter; with visuals off there is no
        // button to press, so the other kinds end at closeDelay.
        if (showing_ == "video" && shown >= options_.videoSeconds) finishShow(false);
        else if (options_.autoCloseSeconds > 0 && shown >= options_.autoCloseSeconds) finishShow(false);
        else if (!options_.showVisuals && shown >= options_.closeDelay && showing_ != "video") finishShow(false);
    }
    if (card_) {
        // Worked out afresh, because an end handler above may have started a new ad with its own
        // start time and card.
        double shown = clock_ - shownAt_;
        bool canClose = shown >= options_.closeDelay;
        if (closeButton_) closeButton_->setActive(canClose);
        if (countdown_)
            if (auto* t = countdown_->getComponent<ui::Text>()) {
                // Rounded up to whole seconds: with a 2.5 s delay the text says 3 at 0.2 s and 1
                // at 1.6 s.
                int left = static_cast<int>(std::ceil(options_.closeDelay - shown));
                t->text = canClose ? std::string() : "You can close this in " + std::to_string(std::max(left, 1));
            }
        // A player on the keyboard or a pad closes it with Select (Return, the pad's A) once its
        // Close shows: nothing else on screen can be reached under the card.
        if (canClose)
            if (const Input* in = world_ ? world_->service<Input>() : nullptr; in && in->getButtonDown("Submit")) closeNow();
    }
    // bannerVisible is what the game wants and banner_ what exists; each tick brings the second in
    // line with the first.
    if (bannerVisible && !banner_ && options_.showVisuals) buildBanner();
    if (!bannerVisible && banner_) destroyOverlay(banner_);
}

// Accepts an empty reference, so callers need not check whether the overlay exists.
void AdProvider::destroyOverlay(Ref<GameObject>& o) {
    if (o && world_) world_->destroy(*o, true);
    o.reset();
}

namespace {

// The card's Close (or Skip) button, in canvas units.
constexpr glm::vec2 kCloseSize{190.0f, 80.0f};
// Also goes into the width of the kind line: -2 * (24 + 190 + 20) = -468, the same room kept on
// both sides so the text stays centred.
constexpr float kCloseMargin = 24.0f;

GameObject& makeRect(World& w, const std::string& name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                     glm::vec2 pos, glm::vec2 size) {
    GameObject& o = w.createObject(name, parent);
    auto& r = o.addComponent<ui::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return o;
}

ui::Text& addText(GameObject& o, const std::string& text, float size, ui::TextAnchor align, bool bold, glm::vec4 color) {
    auto& t = o.addComponent<ui::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = align;
    t.fontStyle = bold ? ui::Text::Style::Bold : ui::Text::Style::Normal;
    t.color = color;
    return t;
}

GameObject& makeCanvas(World& w, const std::string& name, int order) {
    GameObject& root = w.createObject(name);
    // An ad's state lives in the provider and outlasts a scene change, so its objects have to as
    // well.
    w.keepAcrossLoads(root);
    auto& c = root.addComponent<ui::Canvas>();
    c.sortingOrder = order;
    return root;
}

}  // namespace

void AdProvider::buildCard() {
    if (!world_) return;
    // Removes a card left from before, so there is one at most.
    destroyOverlay(card_);
    World& w = *world_;
    const HouseAd& ad = houseAds()[static_cast<size_t>(adIndex_)];
    // The order is above the banner's 900, for a card that opens while a banner is up.
    GameObject& root = makeCanvas(w, "AdOverlay", 1000);
    card_ = &root;
    // A dark backdrop that takes every touch, so the game below cannot be played meanwhile.
    auto& shade = makeRect(w, "Backdrop", &root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    shade.addComponent<ui::Image>().color = {0.02f, 0.03f, 0.06f, 0.82f};
    auto& card = makeRect(w, "Card", &root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1100, 640});
    card.addComponent<ui::Image>().color = {ad.r, ad.g, ad.b, 1.0f};
    auto& badge = makeRect(w, "Badge", &card, {0, 1}, {0, 1}, {70, -40}, {100, 44});
    badge.addComponent<ui::Image>().color = {1, 0.84f, 0.2f, 1};
    addText(makeRect(w, "Label", &badge, {0, 0}, {1, 1}, {0, 0}, {0, 0}), "AD", 28, ui::TextAnchor::MiddleCenter, true,
            {0.1f, 0.1f, 0.1f, 1});
    std::string kindText = showing_ == "video" ? "Video" : showing_ == "rewarded" ? "Watch to the end" : "Zelvora";
    // The kind line stays clear of the badge on the left and the Close button on the right.
    addText(makeRect(w, "Kind", &card, {0, 1}, {1, 1}, {0, -40}, {-2.0f * (kCloseMargin + kCloseSize.x + 20.0f), 44}),
            kindText, 26, ui::TextAnchor::MiddleCenter, false, {1, 1, 1, 0.8f});
    addText(makeRect(w, "Title", &card, {0, 0.5f}, {1, 0.5f}, {0, 120}, {-120, 120}), ad.title, 84,
            ui::TextAnchor::MiddleCenter, true, {1, 1, 1, 1})
        .effect = ui::Text::Effect::Shadow;
    addText(makeRect(w, "Body", &card, {0, 0.5f}, {1, 0.5f}, {0, -60}, {-200, 200}), ad.body, 38,
            ui::TextAnchor::MiddleCenter, false, {1, 1, 1, 0.95f});
    auto& count = makeRect(w, "Countdown", &card, {0, 0}, {1, 0}, {0, 60}, {-100, 50});
    addText(count, "", 30, ui::TextAnchor::MiddleCenter, false, {1, 1, 1, 0.85f});
    // Starts empty; tick fills in the seconds left.
    countdown_ = &count;
    // Pinned by its own top right corner, a margin in from the card's, so it lies on the card at any
    // size (centred on a point near the corner, it stood out past the card's right edge).
    auto& close = makeRect(w, "Close", &card, {1, 1}, {1, 1}, {-kCloseMargin, -kCloseMargin}, kCloseSize);
    close.getComponent<ui::RectTransform>()->pivot = {1, 1};
    close.addComponent<ui::Image>().color = {0.08f, 0.08f, 0.1f, 0.9f};
    auto& button = close.addComponent<ui::Button>();
    // Goes through closeNow, which checks the delay itself, so hiding the button is not the only
    // guard.
    button.onClick.addListener([this] { closeNow(); });
    addText(makeRect(w, "Label", &close, {0, 0}, {1, 1}, {0, 0}, {0, 0}), showing_ == "video" ? "Skip" : "Close", 34,
            ui::TextAnchor::MiddleCenter, true, {1, 1, 1, 1});
    // Hidden until tick finds that closeDelay has passed.
    close.setActive(false);
    closeButton_ = &close;
    // Tapping the card itself counts as a click on the ad.
    auto& cardButton = card.addComponent<ui::Button>();
    cardButton.onClick.addListener([this] { sendEvent("CLICKED"); });
}

void AdProvider::buildBanner() {
    if (!world_) return;
    World& w = *world_;
    // One entry past the card's current one, so a strip built now differs from that card; from
    // entry 3 it wraps to 0.
    const HouseAd& ad = houseAds()[static_cast<size_t>((adIndex_ + 1) % static_cast<int>(houseAds().size()))];
    GameObject& root = makeCanvas(w, "AdBanner", 900);
    banner_ = &root;
    // The same x and y serve as anchor and pivot, which sets the strip flush against its edge:
    // right gives 1 for both. Codes other than left and right mean centre, and anything but bottom
    // means top.
    float x = bannerH == kBannerLeft ? 0.0f : bannerH == kBannerRight ? 1.0f : 0.5f;
    float y = bannerV == kBannerBottom ? 0.0f : 1.0f;
    auto& strip = makeRect(w, "Strip", &root, {x, y}, {x, y}, {0, 0}, {960, 110});
    strip.getComponent<ui::RectTransform>()->pivot = {x, y};
    strip.addComponent<ui::Image>().color = {ad.r, ad.g, ad.b, 0.96f};
    addText(makeRect(w, "Title", &strip, {0, 0}, {1, 1}, {0, 0}, {-40, -20}), "AD  " + ad.title + ": " + ad.body, 28,
            ui::TextAnchor::MiddleCenter, false, {1, 1, 1, 1});
    auto& b = strip.addComponent<ui::Button>();
    b.onClick.addListener([this] { sendEvent("CLICKED"); });
}

}  // namespace zv::adnet
