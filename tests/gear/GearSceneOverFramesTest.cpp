// The equipment screen made over frames, as its openers make it: the shared state read in the
// opener's frame, its entry parts a frame each while the screen in front stands still, then the
// push; from its entry on it draws what the screen made at once draws.
#include <string>
#include <utility>
#include <vector>

#include "GearTestFixture.h"
#include "support/DrawnFrame.h"
#include "support/TreeDescription.h"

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

// A list reply is read and counted in its own frame and drawn over the frames after it: the view's
// slots, captions and tabs; the figures; the cells in view two a frame from the top. Then the
// screen reads as one opened on that list, for a tab of the gear view (whose figures stay) and for
// the crystal view.
TEST_F(GearOverFrames, AListReplyIsDrawnOverTheFramesAfterItAsAScreenOpenedOnIt) {
    struct Frame {
        bool panelDrawn;
        bool figuresDrawn;
    };
    const struct {
        const char* what;
        float x;  // the control that asks for the list
        float y;
        int category;
        Frame reply, views, figures;  // the frames before the cells
    } cases[] = {
        {"tab 2", 790.f, 620.f, 2, {false, true}, {true, true}, {true, true}},
        {"the crystal view", 450.f, 680.f, 6, {false, false}, {true, false}, {true, true}},
    };
    save.setnowstage(70);
    // Twelve entries of category 1 (rows 47 to 49), then sixteen (rows 46 to 49), all in view.
    const std::string before = gearReply(ownedOf(12, 3, 100));
    const std::string after = gearReply(ownedOf(16, 4, 200));
    constexpr int kFirstCell = 184;
    constexpr int kShown = GearScene::kCells - kFirstCell;
    const auto cells = [this] {
        std::vector<std::string> out;
        for (int k = kFirstCell; k < GearScene::kCells; ++k) out.push_back(TreeDescription::of(gear->cellFrames[k], true));
        return out;
    };
    const auto figuresNow = [this] {
        return TreeDescription::of(gear->valueLabels[3]) + TreeDescription::of(gear->valueLabels[4]);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loadList(after, c.category);
        open(c.category);
        ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30));
        const std::vector<std::string> opened = cells();
        const std::string panel = TreeDescription::of(gear->mainPanel, true);
        const std::string count = gear->countLabel->getString();
        const std::string figures = figuresNow();
        backToTown();

        loadList(before, 1);
        open(1);
        ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30));
        answer("gear2", Reply::ok(after), 1);
        tap(c.x, c.y);
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        // The reply's frame: the list read and counted, nothing of it drawn.
        EXPECT_EQ(gear->countLabel->getString(), count);
        // Each frame from the reply's: the panel, the figures, and how many cells show the list.
        std::vector<std::pair<Frame, int>> frames = {{c.reply, 0}, {c.views, 0}, {c.figures, 0}};
        for (int drawn = 2; drawn <= kShown; drawn += 2) frames.push_back({{true, true}, drawn});
        for (std::size_t f = 0; f < frames.size(); ++f) {
            SCOPED_TRACE(f);
            const auto& [frame, cellsDrawn] = frames[f];
            if (f > 0) h().step();
            EXPECT_EQ(gear->listShown(), f + 1 == frames.size());
            EXPECT_EQ(figuresNow() == figures, frame.figuresDrawn);
            if (c.category == 6) {
                EXPECT_EQ(TreeDescription::of(gear->mainPanel, true) == panel, frame.panelDrawn);
            }
            const std::vector<std::string> now = cells();
            for (std::size_t k = 0; k < now.size(); ++k) {
                EXPECT_EQ(now[k] == opened[k], static_cast<int>(k) < cellsDrawn) << "cell " << kFirstCell + static_cast<int>(k);
            }
        }
        ASSERT_TRUE(h().stepUntil([this] { return gear->gridDrawn(); }, 30));
        EXPECT_EQ(cells(), opened);
        EXPECT_EQ(TreeDescription::of(gear->mainPanel, true), panel);
        EXPECT_EQ(figuresNow(), figures);
        backToTown();
    }
}

}  // namespace
