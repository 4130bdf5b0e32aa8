#pragma once
// The completed screen's stars. One for finishing the level; one for taking at least half of its
// coins; the third for finishing with at least a third of the countdown left, or, on a level
// without a countdown, for taking every coin. A level without coins counts as all of them taken.
#include <string>

namespace zv::game {

/// What the player did in the level just completed.
struct LevelRun {
    int coins = 0;              ///< coins placed in the level
    int coinsTaken = 0;         ///< of those, taken at least once
    bool timed = false;
    float countdownStart = 0;   ///< sixtieths of a second (the level's levelTime)
    float countdownLeft = 0;    ///< sixtieths of a second
};

/// 1 to 3.
int levelStars(const LevelRun& run);
/// The line under the stars: "Coins 6 / 8   Time left 00:12" (no coin part without coins, no
/// time part without a countdown).
std::string starsLine(const LevelRun& run);

}  // namespace zv::game
