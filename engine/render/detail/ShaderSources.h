#pragma once
// The renderer's GLSL programs (the version line is added when they are built).
namespace zv::shaders {

/// Lit and unlit surfaces, instanced: hemisphere ambient, the sun with its shadow, the point and
/// spot lights of the pixel's light-grid cell, soft specular, emission and distance fog. Built in
/// variants by SurfaceShaders (LIT, SHADOWS, MAIN_TEX, EMISSION_MAP, LOCAL_LIGHTS and FOG first).
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
/// Depth only, for the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The default gradient sky with a sun disc, drawn as one full-screen triangle; the cloudy one adds
/// a layer of cloud overhead (uCloudCover of it).
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kCloudySkyFragment;

}  // namespace zv::shaders
