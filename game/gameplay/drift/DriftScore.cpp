/*
 * Turns the car's motion and collisions into drift points shown on a panel. Each physics step
 * feeds slip and speed to scoring_, a strong enough hit reaches it through carHit(), and the
 * events of both go to handle(), which stores a new best and sets the result line. onUpdate()
 * reads the run and writes the labels. car_ links these paths: begin() sets it and hide() clears
 * it, and while it is empty none of them does anything.
 */
#include "game/gameplay/drift/DriftScore.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace zv::game {

namespace {
constexpr float kRadToDeg = 57.2957795f;

void setText(const Ref<ui::Text>& t, const std::string& s) {
    if (ui::Text* label = t.get()) label->text = s;
}
}  // namespace

std::string DriftScore::points(int value) {
    // The size as unsigned: the lowest int has no positive int.
    const unsigned size = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    const std::string digits = std::to_string(size);
    // Written left to right, a comma before each group of three that is not the first.
    std::string out;
    // Room for the digits, the commas and a sign: the lowest int, "-2,147,483,648", takes exactly
    // 10 + 3 + 1 characters.
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (value < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // The digits still to come, this one included, must be a multiple of three: for 1234567 a
        // comma goes in at index 1 and 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

void DriftScore::onStart() {
    std::string error;
    // Checked once; a failure leaves the panel working but stops hits and steps from reaching
    // scoring_.
    valid_ = DriftScoreSettings::validate(settings, error);
    if (!valid_) log::errorf("DriftScore on '{}': {}; drifts are not scored", gameObject().name(), error);
}

void DriftScore::begin(GameObject& car) {
    car_ = &car;
    scoring_.reset();
    best_ = Prefs(world()).getInt(kBestKey, 0);
    // An existing relay is reused, so beginning again on the same car does not report each hit
    // twice.
    auto& relay = car.getComponent<DriftHitRelay>() ? *car.getComponent<DriftHitRelay>() : car.addComponent<DriftHitRelay>();
    relay.score = this;
    if (GameObject* p = panel.get()) p->setActive(true);
    setText(scoreText, "");
    setText(multiplierText, "");
    setText(resultText, "");
    setText(bestText, fmt::format("BEST {}", points(best_)));
}

void DriftScore::hide() {
    car_.reset();
    if (GameObject* p = panel.get()) p->setActive(false);
}

void DriftScore::carHit(float speed, const std::string& what) {
    if (!car_ || !valid_ || speed < settings.hitSpeed) return;
    const DriftScoring::Event e = scoring_.hit();
    if (e != DriftScoring::Event::None)
        log::infof("drift: the run of {} points is lost: the car hit {} at {:.1f} m/s", scoring_.lastLost(), what, speed);
    handle(e);
}

void DriftScore::onPhysicsStep() {
    GameObject* car = car_.get();
    if (!car || !valid_) return;
    const RigidBody* body = car->getComponent<RigidBody>();
    if (!body) return;
    // The full angle from the nose to the travel, so a car going backwards reads as spun.
    const glm::vec3 v = body->velocity;
    const float forward = glm::dot(v, car->transform().forward());
    const float lateral = glm::dot(v, car->transform().right());
    const float ground = std::sqrt(forward * forward + lateral * lateral);
    // Equal forward and rightward speed gives 45 degrees, and straight back gives 180. Near
    // standstill the direction is mostly jitter, so 1 m/s or less counts as no slip.
    const float slip = ground > 1.0f ? std::atan2(lateral, forward) * kRadToDeg : 0.0f;
    // The factor turns m/s into km/h: 20 m/s is 72.
    handle(scoring_.step(settings, slip, glm::length(v) * 3.6f, world().time().fixedDelta()));
}

void DriftScore::handle(DriftScoring::Event e) {
    switch (e) {
    case DriftScoring::Event::None:
        return;
    case DriftScoring::Event::Banked: {
        const int banked = scoring_.lastBanked();
        // Equalling the best does not count as a new one, so nothing is stored.
        if (banked > best_) {
            best_ = banked;
            Prefs(world()).setInt(kBestKey, best_);
            setText(bestText, fmt::format("BEST {}", points(best_)));
            showResult(fmt::format("NEW BEST +{}", points(banked)));
        } else {
            showResult(fmt::format("+{}", points(banked)));
        }
        return;
    }
    case DriftScoring::Event::LostToHit:
    case DriftScoring::Event::LostToSpin:
        // A run lost before it scored a point is not worth a line.
        if (scoring_.lastLost() > 0)
            showResult((e == DriftScoring::Event::LostToHit ? "CRASHED - " : "SPUN OUT - ") + points(scoring_.lastLost()) +
                       " LOST");
        return;
    }
}

void DriftScore::showResult(const std::string& text) {
    setText(resultText, text);
    // A newer result replaces the old one and starts the full time again.
    resultLeft_ = resultSeconds;
}

void DriftScore::onUpdate() {
    if (!car_) return;
    const int run = scoring_.runScore(settings);
    setText(scoreText, scoring_.inRun() ? points(run) : "");
    const float m = scoring_.multiplier(settings);
    // A multiplier of 2 reads "x2" and 1.5 reads "x1.5"; at 1 or below nothing is shown.
    const bool whole = std::fabs(m - std::round(m)) < 0.01f;
    setText(multiplierText, !scoring_.inRun() || m <= 1.0f ? "" : whole ? fmt::format("x{:.0f}", m) : fmt::format("x{:.1f}", m));
    if (resultLeft_ > 0.0f) {
        resultLeft_ -= world().time().delta();
        if (resultLeft_ <= 0.0f) setText(resultText, "");
    }
}

void DriftHitRelay::onCollisionBegin(const Collision& c) {
    // Across the ground only: the body settling on its springs is no hit.
    const float speed = std::sqrt(c.relativeVelocity.x * c.relativeVelocity.x + c.relativeVelocity.z * c.relativeVelocity.z);
    if (DriftScore* s = score.get()) s->carHit(speed, c.gameObject ? c.gameObject->name() : "something");
}

}  // namespace zv::game
