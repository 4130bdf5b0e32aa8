// The chase camera kept out of solid things: backed against a wall and parked between two cars it
// stays on the car's side and is never inside a box, frame by frame; it comes in at once and eases
// back out when the view clears; a thin pole that crosses the view leaves it where it is, one where
// the camera would stand does not; a low pitch never takes it under the road; bad tuning is named
// and the standard tuning keeps the camera out all the same. The top-down view comes down under a
// roof over the car and rises back after, and keeps its height beside a tower.
#include <gtest/gtest.h>

#include <cmath>

#include "../vehicle/VehicleTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/cameras/CameraOrbit.h"
#include "game/cameras/GameplayCameraSwitch.h"

namespace zv::game::test {
namespace {

constexpr float kPivotHeight = 1.4f;

class ChaseCollisionTest : public VehicleWorldTest {
protected:
    /// The player's car at the origin facing +z (its own body on layer 8, which the camera ignores)
    /// and the chase rig behind it at `pitch` degrees, `distance` metres from the look-at point.
    GameplayCameraSwitch& make(float pitch = 14.0f, float distance = 7.5f,
                               void (*tune)(GameplayCameraSwitch&) = nullptr) {
        car_ = &world_->createObject("Car");
        car_->setTag("Player");
        car_->setLayer(8);
        auto& body = car_->addComponent<BoxCollider>();
        body.size = {1.8f, 1.4f, 4.2f};
        body.center = {0, 0.7f, 0};
        GameObject& cam = world_->createObject("Camera");
        cam.addComponent<Camera>();
        cam.transform().setEulerAngles({pitch, 0, 0});
        orbit_ = &cam.addComponent<CameraOrbit>();
        orbit_->target = car_;
        orbit_->targetHeight = kPivotHeight;
        orbit_->distance = distance;
        orbit_->minDistance = 3.0f;
        orbit_->maxDistance = 18.0f;
        auto& sw = cam.addComponent<GameplayCameraSwitch>();
        sw.orbit = orbit_;
        if (tune) tune(sw);
        return sw;
    }
    GameObject& box(const char* name, const glm::vec3& centre, const glm::vec3& size) {
        GameObject& o = world_->createObject(name);
        o.transform().setPosition(centre);
        o.addComponent<BoxCollider>().size = size;
        boxes_.push_back(&o);
        return o;
    }
    static bool inside(const GameObject& o, const glm::vec3& p) {
        const BoxCollider* b = o.getComponent<BoxCollider>();
        const glm::vec3 local = o.transform().inverseTransformPoint(p) - b->center;
        const glm::vec3 half = b->size * 0.5f;
        return std::fabs(local.x) < half.x && std::fabs(local.y) < half.y && std::fabs(local.z) < half.z;
    }
    /// The name of a box the point is in, or nullptr.
    const char* insideAnyBox(const glm::vec3& p) const {
        for (const GameObject* o : boxes_)
            if (inside(*o, p)) return o->name().c_str();
        return nullptr;
    }
    glm::vec3 camera() const { return orbit_->transform().position(); }
    glm::vec3 pivot() const { return car_->transform().position() + glm::vec3(0, kPivotHeight, 0); }
    float cameraDistance() const { return glm::distance(camera(), pivot()); }
    /// Where the orbit rig alone would put the camera this frame.
    glm::vec3 rigWants() const {
        const glm::quat r = quatFromEuler({orbit_->yDeg, orbit_->xDeg, 0.0f});
        return pivot() - r * glm::vec3(0, 0, 1) * orbit_->currentDistance;
    }

