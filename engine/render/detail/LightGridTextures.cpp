/*
 * Copies a built LightGrid into two float textures, one for the cells' spans and one for the
 * entries they point to, and binds them to their fixed units. upload() reuses the textures between
 * frames and starts afresh when the context generation has changed. bind() only selects what the
 * last upload left.
 */
#include "engine/render/detail/LightGridTextures.h"

#include <epoxy/gl.h>

#include "engine/render/detail/GlContext.h"
#include "engine/render/detail/LightGrid.h"

namespace zv {

namespace {

// Leaves the new texture bound on the active unit, so callers select the unit first. Null texels
// reserve storage only.
uint32_t makeTexture(int width, int height, const void* texels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Read with texelFetch only: no filtering, no mip levels (float textures are not filterable on ES).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, width, height, 0, GL_RGBA, GL_FLOAT, texels);
    return t;
}

}  // namespace

LightGridTextures::~LightGridTextures() { release(); }

void LightGridTextures::release() {
    if (gl::usable(glGeneration_)) {
        GLuint t[2] = {cells_, list_};
        glDeleteTextures(2, t);
    }
    cells_ = list_ = 0;
    listRows_ = 0;
}

void LightGridTextures::upload(const LightGrid& grid) {
    if (glGeneration_ != gl::generation()) {
        // Runs while glGeneration_ still holds the old value, so names from a lost context are
        // zeroed, not deleted.
        release();
        glGeneration_ = gl::generation();
    }
    // Nothing is written for an empty grid; the textures keep their earlier contents.
    if (grid.empty()) return;
    glActiveTexture(GL_TEXTURE0 + kCellsUnit);
    // Cells as (first, count, 0, 0): RGBA keeps to the formats every GL and GLES 3 driver renders from.
    std::vector<float>& cellTexels = cellTexels_;
    cellTexels.assign(grid.cells().size() * 4, 0.0f);
    for (size_t i = 0; i < grid.cells().size(); ++i) {
        cellTexels[i * 4] = grid.cells()[i].x;
        cellTexels[i * 4 + 1] = grid.cells()[i].y;
    }
    if (!cells_) cells_ = makeTexture(LightGrid::kSide, LightGrid::kSide, cellTexels.data());
    else {
        glBindTexture(GL_TEXTURE_2D, cells_);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, LightGrid::kSide, LightGrid::kSide, GL_RGBA, GL_FLOAT, cellTexels.data());
    }
    glActiveTexture(GL_TEXTURE0 + kListUnit);
    const int width = LightGrid::kEntriesPerRow * LightGrid::kTexelsPerEntry;
    const int rows = grid.entryRows();
    if (rows > listRows_) {
        if (list_) glDeleteTextures(1, &list_);
        // Doubling leaves room to grow: 5 rows allocate 10, and the texture is replaced only when
        // a grid needs 11.
        listRows_ = rows * 2;
        list_ = makeTexture(width, listRows_, nullptr);
    }
    glBindTexture(GL_TEXTURE_2D, list_);
    // Rows past the uploaded ones may hold old entries, which no cell's span refers to.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, rows, GL_RGBA, GL_FLOAT, grid.entries().data());
}

void LightGridTextures::bind() const {
    glActiveTexture(GL_TEXTURE0 + kCellsUnit);
    glBindTexture(GL_TEXTURE_2D, cells_);
    glActiveTexture(GL_TEXTURE0 + kListUnit);
    glBindTexture(GL_TEXTURE_2D, list_);
}

}  // namespace zv
