/*
 * Places a dot on the panel for each active tagged object, relative to the player's car.
 * onLateUpdate works out the map radius, asks dot for an object per point and positions it through
 * mapPosition, which is mapOffset plus the pull to the rim. Dots are child objects created on
 * demand and kept: those in use fill the front of dots_, and the rest are hidden for later frames.
 * A dot is therefore not tied to a particular point.
 */
#include "game/gameplay/Minimap.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace zv::game {

glm::vec2 Minimap::mapPosition(const glm::vec3& car, const glm::vec3& forward, const glm::vec3& point, float range,
                               float radius, bool rotate) {
    glm::vec2 p = mapOffset(car, forward, point, range, radius, rotate);
    const float d = std::hypot(p.x, p.y);
    // Scaling both parts alike keeps the direction: with radius 100, (300, 400) becomes (60, 80).
    if (d > radius) p *= radius / d;
    return p;
}

glm::vec2 Minimap::mapOffset(const glm::vec3& car, const glm::vec3& forward, const glm::vec3& point, float range,
                             float radius, bool rotate) {
    glm::vec2 rel{point.x - car.x, point.z - car.z};  // map x = world x (east), map y = world z (north)
    if (rotate) {
        glm::vec2 fwd{forward.x, forward.z};
        const float len = std::hypot(fwd.x, fwd.y);
        // A nose pointing straight up or down has no ground direction; north is used instead of
        // dividing by zero.
        fwd = len > 1e-5f ? fwd / len : glm::vec2(0.0f, 1.0f);
        // The car's right in the ground plane, for a nose along +z it is +x.
        const glm::vec2 right{fwd.y, -fwd.x};
        // With the nose along +x, right is (0, -1), so a point 60 m east becomes (0, 60), straight
        // up on the map. With range 120 and radius 100 it ends at (0, 50).
        rel = {glm::dot(rel, right), glm::dot(rel, fwd)};
    }
    return rel / std::max(range, 1e-3f) * radius;
}

GameObject& Minimap::dot(size_t i) {
    // Adds dots until slot i exists, and also refills slot i when its object has been destroyed,
    // so the dereference below is valid.
    while (dots_.size() <= i || !dots_[i]) {
        GameObject& o = world().createObject("Dot", &gameObject());
        auto& rt = o.addComponent<ui::RectTransform>();
        // Anchored to the panel's centre, since mapPosition gives offsets from there.
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = {dotSize, dotSize};
        auto& img = o.addComponent<ui::Image>();
        img.sprite = dotSprite;
        img.color = dotColor;
        img.raycastTarget = false;
        if (dots_.size() <= i) dots_.emplace_back(&o);
        else dots_[i] = &o;
    }
    return *dots_[i];
}

void Minimap::onLateUpdate() {
    GameObject* car = world().findWithTag("Player");
    // Without a car the list stays empty, and the last loop then hides the dots.
    std::vector<GameObject*> points = car ? world().findAllWithTag(pointTag) : std::vector<GameObject*>{};
    const auto* rt = gameObject().getComponent<ui::RectTransform>();
    const glm::vec2 size = rt ? rt->size() : glm::vec2(200.0f);
    // Half a dot is taken off so that dots on the rim stay inside the panel: a 200 by 200 panel
    // with dots of 22 gives 89.
    const float radius = std::max(0.0f, std::min(size.x, size.y) * 0.5f - dotSize * 0.5f);
    visible_ = 0;
    for (GameObject* p : points) {
        if (!p->activeInHierarchy()) continue;
        // visible_ doubles as the next free slot and grows only for active points, which leaves no
        // gaps.
        GameObject& d = dot(static_cast<size_t>(visible_));
        if (!d.activeSelf()) d.setActive(true);
        if (auto* dotRect = d.getComponent<ui::RectTransform>())
            dotRect->anchoredPosition = mapPosition(car->transform().position(), car->transform().forward(),
                                                    p->transform().position(), range, radius, rotateWithPlayer);
        ++visible_;
    }
    for (size_t i = static_cast<size_t>(visible_); i < dots_.size(); ++i)
        if (GameObject* d = dots_[i].get(); d && d->activeSelf()) d->setActive(false);
}

glm::vec2 Minimap::dotPosition(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= dots_.size()) return glm::vec2(0.0f);
    GameObject* d = dots_[static_cast<size_t>(i)].get();
    auto* rt = d ? d->getComponent<ui::RectTransform>() : nullptr;
    return rt ? rt->anchoredPosition : glm::vec2(0.0f);
}

}  // namespace zv::game
