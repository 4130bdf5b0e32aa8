/*
 * Rates a completed level from its coins and countdown, and formats the same figures as text.
 */
#include "game/gameplay/LevelStars.h"

#include <algorithm>

#include <fmt/format.h>

namespace zv::game {

namespace {
// Doubling avoids integer division rounding the half down: 3 of 7 coins fail (6 < 7), 4 pass.
bool halfTheCoins(const LevelRun& r) { return r.coins <= 0 || 2 * r.coinsTaken >= r.coins; }
bool everyCoin(const LevelRun& r) { return r.coins <= 0 || r.coinsTaken >= r.coins; }
}  // namespace

int levelStars(const LevelRun& r) {
    // From a start of 9000, exactly 3000 left still earns the star; a timed level with a start of
    // 0 cannot earn it.
    const bool third = r.timed ? r.countdownStart > 0 && 3.0f * r.countdownLeft >= r.countdownStart : everyCoin(r);
    return 1 + (halfTheCoins(r) ? 1 : 0) + (third ? 1 : 0);
}

std::string starsLine(const LevelRun& r) {
    std::string line;
    if (r.coins > 0) line = fmt::format("Coins {} / {}", std::min(r.coinsTaken, r.coins), r.coins);
    if (r.timed) {
        // The countdown counts sixtieths: whole seconds left, as the clock showed them.
        const int seconds = static_cast<int>(std::max(0.0f, r.countdownLeft) / 60.0f);
        if (!line.empty()) line += "   ";
        // 750 sixtieths are 12 whole seconds, shown as 00:12.
        line += fmt::format("Time left {:02}:{:02}", seconds / 60, seconds % 60);
    }
    return line;
}

}  // namespace zv::game
