#include "game/shell/AppSettings.h"

namespace zv::game {

namespace {
const Settings* gSettings = nullptr;
UserSettingsFile* gUserFile = nullptr;
PlayerSettings gPlayer;
}

const Settings* AppSettings::current() { return gSettings; }
void AppSettings::setCurrent(const Settings* settings) { gSettings = settings; }
UserSettingsFile* AppSettings::userFile() { return gUserFile; }
void AppSettings::setUserFile(UserSettingsFile* file) { gUserFile = file; }
PlayerSettings& AppSettings::player() { return gPlayer; }

}  // namespace zv::game
