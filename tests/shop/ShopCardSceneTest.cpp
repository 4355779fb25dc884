// The lucky bag's reveal pushed over the bag: its ten cards of their own categories, the bag's
// daily quest, turning and the reveal-all that ends five frames after its last card, and the
// close button in the reveal button's place that pops back to the bag.
#include <string>
#include <vector>

#include "GachaTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/ShopCardScene.h"
#include "shop/ShopPopup.h"
#include "testing/LogCapture.h"

namespace {

class LuckyBagReveal : public GachaTestFixture {
public:
    // The bag's cards as its reply left them, the reveal pushed over an empty scene.
    ShopCardScene* openReveal(const std::vector<int>& categories, const std::vector<int>& codes) {
        for (int i = 0; i < 10; ++i) {
            save.setreccard(0, i, categories[static_cast<std::size_t>(i % categories.size())]);
            save.setreccard(1, i, codes[static_cast<std::size_t>(i % codes.size())]);
        }
        openWindow();
        ShopCardScene* scene = ShopCardScene::createScene();
        engine::Director::getInstance()->pushScene(scene);
        h().step();
        return scene;
    }
};

TEST_F(LuckyBagReveal, EachCardShowsItsOwnCategoryAndTheFifthTakesFolderEight) {
    ShopCardScene* scene = openReveal({1, 5, 3}, {2, 7, 33});
    // The cards are made one a frame in card order, the tenth on the frame the first is dealt.
    GachaCardTable& table = scene->cards();
    for (int made = table.madeCount(); made < 10; ++made) {
        EXPECT_EQ(table.stateOf(0), GachaCardTable::WAITING) << made;
        h().step();
        ASSERT_EQ(table.madeCount(), made + 1);
    }
    EXPECT_EQ(table.stateOf(0), GachaCardTable::DROPPING);
    EXPECT_EQ(table.stateOf(1), GachaCardTable::WAITING);
    EXPECT_EQ(picture(scene->cards().card(0).picture), "Item/1/2-1.png");
    EXPECT_EQ(picture(scene->cards().card(1).picture), "Item/8/2-2.png");
    EXPECT_EQ(picture(scene->cards().card(2).picture), "Item/3/3-7.png");
    EXPECT_EQ(picture(scene->cards().card(1).back), "Popup/card1-5.png");
    EXPECT_EQ(scene->categoryAt(3), 1);
}

TEST_F(LuckyBagReveal, TheCaptionsAndTheTraceComeAFrameAtATimeWhileTheCardsAreMade) {
    ShopCardScene* scene = openReveal({1, 5, 3}, {2, 7, 33});
    // From the entry on (the window the reveal opens in takes the log's lines before it).
    engine::testkit::LogCapture log;
    engine::Label* const none = nullptr;
    // Frame 0 is the entry, all white under the card table's flash; the stage and the hidden
    // buttons come on the next frame, their captions one a frame in the order added.
    struct Frame {
        int flash;
        bool stage;
        bool revealAllCaption;
        bool closeCaption;
        std::size_t traced;
        std::string lastTrace;
    };
    const Frame frames[] = {{255, false, false, false, 0, ""},
                            {245, true, true, false, 1, "tempcard 2, tempstar 1   getreccard : 2"},
                            {235, true, true, true, 2, "tempcard 2, tempstar 2   getreccard : 7"},
                            {225, true, true, true, 3, "tempcard 3, tempstar 7   getreccard : 33"}};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        if (f > 0) h().step();
        const Frame& want = frames[f];
        EXPECT_EQ(h().findByName("whiteFlash", scene)->getOpacity(), want.flash);
        EXPECT_EQ(h().findByName("revealTitle", scene) != nullptr, want.stage);
        EXPECT_EQ(h().findByName("darkCover", scene) != nullptr, want.stage);
        EXPECT_EQ(scene->buttonSprite(GachaRevealScene::REVEAL_ALL) != nullptr, want.stage);
        EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
        EXPECT_EQ(scene->buttonLabel(GachaRevealScene::REVEAL_ALL) != none, want.revealAllCaption);
        EXPECT_EQ(scene->buttonLabel(GachaRevealScene::CLOSE) != none, want.closeCaption);
        const std::vector<std::string> traced = log.linesWith("tempcard");
        ASSERT_EQ(traced.size(), want.traced);
        if (!traced.empty()) {
            EXPECT_NE(traced.back().find(want.lastTrace), std::string::npos) << traced.back();
        }
    }
    // Drawn in the order the reveal was always made in: the stage, the buttons, the cards.
    EXPECT_LT(h().findByName("darkCover", scene)->getOrderOfArrival(),
              scene->buttonSprite(GachaRevealScene::REVEAL_ALL)->getOrderOfArrival());
    EXPECT_LT(scene->buttonSprite(GachaRevealScene::CLOSE)->getOrderOfArrival(),
              scene->cards().card(0).spin->getOrderOfArrival());
    engine::Label* caption = scene->buttonLabel(GachaRevealScene::CLOSE);
    EXPECT_EQ(caption->getParent(), scene->buttonSprite(GachaRevealScene::CLOSE));
    EXPECT_EQ(caption->getPosition(), engine::Vec2(101.f, 37.f));
    EXPECT_EQ(caption->getColor(), engine::Color3B(235, 235, 235));
    // One line for each of the ten cards, and no more.
    h().step(20);
    EXPECT_EQ(log.linesWith("tempcard").size(), 10u);
}

