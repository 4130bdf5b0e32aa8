/*
 * Uploads a UiGeometry's vertices to one streaming buffer and draws its runs in order, one call
 * each. A single shader serves them all: the edge value carried by the vertices picks between
 * colour times texture and a distance-field cut. The constructor records the vertex layout that
 * draw relies on, and every method needs a current GL context.
 */
#include "engine/ui/UiPainter.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace zv::ui {

namespace {

// The locations 0 to 3 must match the attribute pointers set in the constructor.
const char* const kVertex = R"(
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

// The cut is softened over about a screen pixel: with an edge of 0.5 and fwidth 0.1, w is 0.07 and
// alpha rises from 0.43 to 0.57. The floor of 0.002 keeps the two smoothstep bounds apart where
// the field is constant.
const char* const kFragment = R"(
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

}  // namespace

UiPainter::UiPainter() {
    std::string error;
    if (!shader_.build("ui", kVertex, kFragment, error)) throw std::runtime_error(error);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the attribute pointers, since each glVertexAttribPointer stores the
    // current array buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, sdfEdge)));
    glBindVertexArray(0);
}

UiPainter::~UiPainter() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

int UiPainter::draw(const UiGeometry& g, const glm::ivec2& screen) {
    if (g.vertices().empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source so that coverage adds up: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    shader_.set("uProj", glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y)));
    shader_.set("uTex", 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = g.vertices().size() * sizeof(UiVertex);
    // Growing to twice the need spares regrowth: 10800 bytes over a smaller capacity make it
    // 21600.
    if (bytes > capacity_) capacity_ = bytes * 2;
    // Fresh storage on each draw lets earlier calls still in flight keep the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), g.vertices().data());
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const UiRun& run : g.runs()) {
        if (!run.count) continue;
        (run.texture ? *run.texture : Font::atlas()).glTexture();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace zv::ui
