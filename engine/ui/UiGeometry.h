#pragma once
// Triangles the UI draws, in screen pixels with y up, grouped into runs that share a texture.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace zv {
class Texture;
}

namespace zv::ui {

struct UiVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
    float sdfEdge;  ///< 0: plain texture; > 0: glyph distance field cut at this value
};

struct UiRun {
    Texture* texture = nullptr;  ///< nullptr: the shared glyph and white atlas
    uint32_t first = 0, count = 0;
};

class UiGeometry {
public:
    /// Starts a run for `texture` unless the last run already uses it.
    void useTexture(Texture* texture);
    void triangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    void quad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl);
    void clear();
    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiRun>& runs() const { return runs_; }
    /// Total area covered by the triangles (square pixels); tests measure fills with it.
    float area() const;

private:
    std::vector<UiVertex> vertices_;
    std::vector<UiRun> runs_;
};

}  // namespace zv::ui
