// The tutorial's free draws: its one-card reveal (the fixed star 1, item 2, nothing granted),
// and the road from step 6 through the three draws in the hall to leaving it at step 9.
#include <string>

#include "boot/TutorialGachaOneScene.h"
#include "engine/scene/Sprite.h"
#include "lobby/MainScene.h"
#include "shop/GachaTestFixture.h"

namespace {

class TutorialReveal : public GachaTestFixture {
public:
    TutorialGachaOneScene* openReveal(int kind) {
        save.setrealtempvalue4(kind);
        openWindow();
        TutorialGachaOneScene* scene = TutorialGachaOneScene::createScene();
        h().run(scene);
        return scene;
    }
    static TutorialGachaOneScene* running() {
        return dynamic_cast<TutorialGachaOneScene*>(engine::Director::getInstance()->getRunningScene());
    }
    void tapCard() { tapAt(640.f, 354.f); }
};

TEST_F(TutorialReveal, EveryBoxShowsItsStarOneItemTwoAndGrantsNothing) {
    save.settutorialcnt(7);
    save.setmyvippoint(1950);
    save.setsendenhance(0, 35);
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        save.setbooknewonoff(kind, 0, 1, 0);
        TutorialGachaOneScene* scene = openReveal(kind);
        // The card is made on the reveal's first frame, long before it is dealt.
        ASSERT_TRUE(h().stepUntil([scene] { return scene->cards().madeCount() == 1; }, 1));
        const RevealCard& card = scene->cards().card(0);
        EXPECT_EQ(picture(card.picture), "Item/" + std::to_string(kind) + "/2-1.png");
        EXPECT_EQ(picture(card.back), "Popup/card1-" + std::to_string(kind) + ".png");
        EXPECT_EQ(picture(card.star), "Gear/star1.png");
        EXPECT_EQ(card.name->getString(), "itemname" + std::to_string(35 * (kind - 1) + 2));
        EXPECT_EQ(save.getbooknewonoff(kind, 0, 1), 0);
        EXPECT_EQ(save.getmyvippoint(), 1950);
        EXPECT_EQ(shop(), nullptr);
        EXPECT_NE(h().findByName("darkCover"), nullptr);
    }
}

TEST_F(TutorialReveal, ATouchBeforeTheCardLandsAndTheBackKeyBeforeItOpensDoNothing) {
    save.settutorialcnt(6);
    TutorialGachaOneScene* scene = openReveal(1);
    h().step(12);  // dropping
    ASSERT_EQ(scene->cards().stateOf(0), GachaCardTable::DROPPING);
    tapCard();
    EXPECT_EQ(scene->cards().stateOf(0), GachaCardTable::DROPPING);
    ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 30));
    h().backKey();
    h().step();
    EXPECT_EQ(running(), scene);
    EXPECT_FALSE(h().isShown(scene->tutorialHand()));
    tapCard();
    EXPECT_EQ(scene->phase(), 5);
    EXPECT_TRUE(h().isShown(scene->tutorialHand()));
    // Rebuy is the tutorial's refusal.
    tapAt(700.f, 50.f);
    EXPECT_TRUE(showsKind(65));
    EXPECT_EQ(confirmation(), nullptr);
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_TRUE(runs("GachaBoxScene"));
    EXPECT_EQ(save.getbackbuttoncnt(), 2);
}

// The whole road: the town's gacha building at step 6, three free draws each revealed and
// closed back into a new hall, then at step 9 the hall's back button returns to the town.
TEST_F(TutorialReveal, TheThreeFreeDrawsLeadFromStepSixToLeavingTheHallAtNine) {
    save.settutorialcnt(6);
    save.setnowstage(2);
    save.setmydiavalue(0);
    openTown();
    h().step(2);
    tapContent(4);
    ASSERT_TRUE(h().stepUntil([this] { return runs("GachaBoxScene"); }, 30));
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        h().step(4);
        tapDraw(kind, 0);
        ASSERT_NE(confirmation(), nullptr);
        tapOk();
        h().step();
        ASSERT_TRUE(runs("TutorialGachaOneScene"));
        EXPECT_EQ(save.gettutorialcnt(), 6 + kind);
        TutorialGachaOneScene* scene = running();
        ASSERT_TRUE(h().stepUntil([scene] { return scene->phase() >= 4; }, 60));
        tapCard();
        tapAt(450.f, 50.f);
        h().step();
        ASSERT_TRUE(runs("GachaBoxScene"));
    }
    EXPECT_EQ(http->requestsTo(page("gacha2")).size(), 0u);
    EXPECT_EQ(save.getmydiavalue(), 0);
    // Step 9: the boxes are marked drawn and the back button leaves.
    for (int kind = 1; kind <= 3; ++kind) EXPECT_TRUE(h().isShown(hall()->lockOf(kind, 0))) << kind;
    h().step(4);
    tapBack();
    h().step();
    EXPECT_TRUE(runs("MainScene"));
}

}  // namespace
