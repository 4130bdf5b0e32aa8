#pragma once
// The interface's GLSL programs (the version line and a SHADING define are added when one is
// built; without one it is the general program): SHADING 1 coloured quads without a texture read,
// 2 colour times texture, 3 text cut from glyph distance fields, 0 the general one that picks 2 or
// 3 per pixel by the vertex's edge value (above 0: text). Each of 1-3 draws its pixels exactly as
// the general one does.
namespace zv::ui::shaders {

extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace zv::ui::shaders
