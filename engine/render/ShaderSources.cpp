/*
 * Holds the GLSL for lit surfaces, the shadow depth pass and the gradient sky. The strings carry
 * no version line, because Shader::build puts that and the defines in front. The surface vertex
 * stage hands world position, normal and shadow position to the fragment stage, which adds up
 * ambient, sun and local lights, then emission, then fog. Attribute locations and uniform names
 * are the contract with the drawing code, so change both sides together.
 */
#include "engine/render/ShaderSources.h"

namespace zv::shaders {

// The model matrix arrives per instance as four columns in locations 4 to 7, and the normal matrix
// as three in 8 to 10, whose w is unused. vNormal is not unit length here; the fragment stage
// normalises it.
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
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec4 vShadowPos;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz) * aNormal;
    vUV = aUV;
    vColor = aColor;
    vShadowPos = uShadowMatrix * world;
    gl_Position = uViewProj * world;
}
)";

// The sun's shadow averages nine comparisons spaced 1.5 texels apart; with uShadowParams.z at 100
// it starts fading at 80 and is half gone at 90. A local light's uLightPos.w scales squared
// distance, so it acts as 1/range²: at half range x is 0.75 and atten 0.5625 / 2, about 0.28,
// reaching 0 at full range. uLightColor.w above 1.5 adds a cone whose edge cosine is uLightDir.w.
// uLightCount must not exceed 16. Gloss 0 to 1 gives exponents 4 to 2048. uFog.x picks none
// (negative), linear, exponential or squared exponential.
const char* const kSurfaceFragment = R"(
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec4 vShadowPos;
uniform vec4 uColor;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform sampler2D uEmissionMap;
uniform float uGloss;
uniform int uLit;
uniform int uReceiveShadows;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbEquator;
uniform vec3 uAmbGround;
uniform int uLightCount;
uniform vec4 uLightPos[16];
uniform vec4 uLightColor[16];
uniform vec4 uLightDir[16];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec4 uFog;
uniform highp sampler2DShadow uShadowMap;
uniform int uShadowOn;
uniform vec3 uShadowParams;
layout(location = 0) out vec4 fragColor;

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

void main() {
    vec4 base = uColor * texture(uMainTex, vUV) * vColor;
    vec3 emission = uEmission * texture(uEmissionMap, vUV).rgb;
    vec3 color = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 toEye = normalize(uCameraPos - vWorld);
        vec3 ambient = n.y >= 0.0 ? mix(uAmbEquator, uAmbSky, n.y) : mix(uAmbEquator, uAmbGround, -n.y);
        float shade = (uShadowOn == 1 && uReceiveShadows == 1) ? sunShadow() : 1.0;
        float shininess = exp2(uGloss * 9.0 + 2.0);
        float ndl = max(dot(n, uSunDir), 0.0);
        vec3 diffuse = uSunColor * ndl * shade;
        vec3 specular = uSunColor * pow(max(dot(n, normalize(uSunDir + toEye)), 0.0), shininess) * uGloss * shade *
                        step(0.001, ndl);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist2 = dot(d, d);
            vec3 l = d * inversesqrt(max(dist2, 1e-6));
            float x = clamp(1.0 - dist2 * uLightPos[i].w, 0.0, 1.0);
            float atten = x * x / (1.0 + dist2 * uLightPos[i].w * 4.0);
            if (uLightColor[i].w > 1.5) {
                float c = dot(-l, uLightDir[i].xyz);
                atten *= smoothstep(uLightDir[i].w, mix(uLightDir[i].w, 1.0, 0.25), c);
            }
            float nl = max(dot(n, l), 0.0);
            diffuse += uLightColor[i].rgb * nl * atten;
            specular += uLightColor[i].rgb * pow(max(dot(n, normalize(l + toEye)), 0.0), shininess) * uGloss * atten *
                        step(0.001, nl);
        }
        color = base.rgb * (ambient + diffuse) + specular;
    }
    color += emission;
    if (uFog.x >= 0.0) {
        float dist = length(vWorld - uCameraPos);
        float f;
        if (uFog.x < 0.5) f = clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
        else if (uFog.x < 1.5) f = exp(-uFog.y * dist);
        else f = exp(-(uFog.y * dist) * (uFog.y * dist));
        color = mix(uFogColor, color, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Uses the surface shader's locations for position and model matrix, so the same vertex and
// instance layout serves both passes.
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

// The colour is a constant; the depth that rasterising writes is what the pass is for.
const char* const kShadowFragment = R"(
precision mediump float;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// Needs no vertex buffer: ids 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one triangle that
// covers the whole viewport. With z equal to w its depth is 1, so it needs a less-or-equal test to
// show against a cleared depth buffer.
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

// Above the horizon the blend is 1 - (1 - y)^uExponent: with exponent 2, y = 0.5 is already 75%
// uTop. Below it, uGround is reached in full at y = -1/6. uSunCos holds the disc's outer then
// inner cosine, so x must be less than y. The glow is 0.35 s^48 plus 0.08 s^6, and the step cuts
// disc and glow off just under the horizon.
const char* const kSkyFragment = R"(
precision highp float;
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec2 uSunCos;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 dir = normalize(vDir);
    vec3 c;
    if (dir.y >= 0.0) c = mix(uHorizon, uTop, 1.0 - pow(1.0 - dir.y, uExponent));
    else c = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uSunDir), 0.0);
    float disc = smoothstep(uSunCos.x, uSunCos.y, s);
    // Powers by squaring: cheaper than pow() on software drivers.
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
    float glow = s16 * s16 * s16 * 0.35 + s4 * s2 * 0.08;
    c += uSunColor * (disc * 1.5 + glow) * step(-0.02, dir.y);
    fragColor = vec4(c, 1.0);
}
)";

}  // namespace zv::shaders
