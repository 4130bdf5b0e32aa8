#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace zv::ui {

void UiGeometry::useTexture(Texture* texture) {
    if (!runs_.empty() && runs_.back().texture == texture) return;
    if (!runs_.empty() && runs_.back().count == 0) {
        runs_.back().texture = texture;
        return;
    }
    runs_.push_back(UiRun{texture, static_cast<uint32_t>(vertices_.size()), 0});
}

void UiGeometry::triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    if (runs_.empty()) useTexture(nullptr);
    vertices_.insert(vertices_.end(), {a, b, c});
    runs_.back().count += 3;
}

void UiGeometry::quad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl) {
    triangle(bl, br, tr);
    triangle(bl, tr, tl);
}

void UiGeometry::clear() {
    vertices_.clear();
    runs_.clear();
}

float UiGeometry::area() const {
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        glm::vec2 a = vertices_[i].position, b = vertices_[i + 1].position, c = vertices_[i + 2].position;
        sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return sum;
}

}  // namespace zv::ui
