#pragma once
// A world for the main menu's and the level list's tests: the gameplay test world (recorded loads,
// counted interstitials) with a record of video ads in the order they came among the loads, and
// builders for the toggles, panels and labels the two screens are wired to.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ads/AdsHandler.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {

/// Counts video ads too, and writes both loads and videos into one ordered record.
struct RecordingNetworks : CountingNetworks {
    std::vector<std::string>* record = nullptr;
    int videos = 0;
    using CountingNetworks::showVideo;
    void showVideo(const std::string&) override {
        ++videos;
        if (record) record->push_back("video");
    }
};

class MenuScreensTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        networks.record = &events;
        world().services().provide<AdNetworkApi>(&networks);
        LoadingManager::setLoader(world(), [this](World&, const std::string& name) {
            loads.push_back(name);
            events.push_back("load " + name);
            return std::make_shared<RecordedLoad>();
        });
    }

    /// `n` toggles in one group, all off, under a parent object.
    std::vector<ui::Toggle*> toggles(const std::string& prefix, int n) {
        GameObject& parent = world().createObject(prefix + "Group");
        auto& group = parent.addComponent<ui::ToggleGroup>();
        std::vector<ui::Toggle*> out;
        for (int i = 0; i < n; ++i) {
            auto& t = world().createObject(prefix + std::to_string(i), &parent).addComponent<ui::Toggle>();
            t.isOn = false;
            t.group = &group;
            out.push_back(&t);
        }
        return out;
    }
    ui::Text& label(const std::string& name) { return world().createObject(name).addComponent<ui::Text>(); }
    /// The persistent ads handler of a run.
    void adsHandler() { world().createObject("AdsHandler").addComponent<AdsHandler>(); }

    RecordingNetworks networks;
    std::vector<std::string> events;
};

}  // namespace zv::game::test
