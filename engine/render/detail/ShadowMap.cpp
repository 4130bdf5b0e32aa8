/*
 * Renders and describes the sun's depth image. ensure comes first, since fit takes its texel size
 * from the resolution and begin binds the framebuffer made there; fit then sets the matrix and
 * sphere that casters are chosen and drawn with, and textureMatrix turns the same matrix into
 * lookup coordinates for the surface shader.
 */
#include "engine/render/detail/ShadowMap.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/detail/GlContext.h"

namespace zv {

ShadowMap::~ShadowMap() { release(); }

void ShadowMap::release() {
    // Names are deleted only if their context generation is still usable, but they are zeroed
    // either way, so the next ensure builds anew.
    if (gl::usable(glGeneration_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depthTex_);
    }
    fbo_ = depthTex_ = 0;
    resolution_ = 0;
}

void ShadowMap::ensure(int resolution) {
    // A changed generation forces a rebuild even at the same size, because the stored names belong
    // to the earlier one.
    if (fbo_ && resolution == resolution_ && glGeneration_ == gl::generation()) return;
    release();
    glGeneration_ = gl::generation();
    resolution_ = resolution;
    glGenTextures(1, &depthTex_);
    glBindTexture(GL_TEXTURE_2D, depthTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The shader reads this through a sampler2DShadow, whose result is undefined without compare
    // mode. With GL_LEQUAL a lookup gives 1 where the point is no farther from the sun than the
    // stored depth, so 1 means lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTex_, 0);
    // There is no colour attachment, so drawing and reading colour are both turned off; some GL
    // versions call the framebuffer incomplete otherwise.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::fit(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, float shadowDistance,
                    const glm::vec3& sunDirection) {
    glm::vec3 l = glm::normalize(sunDirection);
    radius_ = shadowDistance * 0.6f;
    // For a shadow distance of 100 and a unit forward vector, the sphere has radius 60 and its
    // centre 45 ahead, so it reaches from 15 behind the camera to 105 in front.
    center_ = cameraPosition + cameraForward * (shadowDistance * 0.45f);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical sun uses
    // the z axis.
    glm::vec3 up = std::abs(l.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // Looks from the world origin, not the camera, so the texel grid stays put while the sun does.
    glm::mat4 view = glm::lookAt(glm::vec3(0.0f), l, up);
    // Snap the centre to whole texels seen from the sun so shadow edges do not crawl as the car moves.
    float texel = 2.0f * radius_ / static_cast<float>(resolution_ > 0 ? resolution_ : 1024);
    glm::vec3 c = glm::vec3(view * glm::vec4(center_, 1.0f));
    // With radius 60 and 1200 texels a texel is 0.1, and 3.27 snaps to 3.2. Depth along the ray
    // needs no snapping.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    glm::mat4 invView = glm::inverse(view);
    center_ = glm::vec3(invView * glm::vec4(c, 1.0f));
    // At radius 60 the eye sits 210 back and the far plane at 270, just at the sphere's far side.
    float back = radius_ + 150.0f;  // casters behind the covered sphere (hills, buildings) still count
    glm::mat4 lightView = glm::lookAt(center_ - l * back, center_, up);
    glm::mat4 proj = glm::ortho(-radius_, radius_, -radius_, radius_, 0.1f, back + radius_);
    viewProj_ = proj * lightView;
}

// Leaves its framebuffer and viewport set, so the caller must restore its own after drawing the
// casters.
void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, resolution_, resolution_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::textureMatrix() const {
    // The scale applies first, then the shift: -1 becomes 0 and 1 becomes 1.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * viewProj_;
}

}  // namespace zv
