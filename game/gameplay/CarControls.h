#pragma once
// The HUD's control-scheme switch: each press moves the player's steering to the next scheme
// (on-screen buttons, on-screen steering wheel, tilt, and, where the scene enables it, auto race)
// by setting the vehicle package's settings, which its on-screen controls and input follow. The
// switch's icon and caption show the scheme in use (the player reads the button as "what steers
// now", not as a riddle about the next press). Every scene starts with buttons.
//
// It also shakes the player's gamepad when the car hits something (where the pad has rumble and
// the player left vibration on): the harder the hit, the stronger and longer.
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace zv {
class GameObject;
class Texture;
namespace ui {
class Image;
class Text;
}
}  // namespace zv

namespace zv::game {

class CarControls : public Component {
public:
    /// The live instance; set when the component is created.
    static inline Ref<CarControls> Instance;

    // ---- designer-set ----
    /// Adds auto race as a fourth entry of the cycle.
    bool autoRaceFeatureIntegrated = false;
    /// The accelerator button, hidden while auto race is on; optional.
    Ref<GameObject> raceButton;
    /// A second brake button, shown only while auto race is on; optional.
    Ref<GameObject> secondBreakButton;
    /// The switch button's icon and the three scheme icons.
    Ref<ui::Image> controlImage;
    std::shared_ptr<Texture> steering;
    std::shared_ptr<Texture> mobileTilt;
    std::shared_ptr<Texture> simpleuttons;
    /// The caption under the icon ("BUTTONS", "WHEEL", "TILT", "AUTO"); optional.
    Ref<ui::Text> controlLabel;
    /// Hits (m/s of approach, as the car's ImpactSparks measures them) from rumbleMinImpactSpeed
    /// shake the pad, at full strength from rumbleFullImpactSpeed; for up to rumbleLongestMs.
    float rumbleMinImpactSpeed = 3.0f;
    float rumbleFullImpactSpeed = 14.0f;
    int rumbleLongestMs = 400;

    void onCreated() override;
    void onStart() override;
    void onLateUpdate() override;

    /// The rumble strength, 0..1, of a hit at `speed` m/s: 0 below the least speed, then growing
    /// from a light buzz to full strength.
    float rumbleStrength(float speed) const;

    /// The switch button: advance the cycle.
    void changeControls();
    void setSimpleButtonsControls();
    void setSteeringControls();
    void setAccelerometerControls();
    void setAutoRace(bool isAutoRace);

    int currentScheme() const { return currentControl; }
    bool autoRace() const { return isAutoRace; }

private:
    void showIcon(const std::shared_ptr<Texture>& icon, const char* name);

    Ref<GameObject> player_;
    bool isAutoRace = false;
    int currentControl = 0;
};

}  // namespace zv::game
