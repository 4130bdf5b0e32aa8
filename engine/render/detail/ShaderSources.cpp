/*
 * Holds the GLSL text of the surface, shadow and sky programs as C strings, without their version
 * line. The surface pair has its features switched by macros, so LIT, SHADOWS, FOG and the rest
 * must be defined ahead of both stages, with the same values: the vertex stage writes vNormal,
 * vShadowPos or vLightFront under the conditions the fragment stage reads them. The shadow pair is
 * a cut-down surface vertex stage with a constant colour. The sky pair draws a single triangle,
 * and its fragment text is joined at startup with a CLOUDS line to give two complete sources.
 */
#include "engine/render/detail/ShaderSources.h"

#include <string>

namespace zv::shaders {

// The surface shader is built in variants (see SurfaceShaders): LIT, SHADOWS, MAIN_TEX,
// EMISSION_MAP, LOCAL_LIGHTS, VERTEX_LIGHT (0 or 1) and FOG (0 none, 1 linear, 2 exponential, 3 exponential
// squared) are defined before it, with the light grid's layout (LIGHT_GRID_SIDE, LIGHT_ROW_ENTRIES).
// Software drivers run both sides of a branch, so what a draw does not need is left out of its
// program rather than switched off by a uniform.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iNormal0;
layout(location = 9) in vec4 iNormal1;
layout(location = 10) in vec4 iNormal2;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
#if LIT
out vec3 vNormal;
#endif
#if LIT && VERTEX_LIGHT
// The lightest presets light by the sun and the sky at the vertices: the game's faces are flat,
// so a face gets the light it would get per pixel, less the highlight. Front and back, for
// double-sided parts.
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
out vec3 vLightFront;
out vec3 vLightBack;
vec3 skyAndSun(vec3 n) {
    return mix(uAmbEquator, n.y >= 0.0 ? uAmbSky : uAmbGround, abs(n.y)) + uSunColor * max(dot(n, uSunDir), 0.0);
}
#endif
#if SHADOWS
uniform mat4 uShadowMatrix;
out vec4 vShadowPos;
#endif
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
#if LIT
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
#endif
#if LIT && VERTEX_LIGHT
    vec3 vn = normalize(vNormal);
    vLightFront = skyAndSun(vn);
    vLightBack = skyAndSun(-vn);
#endif
    vUV = aUV;
    vColor = aColor;
#if SHADOWS
    vShadowPos = uShadowMatrix * world;
#endif
    gl_Position = uViewProj * world;
}
)";

// Light is gathered into diffuse and specular, then base colour, emission and fog follow in that
// order, so fog covers emission too. The grid fetch clamps the cell because texelFetch outside a
// texture is undefined; inGrid then zeroes the count. With LIGHT_ROW_ENTRIES at 100, entry 205
// starts at texel 15 of row 2. A lamp's lightPos.w sets its reach: at 0.01 and 5 m, x is 0.75 and
// atten 0.5625 / 2 = 0.28, reaching 0 at 10 m. Shadow lookups outside the map count as lit, and
// with uShadowParams.z at 100 the shadow is half faded at 90 m.
const char* const kSurfaceFragment = R"(
precision highp float;
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
#if MAIN_TEX
uniform sampler2D uMainTex;
#endif
uniform vec3 uEmission;
#if EMISSION_MAP
uniform sampler2D uEmissionMap;
#endif
uniform vec3 uCameraPos;
#if LIT && VERTEX_LIGHT
in vec3 vLightFront;
in vec3 vLightBack;
#endif
#if LIT
in vec3 vNormal;
uniform float uGloss;
uniform float uShininess;  // exp2(gloss * 9 + 2), per material
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
#if LOCAL_LIGHTS
// Street lamps and headlights, sorted into a grid of cells over the ground (see LightGrid):
// uLightCells holds each cell's first entry and count, uLightList three texels per entry.
uniform highp sampler2D uLightCells;
uniform highp sampler2D uLightList;
uniform vec4 uLightArea;  // x, z of the grid's corner; cells per metre along x and z
#endif
#endif
#if FOG
uniform vec3 uFogColor;
uniform vec4 uFog;
#endif
#if SHADOWS
in vec4 vShadowPos;
uniform highp sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;
#endif
layout(location = 0) out vec4 fragColor;

