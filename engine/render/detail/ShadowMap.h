#pragma once
// The sun's shadow map: a depth image seen from the sun, covering a sphere around the part of the
// view within the quality's shadow distance.
#include <cstdint>
#include <glm/glm.hpp>

namespace zv {

class ShadowMap {
public:
    ~ShadowMap();
    /// Makes the depth image `resolution` texels a side (no-op when unchanged).
    void ensure(int resolution);
    /// Fits the sun's view around the camera: `sunDirection` is the way the light travels.
    void fit(const glm::vec3& cameraPosition, const glm::vec3& cameraForward, float shadowDistance,
             const glm::vec3& sunDirection);
    /// Binds the depth image for drawing casters and clears it.
    void begin();
    const glm::mat4& viewProjection() const { return viewProj_; }
    /// viewProjection mapped to 0..1 texture and depth coordinates.
    glm::mat4 textureMatrix() const;
    uint32_t texture() const { return depthTex_; }
    int resolution() const { return resolution_; }
    /// Centre and radius of the covered sphere (metres), for choosing casters.
    const glm::vec3& center() const { return center_; }
    float radius() const { return radius_; }

private:
    void release();
    uint32_t fbo_ = 0, depthTex_ = 0;
    int resolution_ = 0;
    uint32_t glGeneration_ = 0;
    glm::mat4 viewProj_{1.0f};
    glm::vec3 center_{0.0f};
    float radius_ = 0.0f;
};

}  // namespace zv
