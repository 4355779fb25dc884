// The illusion result at 1/59 s: the run it ends, the cards it deals from the rows the end reply
// wrote (and no others), what each row grants, the deal and the opening, the tips of a lost
// battle and the ways out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "IllusionTestFixture.h"
#include "battle/BATTLE_TYPE.h"
#include "contents/IllusionEndScene.h"
#include "gear/GearScene.h"
#include "lobby/LvUpPopup.h"
#include "lobby/MainScene.h"
#include "net/IllusionEndReply.h"
#include "support/ResultCardFaces.h"

using namespace illusion_test;

namespace {

// The order of the members is the field order of the stored table, 0 to 4. Which of them matter
// depends on the type: experience reads value, gold reads count, a material reads both, gear and
// crystals read category and code.
struct Row {
    int type, value, count, category, code;
};

// A test first stores its rows, then opens the result, and mostly checks the grants at once, since
// they are paid when the scene is built and not when a card opens.
class IllusionResult : public IllusionTest {
protected:
    void SetUp() override {
        IllusionTest::SetUp();
        savedata.setwhatcontentcnt(BATTLE_TYPE_ILLUSION);
        savedata.setmainlv(10);  // 210 experience to the next level
        savedata.setmainxp(50);
        savedata.setmygoldvalue(1000.0);
        for (int i = 0; i < 35; ++i) savedata.setbagvalue(i, 0);
    }
    // The table as the end reply left it: its rows, then stale rows of an earlier table.
    void storeRows(const std::vector<Row>& rows, int verdict = 0, int stale = 0) {
        int i = 0;
        for (; i < static_cast<int>(rows.size()); ++i) {
            const Row& r = rows[static_cast<std::size_t>(i)];
            const int fields[5] = {r.type, r.value, r.count, r.category, r.code};
            for (int f = 0; f < 5; ++f) savedata.setrecgameover(f, i, fields[f]);
        }
        for (int n = 0; n < stale; ++n, ++i) {
            const int fields[5] = {5, 0, 777, 0, 0};  // gold rows of an earlier run
            for (int f = 0; f < 5; ++f) savedata.setrecgameover(f, i, fields[f]);
        }
        IllusionEndReply::read(verdict, verdict == 0 ? static_cast<int>(rows.size()) : 0);
    }
    // Outcome 1 deals cards and outcome 2 is the lost battle. Both numbers are read from the save
    // data, so they are set before the scene is created.
    IllusionEndScene* openResult(int outcome, int boxes) {
        savedata.setgameovercnt(outcome);
        savedata.setboxeatcnt(boxes);
        IllusionEndScene* scene = IllusionEndScene::createScene();
        EXPECT_NE(scene, nullptr);
        h().run(scene);
        return scene;
    }
    void touchAt(float x, float y) { h().touch(x + offset(), y); }
    // The cards' faces are made while the backs fade in: they stand whole once the cards are dealt.
    void dealt(const IllusionEndScene* s) { ASSERT_TRUE(h().stepUntil([&] { return s->phase >= 2; }, 60)); }
    int dealtCards(const IllusionEndScene* s) const {
        int n = 0;
        // A card that has been opened has state 2 and still counts as dealt.
        for (int i = 0; i < 5; ++i) n += s->cards.cardState[i] != 0 ? 1 : 0;
        return n;
    }
};

TEST_F(IllusionResult, BuildingItEndsTheRun) {
    storeOffers(kOffers);
    // Codes 21 to 26 at level 2 fill all six slots, so the loop below sees each slot's offers and
    // choice cleared and its level kept.
    for (int k = 1; k <= 6; ++k) storeChoice(k, 20 + k, 2);
    savedata.setillusionSelectStep(6);
    storeRows({{1, 10, 0, 0, 0}});
    openResult(1, 1);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(savedata.getillusionRandomItem(k), 0);
        EXPECT_EQ(savedata.getillusionSelectItem(k), 0);
        EXPECT_EQ(savedata.getillusionSelectgangwha(k), 2) << "the +levels stay";
    }
    EXPECT_EQ(savedata.getillusionSelectStep(), 0);
}