    GameObject* car_ = nullptr;
    CameraOrbit* orbit_ = nullptr;
    std::vector<GameObject*> boxes_;
};

TEST_F(ChaseCollisionTest, BackedAgainstAWallTheCameraStaysOnTheCarsSideFromTheFirstFrame) {
    GameplayCameraSwitch& sw = make();
    // A building's wall 0.3 m behind the car's tail; its face towards the car is at z = -2.4.
    box("Wall", {0, 2.5f, -2.6f}, {14, 5, 0.4f});
    for (int i = 0; i < 90; ++i) {
        frame();
        ASSERT_GT(camera().z, -2.4f) << "frame " << i;
        ASSERT_EQ(insideAnyBox(camera()), nullptr) << "frame " << i;
    }
    EXPECT_TRUE(sw.chaseCollision().pulledIn());
    // It keeps the margin from the wall along its line of sight, and still looks at the car.
    const glm::vec3 dir = glm::normalize(camera() - pivot());
    const float hitAt = (-2.4f - pivot().z) / dir.z;
    EXPECT_NEAR(cameraDistance(), hitAt - sw.collisionMargin, 0.02f);
    EXPECT_GT(glm::dot(orbit_->transform().forward(), glm::normalize(pivot() - camera())), 0.999f);
}

TEST_F(ChaseCollisionTest, ParkedBetweenTwoCarsNoFrameIsInsideEither) {
    // Pitch 0 and the rig's nearest distance: looking from the side, the rig alone would put the
    // camera in the middle of a neighbour.
    make(0.0f, 3.0f);
    box("ParkedLeft", {-2.5f, 0.75f, 0}, {1.9f, 1.5f, 4.5f});
    box("ParkedRight", {2.5f, 0.75f, 0}, {1.9f, 1.5f, 4.5f});
    box("WallBehind", {0, 2.5f, -2.9f}, {14, 5, 0.4f});
    int rigInside = 0;
    for (int step = 0; step < 144; ++step) {  // once round the car, 2.5 degrees a frame
        orbit_->xDeg = step * 2.5f;
        frame();
        if (insideAnyBox(rigWants())) ++rigInside;
        const char* in = insideAnyBox(camera());
        ASSERT_EQ(in, nullptr) << "yaw " << orbit_->xDeg << " inside " << in;
        // Looking from either side the camera stays between the neighbours' inner faces.
        ASSERT_LT(std::fabs(camera().x), 1.55f) << "yaw " << orbit_->xDeg;
        ASSERT_GT(camera().z, -2.7f) << "yaw " << orbit_->xDeg;
    }
    EXPECT_GT(rigInside, 20);  // the fixture does show the fault
}

TEST_F(ChaseCollisionTest, InAtOnceThenEasesBackOutWhenTheViewClears) {
    GameplayCameraSwitch& sw = make();
    frames(3);
    const float free = cameraDistance();
    EXPECT_NEAR(free, 7.5f, 1e-3f);  // the player's own car (layer 8) does not stop it
    EXPECT_FALSE(sw.chaseCollision().pulledIn());
    GameObject& wall = box("Wall", {0, 2.5f, -3.6f}, {14, 5, 0.4f});
    frame();
    const float held = cameraDistance();
    EXPECT_LT(held, 4.0f);  // the very frame the wall is there
    EXPECT_GT(camera().z, -3.4f);
    world_->destroy(wall, true);
    boxes_.clear();
    float last = held;
    std::vector<float> track;
    for (int i = 0; i < 240; ++i) {
        frame();
        ASSERT_GE(cameraDistance(), last - 1e-4f) << "frame " << i;  // never back in
        last = cameraDistance();
        track.push_back(last);
    }
    // A time constant of 0.45 s: about 3.7 % of the way in the first frame, 63 % after 27 frames.
    EXPECT_LT(track[0] - held, 0.06f * (free - held));
    EXPECT_GT(track[0], held);
    EXPECT_NEAR((track[26] - held) / (free - held), 0.63f, 0.05f);
    EXPECT_NEAR(track.back(), free, 1e-3f);
    EXPECT_FALSE(sw.chaseCollision().pulledIn());  // the rig has the distance back
}

TEST_F(ChaseCollisionTest, AThinPoleInTheViewLeavesTheCameraOneWhereItWouldStandDoesNot) {
    make();
    frames(3);
    const glm::vec3 clear = camera();
    // A lamp post between the car and the camera for one frame: it passes through the view.
    GameObject& pole = box("Pole", {0, 3, -4}, {0.12f, 6, 0.12f});
    frame();
    EXPECT_LT(glm::distance(camera(), clear), 1e-4f);
    world_->destroy(pole, true);
    boxes_.clear();
    frame();
    EXPECT_LT(glm::distance(camera(), clear), 1e-4f);
    // The same post where the camera stands: the camera comes in before it.
    box("PoleAtCamera", {0, 3, clear.z}, {0.12f, 6, 0.12f});
    frame();
    EXPECT_EQ(insideAnyBox(camera()), nullptr);
    EXPECT_GT(camera().z, clear.z + 0.06f + 0.25f);  // its margin along the line of sight
}

TEST_F(ChaseCollisionTest, ALowPitchNeverTakesTheCameraUnderTheRoad) {
    GameplayCameraSwitch& sw = make();
    for (int i = 0; i < 30; ++i) {
        orbit_->yDeg = -30.0f;  // as low as a drag takes it (the rig reads a start pitch as 0..360)
        frame();
        ASSERT_GE(camera().y, sw.collisionGroundClearance - 1e-3f) << "frame " << i;
    }
    EXPECT_LT(rigWants().y, -2.0f);  // where the rig alone would have put it
}

TEST_F(ChaseCollisionTest, BadTuningIsNamedAndTheStandardTuningStandsIn) {
    struct Case {
        void (*tune)(GameplayCameraSwitch&);
        const char* line;
    };
    const Case cases[] = {
        {[](GameplayCameraSwitch& s) { s.collisionMargin = -0.1f; },
         "GameplayCameraSwitch on 'Camera': collisionMargin must be between 0 and 2 metres; the standard camera collision is used"},
        {[](GameplayCameraSwitch& s) { s.collisionEaseOutSeconds = 0.0f; },
         "GameplayCameraSwitch on 'Camera': collisionEaseOutSeconds must be above 0 and at most 10; the standard camera collision is used"},
        {[](GameplayCameraSwitch& s) { s.collisionProbeSpread = NAN; },
         "GameplayCameraSwitch on 'Camera': collisionProbeSpread must be between 0 and 2 metres; the standard camera collision is used"},
        {[](GameplayCameraSwitch& s) { s.collisionGroundClearance = 9.0f; },
         "GameplayCameraSwitch on 'Camera': collisionGroundClearance must be between 0 and 5 metres; the standard camera collision is used"},
        {[](GameplayCameraSwitch& s) { s.collisionLayers = 0; },
         "GameplayCameraSwitch on 'Camera': collisionLayers names no layer; the standard camera collision is used"},
    };
    for (const Case& k : cases) {
        log::clearHistory();
        GameplayCameraSwitch& sw = make(14.0f, 7.5f, k.tune);
        GameObject& wall = box("Wall", {0, 2.5f, -2.6f}, {14, 5, 0.4f});
        frames(2);
        EXPECT_EQ(logCount(k.line), 1) << k.line;
        EXPECT_GT(camera().z, -2.4f) << k.line;
        EXPECT_FLOAT_EQ(sw.chaseCollision().settings.margin, ChaseCollisionSettings{}.margin) << k.line;
        world_->destroy(wall, true);
        world_->destroy(sw.gameObject(), true);
        world_->destroy(*car_, true);
        boxes_.clear();
    }
}

// The top-down view over the same car: a roof over it brings the camera down under the roof at
// once, never inside it; once the car has driven out the camera rises back with the time constant;
// a tower beside the car leaves the camera at its height, outside the tower.
class TopDownCollisionTest : public ChaseCollisionTest {
protected:
    GameplayCameraSwitch& topDown() {
        GameplayCameraSwitch& sw = make();
        sw.view = GameplayCameraSwitch::TopDown;
        frames(2);
        return sw;
    }
    float height() const { return camera().y - car_->transform().position().y; }
};

TEST_F(TopDownCollisionTest, UnderARoofTheCameraComesDownAtOnceAndRisesBackOnceTheCarIsOut) {
    GameplayCameraSwitch& sw = topDown();
    EXPECT_NEAR(height(), 18.0f, 1e-3f);  // the player's own car (layer 8) does not stop it
    EXPECT_FALSE(sw.topDownCamera().heldHeight() < 100.0f);
    // A deck 8 m over the road, 1 m thick, wider than the view's lines are apart.
    box("Deck", {0, 8.5f, 0}, {12, 1, 12});
    frame();
    EXPECT_EQ(insideAnyBox(camera()), nullptr);
    EXPECT_NEAR(height(), 8.0f - 0.35f, 1e-3f);  // under the deck less the margin, the very frame
    // The car drives out from under it: 20 m along, in one jump.
    car_->transform().setPosition({0, 0, 20});
    std::vector<float> track;
    for (int i = 0; i < 240; ++i) {
        frame();
        ASSERT_EQ(insideAnyBox(camera()), nullptr) << "frame " << i;
        if (!track.empty()) ASSERT_GE(height(), track.back() - 1e-4f) << "frame " << i;  // never back down
        track.push_back(height());
    }
    const float held = 8.0f - 0.35f, free = 18.0f;
    EXPECT_NEAR((track[26] - held) / (free - held), 0.63f, 0.05f);  // 0.45 s time constant
    EXPECT_NEAR(track.back(), free, 1e-3f);
    EXPECT_FALSE(sw.topDownCamera().heldHeight() < 100.0f);
}

TEST_F(TopDownCollisionTest, BesideATowerTheCameraKeepsItsHeightOutsideIt) {
    topDown();
    // The city's tallest block, 30 m high and 16 m square, its wall 1 m from the car's side.
    box("Tower", {9.9f, 15, 0}, {16, 30, 16});
    for (int i = 0; i < 30; ++i) {
        frame();
        ASSERT_EQ(insideAnyBox(camera()), nullptr) << "frame " << i;
    }
    EXPECT_NEAR(height(), 18.0f, 1e-3f);
}

TEST_F(TopDownCollisionTest, BadTopDownTuningIsNamedAndTheStandardViewStandsIn) {
    struct Case {
        void (*tune)(GameplayCameraSwitch&);
        const char* line;
    };
    const Case cases[] = {
        {[](GameplayCameraSwitch& s) { s.topDownHeight = 1.5f; },
         "GameplayCameraSwitch on 'Camera': topDownHeight must be above 2 and at most 100 metres; the standard top-down view is used"},
        {[](GameplayCameraSwitch& s) { s.topDownHeight = NAN; },
         "GameplayCameraSwitch on 'Camera': topDownHeight must be above 2 and at most 100 metres; the standard top-down view is used"},
        {[](GameplayCameraSwitch& s) { s.topDownCastFrom = 0.2f; },
         "GameplayCameraSwitch on 'Camera': topDownCastFrom must be at least 0.5 metres and a metre or more under "
         "topDownHeight; the standard top-down view is used"},
        {[](GameplayCameraSwitch& s) { s.topDownCastFrom = 17.5f; },
         "GameplayCameraSwitch on 'Camera': topDownCastFrom must be at least 0.5 metres and a metre or more under "
         "topDownHeight; the standard top-down view is used"},
    };
    for (const Case& k : cases) {
        log::clearHistory();
        GameplayCameraSwitch& sw = make(14.0f, 7.5f, k.tune);
        sw.view = GameplayCameraSwitch::TopDown;
        GameObject& deck = box("Deck", {0, 8.5f, 0}, {12, 1, 12});
        frames(2);
        EXPECT_EQ(logCount(k.line), 1) << k.line;
        EXPECT_NEAR(height(), 8.0f - 0.35f, 1e-3f) << k.line;  // the standard view still keeps out of the deck
        world_->destroy(deck, true);
        world_->destroy(sw.gameObject(), true);
        world_->destroy(*car_, true);
        boxes_.clear();
    }
}

}  // namespace
}  // namespace zv::game::test