#if LIT
// The specular highlight for the cosine between the normal and the half vector, scaled by the
// gloss: Schlick's stand-in for pow(c, shininess), a division instead of a log and an exp.
float highlight(float c) {
    c = max(c, 0.0);
    return c / (uShininess - uShininess * c + c) * uGloss;
}
#endif

#if SHADOWS
float sunShadow() {
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float texel = uShadowParams.x;
    float z = p.z - uShadowParams.y;
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel * 1.5, z));
    float lit = sum / 9.0;
    // Shadows fade out towards the edge of the shadowed distance.
    float dist = length(vWorld - uCameraPos);
    float fade = clamp((dist - uShadowParams.z * 0.8) / (uShadowParams.z * 0.2), 0.0, 1.0);
    return mix(lit, 1.0, fade);
}
#endif

void main() {
#if MAIN_TEX
    vec4 base = uColor * texture(uMainTex, vUV) * vColor;
#else
    vec4 base = uColor * vColor;
#endif
#if EMISSION_MAP
    vec3 emission = uEmission * texture(uEmissionMap, vUV).rgb;
#else
    vec3 emission = uEmission;
#endif
    vec3 color = base.rgb;
#if LIT
#if VERTEX_LIGHT
    vec3 diffuse = gl_FrontFacing ? vLightFront : vLightBack;
#if LOCAL_LIGHTS
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#endif
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toEye = normalize(uCameraPos - vWorld);
    vec3 ambient = mix(uAmbEquator, n.y >= 0.0 ? uAmbSky : uAmbGround, abs(n.y));
#if SHADOWS
    float shade = sunShadow();
#else
    float shade = 1.0;
#endif
    float ndl = max(dot(n, uSunDir), 0.0);
    vec3 diffuse = ambient + uSunColor * ndl * shade;
    vec3 specular = uSunColor * highlight(dot(n, normalize(uSunDir + toEye))) * shade * step(0.001, ndl);
#endif
#if LOCAL_LIGHTS
    ivec2 cell = ivec2(floor((vWorld.xz - uLightArea.xy) * uLightArea.zw));
    bool inGrid = all(greaterThanEqual(cell, ivec2(0))) && all(lessThan(cell, ivec2(LIGHT_GRID_SIDE)));
    vec2 span = texelFetch(uLightCells, clamp(cell, ivec2(0), ivec2(LIGHT_GRID_SIDE - 1)), 0).xy;
    int first = int(span.x);
    int count = inGrid ? int(span.y) : 0;
    for (int k = 0; k < count; ++k) {
        int e = first + k;
        ivec2 at = ivec2((e % LIGHT_ROW_ENTRIES) * 3, e / LIGHT_ROW_ENTRIES);
        vec4 lightPos = texelFetch(uLightList, at, 0);
        vec3 lightColor = texelFetch(uLightList, at + ivec2(1, 0), 0).rgb;
        vec4 lightDir = texelFetch(uLightList, at + ivec2(2, 0), 0);
        vec3 d = lightPos.xyz - vWorld;
        float dist2 = dot(d, d);
        vec3 l = d * inversesqrt(max(dist2, 1e-6));
        float x = clamp(1.0 - dist2 * lightPos.w, 0.0, 1.0);
        float atten = x * x / (1.0 + dist2 * lightPos.w * 4.0);
        // Point lights carry a cone edge below -1: every direction is inside it.
        float c = dot(-l, lightDir.xyz);
        atten *= smoothstep(lightDir.w, mix(lightDir.w, 1.0, 0.25), c);
        float nl = max(dot(n, l), 0.0);
        diffuse += lightColor * nl * atten;
#if !VERTEX_LIGHT
        specular += lightColor * highlight(dot(n, normalize(l + toEye))) * atten * step(0.001, nl);
#endif
    }
#endif
#if VERTEX_LIGHT
    color = base.rgb * diffuse;
#else
    color = base.rgb * diffuse + specular;
#endif
#endif
    color += emission;
#if FOG
    float dist = length(vWorld - uCameraPos);
#if FOG == 1
    float f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
#elif FOG == 2
    float f = exp(-uFog.y * dist);
#else
    float f = exp(-(uFog.y * dist) * (uFog.y * dist));
#endif
    color = mix(uFogColor, color, f);
#endif
    fragColor = vec4(color, base.a);
}
)";