TEST_F(LuckyBagReveal, ATouchBeforeTheStageIsMadeMakesItAllAtOnce) {
    ShopCardScene* scene = openReveal({2}, {4});
    h().touch(640.f + offset(), 50.f);
    EXPECT_NE(h().findByName("revealTitle", scene), nullptr);
    h().step();
    EXPECT_NE(scene->buttonLabel(GachaRevealScene::REVEAL_ALL), nullptr);
    EXPECT_NE(scene->buttonLabel(GachaRevealScene::CLOSE), nullptr);
    EXPECT_EQ(scene->cards().revealAllState, 0) << "nothing to reveal before the deal";
}

// Cards 0, 1 and 2 are gear 1 star 1 item 2, gear 5 star 2 item 2 and gear 3 star 7 item 3 (and
// so on round): only a gear the book never found is marked, each once, on the frame after the
// entry.
TEST_F(LuckyBagReveal, TheBooksMarksComeOnTheFrameAfterTheEntryForGearNeverFound) {
    struct Book {
        int category;
        int star;
        int item;
        int before;
        int after;
    };
    const Book book[] = {{1, 0, 1, 0, 1}, {5, 1, 1, 1, 1}, {3, 6, 2, 2, 2}};
    for (const Book& b : book) save.setbooknewonoff(b.category, b.star, b.item, b.before);
    save.setmainvaluenew(0);
    save.setnewredonoff(1, 0);
    openReveal({1, 5, 3}, {2, 7, 33});
    for (const int frame : {0, 1, 30}) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        if (frame > 0) h().step(frame == 1 ? 1 : 29);
        for (const Book& b : book) {
            EXPECT_EQ(save.getbooknewonoff(b.category, b.star, b.item), frame == 0 ? b.before : b.after) << b.category;
        }
        EXPECT_EQ(save.getmainvaluenew(), frame == 0 ? 0 : 9);
        EXPECT_EQ(save.getnewredonoff(1), frame == 0 ? 0 : 1);
    }
}

