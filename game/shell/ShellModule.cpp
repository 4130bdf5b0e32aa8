// The shell module: the component types of the game's shell (loading, splash, sound, settings,
// back key, dialogs, UI helpers) as scene files name them, and the settings of the run for them.
#include "engine/app/Module.h"
#include "engine/app/UserSettingsFile.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/Prefs.h"
#include "engine/core/Settings.h"
#include "engine/render/Quality.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/shell/GameConstants.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerGroupField.h"
#include "game/shell/AppSettings.h"
#include "game/shell/ApplySettings.h"
#include "game/shell/Deactive.h"
#include "game/shell/ExitButtonGameplayHandler.h"
#include "game/shell/ExitButtonMainMenuHandler.h"
#include "game/shell/GameplaySceneBackHandler.h"
#include "game/shell/LoadingBanneronLoadScene.h"
#include "game/shell/LoadingManager.h"
#include "game/shell/MainMenuBackHandler.h"
#include "game/shell/Nextscreenhandler.h"
#include "game/shell/RotattionScript.h"
#include "game/shell/SelectionScreenBackHandler.h"
#include "game/shell/SettingsController.h"
#include "game/shell/SettingsAtStart.h"
#include "game/shell/SettingsOptionsPanel.h"
#include "game/shell/SettingsSlider.h"
#include "game/shell/SoundAndMusicController.h"
#include "game/shell/SplashController.h"
#include "game/shell/ToggleController.h"
#include "game/shell/UISliding.h"

