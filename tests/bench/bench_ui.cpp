// The interface's per-frame work on the main thread: laying out and building the triangles of a
// menu's labels, as every frame does for every enabled text.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void BM_ObjectivePanelText(benchmark::State& state) {
    std::string error;
    auto font = zv::ui::Font::load(kFont, error);
    if (!font) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::string text =
        "Drive up the avenue and through the green finish ring. On the way, stop in the orange ring for a Pick N Drop "
        "job: park in each bay until the ring fills. Coins are worth 2 each.";
    zv::ui::UiGeometry g;
    for (auto _ : state) {
        g.clear();
        zv::ui::Text::emit(g, *font, text, zv::ui::Rect{{0, 0}, {900, 300}},
                           zv::ui::TextStyle{34, zv::ui::TextAnchor::MiddleCenter, true, 1.0f}, 1.0f, glm::vec4(1.0f),
                           zv::ui::Text::Effect::Shadow, glm::vec4(0, 0, 0, 0.5f), glm::vec2(2, -2));
        benchmark::DoNotOptimize(g.runs().data());
    }
}
BENCHMARK(BM_ObjectivePanelText);

}  // namespace

BENCHMARK_MAIN();