TEST_F(LuckyBagReveal, OpeningCountsTheBagsQuestEachTime) {
    struct Case {
        int taken;  // questtodayonoff(14)
        int dot;
    };
    for (const Case c : {Case{0, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.taken);
        save.setquestvalue(14, 0);
        save.setquesttodayonoff(14, c.taken);
        save.setnewredonoff(3, 0);
        openReveal({1}, {1});
        openReveal({1}, {1});
        EXPECT_EQ(save.getquestvalue(14), 2);
        EXPECT_EQ(save.getnewredonoff(3), c.dot);
    }
}

TEST_F(LuckyBagReveal, TheCardsComeInTwoRowsWithoutABonus) {
    ShopCardScene* scene = openReveal({2}, {4});
    GachaCardTable& table = scene->cards();
    std::vector<int> dealtAt(10, -1);
    while (scene->phase() < 4 && h().frames() < 400) {
        for (int i = 0; i < 10; ++i) {
            if (dealtAt[static_cast<std::size_t>(i)] < 0 && table.stateOf(i) >= GachaCardTable::DROPPING) {
                dealtAt[static_cast<std::size_t>(i)] = h().frames();
            }
        }
        h().step();
    }
    std::vector<int> relative;
    for (int at : dealtAt) relative.push_back(at - dealtAt[0]);
    EXPECT_EQ(relative, (std::vector<int>{0, 10, 20, 30, 40, 90, 80, 70, 60, 50}));
    // The reveal button shows when card 5, the last one dealt, lands: 11 frames after its deal.
    EXPECT_EQ(h().frames() - dealtAt[5], 11);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
}

TEST_F(LuckyBagReveal, RevealAllEndsFiveFramesAfterTheLastCardAndCloseTakesItsPlace) {
    ShopCardScene* scene = openReveal({2}, {4});
    GachaCardTable& table = scene->cards();
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 400));
    tapAt(640.f, 50.f);
    ASSERT_EQ(table.revealAllState, 1);
    ASSERT_TRUE(h().stepUntil([&] { return table.faceUpCount() == 10; }, 200));
    const int lastTurn = h().frames();
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() == 5; }, 20));
    EXPECT_EQ(h().frames() - lastTurn, 5);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
    EXPECT_EQ(scene->buttonSprite(GachaRevealScene::CLOSE)->getPosition().x, 539.f);

    // Close pops back to the scene underneath and writes nothing.
    save.setmainvaluenew(0);
    tapAt(640.f, 50.f);
    h().step();
    EXPECT_FALSE(runs("ShopCardScene"));
    EXPECT_EQ(save.getmainvaluenew(), 0);
}

TEST_F(LuckyBagReveal, TurningAllTenByHandShowsCloseAndTheBackKeyPops) {
    ShopCardScene* scene = openReveal({2}, {4});
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 400));
    h().backKey();
    h().step();
    EXPECT_TRUE(runs("ShopCardScene"));
    h().step(4);
    for (int i = 0; i < 10; ++i) tapCard(scene, i);
    EXPECT_EQ(scene->phase(), 5);
    EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
    h().backKey();
    h().step();
    EXPECT_FALSE(runs("ShopCardScene"));
}

TEST_F(LuckyBagReveal, AGrantedBagPushesTheRevealAndTheBagIsThereAfterwards) {
    answer("boddary3", Reply::ok(R"([{"return":1,"category0":3,"category1":5},{"realcode0":12,"realcode1":6}])"), 1);
    openTown();
    save.setquestmovecnt(15);
    town->questmoveFunction();
    h().step();
    h().touch(640.f + offset(), 194.f);
    ASSERT_TRUE(h().stepUntil([this] { return runs("ShopCardScene"); }, 120));
    auto* scene = dynamic_cast<ShopCardScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->categoryAt(0), 3);
    EXPECT_EQ(scene->starAt(0), 3);
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 400));
    for (int i = 0; i < 10; ++i) tapCard(scene, i);
    tapAt(640.f, 50.f);
    h().step();
    EXPECT_TRUE(runs("MainScene"));
    ASSERT_NE(h().find<ShopPopup>(), nullptr);
    EXPECT_EQ(h().find<ShopPopup>()->drawsLeft(), 0);
}

}  // namespace