TEST_F(IllusionResult, MoreThanFiveBoxesDealFiveCards) {
    storeRows({{5, 0, 1, 0, 0}, {5, 0, 2, 0, 0}, {5, 0, 3, 0, 0}, {5, 0, 4, 0, 0}, {5, 0, 5, 0, 0}});
    IllusionEndScene* s = openResult(1, 8);
    // The cap is also written back to the save data: 8 boxes become 5. The rows pay 1 + 2 + 3 + 4
    // + 5 = 15 gold on top of 1000.
    EXPECT_EQ(savedata.getboxeatcnt(), 5);
    EXPECT_EQ(s->cards.boxCount, 5);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1015.0);
    h().step(32);
    EXPECT_EQ(dealtCards(s), 5);
}

TEST_F(IllusionResult, EachRowGrantsAndShowsItsReward) {
    // The numbers from xp onwards are the state after the grant, not the amounts granted. They
    // start from 50 experience, level 10, 1000 gold and an empty fifth bag place.
    const struct {
        const char* name;
        Row row;
        const char* face;  // picture of the card
        const char* text;  // its name; nullptr: hidden
        const char* amount;
        int xp, level, gold, bag5, levelUps;
    } cases[] = {
        // 50 + 500: one level of 210 taken, the rest kept.
        // The level-up popup then grants its 3,000 gold.
        {"experience", {1, 500, 0, 0, 0}, "Popup/gamexp.png", "globalstr548", "+500", 340, 11, 4000, 0, 1},
        {"gold", {5, 0, 250, 0, 0}, "Popup/gamegold.png", "globalstr460", "+250", 50, 10, 1250, 0, 0},
        {"material 5", {2, 5, 3, 0, 0}, "Item/5/1-5.png", "material5", "+3", 50, 10, 1000, 3, 0},
        // Category 5 from folder 8; code 12 is item 2 of star 3; its name key is category 5's.
        {"gear of category 5", {3, 0, 0, 5, 12}, "Item/8/2-3.png", "itemname152", nullptr, 50, 10, 1000, 0, 0},
        {"unknown type", {9, 40, 0, 0, 0}, "Popup/gamexp.png", "globalstr548", "+40", 50, 10, 1000, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window and the starting values again, because the case before has
        // already changed them; the experience row alone moves level, experience and gold.
        openWindow(1280.f);
        savedata.setmainlv(10);
        savedata.setmainxp(50);
        savedata.setmygoldvalue(1000.0);
        savedata.setbagvalue(4, 0);
        storeRows({c.row});
        IllusionEndScene* s = openResult(1, 1);
        // These are checked before dealt(), which shows that the reward is paid before its card is
        // even on the table. The unknown type leaves all of them alone, although its card looks
        // like an experience card.
        EXPECT_EQ(savedata.getmainxp(), c.xp);
        EXPECT_EQ(savedata.getmainlv(), c.level);
        EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), static_cast<double>(c.gold));
        EXPECT_EQ(savedata.getbagvalue(4), c.bag5);
        EXPECT_EQ(h().findAllOf<LvUpPopup>(s).size(), static_cast<std::size_t>(c.levelUps));
        dealt(s);
        const ResultCardNodes& card = s->cards.card[0];
        EXPECT_EQ(pictureOf(card.face), c.face);
        // The gear's numbers follow from its row: star 3, item 2 is (3 - 1) * 5 + 2 = code 12, and
        // the name key is (5 - 1) * 35 + 12 = 152.
        if (c.text) {
            EXPECT_EQ(card.name->getString(), c.text);
        }
        // Gear has no amount; its card shows the star picture in that place of the checks instead.
        if (c.amount) {
            EXPECT_EQ(card.amount->getString(), c.amount);
        } else {
            EXPECT_FALSE(card.amount->isVisible());
            EXPECT_TRUE(card.star->isVisible());
            EXPECT_EQ(pictureOf(card.star), "Gear/star3.png");
        }
    }
}

