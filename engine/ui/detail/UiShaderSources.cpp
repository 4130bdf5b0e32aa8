#include "engine/ui/detail/UiShaderSources.h"

namespace zv::ui::shaders {

const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEdge;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
out float vEdge;
void main() {
    vUV = aUV;
    vColor = aColor;
    vEdge = aEdge;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

const char* const kUiFragment = R"(
precision mediump float;
in vec2 vUV;
in vec4 vColor;
in float vEdge;
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUV);
    if (vEdge > 0.0) {
        float d = t.a;
        float w = max(fwidth(d) * 0.7, 0.002);
        fragColor = vec4(vColor.rgb, vColor.a * smoothstep(vEdge - w, vEdge + w, d));
    } else {
        fragColor = vColor * t;
    }
}
)";

}  // namespace zv::ui::shaders
