/*
 * Animates a two-state switch and stores its choice. onCreated measures the handle's two end
 * positions, onStart shows the stored state, and Switching sets a flag that makes onUpdate run one
 * Toggle step per frame until the progress passes 1.
 */
#include "game/shell/ToggleController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/GameConstants.h"
#include "game/shell/SoundAndMusicController.h"

namespace zv::game {

namespace {
float lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
glm::vec4 lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
}  // namespace

void ToggleController::onCreated() {
    if (GameObject* h = handle.get()) handleTransform_ = h->getComponent<ui::RectTransform>();
    handleSize_ = handleTransform_ ? handleTransform_->size().x : 0.0f;
    float frameWidth = toggle ? toggle->size().x : 0.0f;
    // Measured from the frame's centre: a frame 100 wide, a handle 30 wide and an offset of 6 give
    // 50 - 15 - 6 = 29, so the ends are 29 and -29.
    onPosX_ = frameWidth / 2.0f - handleSize_ / 2.0f - handleOffset;
    offPosX_ = -onPosX_;
}

void ToggleController::onStart() {
    const char* key = IsMusicToggle ? GameConstants::Music : GameConstants::Sound;
    isOn = Prefs(world()).getInt(key, 1) == 1;
    if (ui::Image* bg = toggleBgImage.get()) bg->color = isOn ? onColorBg : offColorBg;
    place(isOn ? onPosX_ : offPosX_);
}

void ToggleController::onUpdate() {
    // isOn flips only when the animation ends, so every step gets the same starting state.
    if (switching_) Toggle(isOn);
}

void ToggleController::Switching() { switching_ = true; }

void ToggleController::Toggle(bool toggleStatus) {
    SoundAndMusicController* sound = SoundAndMusicController::Instance.get();
    if (IsMusicToggle) {
        // The state before the change is passed in, so the opposite is stored. It must be written
        // before PlayMusic, which returns unless the key is 1.
        Prefs(world()).setInt(GameConstants::Music, toggleStatus ? 0 : 1);
        if (sound) {
            if (toggleStatus) sound->MuteMusic();
            else sound->PlayMusic();
        }
    } else {
        Prefs(world()).setInt(GameConstants::Sound, toggleStatus ? 0 : 1);
    }
    const float dt = world().time().delta();
    const glm::vec4 fromColor = toggleStatus ? onColorBg : offColorBg;
    const glm::vec4 toColor = toggleStatus ? offColorBg : onColorBg;
    const float fromX = toggleStatus ? onPosX_ : offPosX_;
    const float toX = toggleStatus ? offPosX_ : onPosX_;

    // With speed 2 and a 0.02 s frame each advance adds 0.04. After twelve frames t is 0.96; the
    // thirteenth colours at 1.00, reaches 1.04 and ends the animation.
    t += speed * dt;
    if (ui::Image* bg = toggleBgImage.get()) bg->color = lerp(fromColor, toColor, t);
    t += speed * dt;
    float x = lerp(fromX, toX, t);
    if (t > 1.0f) {
        switching_ = false;
        t = 0.0f;
        isOn = !isOn;
        // The colour step ran before the last advance and may have stopped just short of the end.
        if (ui::Image* bg = toggleBgImage.get()) bg->color = toColor;
        DoYourStaff();
    }
    place(x);
}

void ToggleController::DoYourStaff() { log::info(isOn ? "true" : "false"); }

void ToggleController::place(float x) {
    if (ui::RectTransform* h = handleTransform_.get()) h->anchoredPosition = glm::vec2(x, 0.0f);
    if (GameObject* h = handle.get()) h->transform().setLocalPosition(glm::vec3(x, 0.0f, 0.0f));
}

}  // namespace zv::game
