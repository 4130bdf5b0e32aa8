// The ad networks' module: makes the world's ad provider with the options from the settings and
// ticks it once per frame (loads finishing, ads timing out, the cards' countdown).
#include "engine/app/Module.h"
#include "engine/core/Settings.h"
#include "engine/scene/World.h"
#include "packages/adnet/AdProvider.h"

namespace zv::adnet {
namespace {

class AdNetSystem : public FrameSystem {
public:
    void input(World& w) override {
        if (AdProvider* p = w.service<AdProvider>()) p->tick(w.time().unscaledDelta());
    }
};

std::unique_ptr<FrameSystem> createAdNetSystem(AppContext& ctx) {
    if (!ctx.world) return nullptr;  // no world to show ads in
    AdOptions o;
    if (ctx.settings) {
        o.fill = ctx.settings->getBool("ads.fill", true);
        o.showVisuals = ctx.settings->getBool("ads.showVisuals", !ctx.headless);
        o.loadSeconds = ctx.settings->getFloat("ads.loadSeconds", o.loadSeconds);
        o.closeDelay = ctx.settings->getFloat("ads.closeDelay", o.closeDelay);
        o.videoSeconds = ctx.settings->getFloat("ads.videoSeconds", o.videoSeconds);
        o.autoCloseSeconds = ctx.settings->getFloat("ads.autoCloseSeconds", ctx.headless ? 3.0f : 0.0f);
    }
    ctx.world->services().emplace<AdProvider>().configure(ctx.world, o);
    return std::make_unique<AdNetSystem>();
}

const ModuleRegistration kAdNetModule{"adnet", nullptr, &createAdNetSystem};

}  // namespace
}  // namespace zv::adnet
