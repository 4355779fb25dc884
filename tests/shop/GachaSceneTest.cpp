// The ten and single draw results at 1/59 s: the deal order and the drop, turning by touch and
// all at once, what the cards show, the book and the VIP points of the draw, and the ways on.
#include <algorithm>
#include <string>
#include <vector>

#include "GachaTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaOneScene.h"
#include "shop/GachaScene.h"

namespace {

// Opens the result scenes straight from the save, with no request to the server: the drawn codes
// go into the sendenhance slots, the box into realtempvalue4 and the size into realtempvalue3, and
// all of it must be written before createScene. The scene then moves through numbered phases; the
// tests wait for 4, when the cards can be turned by hand, and 5, when close and rebuy are offered.
class GachaReveal : public GachaTestFixture {
public:
    // The result of a granted ten draw of the box, with these eleven codes; one frame has run.
    GachaScene* openTen(const std::vector<int>& codes, int kind = 1) {
        // Slots past the end of the list get code 1, so openTen({}) lays out eleven star 1 cards
        // and no code of an earlier opening stays behind.
        for (int i = 0; i < 11; ++i) save.setsendenhance(i, i < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(i)] : 1);
        save.setrealtempvalue4(kind);
        save.setrealtempvalue3(2);
        openWindow();
        GachaScene* scene = GachaScene::createScene();
        h().run(scene);
        return scene;
    }
    GachaOneScene* openOne(int code, int kind = 1) {
        save.setsendenhance(0, code);
        save.setrealtempvalue4(kind);
        save.setrealtempvalue3(1);
        openWindow();
        GachaOneScene* scene = GachaOneScene::createScene();
        h().run(scene);
        return scene;
    }
    template <class Scene>
    void untilPhase(Scene* scene, int phase) {
        // Waits for at least this phase, so a phase that was passed within a frame still counts. A
        // failed ASSERT here returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(h().stepUntil([scene, phase] { return scene->phase() >= phase; }, 400));
    }
};

// The slot number is the index into the expected list and the value is its frame after card 0.
// Slots 0 to 4 start at 0 to 40, then slot 9 at 50 back down to slot 5 at 90, and the bonus in
// slot 10 follows after 15 frames instead of 10.
TEST_F(GachaReveal, TheCardsAreDealtTopRowBottomRowBackwardsThenTheBonus) {
    GachaScene* scene = openTen({});
    GachaCardTable& table = scene->cards();
    std::vector<int> dealtAt(11, -1);
    for (int frame = 0; frame < 200; ++frame) {
        for (int i = 0; i < 11; ++i) {
            // Looks before stepping, so a card dealt in the opening frame is not missed. The
            // comparison relies on the card states being ordered; -1 marks a card not yet seen, so
            // its first frame is kept.
            if (dealtAt[static_cast<std::size_t>(i)] < 0 && table.stateOf(i) >= GachaCardTable::DROPPING) {
                dealtAt[static_cast<std::size_t>(i)] = h().frames();
            }
        }
        h().step();
    }
    const int first = dealtAt[0];
    const std::vector<int> expected = {0, 10, 20, 30, 40, 90, 80, 70, 60, 50, 105};
    std::vector<int> relative;
    for (int at : dealtAt) relative.push_back(at - first);
    EXPECT_EQ(relative, expected);
    // The last card starts 105 frames after the first and has landed well before the 200 frames
    // end. With nothing turned yet, reveal-all is the button on offer.
    EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
}

TEST_F(GachaReveal, ACardDropsFromFourToOneByAQuarterAFrame) {
    GachaScene* scene = openTen({});
    GachaCardTable& table = scene->cards();
    ASSERT_TRUE(h().stepUntil([&] { return table.stateOf(0) == GachaCardTable::DROPPING; }, 60));
    // The frame that starts the drop already takes the first quarter off, so 4 is never seen here.
    // Ten more frames take off 2.5, leaving 1.25, and the eleventh lands the card at 1.
    EXPECT_FLOAT_EQ(table.scaleOf(0), 3.75f);
    EXPECT_FLOAT_EQ(table.card(0).back->getScaleX(), 3.75f);
    EXPECT_FALSE(h().isShown(table.card(0).spin));
    h().step(10);
    EXPECT_FLOAT_EQ(table.scaleOf(0), 1.25f);
    EXPECT_EQ(table.stateOf(0), GachaCardTable::DROPPING);
    // The effects list keeps growing, so the landing is proved by the difference across one frame.
    const std::size_t landings = played("Sound/card1.mp3");
    h().step();
    EXPECT_FLOAT_EQ(table.scaleOf(0), 1.f);
    EXPECT_EQ(table.stateOf(0), GachaCardTable::FACE_DOWN);
    EXPECT_EQ(played("Sound/card1.mp3"), landings + 1);
    EXPECT_TRUE(h().isShown(table.card(0).spin));
    EXPECT_TRUE(h().isShown(table.card(0).pulse));
}

