/*
 * Applies the stored display settings and the resolved quality level on the first scene load, then
 * watches the window mode on each presented frame. The flag done_ links the two halves:
 * sceneLoaded sets it, and present does nothing until it is set. Both work on the one
 * PlayerSettings held by AppSettings, so a mode taken over here is also what the settings panel
 * reads.
 */
#include "game/shell/SettingsAtStart.h"

#include "engine/app/UserSettingsFile.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/Settings.h"
#include "engine/render/Window.h"
#include "engine/render/Quality.h"
#include "engine/scene/World.h"
#include "game/shell/AppSettings.h"
#include "game/shell/SettingsApply.h"
#include "game/shell/SettingsController.h"

namespace zv::game {

void SettingsAtStart::sceneLoaded(World& world) {
    if (done_) return;
    done_ = true;
    AppSettings& app = AppSettings::of(world);
    applyDisplaySettings(world, app.player());
    const Settings* settings = app.current();
    Quality& quality = Quality::of(world);
    // The log below names the level that set returns, not the one asked for.
    const int level = quality.set(resolveQualityLevel(settings, SettingsController::storedQualityLevel(world.service<PreferencesStore>())));
    log::infof("graphics quality {} ({}){}", level, quality.level(level).name,
               settings && settings->fromCommandLine("quality") ? ", from --set for this run only" : "");
}

void SettingsAtStart::present(World& world) {
    Window* window = world.service<Window>();
    if (!window || !done_) return;
    AppSettings& app = AppSettings::of(world);
    PlayerSettings& player = app.player();
    // Must come before the store call, which writes the mode held in player.
    if (!windowMode_.observe(window->mode(), player)) return;
    if (UserSettingsFile* file = app.userFile()) file->store("windowMode", player.valueOf("windowMode"));
}

}  // namespace zv::game