// Position and the four model columns sit at the same locations as in kSurfaceVertex, so one
// vertex and instance layout can feed both programs; move a location in one and the other must
// follow. The caster's depth comes from gl_Position alone, so normals, UVs and colours are not
// declared.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPos, 1.0));
}
)";

// The depth written is the rasteriser's own, so the colour is a dummy: ShadowMap's framebuffer has
// its draw buffer set to GL_NONE and discards it.
const char* const kShadowFragment = R"(
precision mediump float;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex attributes: gl_VertexID 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), a triangle
// that covers the whole -1..1 square without a diagonal seam. With z and w both 1 it lands at
// depth 1.0, so against a buffer cleared to 1.0 a strict less-than depth test would reject it.
// vDir is left unnormalised, since normalising here would bend the interpolation; the fragment
// stage does it.
const char* const kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // Points on the far plane are affine in screen position, so the view ray interpolates exactly.
    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// One source, two programs: a software driver runs both sides of a branch, so the cloud noise
// would be shaded on every sky pixel even under a clear sky.
namespace {
// Above the horizon the gradient runs from uHorizon at dir.y 0 to uTop straight up; below, it is
// fully uGround from dir.y -1/6 down. The octave weights add up to 1, so n stays within 0..1 and
// can be compared with the cover: at uCloudCover 0.4 cloud starts at n 0.6 and is full at 0.82.
// Adding 0.08 to dir.y keeps the plane coordinates finite near the horizon. uSunDir points towards
// the sun, and uSunCos.x must be the smaller cosine, the disc's outer edge. The glow is s to the
// 48th plus s to the 6th, each weighted.
const char* const skyFragment = R"(
precision highp float;
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSunCos;
uniform vec3 uCloudColor;
uniform float uCloudCover;
layout(location = 0) out vec4 fragColor;
float hash2(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash2(i), hash2(i + vec2(1.0, 0.0)), u.x), mix(hash2(i + vec2(0.0, 1.0)), hash2(i + vec2(1.0, 1.0)), u.x), u.y);
}
void main() {
    vec3 dir = normalize(vDir);
    vec3 c;
    if (dir.y >= 0.0) c = mix(uHorizon, uTop, 1.0 - pow(1.0 - dir.y, uExponent));
    else c = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
#if CLOUDS
    if (uCloudCover > 0.0 && dir.y > 0.0) {
        // A flat layer of cloud overhead: three octaves of value noise on the plane the view ray
        // meets, thinned out towards the horizon where the layer would be seen edge-on.
        vec2 p = dir.xz / (dir.y + 0.08) * 1.7;
        float n = valueNoise(p) * 0.55 + valueNoise(p * 2.3 + 7.1) * 0.3 + valueNoise(p * 5.3 + 3.7) * 0.15;
        float edge = 1.0 - uCloudCover;
        float cover = smoothstep(edge, edge + 0.22, n) * smoothstep(0.0, 0.15, dir.y);
        c = mix(c, uCloudColor * (0.86 + 0.14 * n), cover * 0.9);
    }
#endif
    float s = max(dot(dir, uSunDir), 0.0);
    float disc = smoothstep(uSunCos.x, uSunCos.y, s);
    // Powers by squaring: cheaper than pow() on software drivers.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float glow = s16 * s16 * s16 * 0.35 + s4 * s2 * 0.08;
    c += uSunColor * (disc * 1.5 + glow) * step(-0.02, dir.y);
    fragColor = vec4(c, 1.0);
}
)";

// CLOUDS has to be defined as 0 rather than left out of the text, in keeping with the 0 or 1
// switches of the surface shader. Without the cloud block, uCloudColor and uCloudCover affect
// nothing, and a driver may drop them from the program.
const std::string plainSky = std::string("#define CLOUDS 0\n") + skyFragment;
// Still gives a clear sky when uCloudCover is 0, at the cost of the extra code in the program.
const std::string cloudySky = std::string("#define CLOUDS 1\n") + skyFragment;
}  // namespace
// Points into plainSky's buffer, which stays valid because the string is const and lives as long
// as the program. Statics in one file are initialised from top to bottom, so the strings must stay
// above these pointers, and the pointers are usable only once that initialisation has run.
const char* const kSkyFragment = plainSky.c_str();
// Tied to cloudySky in the same way.
const char* const kCloudySkyFragment = cloudySky.c_str();

}  // namespace zv::shaders
