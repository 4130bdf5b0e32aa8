#pragma once
// The light grid on the GPU: two float textures the surface shader reads with texelFetch, the
// cells (first entry, count) and the entries (kTexelsPerEntry texels each). Storage grows when a
// frame needs more rows and is otherwise rewritten in place.
#include <cstdint>
#include <vector>

namespace zv {

class LightGrid;

class LightGridTextures {
public:
    static constexpr int kCellsUnit = 3;  ///< texture units the surface shader reads them from
    static constexpr int kListUnit = 4;

    LightGridTextures() = default;
    ~LightGridTextures();
    LightGridTextures(const LightGridTextures&) = delete;
    LightGridTextures& operator=(const LightGridTextures&) = delete;
    /// Sends the grid (GL context current); an empty grid sends nothing.
    void upload(const LightGrid& grid);
    /// Binds both textures to their units.
    void bind() const;

private:
    void release();
    uint32_t cells_ = 0, list_ = 0;
    int listRows_ = 0;
    uint32_t glGeneration_ = 0;
    std::vector<float> cellTexels_;
};

}  // namespace zv
