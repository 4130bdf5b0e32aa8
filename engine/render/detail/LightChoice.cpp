#include "engine/render/detail/LightChoice.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"

namespace zv {

std::vector<Light*> chooseLocalLights(const std::vector<Light*>& lights, const glm::vec3& cameraPosition, int max) {
    struct Ranked {
        int tier;      // 0: a spot covering the camera, 1: another light covering it, 2: the rest
        float score;   // within a tier, lower wins
        size_t order;  // registry order keeps ties stable
        Light* light;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(lights.size());
    for (size_t i = 0; i < lights.size(); ++i) {
        Light* l = lights[i];
        if (l->type == Light::Type::Directional || l->intensity <= 0.0f || l->range <= 0.0f) continue;
        float dist = glm::length(l->transform().position() - cameraPosition);
        bool covers = dist < l->range;
        int tier = covers ? (l->type == Light::Type::Spot ? 0 : 1) : 2;
        // Covering lights: how deep inside the reach the camera is; others: distance to the reach.
        float score = covers ? dist / l->range : dist - l->range;
        ranked.push_back({tier, score, i, l});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.tier, a.score, a.order) < std::tie(b.tier, b.score, b.order);
    });
    std::vector<Light*> out;
    for (size_t i = 0; i < ranked.size() && static_cast<int>(i) < max; ++i) out.push_back(ranked[i].light);
    return out;
}

}  // namespace zv
