// The pick-and-drop offer: shown for the car's roof collider only, accepting hides the other
// offers and shows the job without moving the car or starting a countdown, and the hint sends the
// player to the pick-up point when the black overlay lifts a second later.
#include <gtest/gtest.h>

#include "game/gameplay/missions/StartPickDropLevel.h"
#include "tests/game/gameplay/missions/MissionsTestSupport.h"

namespace zv::game::test {
namespace {

class StartPickDropLevelTest : public MissionsTest {};

TEST_F(StartPickDropLevelTest, AcceptingShowsTheJobAndTheHintButLeavesTheCarAndTheClock) {
    handler();
    Timer& countdown = timer();
    OfferPanel panel = offerPanel();
    GameObject& hintPanel = hiddenObject("HintPanel");
    auto& hint = world().createObject("Hint", &hintPanel).addComponent<ui::Text>();
    GameObject& other = world().createObject("OtherOffer");
    GameObject& job = hiddenObject("Job");
    auto& offer = volume("PickDrop", {0.0f, 0.5f, 0.0f}).addComponent<StartPickDropLevel>();
    offer.pickDropUI = panel.panel;
    offer.title = panel.title;
    offer.description = panel.description;
    offer.acceptButton = panel.accept;
    offer.levelObject = &job;
    offer.blackout = &hiddenObject("Blackout");
    offer.otherJobs = {&other, nullptr};
    offer.helpText = &hint;
    GameObject& player = car();
    frames(1);

    driveInto(player, offer.gameObject());
    ASSERT_TRUE(panel.panel->activeSelf());
    EXPECT_EQ(panel.title->text, "Pick N Drop");
    EXPECT_EQ(panel.description->text,
              "Pick Up The passenger from point shown in map and drop to the destination position.");
    EXPECT_EQ(panel.accept->onClick.listenerCount(), 1u) << "the roof collider's entry, not the body's";
    const glm::vec3 at = player.transform().position();
    press(*panel.accept);
    EXPECT_TRUE(offer.blackout->activeSelf());
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(job.activeSelf());
    EXPECT_FALSE(panel.panel->activeSelf());
    EXPECT_FALSE(offer.gameObject().activeSelf());
    EXPECT_EQ(panel.accept->onClick.listenerCount(), 0u);
    EXPECT_FALSE(hintPanel.activeSelf());

    seconds(1.1);
    EXPECT_FALSE(offer.blackout->activeSelf());
    EXPECT_TRUE(hintPanel.activeSelf());
    EXPECT_EQ(hint.text, "Go to The Pickup Point Shown in the Map");
    EXPECT_EQ(player.transform().position(), at) << "the car is not moved";
    EXPECT_FALSE(countdown.isRunning());
}

}  // namespace
}  // namespace zv::game::test