TEST_F(GachaReveal, TouchesTurnOnlyFaceDownCards) {
    // Codes 3, 13 and 23 are stars 1, 3 and 5.
    GachaScene* scene = openTen({3, 13, 23});
    GachaCardTable& table = scene->cards();
    // Card 0 has landed, card 1 is still dropping.
    ASSERT_TRUE(h().stepUntil([&] { return table.stateOf(0) == GachaCardTable::FACE_DOWN; }, 60));
    // Cards start 10 frames apart and need 11 to land, so card 1 has just begun to drop when card
    // 0 lies down.
    ASSERT_EQ(table.stateOf(1), GachaCardTable::DROPPING);
    tapCard(scene, 1);
    EXPECT_EQ(table.stateOf(1), GachaCardTable::DROPPING);
    const std::size_t turns = played("Sound/card2.mp3");
    tapCard(scene, 0);
    EXPECT_EQ(table.stateOf(0), GachaCardTable::FACE_UP);
    EXPECT_EQ(played("Sound/card2.mp3"), turns + 1);
    // A turned card stays turned and plays nothing more.
    tapCard(scene, 0);
    EXPECT_EQ(played("Sound/card2.mp3"), turns + 1);
    // Card 2 (code 23: star 5) glows in its star once turned.
    ASSERT_TRUE(h().stepUntil([&] { return table.stateOf(2) == GachaCardTable::FACE_DOWN; }, 60));
    tapCard(scene, 2);
    // The star 5 card plays card3, where the star 1 card above played card2.
    EXPECT_EQ(played("Sound/card3.mp3"), 1u);
    EXPECT_EQ(picture(table.card(2).pulse), "Effect/gear5.png");
    EXPECT_TRUE(h().isShown(table.card(2).pulse));
}

TEST_F(GachaReveal, TurningAllElevenByHandFinishesAtOnce) {
    GachaScene* scene = openTen({});
    untilPhase(scene, 4);
    for (int i = 0; i < 11; ++i) tapCard(scene, i);
    EXPECT_EQ(scene->phase(), 5);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REBUY)));
    EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
    // Still 0, so the end was reached by counting the turned cards and not through the reveal-all
    // run.
    EXPECT_EQ(scene->cards().revealAllState, 0);
}

TEST_F(GachaReveal, RevealAllTurnsTheRestOneEveryFiveFramesAndOffersTheButtonsSixFramesLater) {
    GachaScene* scene = openTen({});
    GachaCardTable& table = scene->cards();
    untilPhase(scene, 4);
    // Two cards turned beforehand make gaps in the run. It must skip them without spending their
    // five frames, which the even spacing checked below would show.
    tapCard(scene, 1);
    tapCard(scene, 4);
    tapAt(640.f, 50.f);
    ASSERT_EQ(table.revealAllState, 1);
    EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
    // While it runs a touch turns nothing.
    tapCard(scene, 10);
    EXPECT_EQ(table.stateOf(10), GachaCardTable::FACE_DOWN);
    std::vector<int> order;
    std::vector<int> at;
    const int start = h().frames();
    while (table.phase != 5 && h().frames() - start < 200) {
        // The states are copied before each step, so a turn is booked to the exact frame in which
        // it happened.
        std::vector<int> before;
        for (int i = 0; i < 11; ++i) before.push_back(table.stateOf(i));
        h().step();
        for (int i = 0; i < 11; ++i) {
            if (before[static_cast<std::size_t>(i)] != GachaCardTable::FACE_UP && table.stateOf(i) == GachaCardTable::FACE_UP) {
                order.push_back(i);
                at.push_back(h().frames() - start);
            }
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 5, 6, 7, 8, 9, 10}));
    // Must stop the test on a wrong count, since at.back() below needs a filled list.
    ASSERT_EQ(at.size(), 9u);
    for (std::size_t n = 1; n < at.size(); ++n) EXPECT_EQ(at[n] - at[n - 1], 5) << n;
    EXPECT_EQ(h().frames() - start - at.back(), 6);
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
    EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REBUY)));
}

