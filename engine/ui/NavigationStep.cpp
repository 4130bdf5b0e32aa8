#include "engine/ui/NavigationStep.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace zv::ui {

glm::vec2 navigationVector(NavDirection direction) {
    switch (direction) {
    case NavDirection::Up: return {0.0f, 1.0f};
    case NavDirection::Down: return {0.0f, -1.0f};
    case NavDirection::Left: return {-1.0f, 0.0f};
    case NavDirection::Right: return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

namespace {

/// How far apart two intervals are along one axis (0 when they overlap).
float gap(float aMin, float aMax, float bMin, float bMax) {
    if (bMin > aMax) return bMin - aMax;
    if (aMin > bMax) return aMin - bMax;
    return 0.0f;
}

}  // namespace

int navigationStep(const std::vector<Rect>& rects, int from, NavDirection direction) {
    const glm::vec2 d = navigationVector(direction);
    const bool vertical = d.y != 0.0f;
    const Rect& a = rects[static_cast<size_t>(from)];
    const glm::vec2 c = a.center();
    int best = from;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Rect& b = rects[i];
        // Only elements whose centre lies ahead of the current one's centre, by more than a sliver.
        const glm::vec2 v = b.center() - c;
        float along = glm::dot(v, d);
        if (along <= 1.0f) continue;
        // ... and within a cone round the direction: down from the last button of a column does
        // not jump to a button far off to the side that happens to sit a little lower.
        if (std::fabs(v.x * d.y - v.y * d.x) > 2.0f * along) continue;
        // The distance to travel counts from edge to edge; the sideways offset counts from the
        // nearest edges too, so a wide button straight above is in line even when its centre is not.
        float travel = vertical ? gap(a.min.y, a.max.y, b.min.y, b.max.y) : gap(a.min.x, a.max.x, b.min.x, b.max.x);
        float side = vertical ? gap(a.min.x, a.max.x, b.min.x, b.max.x) : gap(a.min.y, a.max.y, b.min.y, b.max.y);
        // Sideways offset weighs more than distance ahead: the next button of the same column wins
        // over a nearer one in the next column; between two that both overlap the current one
        // sideways, the one whose centre is more in line wins.
        float across = std::fabs(v.x * d.y - v.y * d.x);
        float score = travel + 3.0f * side + 0.5f * across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace zv::ui
