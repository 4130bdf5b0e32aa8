#pragma once
// The interface's GLSL program (the version line is added when it is built): coloured, textured
// quads, and text drawn from glyph distance fields (a vertex's edge value above 0).
namespace zv::ui::shaders {

extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace zv::ui::shaders
