#pragma once
// Draws UI triangles onto the finished frame: one draw call per run, each with the program of its
// shading (plain fills without a texture read, images, text).
//
// A software rasteriser (llvmpipe) compiles a program into machine code the first time it draws,
// some 50 ms a program. So the first frame draws every run with the general program alone, and from
// the next frame on one more program a frame is taken into use (or, when no run asks for one, made
// ready with a draw that covers no pixel), its runs drawing with the general one until then. The
// pixels are the same either way.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/render/Shader.h"
#include "engine/ui/UiGeometry.h"

namespace zv::ui {

class UiPainter {
public:
    /// Builds the general program; throws std::runtime_error with the driver's message when it fails.
    UiPainter();
    ~UiPainter();
    /// A new frame begins: one more program may be taken into use in it (none in the first).
    void beginFrame();
    /// Draws `g` (pixels, y up) on the bound target of `screen` pixels; returns the draw calls made.
    int draw(const UiGeometry& g, const glm::ivec2& screen);
    /// True once `shading` draws with its own program (tests, benchmarks).
    bool ownProgramInUse(UiShading shading) const;

private:
    struct Program {
        Shader shader;
        enum class State { NotBuilt, Ready, Failed } state = State::NotBuilt;
        bool drawn = false;          // the rasteriser has compiled it (it has drawn once)
        glm::ivec2 screen{-1, -1};   // the size uProj was last set for
    };
    Program& programFor(UiShading shading);
    bool build(Program& p, UiShading shading);
    void use(Program& p, const glm::ivec2& screen);
    void warmOne();

    std::array<Program, 4> programs_;  // by UiShading; General is built at once
    Program* current_ = nullptr;
    long frame_ = -1;
    bool mayTakeOne_ = false;  // this frame may still take a program into use
    uint32_t vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0;
};

}  // namespace zv::ui
