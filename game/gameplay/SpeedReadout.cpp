#include "game/gameplay/SpeedReadout.h"

#include <cmath>

#include <fmt/format.h>

namespace zv::game {

std::string speedReadout(float kmh) {
    // The printer rounds a tie to even ("0.2" for 0.25); round the tenths first, in double so the
    // float's own value is what is rounded. Adding 0.0 turns a rounded -0 into 0.
    const double tenths = std::round(static_cast<double>(kmh) * 10.0) + 0.0;
    return fmt::format("{:.1f}", tenths / 10.0 + 0.0);
}

}  // namespace zv::game
