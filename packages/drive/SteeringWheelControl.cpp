/*
 * Turns a drag around the wheel's centre into a steering angle, and that angle into a steer value
 * and a drawing. Each update looks for the point that holds the wheel, or one that has just gone
 * down on it, and adds up the change in its bearing from frame to frame. With no holder the angle
 * runs back to zero. The result is written to the shared OnScreenDriveInput in both cases, while
 * populate only reads the angle.
 */
#include "packages/drive/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "packages/drive/OnScreenDriveInput.h"
#include "packages/drive/TouchPoints.h"

namespace zv {

namespace {
constexpr float kPi = 3.14159265f;

// Brings a bearing difference into -pi..pi, as atan2 jumps there: from 179 to -179 degrees is
// -358, which wraps to the 2 degrees really moved.
float wrap(float a) {
    while (a > kPi) a -= 2.0f * kPi;
    while (a < -kPi) a += 2.0f * kPi;
    return a;
}
}  // namespace

void SteeringWheelControl::onUpdate() {
    const ui::Rect r = ui::RectTransform::rectOf(gameObject());
    const glm::vec2 centre = r.center();
    const float radius = 0.5f * std::min(r.width(), r.height());
    const Input* input = world().service<Input>();
    const std::vector<TouchPoint> points = input ? TouchPoints::held(*input) : std::vector<TouchPoint>{};

    const TouchPoint* holder = nullptr;
    glm::vec2 at(0.0f);
    for (const TouchPoint& p : points) {
        glm::vec2 c;
        if (!TouchPoints::toCanvas(gameObject(), p.pixel, c)) continue;
        // Once grabbed, only the id counts, so the finger may slide off the wheel and still steer.
        if (grabbed_ && p.id == finger_) {
            holder = &p;
            at = c;
            break;
        }
        // A new grab needs a press that began this frame inside the circle; a finger sliding in
        // from elsewhere is ignored.
        if (!grabbed_ && p.began && glm::length(c - centre) <= radius) {
            holder = &p;
            at = c;
            break;
        }
    }
    const float dt = world().time().unscaledDelta();
    if (holder) {
        const glm::vec2 d = at - centre;
        const float bearing = std::atan2(d.y, d.x);
        // The first frame only stores the bearing, so the wheel doesn't jump to the finger.
        if (!grabbed_) {
            grabbed_ = true;
            finger_ = holder->id;
        } else if (glm::length(d) > radius * 0.15f) {
            // Canvas y points up: counter-clockwise is positive, the wheel's right turn is clockwise.
            angle_ -= wrap(bearing - lastBearing_) * 180.0f / kPi;
            // Turn past the stop is dropped, so dragging back moves the wheel at once.
            angle_ = std::clamp(angle_, -maxAngle, maxAngle);
        }
        // Stored even near the hub, where turning is skipped, so leaving it causes no jump.
        lastBearing_ = bearing;
    } else {
        grabbed_ = false;
        // At 540 degrees per second and a 1/60 s frame this is 9 degrees; max and min stop it at
        // zero.
        const float step = returnSpeed * dt;
        angle_ = angle_ > 0.0f ? std::max(0.0f, angle_ - step) : std::min(0.0f, angle_ + step);
    }
    OnScreenDriveInput::of(world()).wheelSteer = steer();
}

void SteeringWheelControl::onDisabled() {
    grabbed_ = false;
    angle_ = 0.0f;
    // Clears the shared value too, which would otherwise keep the last turn.
    OnScreenDriveInput::of(world()).wheelSteer = 0.0f;
}

void SteeringWheelControl::populate(ui::UiGeometry& out, const ui::Rect& rect, float scale) {
    const glm::vec2 c = rect.center() * scale;
    const float radius = 0.5f * std::min(rect.width(), rect.height()) * scale;
    const float turn = -angle_ * kPi / 180.0f;  // clockwise on screen (y up)
    const glm::vec4 col = drawColor();
    auto rot = [&](glm::vec2 p) {
        const float cs = std::cos(turn), sn = std::sin(turn);
        return c + glm::vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs);
    };
    // Shapes are laid out unturned about the origin; rot turns and places each corner.
    auto vtx = [&](glm::vec2 p, glm::vec2 uv) { return ui::UiVertex{rot(p), uv, col, 0.0f}; };
    if (sprite) {
        out.useTexture(sprite.get());
        out.quad(vtx({-radius, -radius}, {0, 0}), vtx({radius, -radius}, {1, 0}), vtx({radius, radius}, {1, 1}),
                 vtx({-radius, radius}, {0, 1}));
        return;
    }
    out.useTexture(nullptr);
    const glm::vec2 white = ui::Font::whiteUv();
    const float inner = radius * 0.8f;
    constexpr int kSegments = 40;
    for (int i = 0; i < kSegments; ++i) {
        const float a0 = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const float a1 = 2.0f * kPi * static_cast<float>(i + 1) / kSegments;
        const glm::vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        out.quad(vtx(d0 * inner, white), vtx(d1 * inner, white), vtx(d1 * radius, white), vtx(d0 * radius, white));
    }
    // Spokes at 12 (the marker that shows the turn), 4 and 8 o'clock, and a hub.
    const float half = radius * 0.07f;
    // Angles run counter-clockwise from 3 o'clock: 90, 330 and 210 degrees.
    for (float a : {kPi * 0.5f, kPi * 1.5f + kPi / 3.0f, kPi * 1.5f - kPi / 3.0f}) {
        const glm::vec2 d(std::cos(a), std::sin(a)), n(-d.y, d.x);
        out.quad(vtx(n * half, white), vtx(-n * half, white), vtx(d * inner - n * half, white), vtx(d * inner + n * half, white));
    }
    const float hub = radius * 0.2f;
    out.quad(vtx({-hub, -hub}, white), vtx({hub, -hub}, white), vtx({hub, hub}, white), vtx({-hub, hub}, white));
}

}  // namespace zv