// The cards' faces are made while the boxes fade in, out of sight: each of the five frames holds
// its face, star, name, cover, amount and flash once the cards are dealt.
TEST_F(IllusionResult, CardFacesAreMadeUnseenBeforeTheDeal) {
    storeRows({{1, 100, 0, 0, 0}, {5, 0, 250, 0, 0}, {2, 5, 3, 0, 0}});
    IllusionEndScene* s = openResult(1, 3);
    // The material is in the bag before the first card is dealt.
    EXPECT_EQ(savedata.getbagvalue(4), 3);
    result_cards::expectFacesMadeUnseenUntilTheDeal(h(), [&] { return s->phase >= 2; }, 5u, 3u, 6u);
    EXPECT_EQ(drawn("Item/5/1-5.png"), 1u);
    EXPECT_EQ(drawn("Popup/gamegold.png"), 1u);
}

TEST_F(IllusionResult, ACrystalIsDrawnByTheCrystalTable) {
    storeRows({{4, 0, 0, 6, 3}});
    IllusionEndScene* s = openResult(1, 1);
    dealt(s);
    const ResultCardNodes& card = s->cards.card[0];
    EXPECT_FALSE(card.name->isVisible());
    EXPECT_FALSE(card.amount->isVisible());
    EXPECT_FALSE(card.cover->isVisible());
    // The experience picture is what an unknown type falls back to, so this shows that type 4 has
    // a drawing of its own.
    EXPECT_NE(pictureOf(card.face), "Popup/gamexp.png");
    EXPECT_FLOAT_EQ(card.face->getPositionY(), 170.f);
}

TEST_F(IllusionResult, OnlyTheRowsTheReplyWroteAreDealtAndGranted) {
    // Five boxes against two fresh rows: the row count is the limit, not the boxes. Paying the
    // three stale rows as well would add 3 * 777 = 2331 gold.
    storeRows({{5, 0, 100, 0, 0}, {2, 7, 2, 0, 0}}, 0, 3);
    IllusionEndScene* s = openResult(1, 5);
    EXPECT_EQ(s->cards.boxCount, 2);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1100.0) << "the earlier table's gold is not paid again";
    // Material 7 goes to bag index 6, as the index is the material's number less one.
    EXPECT_EQ(savedata.getbagvalue(6), 2);
    h().step(32);
    EXPECT_EQ(dealtCards(s), 2);
    EXPECT_EQ(IllusionEndReply::takeRows(), 0) << "taken once";
}

TEST_F(IllusionResult, ARefusedEndDealsNothingAndStandsDone) {
    // The 500 experience would raise the level if it were granted, so the missing popup below is a
    // real check and not an empty one.
    storeRows({{5, 0, 100, 0, 0}, {1, 500, 0, 0, 0}}, 10000);
    IllusionEndScene* s = openResult(1, 2);
    EXPECT_EQ(s->cards.boxCount, 0);
    EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0);
    EXPECT_EQ(savedata.getmainxp(), 50);
    EXPECT_EQ(h().find<LvUpPopup>(s), nullptr);
    // With no card to deal the scene starts in its last phase, the one a won battle reaches after
    // all cards are open.
    EXPECT_EQ(s->phase, 5);
    // 40 frames are more than the 32 of a deal, so a late deal would show here.
    h().step(40);
    EXPECT_EQ(dealtCards(s), 0);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u);
    EXPECT_GT(drawn("Button/closebutton.png"), 0u);
}