namespace zv::game {

namespace {

// Hooks the shell into the engine by one registration that carries two functions. The first gives
// the type registry a name for each component and, where a builder callback is passed, ties
// strings to member pointers, so that fields and methods can be reached by name. The second runs
// as the shell starts: it puts the run's settings into a world service, which
// SoundAndMusicController reads in onStart, picks the graphics preset and hands back a frame
// system. Only this list ties a string to its member, so renaming a member leaves the string as it
// was.
void registerShellTypes() {
    auto& reg = TypeRegistry::global();
    reg.add<LoadingManager>("LoadingManager", [](TypeBuilder<LoadingManager>& t) {
        t.field("loadingScreen", &LoadingManager::loadingScreen, Required);
        t.field("progressText", &LoadingManager::progressText, Required);
        t.field("progressBar", &LoadingManager::progressBar);
        t.method("LoadScene", &LoadingManager::LoadScene).takesSceneName();
        t.method("HideLoading", &LoadingManager::HideLoading);
    });
    reg.add<SplashController>("SplashController", [](TypeBuilder<SplashController>& t) {
        // Required although the class starts it at 3.0, so the length of the splash is meant to
        // come from the scene.
        t.field("videoTime", &SplashController::videoTime, Required);
        // SplashController::onStart schedules this method by the same string, so the two spellings
        // must stay equal.
        t.method("LoadMainMenu", &SplashController::LoadMainMenu);
        // LoadMainMenu takes no scene name, so the type itself states where it leads. Keep this in
        // step with the constant that method passes on.
        t.loadsScene(GameConstants::MainMenu);
    });
    // Registered by name alone: no field or method of it is bound here.
    reg.add<LoadingBanneronLoadScene>("LoadingBanneronLoadScene");
    reg.add<SoundAndMusicController>("SoundAndMusicController", [](TypeBuilder<SoundAndMusicController>& t) {
        t.field("mainMenuMusic", &SoundAndMusicController::mainMenuMusic, Required);
        t.field("gameplayMusic", &SoundAndMusicController::gameplayMusic, Required);
        // Both tracks play through this one source; SetMainMenuMusic and SetGameplayMusic only
        // exchange its clip.
        t.field("Music", &SoundAndMusicController::Music, Required);
        // The four effects are sources, not clips: playEffect plays whatever clip the source
        // itself holds, so the clip is set on that source.
        t.field("buttonClick", &SoundAndMusicController::buttonClick, Required);
        t.field("coinCollect", &SoundAndMusicController::coinCollect, Required);
        t.field("missionFailed", &SoundAndMusicController::missionFailed, Required);
        t.field("missionCompleted", &SoundAndMusicController::missionCompleted, Required);
        t.field("mixer", &SoundAndMusicController::mixer);
        // SetVolumes skips null entries in both group lists, and an empty list simply leaves
        // nothing to adjust.
        t.field("musicGroups", &SoundAndMusicController::musicGroups);
        t.field("effectGroups", &SoundAndMusicController::effectGroups);
        t.field("unroutedGroup", &SoundAndMusicController::unroutedGroup);
        // The two setters choose a track without starting it; PlayMusic has to follow for it to be
        // heard.
        t.method("SetMainMenuMusic", &SoundAndMusicController::SetMainMenuMusic);
        t.method("SetGameplayMusic", &SoundAndMusicController::SetGameplayMusic);
        t.method("PlayMusic", &SoundAndMusicController::PlayMusic);
        t.method("MuteMusic", &SoundAndMusicController::MuteMusic);
        t.method("PlayButtonPressedSound", &SoundAndMusicController::PlayButtonPressedSound);
        t.method("PlayCoinsCollectSound", &SoundAndMusicController::PlayCoinsCollectSound);
        t.method("PlayMissionFailSound", &SoundAndMusicController::PlayMissionFailSound);
        t.method("PlayMissionCompleteSound", &SoundAndMusicController::PlayMissionCompleteSound);
    });
    reg.add<ToggleController>("ToggleController", [](TypeBuilder<ToggleController>& t) {
        // Picks the preference key the switch reads and writes. The class starts it at false,
        // which means the "Sound" key.
        t.field("IsMusicToggle", &ToggleController::IsMusicToggle);
        // A value from the scene lasts only until onStart, which replaces it with the stored
        // preference.
        t.field("isOn", &ToggleController::isOn);
        t.field("onColorBg", &ToggleController::onColorBg);
        t.field("offColorBg", &ToggleController::offColorBg);
        t.field("toggleBgImage", &ToggleController::toggleBgImage, Required);
        t.field("toggle", &ToggleController::toggle, Required);
        t.field("handle", &ToggleController::handle, Required);
        t.field("handleOffset", &ToggleController::handleOffset);
        t.field("speed", &ToggleController::speed);
        // Switching is the one for a button: it starts the animation, and onUpdate then calls
        // Toggle every frame. A single call of Toggle advances the animation by one frame's step
        // only.
        t.method("Switching", &ToggleController::Switching);
        t.method("Toggle", &ToggleController::Toggle);
        t.method("DoYourStaff", &ToggleController::DoYourStaff);
    });
    reg.add<SettingsController>("SettingsController", [](TypeBuilder<SettingsController>& t) {
        t.field("settingsScreen", &SettingsController::settingsScreen, Required);
        t.field("qualityToggles", &SettingsController::qualityToggles, Required);
        t.method("SettingsButtonPressed", &SettingsController::SettingsButtonPressed);
        t.method("BackButtonPressed", &SettingsController::BackButtonPressed);
        t.method("GraphicsQualityButtonPressed", &SettingsController::GraphicsQualityButtonPressed);
        t.method("SetDefaultSettings", &SettingsController::SetDefaultSettings);
    });
    reg.add<SettingsOptionsPanel>("SettingsOptionsPanel", [](TypeBuilder<SettingsOptionsPanel>& t) {
        t.field("musicVolumeValue", &SettingsOptionsPanel::musicVolumeValue, Required);
        t.field("effectsVolumeValue", &SettingsOptionsPanel::effectsVolumeValue, Required);
        t.field("windowModeValue", &SettingsOptionsPanel::windowModeValue, Required);
        t.field("resolutionValue", &SettingsOptionsPanel::resolutionValue, Required);
        t.field("renderScaleValue", &SettingsOptionsPanel::renderScaleValue, Required);
        t.field("frameLimitValue", &SettingsOptionsPanel::frameLimitValue, Required);
        t.field("fieldOfViewValue", &SettingsOptionsPanel::fieldOfViewValue, Required);
        t.field("uiScaleValue", &SettingsOptionsPanel::uiScaleValue, Required);
        // Only the two volume rows have a fill, and neither fill carries the Required flag that
        // the eight value fields above do.
        t.field("musicVolumeFill", &SettingsOptionsPanel::musicVolumeFill);
        t.field("effectsVolumeFill", &SettingsOptionsPanel::effectsVolumeFill);
        // One press method for each of the eight value fields, in the same order, so a new row
        // needs an entry in both groups.
        t.method("MusicVolumePressed", &SettingsOptionsPanel::MusicVolumePressed);
        t.method("EffectsVolumePressed", &SettingsOptionsPanel::EffectsVolumePressed);
        t.method("WindowModePressed", &SettingsOptionsPanel::WindowModePressed);
        t.method("ResolutionPressed", &SettingsOptionsPanel::ResolutionPressed);
        t.method("RenderScalePressed", &SettingsOptionsPanel::RenderScalePressed);
        t.method("FrameLimitPressed", &SettingsOptionsPanel::FrameLimitPressed);
        t.method("FieldOfViewPressed", &SettingsOptionsPanel::FieldOfViewPressed);
        t.method("UiScalePressed", &SettingsOptionsPanel::UiScalePressed);
        t.method("Refresh", &SettingsOptionsPanel::Refresh);
    });
    reg.add<SettingsSlider>("SettingsSlider", [](TypeBuilder<SettingsSlider>& t) {
        t.field("panel", &SettingsSlider::panel, Required);
        t.field("setting", &SettingsSlider::setting, Required);
        t.field("fill", &SettingsSlider::fill);
    });
    reg.add<ApplySettings>("ApplySettings", [](TypeBuilder<ApplySettings>& t) {
        t.method("UseAutoQualitySettings", &ApplySettings::UseAutoQualitySettings);
    });
    reg.add<MainMenuBackHandler>("MainMenuBackHandler", [](TypeBuilder<MainMenuBackHandler>& t) {
        t.field("ExitDialogue", &MainMenuBackHandler::ExitDialogue, Required);
        t.method("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
    });
    reg.add<SelectionScreenBackHandler>("SelectionScreenBackHandler", [](TypeBuilder<SelectionScreenBackHandler>& t) {
        // Nothing of this handler is bound by name; the entry only states the scene it leads to.
        t.loadsScene(GameConstants::MainMenu);
    });
    reg.add<GameplaySceneBackHandler>("GameplaySceneBackHandler", [](TypeBuilder<GameplaySceneBackHandler>& t) {
        t.field("ExitDialogue", &GameplaySceneBackHandler::ExitDialogue, Required);
    });
    reg.add<ExitButtonMainMenuHandler>("ExitButtonMainMenuHandler", [](TypeBuilder<ExitButtonMainMenuHandler>& t) {
        // The gameplay handler below uses the same two method names. Each binding belongs to its
        // own type, so they don't collide.
        t.method("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
        t.method("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed);
    });
    reg.add<ExitButtonGameplayHandler>("ExitButtonGameplayHandler", [](TypeBuilder<ExitButtonGameplayHandler>& t) {
        t.method("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
        // Stated for this handler and not for the main menu's, whose entry names no scene to load.
        t.loadsScene(GameConstants::MainMenu);
        t.method("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed);
    });
    reg.add<UISliding>("UISliding", [](TypeBuilder<UISliding>& t) {
        // UISliding.h writes out the enum's numbers (0 bottom, 1 top, 2 left, 3 right), so data
        // that stores a number depends on them staying put.
        t.field("slideType", &UISliding::slideType);
        // The share per frame is not `smooth` itself but its smoothstep: the initial 0.2 gives 3 x
        // 0.04 - 2 x 0.008 = 0.104, about a tenth of the remaining way. Being per frame, the slide
        // takes less time at a higher frame rate.
        t.field("smooth", &UISliding::smooth);
        t.method("OpenWindow", &UISliding::OpenWindow);
        // Changes only the target's y, which onUpdate follows for FromBottom and FromTop, so it
        // suits panels that slide vertically.
        t.method("closeWindow", &UISliding::closeWindow);
    });
    reg.add<Deactive>("Deactive", [](TypeBuilder<Deactive>& t) { t.method("Deactivate", &Deactive::Deactivate); });
    // The quoted spelling is the name scene files use; changing it here means changing it there
    // too.
    reg.add<RotattionScript>("RotattionScript");
    reg.add<Nextscreenhandler>("Nextscreenhandler");
}

// Without a world only the graphics preset is set, since AppSettings lives among the world's
// services.
void recordSettings(AppContext& ctx) {
    if (ctx.world) {
        AppSettings& app = ctx.world->services().emplace<AppSettings>();
        app.setCurrent(ctx.settings);
        app.setUserFile(ctx.service<UserSettingsFile>());
        // With no settings the player gets a default-constructed PlayerSettings, so readers of
        // player() need no null check.
        app.player() = ctx.settings ? PlayerSettings::fromSettings(*ctx.settings) : PlayerSettings{};
    }
    // The graphics preset of the one rule from the very first frame: the splash drawn at the default
    // preset (with 4x MSAA) and then again at the chosen one cost a whole set of render targets.
    if (Quality* quality = ctx.service<Quality>())
        quality->set(resolveQualityLevel(ctx.settings, SettingsController::storedQualityLevel(ctx.service<PreferencesStore>())));
}

// The run's settings as the run starts; then, once the first scene is in, the display settings and
// (again, over the render module's start value) the graphics preset of the one rule.
std::unique_ptr<FrameSystem> startShell(AppContext& ctx) {
    // Comes before the frame system is made, so AppSettings and the preset are already in place
    // when that system first runs.
    recordSettings(ctx);
    return std::make_unique<SettingsAtStart>();
}

// Nothing else in this file calls the two functions; their addresses leave through this constant.
// It has internal linkage, so if the file goes into a static library the linker must be told to
// keep it.
const ModuleRegistration kModule{"shell", &registerShellTypes, &startShell};

}  // namespace
}  // namespace zv::game
