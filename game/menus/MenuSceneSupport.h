#pragma once
// What the main menu and the level list share: the click of their buttons and the one line that
// says which of the game's long-lived parts (loading manager, sound controller, ads) a scene opened
// on its own runs without, so that their steps are skipped knowingly instead of failing.
#include <string>

namespace zv::game {

/// The button click, when the sound controller runs.
void playMenuClick();

/// Parts a menu's start steps use.
enum MenuPart : unsigned { kLoadingPart = 1u, kSoundPart = 2u, kAdsPart = 4u, kInterstitialPart = 8u };

/// Logs one line naming the parts in `needed` that are missing, and returns their mask (0 = all there).
unsigned reportMissingMenuParts(const std::string& scene, unsigned needed);

/// Hides the loading screen, when a loading manager runs.
void hideMenuLoadingScreen();

/// Percent-encodes a value for a URL query, so that a setting's text cannot add keys or a fragment
/// to the address ("+" stays: it already stands for a space in a query).
std::string encodeQueryValue(const std::string& value);

}  // namespace zv::game