// Codes run through five items per star: star is (code - 1) / 5 + 1 and item is (code - 1) % 5 +
// 1. Code 10 gives 9 / 5 + 1 = 2 and 9 % 5 + 1 = 5, so a multiple of five is the last item of its
// star and not the first of the next. The picture's file name puts the item before the star.
TEST_F(GachaReveal, EachCodeShowsItsStarAndItem) {
    struct Case {
        int code;
        int star;
        int item;
        const char* picture;
    };
    const Case cases[] = {{1, 1, 1, "Item/2/1-1.png"}, {10, 2, 5, "Item/2/5-2.png"}, {11, 3, 1, "Item/2/1-3.png"},
                          {35, 7, 5, "Item/2/5-7.png"}};
    std::vector<int> codes;
    for (const Case& c : cases) codes.push_back(c.code);
    GachaScene* scene = openTen(codes, 2);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].code);
        EXPECT_EQ(scene->starAt(static_cast<int>(i)), cases[i].star);
        EXPECT_EQ(scene->itemAt(static_cast<int>(i)), cases[i].item);
        EXPECT_EQ(picture(scene->cards().card(static_cast<int>(i)).picture), cases[i].picture);
        EXPECT_EQ(picture(scene->cards().card(static_cast<int>(i)).star), "Gear/star" + std::to_string(cases[i].star) + ".png");
    }
    EXPECT_EQ(picture(scene->cards().card(0).back), "Popup/card1-2.png");
}

TEST_F(GachaReveal, TheFifthBoxTakesItsPicturesFromFolderEight) {
    // Code 7 is star 2, item 2.
    GachaScene* scene = openTen({7}, 5);
    EXPECT_EQ(picture(scene->cards().card(0).picture), "Item/8/2-2.png");
}

TEST_F(GachaReveal, NewGearIsMarkedInTheBookOnce) {
    // Code 12 (star 3, item 2) is drawn twice and was never found; code 3 was seen before.
    save.setbooknewonoff(1, 2, 1, 0);
    // The book is indexed by star and item less one: code 3 is star 1, item 3, hence 0 and 2. An
    // entry of 0 was never found and becomes 1 when drawn; an entry of 2 must stay as it is.
    save.setbooknewonoff(1, 0, 2, 2);
    save.setnewredonoff(1, 0);
    openTen({12, 3, 12, 3, 3, 3, 3, 3, 3, 3, 3});
    EXPECT_EQ(save.getbooknewonoff(1, 2, 1), 1);
    EXPECT_EQ(save.getbooknewonoff(1, 0, 2), 2);
    EXPECT_EQ(save.getnewredonoff(1), 1);
    // 9 is the value that asks for the book's redraw.
    EXPECT_EQ(save.getmainvaluenew(), 9);

    // Nothing new: no dot, no redraw.
    save.setnewredonoff(1, 0);
    save.setmainvaluenew(0);
    // The same codes again: the entry for code 12 now holds 1, so it no longer counts as new.
    openTen({12, 3, 12, 3, 3, 3, 3, 3, 3, 3, 3});
    EXPECT_EQ(save.getnewredonoff(1), 0);
    EXPECT_EQ(save.getmainvaluenew(), 0);
}

