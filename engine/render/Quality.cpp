#include "engine/render/Quality.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace zv {

namespace {
const QualityLevel kLevels[Quality::kCount] = {
    {"Very Low", false, 0, 0.0f, 0, 0.75f, 200.0f, false},
    {"Low", false, 0, 0.0f, 0, 1.0f, 300.0f, false},
    {"Medium", true, 1024, 60.0f, 2, 1.0f, 450.0f, true},
    {"High", true, 2048, 80.0f, 4, 1.0f, 600.0f, true},
    {"Very High", true, 2048, 120.0f, 4, 1.0f, 900.0f, true},
    {"Ultra", true, 4096, 150.0f, 8, 1.0f, 1500.0f, true},
};
int currentIndex = 3;
uint64_t changes = 1;
float playerScale = 1.0f;
QualityLevel effective = kLevels[currentIndex];

void updateEffective() {
    effective = kLevels[currentIndex];
    effective.renderScale = std::clamp(effective.renderScale * playerScale, 0.25f, 2.0f);
    ++changes;
}
}  // namespace

int Quality::set(int index) {
    int clamped = std::clamp(index, 0, kCount - 1);
    if (clamped != index) log::warningf("graphics quality {} does not exist; using {} ({})", index, clamped, kLevels[clamped].name);
    if (clamped != currentIndex) {
        currentIndex = clamped;
        updateEffective();
    }
    return clamped;
}

int Quality::current() { return currentIndex; }
const QualityLevel& Quality::level() { return effective; }
const QualityLevel& Quality::level(int index) { return kLevels[std::clamp(index, 0, kCount - 1)]; }

std::vector<std::string> Quality::names() {
    std::vector<std::string> out;
    for (auto& l : kLevels) out.push_back(l.name);
    return out;
}

void Quality::setPlayerRenderScale(float scale) {
    const float s = std::clamp(scale, 0.25f, 2.0f);
    if (s == playerScale) return;
    playerScale = s;
    updateEffective();
}

float Quality::playerRenderScale() { return playerScale; }

uint64_t Quality::version() { return changes; }

}  // namespace zv
