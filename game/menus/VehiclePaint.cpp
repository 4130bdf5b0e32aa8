/*
 * Looks up palette colours, saves and reads the chosen paint, and puts a colour on the body
 * materials. Channels stay on the 0-255 scale until paintBodies converts them.
 */
#include "game/menus/VehiclePaint.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv::game::paint {

namespace {
constexpr std::array<glm::vec3, kPaletteSize> kPalette{{
    {0, 0, 0},
    {0, 186, 255},
    {0, 0, 255},
    {0, 255, 0},
    {255, 114, 0},
    {255, 0, 0},
    {255, 255, 255},
    {255, 255, 0},
}};
// Lies outside 0-255, so a missing channel cannot be mistaken for a real one, such as the zeros of
// black.
constexpr float kNone = -1.0f;
// NaN fails both comparisons and so counts as out of range.
bool inRange(float c) { return c >= 0.0f && c <= 255.0f; }
}  // namespace

std::optional<glm::vec3> paletteColor(int colorNo) {
    if (colorNo < 0 || colorNo >= kPaletteSize) return std::nullopt;
    return kPalette[static_cast<size_t>(colorNo)];
}

void store(const Prefs& prefs, const glm::vec3& rgb255) {
    prefs.setFloat("RedColor", rgb255.r);
    prefs.setFloat("GreenColor", rgb255.g);
    prefs.setFloat("BlueColor", rgb255.b);
}

std::optional<glm::vec3> stored(const Prefs& prefs) {
    const glm::vec3 c{prefs.getFloat("RedColor", kNone), prefs.getFloat("GreenColor", kNone),
                      prefs.getFloat("BlueColor", kNone)};
    // Only three missing channels mean that no paint was chosen. A partial value such as (255, -1,
    // 0) goes on to the range check, which logs it and also returns nothing.
    if (c == glm::vec3(kNone)) return std::nullopt;
    if (!inRange(c.r) || !inRange(c.g) || !inRange(c.b)) {
        log::warningf("stored paint ({}, {}, {}) is outside 0-255; the vehicle keeps its own colour", c.r, c.g, c.b);
        return std::nullopt;
    }
    return c;
}

int paintBodies(World& world, const glm::vec3& rgb255, float alpha) {
    // For example (255, 114, 0) becomes about (1, 0.447, 0).
    const glm::vec3 rgb = rgb255 / 255.0f;
    int painted = 0;
    for (GameObject* body : world.findAllWithTag("VehicleBody")) {
        MeshRenderer* renderer = body->getComponent<MeshRenderer>();
        if (!renderer) continue;
        for (auto& material : renderer->materials()) {
            // The match is case-sensitive and may be anywhere in the name: "CarBody_1" is painted,
            // "carbody" is not.
            if (!material || material->name().find("Body") == std::string::npos) continue;
            material->setColor(glm::vec4(rgb, alpha < 0.0f ? material->color().a : alpha));
            ++painted;
        }
    }
    return painted;
}

}  // namespace zv::game::paint
