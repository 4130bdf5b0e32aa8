#include "game/shell/AppSettings.h"

namespace zv::game {

namespace {
const Settings* gSettings = nullptr;
}

const Settings* AppSettings::current() { return gSettings; }
void AppSettings::setCurrent(const Settings* settings) { gSettings = settings; }

}  // namespace zv::game
