// The event reveal in its two modes: one periodic-event draw (gear or crystal) turned by a
// touch or the reveal button, and a claimed event post whose five boxes give its items in reply
// order, with at most five picks.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "GachaTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/EventCardScene.h"

namespace {

// The helpers write a draw or a post into the save, open the scene, step one frame and hand back
// the running scene. Tests then wait for phase 4, when touches are accepted, before tapping; phase
// 5 is the finished state in which the Close button shows. In post mode the order of picks, not
// the box touched, decides which row is shown. Each helper writes its rows before opening, since
// the scene is built from them.
class EventReveal : public GachaTestFixture {
public:
    void TearDown() override {
        // The kind is kept in a singleton that outlives the test, so it is cleared before the base
        // fixture takes the rest down.
        GameManager::getInstance()->claimedPostKind = 0;
        GachaTestFixture::TearDown();
    }
    EventCardScene* openDraw(int category, int code) {
        save.setrealtempvalue4(category);
        save.setsendenhance(0, code);
        openWindow();
        // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(EventCardScene::openDraw());
        h().step();
        return running();
    }
    // A post of these rows (category, code, count); the number of items is given apart.
    EventCardScene* openPost(const std::vector<std::array<int, 3>>& rows, int items, int kind = 1005) {
        // All ten slots are written, with zeros past the given rows, so a short post cannot pick
        // up rows left by a longer one before it. Rows beyond the tenth would be dropped.
        for (int k = 0; k < 10; ++k) {
            const bool row = k < static_cast<int>(rows.size());
            save.setsendvspuregear(1, k, row ? rows[static_cast<std::size_t>(k)][0] : 0);
            save.setsendvspuregear(2, k, row ? rows[static_cast<std::size_t>(k)][1] : 0);
            save.setsendvspuregear(3, k, row ? rows[static_cast<std::size_t>(k)][2] : 0);
        }
        save.setsendvspuregear(4, 0, items);
        GameManager::getInstance()->claimedPostKind = kind;
        openWindow();
        EXPECT_TRUE(EventCardScene::openPost());
        h().step();
        return running();
    }
    static EventCardScene* running() {
        // Null when the running scene is of another type or there is none. The tests use this to
        // see that the reveal has closed.
        return dynamic_cast<EventCardScene*>(engine::Director::getInstance()->getRunningScene());
    }
};

TEST_F(EventReveal, ADrawnGearOrCrystalTurnsWithItsStar) {
    struct Case {
        int category;
        int code;
        const char* back;
        const char* sound;
        const char* glow;  // the glow's picture after turning, "" for none shown
        // Null means the count plate has to be hidden. A drawn crystal of category 7 shows its
        // plate, while a post's item of the same category hides it.
        const char* count;
    };
    const Case cases[] = {
        {2, 23, "Popup/card1-2.png", "Sound/card3.mp3", "Effect/gear5.png", nullptr},
        {1, 7, "Popup/card1-1.png", "Sound/card2.mp3", "", nullptr},
        {7, 3, "Popup/cardbox.png", "Sound/card2.mp3", "", "+4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category * 100 + c.code);
        EventCardScene* scene = openDraw(c.category, c.code);
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(scene->postMode());
        EXPECT_EQ(picture(scene->cards().card(0).back), c.back);
        if (c.count) {
            EXPECT_EQ(text(scene->countLabel(0)), c.count);
            EXPECT_TRUE(scene->countPlate(0)->isVisible());
        } else {
            EXPECT_FALSE(scene->countPlate(0)->isVisible());
        }
        ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 60));
        // Counted before the tap, so that sounds played while the card fell do not matter and the
        // turn has to add exactly one.
        const std::size_t before = played(c.sound);
        tapCard(scene, 0);
        EXPECT_EQ(played(c.sound), before + 1);
        EXPECT_EQ(scene->phase(), 5);
        EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
        const RevealCard& card = scene->cards().card(0);
        // The std::string is needed to compare the characters; two const char pointers would be
        // compared by address.
        EXPECT_EQ(h().isShown(card.pulse), std::string(c.glow) != "");
        if (std::string(c.glow) != "") {
            EXPECT_EQ(picture(card.pulse), c.glow);
        }
    }
}

TEST_F(EventReveal, TheCardLandsTwentyOneFramesInAndTheRevealButtonTurnsIt) {
    EventCardScene* scene = openDraw(3, 12);
    // openDraw has already stepped a frame by now, so the measured time can come out a little
    // under 21.
    const int start = h().frames();
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 60));
    EXPECT_GE(h().frames() - start, 19);
    EXPECT_LE(h().frames() - start, 21);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
    tapAt(640.f, 50.f);
    EXPECT_EQ(scene->cards().stateOf(0), GachaCardTable::FACE_UP);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
    GameManager::getInstance()->lobbyMode = 0;
    // Reveal and Close answer at the same point. The first tap turned the card, and only then does
    // a second one leave the scene.
    tapAt(640.f, 50.f);
    h().step();
    EXPECT_EQ(running(), nullptr);
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
}

