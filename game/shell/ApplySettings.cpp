#include "game/shell/ApplySettings.h"

namespace zv::game {

// The player's stored choice always wins over an automatic one; nothing to do here.
void ApplySettings::onStart() {}
void ApplySettings::UseAutoQualitySettings() {}

}  // namespace zv::game
