#include "game/shell/SettingsApply.h"

#include "engine/render/Camera.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

void applyDisplaySettings(World& world, const PlayerSettings& p) {
    if (Window* w = world.service<Window>()) {
        // The size first, so that a switch to fullscreen asks the display for the new one; an
        // unchanged size is left alone (setting it again would move the window back to the centre).
        if (w->windowedSize() != p.size) w->setSize(p.size.x, p.size.y);
        if (w->mode() != p.windowMode) w->setMode(p.windowMode);
        w->setFrameLimit(p.frameLimit);
    }
    if (Quality* q = world.service<Quality>()) q->setPlayerRenderScale(static_cast<float>(p.renderScale) / 100.0f);
    Camera::setPlayerFieldOfViewOffset(world, static_cast<float>(p.fieldOfView - PlayerSettings::kDesignedFieldOfView));
    ui::Canvas::setPlayerScale(world, static_cast<float>(p.uiScale) / 100.0f);
}

void applySoundSettings(const PlayerSettings& p) {
    if (SoundAndMusicController* s = SoundAndMusicController::Instance.get())
        s->SetVolumes(static_cast<float>(p.musicVolume) / 100.0f, static_cast<float>(p.effectsVolume) / 100.0f);
}

}  // namespace zv::game
