/*
 * Turns a draw's needs into a small integer key and the key into a compiled program. key packs the
 * bits, definesFor unpacks them into macros, and get builds and caches the program in a slot
 * indexed by the key. The two bit layouts, and the one in reachable, must change together.
 */
#include "engine/render/detail/SurfaceShaders.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/detail/LightGrid.h"
#include "engine/render/detail/ShaderSources.h"

namespace zv {

namespace {

bool build(Shader& s, unsigned key, std::string& error) {
    return s.build("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, error,
                   SurfaceShaders::definesFor(key));
}

}  // namespace

std::string SurfaceShaders::definesFor(unsigned key) {
    return "#define LIT " + std::to_string(key & 1u) + "\n#define SHADOWS " + std::to_string((key >> 1) & 1u) +
           "\n#define EMISSION_MAP " + std::to_string((key >> 2) & 1u) + "\n#define FOG " +
           std::to_string((key >> 3) & 3u) + "\n#define MAIN_TEX " + std::to_string((key >> 5) & 1u) +
           "\n#define LOCAL_LIGHTS " + std::to_string((key >> 6) & 1u) + "\n#define VERTEX_LIGHT " +
           std::to_string((key >> 7) & 1u) + "\n#define LIGHT_GRID_SIDE " +
           std::to_string(LightGrid::kSide) + "\n#define LIGHT_ROW_ENTRIES " + std::to_string(LightGrid::kEntriesPerRow) +
           "\n";
}

// Bits that would have no effect are dropped, so that equal programs share one key: an unlit draw
// loses shadows, local lights and vertex light. Lit, shadowed, textured with fog 2 gives 1 + 2 +
// 16 + 32 = 51. Fog is clamped to fit its two bits.
unsigned SurfaceShaders::key(bool lit, bool shadows, bool mainTexture, bool emissionMap, int fog, bool localLights,
                             bool vertexLight) {
    // Sun shadows are read per pixel: a shadowed draw is lit per pixel.
    return (lit ? 1u : 0u) | (lit && shadows ? 2u : 0u) | (emissionMap ? 4u : 0u) |
           (static_cast<unsigned>(std::clamp(fog, 0, 3)) << 3) | (mainTexture ? 32u : 0u) | (lit && localLights ? 64u : 0u) |
           (lit && vertexLight && !shadows ? 128u : 0u);
}

// Unpacks the key and packs it again; only a key that survives unchanged is reachable. Key 2,
// shadows without lit, comes back as 0 and is refused.
bool SurfaceShaders::reachable(unsigned key) {
    return key < static_cast<unsigned>(kVariants) &&
           key == SurfaceShaders::key(key & 1u, key & 2u, key & 32u, key & 4u, static_cast<int>((key >> 3) & 3u), key & 64u,
                                      key & 128u);
}

Shader* SurfaceShaders::get(unsigned key) {
    // A failed variant is remembered, so it is neither compiled nor logged again on later draws.
    if (key >= static_cast<unsigned>(kVariants) || failed_[key]) return nullptr;
    if (!shaders_[key]) {
        auto s = std::make_unique<Shader>();
        std::string error;
        if (!build(*s, key, error)) {
            log::errorf("surface shader variant {} does not build: {}", key, error);
            failed_[key] = true;
            return nullptr;
        }
        shaders_[key] = std::move(s);
        // pass_ starts at 1, so stamp 0 matches no pass and the new program is due its camera
        // uniforms at once.
        stamps_[key] = 0;
    }
    return shaders_[key].get();
}

// Asking also marks the key as served, so a caller that gets true must set the uniforms then: the
// next call in this pass returns false.
bool SurfaceShaders::takePassUniforms(unsigned key) {
    if (key >= static_cast<unsigned>(kVariants) || stamps_[key] == pass_) return false;
    stamps_[key] = pass_;
    return true;
}

}  // namespace zv