TEST_F(IllusionResult, TheDealTakesThirtyTwoFramesAndCardsOpenByTouchOrAllAtOnce) {
    storeRows({{5, 0, 1, 0, 0}, {5, 0, 1, 0, 0}, {5, 0, 1, 0, 0}});
    IllusionEndScene* s = openResult(1, 3);
    // The 31st frame is still dealing and the 32nd ends it. A change in the deal's timing also
    // moves the other tests that step 32 frames.
    h().step(31);
    EXPECT_EQ(s->phase, 1);
    h().step();
    EXPECT_EQ(s->phase, 2);
    EXPECT_EQ(dealtCards(s), 3);
    // Three cards stand at 440, 640 and 840.
    touchAt(440.f, 344.f);
    EXPECT_EQ(s->cards.cardState[0], 2);
    EXPECT_EQ(s->cards.boxesLeft, 2);
    touchAt(640.f, 60.f);  // open all
    EXPECT_EQ(s->cards.cardState[1], 2);
    EXPECT_EQ(s->cards.cardState[2], 2);
    // Opening all sets the remaining cards to state 2 without adding to openedCount, which keeps
    // the one card opened by touch.
    EXPECT_EQ(s->cards.openedCount, 1);
    EXPECT_EQ(s->phase, 5);
}

TEST_F(IllusionResult, ClosingLeavesThroughTheTicketsAndTheFullLoadForTheTown) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/userallvalue9.json", std::ios::binary);
    std::stringstream load;
    load << in.rdbuf();
    // Both answers are prepared before the scene closes, since leaving sends the two requests one
    // after the other and the town appears only after them.
    answer("userallvalue9", load.str());
    answerTicketReread(20);
    storeRows({{1, 10, 0, 0, 0}});
    openResult(1, 1);
    // This early press has to be lost and not kept for later; the same key works below once the
    // cards are open.
    h().backKey();
    EXPECT_EQ(sent("ticketallvalue"), 0u) << "not before the cards are open";
    h().step(32);
    touchAt(640.f, 60.f);  // open all
    h().step();
    h().backKey();
    ASSERT_TRUE(h().stepUntil([this] { return dynamic_cast<MainScene*>(h().scene()) != nullptr; }, 300));
    const auto asked = pagesAsked();
    const auto tickets = std::find(asked.begin(), asked.end(), "ticketallvalue");
    const auto full = std::find(asked.begin(), asked.end(), "userallvalue9");
    // Both pages have to be found before their order is compared: a missing full load would give
    // end(), which lies behind any found page and would pass the last check.
    ASSERT_NE(tickets, asked.end());
    ASSERT_NE(full, asked.end());
    EXPECT_LT(tickets, full);
}

TEST_F(IllusionResult, ALostBattleOffersTheTipsAndTheirWays) {
    const struct {
        float y;  // the tip row's height
        const char* screen;
        int moveTo;
    } cases[] = {{450.f, "GearScene", 0}, {320.f, "town", 1}, {180.f, "GachaBoxScene", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        openWindow(1280.f);
        // The gear case expects 0, the same as this reset, so for that case only the scene check
        // below proves the way taken.
        savedata.setgameovermovecnt(0);
        storeRows({{5, 0, 100, 0, 0}});
        IllusionEndScene* s = openResult(2, 1);
        // The result stands in its last phase at once and the stored gold row is not paid,
        // although the reply reported it.
        EXPECT_EQ(s->phase, 5);
        EXPECT_DOUBLE_EQ(savedata.getmygoldvalue(), 1000.0) << "a lost battle deals nothing";
        touchAt(-200.f + 400.f, c.y);
        h().step();
        EXPECT_EQ(savedata.getgameovermovecnt(), c.moveTo);
        if (c.moveTo == 0) {
            // Made over a few frames, then in place of the result.
            EXPECT_TRUE(h().stepUntil([this] { return dynamic_cast<GearScene*>(h().scene()) != nullptr; }, 10));
        }
        if (c.moveTo == 1) {
            // The town is reached through the ticket request, so one step after the touch only the
            // request can be checked and not the scene.
            EXPECT_EQ(sent("ticketallvalue"), 1u);
        }
        if (c.moveTo == 2) {
            h().step();
            ASSERT_NE(h().scene(), nullptr);
            EXPECT_EQ(h().scene()->getName(), "GachaBoxScene");
        }
    }
}

}  // namespace
