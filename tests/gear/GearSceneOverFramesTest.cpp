// The equipment screen made over frames, as its openers make it: the shared state read in the
// opener's frame, its entry parts a frame each while the screen in front stands still, then the
// push; from its entry on it draws what the screen made at once draws.
#include <string>
#include <vector>

#include "GearTestFixture.h"
#include "support/DrawnFrame.h"

namespace {

using namespace gear_test;

class GearOverFrames : public GearTest {
public:
    GearScene* running() const { return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()); }
};

// The frames of the screen's own build after its entry, and one more.
constexpr int kFramesCompared = 8;

TEST_F(GearOverFrames, FourPartsThenThePushAndFromItsEntryTheSameFramesAsMadeAtOnce) {
    const std::string reply = gearReply({{5001, 3, 2, 1}, {5002, 7, 0, 0}, {5003, 12, 5, 1}});
    loadList(reply, 2);
    // The screen made at once, pushed: its entry frame and the frames of its rest.
    open(2, 0, 1);
    std::vector<std::string> atOnce{drawnFrame(h())};
    ASSERT_FALSE(atOnce[0].empty());
    for (int frame = 0; frame < kFramesCompared; ++frame) {
        h().step();
        atOnce.push_back(drawnFrame(h()));
    }
    backToTown();
    h().step();

    save.setfirstgeardep(2);
    save.setgearbackbuttononoff(0);
    GearScene::pushOverFrames();
    // The backdrop, the slots, the stat labels, then the grid: the town stays in front.
    h().step(4);
    EXPECT_EQ(running(), nullptr);
    EXPECT_EQ(h().scene()->getName(), "TownStandIn");
    h().step();
    ASSERT_NE(running(), nullptr) << "pushed on the frame after the last part";
    gear = running();
    EXPECT_EQ(drawnFrame(h()), atOnce[0]);
    for (int frame = 1; frame <= kFramesCompared; ++frame) {
        SCOPED_TRACE(frame);
        h().step();
        EXPECT_EQ(drawnFrame(h()), atOnce[static_cast<std::size_t>(frame)]);
    }
    EXPECT_TRUE(gear->isBuilt());
}

TEST_F(GearOverFrames, TheScreenReadsTheSharedStateInItsOpenersFrame) {
    loadList(gearReply({{5001, 3, 2, 1}}), 3);
    save.setfirstgeardep(3);
    GameManager::getInstance()->equippedCristalUid = 77;
    GearScene::pushOverFrames();
    // What it shows was read in this frame: a later change does not reach it.
    save.setfirstgeardep(1);
    // Written at once, as the screen made at once writes them.
    EXPECT_EQ(GameManager::getInstance()->equippedCristalUid, 0);
    EXPECT_EQ(save.getrecgearingcnt(), 0);
    EXPECT_EQ(save.gettempranklv(), 9999);
    ASSERT_TRUE(h().stepUntil([this] { return running() != nullptr; }, 10));
    gear = running();
    EXPECT_EQ(gear->shownCategory, 3);
}

}  // namespace
