#pragma once
// A world for the mission tests: the gameplay test world plus a stand-in player car (a weightless
// body tagged "Player" with a body collider tagged "VehicleBody", a roof collider tagged
// "PlayerCollider" and three more children, as the player car template has), trigger volumes that
// the car is moved into, and the HUD pieces the missions show and hide.
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameplayController.h"
#include "packages/drive/VehicleController.h"
#include "tests/game/gameplay/GameplayTestSupport.h"

namespace zv::game::test {

class MissionsTest : public GameplayTest {
protected:
    /// Far from every volume until moved into one with driveInto.
    static constexpr glm::vec3 kParked{0.0f, 0.5f, -100.0f};

    /// The player's car, standing at kParked. Children: Body, PlayerCollider, LightBar (hidden).
    GameObject& car() {
        GameObject& root = world().createObject("Car");
        root.setTag("Player");
        root.transform().setPosition(kParked);
        GameObject& body = world().createObject("Body", &root);
        body.setTag("VehicleBody");
        body.addComponent<BoxCollider>().size = {1.0f, 0.6f, 1.0f};
        GameObject& top = world().createObject("PlayerCollider", &root);
        top.setTag("PlayerCollider");
        top.addComponent<BoxCollider>().size = {0.8f, 0.2f, 0.8f};
        top.transform().setLocalPosition({0, 0.4f, 0});
        hiddenChild("LightBar", root);
        auto& rb = root.addComponent<RigidBody>();
        rb.useGravity = false;
        root.addComponent<VehicleController>();
        return root;
    }
    GameObject& hiddenChild(const std::string& name, GameObject& parent) {
        GameObject& o = world().createObject(name, &parent);
        o.setActive(false);
        return o;
    }
    /// Puts the car inside `volume` (trigger callbacks come with the next physics step).
    void driveInto(GameObject& carObject, GameObject& volume) {
        carObject.transform().setPosition(volume.transform().position());
        frames(2);
    }
    void driveAway(GameObject& carObject) {
        carObject.transform().setPosition(kParked);
        frames(2);
    }
    /// A 3 m trigger box at `at`.
    GameObject& volume(const std::string& name, glm::vec3 at, GameObject* parent = nullptr) {
        GameObject& g = world().createObject(name, parent);
        g.transform().setPosition(at);
        auto& box = g.addComponent<BoxCollider>();
        box.size = glm::vec3(3.0f);
        box.isTrigger = true;
        return g;
    }
    /// A pose object (a mission's start).
    GameObject& pose(const std::string& name, glm::vec3 at, float yawDegrees) {
        GameObject& o = world().createObject(name);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0.0f, yawDegrees, 0.0f});
        return o;
    }

    /// The controller with its coin and checkpoint labels; `total` is the level's checkpoint count.
    GameplayController& controller(int total) {
        GameObject& o = world().createObject("Controller");
        coins = &world().createObject("Coins", &o).addComponent<ui::Text>();
        checkpoints = &world().createObject("Checkpoints", &o).addComponent<ui::Text>();
        auto& c = o.addComponent<GameplayController>();
        c.coinsText = coins;
        c.checkpointsText = checkpoints;
        level.totalCheckPoints = total;
        c.selectedLevelInfo = &level;
        return c;
    }

    /// The offer panel shared by every offer: title, description, accept button.
    struct OfferPanel {
        GameObject* panel;
        ui::Text* title;
        ui::Text* description;
        ui::Button* accept;
    };
    OfferPanel offerPanel() {
        OfferPanel p{&hiddenObject("OfferPanel"), nullptr, nullptr, nullptr};
        p.title = &world().createObject("Title", p.panel).addComponent<ui::Text>();
        p.description = &world().createObject("Description", p.panel).addComponent<ui::Text>();
        p.accept = &world().createObject("Accept", p.panel).addComponent<ui::Button>();
        return p;
    }
    /// Presses the accept button as a tap does (its listeners run).
    static void press(ui::Button& b) { b.onClick.invoke(); }

    LevelInfo level;
    ui::Text* coins = nullptr;
    ui::Text* checkpoints = nullptr;
};

}  // namespace zv::game::test