TEST_F(EventReveal, AllBoxesOfAPostShareOneFallingScale) {
    EventCardScene* scene = openPost({{2, 12, 1}, {100, 0, 5000}, {3, 4, 1}}, 3);
    GachaCardTable& table = scene->cards();
    ASSERT_TRUE(h().stepUntil([&] { return table.stateOf(0) == GachaCardTable::DROPPING; }, 30));
    // One scale for all: each box took its step of it in card order.
    EXPECT_FLOAT_EQ(table.card(0).back->getScaleX(), 3.75f);
    EXPECT_FLOAT_EQ(table.card(4).back->getScaleX(), 2.75f);
    h().step(2);
    EXPECT_EQ(table.stateOf(4), GachaCardTable::FACE_DOWN);
    EXPECT_EQ(table.stateOf(0), GachaCardTable::DROPPING);
    // Phase 4 begins while box 0 is still falling, so waiting for it does not prove that each box
    // has landed.
    EXPECT_EQ(scene->phase(), 4) << "the last box landed first";
    h().step();
    EXPECT_EQ(table.stateOf(0), GachaCardTable::FACE_DOWN);
}

TEST_F(EventReveal, EachPickShowsThePostsNextItemWhicheverBoxIsTouched) {
    struct Case {
        int items;
        int picksAllowed;
    };
    // Fewer items than boxes, as many, and more: the limit is the smaller of the item count and 5.
    for (const Case c : {Case{3, 3}, Case{5, 5}, Case{7, 5}}) {
        SCOPED_TRACE(c.items);
        std::vector<std::array<int, 3>> rows = {{2, 12, 1}, {100, 0, 5000}, {10, 3, 2}, {101, 0, 30},
                                                {7, 2, 1},  {1, 1, 1},      {1, 2, 1}};
        // Cuts the seven rows to the case's count, so the first rows, and the pictures expected
        // below, are the same in each case.
        rows.resize(static_cast<std::size_t>(c.items));
        EventCardScene* scene = openPost(rows, c.items);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->postMode());
        EXPECT_EQ(scene->pickLimit(), c.picksAllowed);
        ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 60));
        EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
        // The reveal zone does nothing while picks remain.
        tapAt(640.f, 50.f);
        EXPECT_EQ(scene->picksMade(), 0);
        // Boxes picked from the right: 4, 3, 2, 1, 0.
        const int order[] = {4, 3, 2, 1, 0};
        for (int n = 0; n < 5; ++n) {
            const int box = order[n];
            if (n < c.picksAllowed) {
                // Pressed before each allowed pick. The four frames give the scene time to close
                // if it took the key.
                h().backKey();
                h().step(4);
                ASSERT_TRUE(running() != nullptr) << "the back key waits for the last pick";
            }
            tapCard(scene, box);
            // With 3 items the fourth and fifth taps leave the count at 3, and boxes 1 and 0 stay
            // face down.
            EXPECT_EQ(scene->picksMade(), std::min(n + 1, c.picksAllowed));
            if (n >= c.picksAllowed) {
                EXPECT_EQ(scene->cards().stateOf(box), GachaCardTable::FACE_DOWN) << "no pick left";
            }
        }
        // Box 4 was touched first and so holds row 0, category 2 code 12. Box 3 holds the gold of
        // row 1 and box 2 the crystal of row 2.
        const RevealCard& first = scene->cards().card(4);
        EXPECT_EQ(picture(first.picture), "Item/2/2-3.png");
        EXPECT_EQ(picture(first.pulse), "Effect/gear6.png");
        EXPECT_EQ(picture(scene->cards().card(3).picture), "Popup/gamegold.png");
        EXPECT_EQ(text(scene->countLabel(3)), "+5000");
        if (c.items >= 3) {
            // A crystal of category 10 keeps its count; one of 6 to 9 hides it.
            EXPECT_EQ(text(scene->countLabel(2)), "+2");
            EXPECT_TRUE(scene->countPlate(2)->isVisible());
        }
        // Box 0 is the fifth pick, so it receives the category 7 row only when the post has at
        // least five items.
        if (c.items >= 5) {
            EXPECT_FALSE(scene->countPlate(0)->isVisible());
        }
        // Seven items leave two without a box, and only that case expects the log line.
        EXPECT_EQ(h().logContains("has no box"), c.items > 5);
        EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
        h().step(4);
        h().backKey();
        h().step();
        EXPECT_EQ(running(), nullptr);
        EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
    }
}

TEST_F(EventReveal, APostWithoutItemsOpensAllBoxesFromTheRevealZone) {
    EventCardScene* scene = openPost({}, 0);
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 60));
    // With no items the pick limit is 0 and a touched box stays shut. The reveal zone, which does
    // nothing while picks remain, is then the way to turn the boxes and get the Close button.
    tapCard(scene, 2);
    EXPECT_EQ(scene->picksMade(), 0);
    tapAt(640.f, 50.f);
    EXPECT_EQ(scene->cards().faceUpCount(), 5);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
}

TEST_F(EventReveal, ThePostsTitleNamesItsKind) {
    struct Case {
        int kind;
        const char* title;
    };
    // In both cases the first key's number is the kind plus 1001: 1004 gives 2005 and 1008 gives
    // 2009. The second key is shared.
    for (const Case c : {Case{1004, "globalstr2005 globalstr2004"}, Case{1008, "globalstr2009 globalstr2004"}}) {
        SCOPED_TRACE(c.kind);
        openPost({{1, 1, 1}}, 1, c.kind);
        EXPECT_EQ(text(dynamic_cast<engine::Label*>(h().findByName("revealTitle"))), c.title);
        EXPECT_NE(h().findByName("postNotice"), nullptr);
    }
    // This openDraw leaves claimedPostKind untouched, so the check also covers a draw opened right
    // after a post: it has its own title and no notice.
    openDraw(1, 1);
    EXPECT_EQ(text(dynamic_cast<engine::Label*>(h().findByName("revealTitle"))), "globalstr1607");
    EXPECT_EQ(h().findByName("postNotice"), nullptr);
}

}  // namespace
