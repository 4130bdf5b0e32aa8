#include "packages/sky/SkyCycle.h"

#include "packages/sky/NightSwitch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace zv {

namespace {

// The look at a few sun elevations (degrees); values in between are blended.
struct SkyKey {
    float elevation;
    glm::vec3 top, horizon, ground, fog, ambientSky, ambientEquator, ambientGround, sun;
    float sunIntensity;
};

const SkyKey kKeys[] = {
    // deep night: moonlight
    {-18, {0.02f, 0.03f, 0.08f}, {0.06f, 0.08f, 0.16f}, {0.03f, 0.03f, 0.05f}, {0.05f, 0.07f, 0.12f},
     {0.10f, 0.12f, 0.22f}, {0.07f, 0.08f, 0.14f}, {0.04f, 0.04f, 0.06f}, {0.55f, 0.62f, 0.85f}, 0.22f},
    // dusk and dawn: a warm horizon
    {-2, {0.14f, 0.16f, 0.34f}, {0.86f, 0.48f, 0.30f}, {0.20f, 0.16f, 0.16f}, {0.48f, 0.36f, 0.34f},
     {0.34f, 0.32f, 0.44f}, {0.42f, 0.30f, 0.26f}, {0.16f, 0.13f, 0.12f}, {1.00f, 0.55f, 0.32f}, 0.35f},
    {8, {0.36f, 0.52f, 0.80f}, {0.95f, 0.78f, 0.58f}, {0.45f, 0.42f, 0.38f}, {0.80f, 0.74f, 0.66f},
     {0.55f, 0.60f, 0.72f}, {0.62f, 0.56f, 0.48f}, {0.30f, 0.27f, 0.24f}, {1.00f, 0.82f, 0.62f}, 0.85f},
    // full day
    {35, {0.26f, 0.52f, 0.92f}, {0.74f, 0.86f, 0.97f}, {0.52f, 0.56f, 0.58f}, {0.74f, 0.84f, 0.93f},
     {0.62f, 0.72f, 0.88f}, {0.58f, 0.61f, 0.62f}, {0.36f, 0.34f, 0.30f}, {1.00f, 0.96f, 0.88f}, 1.15f},
};

SkyKey blendKeys(float elevation) {
    const size_t n = std::size(kKeys);
    if (elevation <= kKeys[0].elevation) return kKeys[0];
    if (elevation >= kKeys[n - 1].elevation) return kKeys[n - 1];
    size_t i = 1;
    while (kKeys[i].elevation < elevation) ++i;
    const SkyKey& a = kKeys[i - 1];
    const SkyKey& b = kKeys[i];
    float t = (elevation - a.elevation) / (b.elevation - a.elevation);
    auto m = [t](const glm::vec3& x, const glm::vec3& y) { return glm::mix(x, y, t); };
    return {elevation, m(a.top, b.top), m(a.horizon, b.horizon), m(a.ground, b.ground), m(a.fog, b.fog),
            m(a.ambientSky, b.ambientSky), m(a.ambientEquator, b.ambientEquator), m(a.ambientGround, b.ambientGround),
            m(a.sun, b.sun), a.sunIntensity + (b.sunIntensity - a.sunIntensity) * t};
}

glm::vec4 rgba(const glm::vec3& c) { return {c, 1.0f}; }

}  // namespace

void SkyCycle::onEnabled() {
    world().services().provide<SkyCycle>(this);
    apply();
}

void SkyCycle::onDisabled() { stopBeingTheSky(); }

// A world torn down without hooks destroys its sky without disabling it first.
SkyCycle::~SkyCycle() { stopBeingTheSky(); }

void SkyCycle::stopBeingTheSky() {
    if (world().service<SkyCycle>() == this) world().services().provide<SkyCycle>(nullptr);
}

glm::vec3 SkyCycle::sunDirection(float h) const {
    // Elevation follows a sine from 6:00 (rising) to 18:00 (setting); the sun crosses the sky from
    // east (+x) through south (-z) to west (-x).
    float phase = (h - 6.0f) / 12.0f * glm::pi<float>();
    float elevation = glm::radians(maxSunElevation) * std::sin(phase);
    float azimuth = phase;  // 0 east, pi/2 south, pi west
    glm::vec3 flat(std::cos(azimuth), 0.0f, -std::sin(azimuth));
    return glm::normalize(flat * std::cos(elevation) + glm::vec3(0, std::sin(elevation), 0));
}

void SkyCycle::setCycleHour(float h) {
    h = std::fmod(h, 24.0f);
    if (h < 0) h += 24.0f;
    cycleHour = h;
    apply();
}

void SkyCycle::onUpdate() {
    if (dayLengthMinutes > 0.0f) {
        float hoursPerSecond = 24.0f / (dayLengthMinutes * 60.0f);
        setCycleHour(cycleHour + hoursPerSecond * world().time().delta());
    } else if (cycleHour != appliedHour_) {
        apply();  // the hour was written directly
    }
}

void SkyCycle::apply() {
    appliedHour_ = cycleHour;
    glm::vec3 toSun = sunDirection(cycleHour);
    float elevation = glm::degrees(std::asin(std::clamp(toSun.y, -1.0f, 1.0f)));
    SkyKey k = blendKeys(elevation);
    // Night lighting comes on as the sun nears the horizon at dusk.
    night_ = std::clamp((3.0f - elevation) / 8.0f, 0.0f, 1.0f);

    RenderSettings& rs = RenderSettings::of(world());
    rs.skyTop = rgba(k.top);
    rs.skyHorizon = rgba(k.horizon);
    rs.skyGround = rgba(k.ground);
    rs.fogColor = rgba(k.fog);
    rs.ambientSky = rgba(k.ambientSky);
    rs.ambientEquator = rgba(k.ambientEquator);
    rs.ambientGround = rgba(k.ambientGround);
    rs.cloudCover = std::clamp(cloudCover, 0.0f, 1.0f);
    // Clouds take the sun's colour by day and sink towards the night sky after dark.
    rs.cloudColor = rgba(glm::mix(glm::min(k.sun * 0.95f + glm::vec3(0.05f), glm::vec3(1.0f)), k.horizon * 1.3f + glm::vec3(0.02f), night_));

    if (Light* l = sun.get()) {
        // After dark the same light becomes the moon, high in the opposite sky.
        glm::vec3 dir = elevation > -4.0f ? toSun : glm::normalize(glm::vec3(-toSun.x, std::max(0.5f, -toSun.y), -toSun.z));
        if (elevation > -4.0f && dir.y < 0.05f) dir = glm::normalize(glm::vec3(dir.x, 0.05f, dir.z));
        // A light shines along its object's forward: point it away from the sun.
        l->transform().lookAt(l->transform().position() - dir);
        l->color = rgba(k.sun);
        l->intensity = k.sunIntensity;
        l->shadows = night_ < 0.5f;
    }
    const bool night = night_ > 0.5f;
    for (auto& o : nightObjects)
        if (o) o->setActive(night);
    for (auto& o : dayObjects)
        if (o) o->setActive(!night);
    for (auto& m : windowMaterials)
        if (m) m->setColor("_EmissionColor", glm::vec4(glm::vec3(windowGlow) * night_, 1.0f));
}

}  // namespace zv
