#include "game/shell/SettingsAtStart.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Quality.h"
#include "game/shell/AppSettings.h"
#include "game/shell/SettingsApply.h"
#include "game/shell/SettingsController.h"

namespace zv::game {

void SettingsAtStart::sceneLoaded(World& world) {
    if (done_) return;
    done_ = true;
    AppSettings& app = AppSettings::of(world);
    applyDisplaySettings(app.player());
    const Settings* settings = app.current();
    const int level = Quality::set(resolveQualityLevel(settings, SettingsController::storedQualityLevel()));
    log::infof("graphics quality {} ({}){}", level, Quality::level(level).name,
               settings && settings->fromCommandLine("quality") ? ", from --set for this run only" : "");
}

}  // namespace zv::game
