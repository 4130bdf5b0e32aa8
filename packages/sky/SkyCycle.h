#pragma once
// The time of day from one number: the cycle hour (0..24). It sets the sun's direction and colour
// (a moon after dusk), the sky gradient, the ambient light and the fog, and switches the night
// lighting: objects that only shine at night (street lamps, headlights), objects only seen by day,
// and window materials whose emission glows after dark. 13.0 is a bright early afternoon; 20.0 is
// night. The sun rises at 6:00 in the east (+x) and sets at 18:00 in the west. The sky enabled
// last is its world's sky (the world's SkyCycle service) while it stays enabled.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace zv {

class Light;
class Material;

class SkyCycle : public Component {
public:
    // Designer-set.
    float cycleHour = 13.0f;            ///< 0..24
    float dayLengthMinutes = 0.0f;      ///< real minutes per 24 h; 0 holds the hour still
    float maxSunElevation = 62.0f;      ///< degrees above the horizon at noon
    Ref<Light> sun;                     ///< the directional light the sun (and moon) drives
    std::vector<Ref<GameObject>> nightObjects;  ///< shown at night only
    std::vector<Ref<GameObject>> dayObjects;    ///< shown by day only
    std::vector<std::shared_ptr<Material>> windowMaterials;  ///< their "_EmissionColor" glows at night
    glm::vec4 windowGlow{1.0f, 0.82f, 0.5f, 1.0f};
    /// Share of the sky under cloud, 0..1 (clouds are white by day, lit grey at dusk, dark at night).
    float cloudCover = 0.45f;

    /// Sets the hour (wrapped into 0..24) and applies it at once.
    void setCycleHour(float hour);
    float hour() const { return cycleHour; }
    /// 0 by day, 1 at night, in between at dusk and dawn.
    float nightAmount() const { return night_; }
    bool isNight() const { return night_ > 0.5f; }
    /// Unit vector towards the sun for an hour (below the horizon at night).
    glm::vec3 sunDirection(float hour) const;

    ~SkyCycle() override;
    void onEnabled() override;
    void onDisabled() override;
    void onUpdate() override;

private:
    void apply();
    void stopBeingTheSky();
    float night_ = 0.0f;
    float appliedHour_ = -1.0f;
};

}  // namespace zv
