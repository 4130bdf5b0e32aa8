/*
 * Uploads UI triangles into one stream buffer and draws them run by run, blended over the target.
 * draw() gets each run's program from programFor(), which adopts a specialised one if the frame's
 * allowance permits and else falls back to the general one; use() then binds it and updates its
 * projection. beginFrame() must come before a frame's draws, as it renews the allowance that
 * programFor() and warmOne() share through mayTakeOne_. The GL context must be current throughout.
 */
#include "engine/ui/detail/UiPainter.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/detail/UiShaderSources.h"

namespace zv::ui {

namespace {

constexpr size_t index(UiShading s) { return static_cast<size_t>(s); }

// These numbers must agree with the #if SHADING tests in the shader sources; they are independent
// of the enum's own values.
int shadingDefine(UiShading s) {
    switch (s) {
        case UiShading::Flat: return 1;
        case UiShading::Image: return 2;
        case UiShading::Text: return 3;
        case UiShading::General: return 0;
    }
    return 0;
}

const char* shadingName(UiShading s) {
    switch (s) {
        case UiShading::Flat: return "ui flat";
        case UiShading::Image: return "ui image";
        case UiShading::Text: return "ui text";
        case UiShading::General: return "ui";
    }
    return "ui";
}

}  // namespace

UiPainter::UiPainter() {
    std::string error;
    Program& general = programs_[index(UiShading::General)];
    // Built before the vertex array and buffer exist: a throwing constructor runs no destructor,
    // so nothing would delete them.
    if (!general.shader.build("ui", shaders::kUiVertex, shaders::kUiFragment, error, "#define SHADING 0\n"))
        throw std::runtime_error(error);
    general.state = Program::State::Ready;
    general.shader.use();
    general.shader.set("uTex", 0);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    // Attribute numbers 0 to 3 must match the layout locations in kUiVertex.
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

void UiPainter::beginFrame() {
    // frame_ starts at -1, so the first call gives 0 and no allowance, the second gives 1 and
    // allows one program.
    ++frame_;
    mayTakeOne_ = frame_ > 0;
}

bool UiPainter::ownProgramInUse(UiShading shading) const { return programs_[index(shading)].drawn; }

// Compiles on the first request only: a failed program stays Failed, so its warning is logged once
// and later calls just return false.
bool UiPainter::build(Program& p, UiShading shading) {
    if (p.state == Program::State::NotBuilt) {
        std::string error;
        const std::string define = "#define SHADING " + std::to_string(shadingDefine(shading)) + "\n";
        if (p.shader.build(shadingName(shading), shaders::kUiVertex, shaders::kUiFragment, error, define)) {
            p.state = Program::State::Ready;
            p.shader.use();
            if (shading != UiShading::Flat) p.shader.set("uTex", 0);
            current_ = &p;
        } else {
            // The general program draws these runs as well, only slower.
            p.state = Program::State::Failed;
            log::warningf("{} program not built, the general one draws its part: {}", shadingName(shading), error);
        }
    }
    return p.state == Program::State::Ready;
}

// If the second frame has a flat run and then a text run, flat takes its own program and text is
// drawn by the general one; text gets its own in the third frame. A failed build does not spend
// the allowance, so another shading may still use it.
UiPainter::Program& UiPainter::programFor(UiShading shading) {
    Program& own = programs_[index(shading)];
    Program& general = programs_[index(UiShading::General)];
    if (own.drawn) return own;
    if (!mayTakeOne_ || !build(own, shading)) return general;
    mayTakeOne_ = false;
    own.drawn = true;
    return own;
}

void UiPainter::use(Program& p, const glm::ivec2& screen) {
    if (current_ != &p) p.shader.use();
    current_ = &p;
    if (p.screen != screen) {
        p.shader.set("uProj", glm::ortho(0.0f, static_cast<float>(screen.x), 0.0f, static_cast<float>(screen.y)));
        p.screen = screen;
    }
}

void UiPainter::warmOne() {
    for (UiShading s : {UiShading::Flat, UiShading::Image, UiShading::Text}) {
        Program& p = programs_[index(s)];
        if (p.drawn || p.state == Program::State::Failed) continue;
        if (!build(p, s)) continue;
        p.shader.use();
        current_ = &p;
        // Every corner on one point: the rasteriser compiles the program and covers no pixel.
        p.shader.set("uProj", glm::mat4(glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f), glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
        // No real screen has this size, so the next use() replaces the collapsing matrix with a
        // proper projection.
        p.screen = {-1, -1};
        if (s != UiShading::Flat) Font::atlas().glTexture();
        glDrawArrays(GL_TRIANGLES, 0, 3);
        p.drawn = true;
        mayTakeOne_ = false;
        return;
    }
}

int UiPainter::draw(const UiGeometry& g, const glm::ivec2& screen) {
    if (g.vertices().empty()) return 0;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target's opacity survives: alpha 0.5 over an opaque pixel
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    current_ = nullptr;  // another pass may have used a program since
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = g.vertices().size() * sizeof(UiVertex);
    // Grows to twice the need and never shrinks: 3000 bytes against a capacity of 2000 makes it
    // 6000, which then also holds a later 5000. Allocating afresh below spares waiting for draws
    // still reading the old storage.
    if (bytes > capacity_) capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), g.vertices().data());
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const UiRun& run : g.runs()) {
        if (!run.count) continue;
        Program& p = programFor(run.shading);
        use(p, screen);
        // A flat run drawn by the general program reads the atlas's white patch.
        if (run.shading != UiShading::Flat || &p != &programs_[index(UiShading::Flat)])
            (run.texture ? *run.texture : Font::atlas()).glTexture();
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++calls;
    }
    if (mayTakeOne_) warmOne();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

}  // namespace zv::ui
