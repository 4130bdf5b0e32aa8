/*
 * Turns a camera's placement and lens settings into view and projection matrices, and converts
 * between world points and screen pixels with them. Both conversions build the matrices afresh on
 * each call, so they follow the current transform and field of view. Enabling joins the world's
 * camera list, which the search for the main camera reads, and caches the world's player view, so
 * a change of the player's offset reaches the next projection.
 */
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/render/RenderRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace zv {

Camera* Camera::main(World& world) {
    auto& cams = RenderRegistry::of(world).cameras;
    for (Camera* c : cams)
        if (c->gameObject().compareTag("MainCamera")) return c;
    return cams.empty() ? nullptr : cams.front();
}

glm::mat4 Camera::viewMatrix() const {
    // The scene's axes are x right, y up, z forward (away from the viewer); GL eye space looks
    // along -z, so the camera's own z is mirrored. Triangles therefore face the viewer when they wind
    // clockwise on screen (the renderer sets that).
    glm::mat4 camToWorld = glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    // Only position and rotation enter, so the object's scale does not distort the view. A point 5
    // m ahead ends at eye z = -5.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(camToWorld);
}

/// The player's field of view offset in a world (a service of the world).
struct Camera::PlayerView {
    float fieldOfViewOffset = 0.0f;
};

void Camera::setPlayerFieldOfViewOffset(World& world, float degrees) {
    world.services().obtain<PlayerView>().fieldOfViewOffset = std::clamp(degrees, -40.0f, 40.0f);
}
float Camera::playerFieldOfViewOffset(World& world) { return world.services().obtain<PlayerView>().fieldOfViewOffset; }

float Camera::effectiveFieldOfView() const {
    if (!followsPlayerFieldOfView) return fieldOfView;
    // Before the first enabling there is no cached pointer, so the offset is looked up through the
    // world.
    const float offset = playerView_ ? playerView_->fieldOfViewOffset : playerFieldOfViewOffset(world());
    // The sum is clamped again: 130 degrees with an offset of 40 gives 150, which keeps the
    // projection's tangent finite.
    return std::clamp(fieldOfView + offset, 5.0f, 150.0f);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    float n = std::max(0.001f, nearClip);
    // The far plane stays beyond the near one, since equal planes would divide by zero: near 0.3
    // with far 0.1 gives far 0.31.
    float f = std::max(n + 0.01f, farClip);
    return glm::perspective(glm::radians(effectiveFieldOfView()), aspect > 0 ? aspect : 1.0f, n, f);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, const glm::vec2& screenSize) const {
    glm::vec4 clip = projectionMatrix(screenSize.x / screenSize.y) * viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec3 ndc = glm::vec3(clip) / (clip.w != 0 ? clip.w : 1e-6f);
    // Behind the camera clip.w is negative and the pixel comes out mirrored, so callers need the
    // sign of this distance to reject such points.
    float ahead = glm::dot(world - transform().position(), transform().forward());
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, ahead};
}

void Camera::screenPointToRay(const glm::vec2& pixel, const glm::vec2& screenSize, glm::vec3& origin,
                              glm::vec3& direction) const {
    glm::mat4 inv = glm::inverse(projectionMatrix(screenSize.x / screenSize.y) * viewMatrix());
    glm::vec2 ndc(pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f);
    // Unprojects the pixel at both ends of GL's depth range; the ray therefore starts on the near
    // plane, not at the camera's position.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f), b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    origin = glm::vec3(a) / a.w;
    direction = glm::normalize(glm::vec3(b) / b.w - origin);
}

Camera::~Camera() {
    if (registry_) RenderRegistry::remove(registry_->cameras, this, true);
}
void Camera::onEnabled() {
    registry_ = &RenderRegistry::of(world());
    playerView_ = &world().services().obtain<PlayerView>();
    RenderRegistry::add(registry_->cameras, this);
}
void Camera::onDisabled() {
    if (registry_) RenderRegistry::remove(registry_->cameras, this, true);
}

}  // namespace zv
