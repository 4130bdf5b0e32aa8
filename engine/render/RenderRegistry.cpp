#include "engine/render/RenderRegistry.h"

namespace zv {

RenderRegistry& RenderRegistry::global() {
    static RenderRegistry r;
    return r;
}

}  // namespace zv
