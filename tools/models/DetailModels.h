#pragma once
// Coarser models of what the city has many of, drawn from a distance on (the prefabs' detail
// levels). Each has the parts of its full model in the same order (one material each) and fewer
// triangles; where a part is a few pixels across from its level's distance it is cut round with
// fewer segments, and faces no camera there can see (the insides of joints, the bottoms of boxes
// standing on others) are left out.
#include <functional>
#include <string>
#include <vector>

#include "ModelBuilder.h"

namespace zv::models {

/// One model and its coarser levels, finest first; `level` 0 is the full model.
struct DetailedModel {
    const char* name;
    int levels;  ///< levels past the full model
    std::function<void(ModelBuilder&, int level)> build;
};

/// Lamp post, tree, traffic car, cone, coin, checkpoint ring and wheel with their levels; level files are
/// NAME_lod1.obj, NAME_lod2.obj...
const std::vector<DetailedModel>& detailedModels();

/// Why `coarse` cannot stand in for `finer` (other parts, or not fewer triangles), or "".
std::string detailMismatch(const ModelBuilder& finer, const ModelBuilder& coarse);

}  // namespace zv::models
