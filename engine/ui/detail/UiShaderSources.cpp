/*
 * Holds one vertex and one fragment source from which the SHADING define cuts each UI program.
 */
#include "engine/ui/detail/UiShaderSources.h"

namespace zv::ui::shaders {

// Each output is declared under the same condition as the matching fragment input; change both
// together, or a variant may fail to link.
const char* const kUiVertex = R"(
#ifndef SHADING
#define SHADING 0
#endif
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform mat4 uProj;
out vec4 vColor;
#if SHADING != 1
out vec2 vUV;
#endif
#if SHADING == 0 || SHADING == 3
out float vEdge;
#endif
void main() {
    vColor = aColor;
#if SHADING != 1
    vUV = aUV;
#endif
#if SHADING == 0 || SHADING == 3
    vEdge = aEdge;
#endif
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// For an edge of 0.5 and fwidth(d) of 0.02, w is 0.014, so coverage rises from 0 at 0.486 to 1 at
// 0.514. The 0.002 floor keeps the smoothstep bounds apart where the distance is constant, since
// equal bounds are undefined.
const char* const kUiFragment = R"(
#ifndef SHADING
#define SHADING 0
#endif
precision mediump float;
in vec4 vColor;
#if SHADING != 1
in vec2 vUV;
uniform sampler2D uTex;
#endif
#if SHADING == 0 || SHADING == 3
in float vEdge;
#endif
layout(location = 0) out vec4 fragColor;
#if SHADING == 0 || SHADING == 3
// The glyph's coverage: its distance field cut at the edge, antialiased over about a pixel.
vec4 glyph(float d) {
    float w = max(fwidth(d) * 0.7, 0.002);
    return vec4(vColor.rgb, vColor.a * smoothstep(vEdge - w, vEdge + w, d));
}
#endif
void main() {
#if SHADING == 1
    fragColor = vColor;
#elif SHADING == 2
    fragColor = vColor * texture(uTex, vUV);
#elif SHADING == 3
    fragColor = glyph(texture(uTex, vUV).a);
#else
    vec4 t = texture(uTex, vUV);
    if (vEdge > 0.0) fragColor = glyph(t.a);
    else fragColor = vColor * t;
#endif
}
)";

}  // namespace zv::ui::shaders
