#pragma once
// Gives a list of materials their day or night emission texture, by the stored time of day, when
// the scene starts (the garage's window shows the sky outside).
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"

namespace zv::game {

class NightModeController : public Component {
public:
    std::vector<std::shared_ptr<Material>> nightMat;
    std::vector<std::shared_ptr<Texture>> NightTexture;  ///< for the material at the same index
    std::vector<std::shared_ptr<Texture>> DayTexture;

    void onStart() override;
    void SetDayTextures();
    void SetNightTextures();

private:
    void setEmission(const std::vector<std::shared_ptr<Texture>>& textures, const char* which);
};

}  // namespace zv::game
