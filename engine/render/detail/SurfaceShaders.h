#pragma once
// The surface shader's variants: one program per combination of lit, sun shadows, main texture,
// emission map, local lights, vertex lighting and fog mode, built when first needed. Each program
// keeps its own uniforms, so the renderer hands a camera's values to a variant the first time that
// variant draws in the camera's pass.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Shader.h"

namespace zv {

class SurfaceShaders {
public:
    static constexpr int kVariants = 256;

    /// Builds nothing yet: each variant is built on its first use (a frame with no camera, such as
    /// the splash, needs none, and a software driver takes milliseconds on each).
    SurfaceShaders() = default;

    /// The variant key. `fog`: 0 none, 1 linear, 2 exponential, 3 exponential squared;
    /// `localLights`: the pass has lamps or headlights in its light grid; `vertexLight`: the sun
    /// and sky light the vertices (the lightest presets; no highlights), not with shadows.
    static unsigned key(bool lit, bool shadows, bool mainTexture, bool emissionMap, int fog, bool localLights = false,
                        bool vertexLight = false);
    /// True for keys that key() can give (some bits mean nothing without others).
    static bool reachable(unsigned key);
    /// The #define lines that select a key's variant, put before the sources.
    static std::string definesFor(unsigned key);
    /// The program for a key, built on first use; nullptr when it does not build (logged once).
    Shader* get(unsigned key);

    /// Called at the start of each camera's pass.
    void newPass() { ++pass_; }
    /// True the first time it is asked for a key in the current pass (its camera uniforms are due).
    bool takePassUniforms(unsigned key);

private:
    std::array<std::unique_ptr<Shader>, kVariants> shaders_;
    std::array<uint64_t, kVariants> stamps_{};
    std::array<bool, kVariants> failed_{};
    uint64_t pass_ = 1;
};

}  // namespace zv
