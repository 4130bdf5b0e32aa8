/*
 * Chooses between two texture lists once, when the scene starts, and hands the chosen list to one
 * shared routine that pairs textures with materials by index.
 */
#include "game/menus/NightModeController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/World.h"
#include "game/shell/GameConstants.h"

namespace zv::game {

void NightModeController::onStart() {
    // No stored value reads as 0 and means day; any other number, negative ones included, means
    // night.
    if (Prefs(world()).getInt(GameConstants::SelectedDayTime, 0) != 0) SetNightTextures();
    else SetDayTextures();
}

void NightModeController::SetDayTextures() {
    log::info("Day texture");
    setEmission(DayTexture, "day");
}

void NightModeController::SetNightTextures() {
    log::info("Night texture");
    setEmission(NightTexture, "night");
}

void NightModeController::setEmission(const std::vector<std::shared_ptr<Texture>>& textures, const char* which) {
    // The shorter list sets the count: 3 materials with 2 textures change materials 0 and 1, and
    // material 2 keeps what it had.
    const size_t n = std::min(nightMat.size(), textures.size());
    if (n != nightMat.size())
        log::warningf("{} materials but {} {} textures; only the first {} change", nightMat.size(), textures.size(),
                      which, n);
    for (size_t i = 0; i < n; ++i)
        if (nightMat[i]) nightMat[i]->setTexture("_EmissionMap", textures[i]);
}

}  // namespace zv::game
