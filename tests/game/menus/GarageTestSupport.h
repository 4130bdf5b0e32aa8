#pragma once
// A garage built in code for the garage's tests: a car with a painted body and four wheels fitted
// from a small design set, and the wheel panel with its design buttons, locks, Play, the no-coins
// message and the orbit camera.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cameras/DragMouseOrbitDefault.h"
#include "game/menus/ApplyWheelDesign.h"
#include "game/menus/LockController.h"
#include "game/menus/WheelDesignSet.h"
#include "game/menus/WheelSelection.h"
#include "tests/game/shell/ShellTestSupport.h"

namespace zv::game::test {

class GarageTest : public ShellTest {
protected:
    /// A new world and an empty preferences store, for the next row of a table.
    void freshStart() {
        wheelRenderers.clear();
        world_.reset();
        static int row = 0;
        prefs_ = std::make_unique<PreferencesStore>(root_ / ("prefs-" + std::to_string(++row) + ".bin"));
        makeWorld();
    }

    /// `n` designs, each with a mesh and rim material of its own name ("design 2").
    static std::shared_ptr<WheelDesignSet> designSet(int n) {
        auto set = std::make_shared<WheelDesignSet>();
        for (int i = 0; i < n; ++i) {
            WheelDesign d;
            d.name = "design " + std::to_string(i);
            d.mesh = std::make_shared<Mesh>(d.name);
            d.materials = {std::make_shared<Material>("Tyre"), std::make_shared<Material>("Rim " + std::to_string(i))};
            set->designs.push_back(std::move(d));
        }
        return set;
    }

    /// A body tagged "VehicleBody" whose renderer has a "Body Paint" and a "Glass" material.
    MeshRenderer& body(const glm::vec4& paint = {0.8f, 0.1f, 0.1f, 0.8f}) {
        GameObject& o = world().createObject("Body");
        o.setTag("VehicleBody");
        auto& r = o.addComponent<MeshRenderer>();
        auto paintMat = std::make_shared<Material>("Body Paint");
        paintMat->setColor(paint);
        auto glass = std::make_shared<Material>("Glass");
        glass->setColor({0.2f, 0.2f, 0.3f, 0.5f});
        r.setSharedMaterials({paintMat, glass});
        return r;
    }

    /// A car whose four wheel renderers start on a stock mesh; fitted from `designs` at its start.
    ApplyWheelDesign& car(std::shared_ptr<WheelDesignSet> designs, int vehicleNumber = 0) {
        GameObject& root = world().createObject("Car");
        GameObject& wheelRoot = world().createObject("Wheels", &root);
        for (const char* name : {"FL", "FR", "RL", "RR"}) {
            auto& r = world().createObject(name, &wheelRoot).addComponent<MeshRenderer>();
            r.mesh = std::make_shared<Mesh>("stock");
            wheelRenderers.push_back(&r);
        }
        auto& fitter = root.addComponent<ApplyWheelDesign>();
        fitter.designs = std::move(designs);
        fitter.wheels = &wheelRoot;
        fitter.vehicleNumber = vehicleNumber;
        return fitter;
    }
    /// The design every wheel of the car shows ("mixed" when they differ).
    std::string wheelsShow() const {
        std::string shown = wheelRenderers.front()->mesh->name();
        for (MeshRenderer* r : wheelRenderers)
            if (r->mesh->name() != shown) return "mixed";
        return shown;
    }

    /// The wheel panel (hidden) with one button per price, design ids in order, prefix "Wheel".
    WheelSelection& wheelPanel(std::shared_ptr<WheelDesignSet> designs, const std::vector<int>& prices) {
        GameObject& camObject = world().createObject("Camera");
        camera = &camObject.addComponent<Camera>();
        rig = &camObject.addComponent<DragMouseOrbitDefault>();
        GameObject& pose = world().createObject("WheelCamPose");
        pose.transform().setPosition({-2, 1, 2});
        play = &world().createObject("Play");
        noCoins = &hiddenObject("NoCoins");
        coinsLabel = &world().createObject("Coins").addComponent<ui::Text>();
        panel = &hiddenObject("WheelScreen");
        auto& w = panel->addComponent<WheelSelection>();
        w.Wheels = std::move(designs);
        w.PlayBtn = play;
        w.NoCoins = noCoins;
        w.Cam = rig;
        w.WheelCamTransform = &pose;
        w.coins = coinsLabel;
        for (size_t i = 0; i < prices.size(); ++i) {
            GameObject& b = world().createObject("Design" + std::to_string(i), panel);
            auto& button = b.addComponent<ui::Button>();
            b.addComponent<ui::Image>();
            auto& lock = b.addComponent<LockController>();
            lock.price = prices[i];
            lock.prefix = "Wheel";
            lock.id = static_cast<int>(i);
            lock.ItemPriceText = &world().createObject("Price", &b).addComponent<ui::Text>();
            lock.VehicleLockedObjects = {&world().createObject("Lock", &b)};
            lock.VehicleUnlockedObjects = {&world().createObject("Owned", &b)};
            w.buttons.push_back(&button);
        }
        return w;
    }
    LockController& lockOf(int design) {
        return *panel->transform().child(design)->gameObject().getComponent<LockController>();
    }
    bool framedOnly(int design) {
        return !panel->transform().child(design)->gameObject().getComponent<ui::Image>()->fillCenter;
    }

    std::vector<MeshRenderer*> wheelRenderers;
    Camera* camera = nullptr;
    DragMouseOrbitDefault* rig = nullptr;
    GameObject* play = nullptr;
    GameObject* noCoins = nullptr;
    GameObject* panel = nullptr;
    ui::Text* coinsLabel = nullptr;
};

}  // namespace zv::game::test
