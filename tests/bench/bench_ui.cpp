// The interface's per-frame work on the main thread: laying out and building the triangles of a
// menu's labels and panels, as every frame does for every enabled element.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGeometry.h"

namespace {

const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// The font the cases lay out with; none (and the case skipped with the reason) when it cannot load.
std::shared_ptr<zv::ui::Font> benchFont(benchmark::State& state) {
    std::string error;
    auto font = zv::ui::Font::load(kFont, error);
    if (!font) state.SkipWithError(error.c_str());
    return font;
}

/// The first level's objective paragraph, laid out in `box` at `size` with its drop shadow.
void emitObjective(zv::ui::UiGeometry& g, zv::ui::Font& font, zv::ui::Rect box, float size) {
    static const std::string text =
        "Drive up the avenue and through the green finish ring. On the way, stop in the orange ring for a Pick N Drop "
        "job: park in each bay until the ring fills. Coins are worth 2 each.";
    zv::ui::Text::emit(g, font, text, box, zv::ui::TextStyle{size, zv::ui::TextAnchor::MiddleCenter, true, 1.0f}, 1.0f,
                       glm::vec4(1.0f), zv::ui::Text::Effect::Shadow, glm::vec4(0, 0, 0, 0.5f), glm::vec2(2, -2));
}

void BM_ObjectivePanelText(benchmark::State& state) {
    auto font = benchFont(state);
    if (!font) return;
    zv::ui::UiGeometry g;
    for (auto _ : state) {
        g.clear();
        emitObjective(g, *font, zv::ui::Rect{{0, 0}, {900, 300}}, 34);
        benchmark::DoNotOptimize(g.runs().data());
    }
}
BENCHMARK(BM_ObjectivePanelText);

/// The objective screen's triangles as a frame builds them: the dimming over the screen, the panel,
/// its paragraph and button. Arg 1: the panel and button shaded top to bottom, so that neither is
/// blended through the fill under it (what looking for that fill and cutting it costs is the rest).
void BM_ObjectiveScreen(benchmark::State& state) {
    auto font = benchFont(state);
    if (!font) return;
    const bool shaded = state.range(0) != 0;
    const glm::vec2 w = zv::ui::Font::whiteUv();
    auto fill = [&](zv::ui::UiGeometry& g, zv::ui::Rect r, glm::vec4 c) {
        const glm::vec4 top = shaded ? c * 0.98f : c;
        g.useTexture(nullptr);
        g.quad(zv::ui::UiVertex{r.min, w, c, 0}, zv::ui::UiVertex{{r.max.x, r.min.y}, w, c, 0},
               zv::ui::UiVertex{r.max, w, top, 0}, zv::ui::UiVertex{{r.min.x, r.max.y}, w, top, 0});
    };
    zv::ui::UiGeometry g;
    for (auto _ : state) {
        g.clear();
        g.setVisibleArea(zv::ui::Rect{{0, 0}, {1280, 720}});
        fill(g, zv::ui::Rect{{0, 0}, {1280, 720}}, glm::vec4(0, 0, 0, 0.6f));
        fill(g, zv::ui::Rect{{323, 176}, {957, 544}}, glm::vec4(0.1f, 0.15f, 0.3f, 0.97f));
        emitObjective(g, *font, zv::ui::Rect{{354, 338}, {926, 538}}, 24);
        fill(g, zv::ui::Rect{{516, 229}, {764, 271}}, glm::vec4(1, 0.6f, 0.1f, 1));
        benchmark::DoNotOptimize(g.runs().data());
    }
}
BENCHMARK(BM_ObjectiveScreen)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
