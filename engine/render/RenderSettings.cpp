#include "engine/render/RenderSettings.h"

namespace zv {

RenderSettings& RenderSettings::current() {
    static RenderSettings s;
    return s;
}

}  // namespace zv
