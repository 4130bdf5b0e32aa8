/*
 * Gives menu scenes access to the shared loading, sound and ad components, skipping those that are
 * absent, and encodes text for a URL query. A scene passes the parts it needs as bits and gets
 * back the bits of the absent ones, so it can leave out the steps that depend on them.
 */
#include "game/menus/MenuSceneSupport.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/ads/AdsHandler.h"
#include "game/ads/InterstitialAds.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void playMenuClick() {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get()) s->PlayButtonPressedSound();
}

unsigned reportMissingMenuParts(const std::string& scene, unsigned needed) {
    const struct {
        MenuPart part;
        bool present;
        const char* name;
    } parts[] = {
        {kLoadingPart, LoadingManager::Instance.get() != nullptr, "the loading manager"},
        {kSoundPart, SoundAndMusicController::Instance.get() != nullptr, "the sound controller"},
        {kAdsPart, AdsHandler::Instance.get() != nullptr, "the ads handler"},
        {kInterstitialPart, InterstitialAds::Instance.get() != nullptr, "the interstitial ads"},
    };
    unsigned missing = 0;
    std::vector<std::string> names;
    for (const auto& p : parts)
        if ((needed & p.part) && !p.present) {
            // If loading and sound are needed and only the loading manager exists, the result is
            // kSoundPart alone.
            missing |= p.part;
            names.emplace_back(p.name);
        }
    if (missing) log::warningf("{} runs without {}: their steps are skipped", scene, fmt::join(names, ", "));
    return missing;
}

void hideMenuLoadingScreen() {
    if (LoadingManager* loader = LoadingManager::Instance.get()) loader->HideLoading();
}

std::string encodeQueryValue(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Reading bytes as unsigned matters: a negative char would give a negative index into hex
    // below.
    for (unsigned char c : value) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~' || c == '+';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits give the first digit and the low four the second: a space is 32,
            // so 2 and 0 make "%20".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace zv::game