TEST_F(GachaReveal, TheDrawsVipPointsAnnounceANewLevel) {
    struct Case {
        bool ten;
        int before;
        int after;
        bool announced;
    };
    // A ten draw adds 1000 points and a single 100. The cases fit a level beginning at 2000: 1950
    // to 2050 crosses it, while 2100 to 3100 starts above it and reaches no further level.
    const Case cases[] = {{true, 1500, 2500, true}, {true, 2100, 3100, false}, {false, 1950, 2050, true},
                          {false, 1800, 1900, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        save.setmyvippoint(c.before);
        save.setrealtempvalue5(0);
        if (c.ten) {
            openTen({});
        } else {
            openOne(3);
        }
        // The points are added as the result scene opens, before any card is turned.
        EXPECT_EQ(save.getmyvippoint(), c.after);
        EXPECT_EQ(shop() != nullptr, c.announced);
        if (c.announced) {
            h().step(2);
            EXPECT_TRUE(showsKind(30));
        }
    }
}

TEST_F(GachaReveal, RebuyOffersTheSameDrawAndCloseGoesToANewHall) {
    GachaScene* scene = openTen({});
    untilPhase(scene, 4);
    // Before the end rebuy does nothing and the back key is refused.
    tapAt(850.f, 50.f);
    EXPECT_EQ(confirmation(), nullptr);
    h().backKey();
    h().step();
    EXPECT_TRUE(runs("GachaScene"));
    for (int i = 0; i < 11; ++i) tapCard(scene, i);

    // A press that leaves the button and is released outside does nothing.
    h().touchDown(640.f, 50.f);
    // The same point was reveal-all's before the end; now it belongs to rebuy, and close lies to
    // its left. A pressed button darkens to 130.
    EXPECT_EQ(scene->buttonSprite(GachaRevealScene::REBUY)->getColor().r, 130);
    EXPECT_EQ(scene->buttonSprite(GachaRevealScene::CLOSE)->getColor().r, 255);
    h().touchMove(640.f, 300.f);
    // The colours come back as soon as the touch leaves the button, without waiting for the
    // release.
    EXPECT_EQ(scene->buttonSprite(GachaRevealScene::REBUY)->getColor().r, 255);
    EXPECT_EQ(scene->buttonLabel(GachaRevealScene::REBUY)->getColor().r, 235);
    h().touchUp(640.f, 300.f);
    EXPECT_EQ(confirmation(), nullptr);

    tapAt(700.f, 10.f);  // below the button's picture still counts
    ASSERT_NE(confirmation(), nullptr);
    // The box and size are still those the scene was opened with, and the confirmation takes its
    // draw from them.
    EXPECT_EQ(save.getrealtempvalue4(), 1);
    EXPECT_EQ(save.getrealtempvalue3(), 2);
    // Taken away so that the next tap is meant for the scene's close button.
    confirmation()->removeFromParent();

    tapAt(600.f, 50.f);
    h().step();
    EXPECT_TRUE(runs("GachaBoxScene"));
}

TEST_F(GachaReveal, ARebuyThatIsGrantedOpensTheNextResult) {
    save.setmydiavalue(5000);
    save.setnowstage(30);
    answer("gacha2", Reply::ok(R"([{"return":1},{"realcode0":8}])"));
    // Code 8 is star 2, item 3. Marked as found, it raises no book redraw, so mainvaluenew keeps
    // the 3 of the granted draw instead of turning to 9.
    save.setbooknewonoff(1, 1, 2, 2);  // code 8 was found before
    GachaOneScene* scene = openOne(3);
    untilPhase(scene, 4);
    // Turning the single card ends the reveal; rebuy is refused until then.
    tapCard(scene, 0);
    tapAt(700.f, 50.f);
    ASSERT_NE(confirmation(), nullptr);
    tapOk();
    // Both results run under the same scene name, so the wait also looks for the new code. The
    // star check below tells the scenes apart: the first one, with code 3, was star 1.
    ASSERT_TRUE(h().stepUntil([this] { return runs("GachaOneScene") && save.getsendenhance(0) == 8; }, 120));
    EXPECT_EQ(save.getmydiavalue(), 4900);
    EXPECT_EQ(save.getmainvaluenew(), 3);
    auto* next = dynamic_cast<GachaOneScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->star(), 2);
    EXPECT_EQ(next->item(), 3);
}

TEST_F(GachaReveal, TheSingleCardTurnsByTouchOrButtonAndEndsAtOnce) {
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton);
        GachaOneScene* scene = openOne(18);  // star 4, item 3
        const int start = h().frames();
        untilPhase(scene, 4);
        // Dealt at the 10th frame, landed 11 frames later.
        EXPECT_LE(h().frames() - start, 21);
        // One frame has run before the count starts, so landing in frame 21 reads as 20; the
        // bounds leave one frame on either side.
        EXPECT_GE(h().frames() - start, 19);
        EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
        if (byButton) {
            tapAt(640.f, 50.f);
        } else {
            tapCard(scene, 0);
        }
        EXPECT_EQ(scene->phase(), 5);
        // The list of effects carries over from the first pass, so the second pass expects two.
        EXPECT_EQ(played("Sound/card3.mp3"), byButton ? 2u : 1u);
        EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::CLOSE)));
        EXPECT_TRUE(h().isShown(scene->buttonSprite(GachaRevealScene::REBUY)));
        EXPECT_FALSE(h().isShown(scene->buttonSprite(GachaRevealScene::REVEAL_ALL)));
        h().step(4);
        h().backKey();
        h().step();
        EXPECT_TRUE(runs("GachaBoxScene"));
    }
}

TEST_F(GachaReveal, DuringTheTutorialTheSingleRevealPointsAtCloseAndRefusesRebuy) {
    save.settutorialcnt(8);
    GachaOneScene* scene = openOne(3);
    ASSERT_NE(scene->tutorialHand(), nullptr);
    untilPhase(scene, 4);
    // The hand exists from the start but stays hidden until the card is turned and close can be
    // pressed.
    EXPECT_FALSE(h().isShown(scene->tutorialHand()));
    tapCard(scene, 0);
    EXPECT_TRUE(h().isShown(scene->tutorialHand()));
    const std::size_t clicks = played("Sound/normalbutton.mp3");
    tapAt(700.f, 50.f);
    EXPECT_TRUE(showsKind(65));
    EXPECT_EQ(confirmation(), nullptr);
    // A refused rebuy shows its message without the button's click.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), clicks);
}

}  // namespace
