// The cave result at 1/59 s: its three faces, the card places by box count and the event card,
// the deal by opacity, opening by touch and all at once, the counter's pulse, the gear light
// and the flash, a lost run's tips, the checkbox that wins over the third button, the ticket
// text, and every way out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "CaveTestFixture.h"
#include "contents/CaveEndScene.h"
#include "contents/CavePopup.h"
#include "gear/GearScene.h"
#include "lobby/MainScene.h"
#include "shop/GachaBoxScene.h"
#include "net/ReloadPopup.h"
#include "support/ResultCardFaces.h"
#include "support/PicturesInScene.h"

using namespace cave_test;

namespace {

// Puts the values of a finished battle or sweep into the save data, runs the result scene on them
// and drives it by touch, the back key and counted frames. Most tests call openResult, then dealt
// where the cards matter, since a card cannot be opened before the deal. They then read back drawn
// pictures, labels, save data and sent requests. Touch helpers take the scene's design points and
// add the window's offset, so the same numbers work on a 1280 and a 1520 window.
class CaveResult : public CaveTest {
protected:
    static std::string fixtureReply(const std::string& name) {
        std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A result as its openers leave the values: the outcome, the ticket use's content (105 a
    // sweep), the boxes, the cave, and the report's verdict.
    CaveEndScene* openResult(int outcome, int content = 102, int boxes = 2, int cave = 3, int verdict = 1) {
        // The scene takes its inputs from the save data, so they are stored before it is created.
        // The material of a win is already in the bag when this returns, without a frame stepped
        // by the test.
        savedata.setgameovercnt(outcome);
        savedata.setsendvalue1(content);
        savedata.setcaveboxcnt(boxes);
        savedata.setrealtempvalue7(cave);
        savedata.setserverreturnvalue(verdict);
        CaveEndScene* scene = CaveEndScene::createScene();
        EXPECT_NE(scene, nullptr);
        h().run(scene);
        return scene;
    }
    // The scene's design point on the window (its root stands an x-offset to the right).
    void touchAt(float x, float y) { h().touch(x + offset(), y); }
    void pressAt(float x, float y) { h().touchDown(x + offset(), y); }
    void releaseAt(float x, float y) { h().touchUp(x + offset(), y); }

    // Centres of the drawn card boxes, in design points of the scene.
    std::vector<float> cardCentres() const {
        // Centres come in drawing order and are compared as whole lists, so a missing, extra or
        // misplaced card fails the test.
        std::vector<float> out;
        for (const engine::DrawItem* item : drawnItems("Popup/cardbox.png")) out.push_back(item->rect.getMidX() - offset());
        return out;
    }
    // Reads the first box drawn. With none drawn it answers -1, which cannot be mistaken for a box
    // at opacity 0.
    int cardBoxOpacity() const {
        const auto items = h().drawnWithTexture("Popup/cardbox.png");
        return items.empty() ? -1 : items.front()->opacity;
    }
    // Steps exactly the frames the boxes need to become opaque, counted from openResult with
    // nothing stepped in between.
    void dealt() { h().step(32); }
    engine::Label* labelReading(const std::string& text) const {
        for (engine::Label* label : h().findAllOf<engine::Label>())
            if (label->getString() == text) return label;
        return nullptr;
    }
    // The count label of the box frame.
    engine::Label* counter() const {
        // Searches only below the first box frame drawn and takes its first label. The answer is
        // nullptr when no frame is drawn, as in a lost run.
        for (const engine::DrawItem* item : h().drawnWithTexture("Ingame/boxframe.png"))
            for (engine::Label* label : h().findAllOf<engine::Label>(item->node)) return label;
        return nullptr;
    }
};

// ----- faces -------------------------------------------------------------------------------------

TEST_F(CaveResult, AWonBattleDealsItsCardsAndOffersTheHubAgain) {
    savedata.setbagvalue(14, 1);
    openResult(1, 102, 2, 3);
    // One material for each box: the slot goes from 1 to 3. The tests use slots 4, 9 and 14 for
    // caves 1, 2 and 3.
    EXPECT_EQ(savedata.getbagvalue(14), 3) << "cave 3's material, two boxes";
    // Either form of the title is accepted, the text or the English picture.
    EXPECT_TRUE(sees("globalstr1221") || drawn("Popup/en/charcavewin.png") == 1u);
    EXPECT_EQ(played("Sound/win.mp3"), 1u);
    dealt();
    EXPECT_EQ(cardCentres(), (std::vector<float>{540.f, 740.f}));
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 1u) << "open all";
    // The material pictures are already drawn while both cards are still closed, one for each box.
    EXPECT_EQ(drawn("Item/5/3-5.png"), 2u);
    EXPECT_TRUE(sees("material15"));
    EXPECT_TRUE(sees("+1"));
    EXPECT_EQ(drawn("Button/checkbox.png"), 0u);
    EXPECT_EQ(h().find<engine::Label>() != nullptr, true);
    // Once every card is open the close button and the hub's button ("globalstr457") stand.
    touchAt(620.f, 50.f);  // the open-all button
    h().step();
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_TRUE(sees("globalstr457"));
}

TEST_F(CaveResult, ASweepResultCarriesTheSweepButtonAndTheCheckbox) {
    savedata.setmysotangvalue(1500);
    // Content 105 makes this a sweep's result; the 102 of the other tests is a battle's.
    openResult(1, 105, 1, 1);
    dealt();
    EXPECT_EQ(cardCentres(), std::vector<float>{640.f});
    EXPECT_EQ(drawn("Button/checkbox.png"), 0u) << "hidden until the cards are opened all at once";
    pressAt(620.f, 50.f);
    releaseAt(620.f, 50.f);
    h().step();
    EXPECT_EQ(drawn("Button/checkbox.png"), 1u);
    EXPECT_TRUE(sees("globalstr1662"));
    EXPECT_EQ(drawn("Button/sotangbutton.png"), 1u);
    EXPECT_TRUE(sees("globalstr1151"));
    EXPECT_TRUE(sees("1,500"));
    EXPECT_EQ(drawn("Button/checkImg.png"), 0u) << "no automatic sweep";
}

TEST_F(CaveResult, ALostRunShowsTheTipsAndIsDoneAtOnce) {
    savedata.setbagvalue(4, 6);
    openResult(2, 102, 3, 1);
    h().step();
    // Three boxes were set, yet a lost run adds nothing to the bag.
    EXPECT_EQ(savedata.getbagvalue(4), 6);
    EXPECT_EQ(played("Sound/lose.mp3"), 1u);
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u);
    EXPECT_EQ(drawn("Ingame/boxframe.png"), 0u);
    EXPECT_EQ(drawn("MainScene/light.png"), 0u) << "no flash";
    EXPECT_EQ(drawn("Popup/gameovertip.png"), 1u);
    for (const char* tip : {"globalstr1273", "globalstr1274", "globalstr1275", "globalstr1276"}) EXPECT_TRUE(sees(tip));
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 1u) << "the hub's button";
    const auto lights = drawnItems("Popup/loselight.png");
    ASSERT_EQ(lights.size(), 1u);
    EXPECT_FLOAT_EQ(lights.front()->rect.getMidY(), 655.f);
    // The back key acts at once.
    answerTicketReread(20);
    // No deal has to be waited for, as a lost run has no cards, so the key sends the ticket
    // re-read straight away.
    h().backKey();
    EXPECT_EQ(sent("ticketallvalue"), 1u);
}

TEST_F(CaveResult, TheDailyQuestOfTheCaveCountsEveryResult) {
    savedata.setquestvalue(10, 3);
    savedata.setnewredonoff(3, 0);
    openResult(2);
    // A lost run counts too, from 3 to 4, and the red mark stays off.
    EXPECT_EQ(savedata.getquestvalue(10), 4);
    EXPECT_EQ(savedata.getnewredonoff(3), 0);
    // The new window keeps the save data, so the second result goes on from 4. At 5 the red mark
    // comes on.
    openWindow(1280.f);
    openResult(1, 105);
    EXPECT_EQ(savedata.getquestvalue(10), 5);
    EXPECT_EQ(savedata.getnewredonoff(3), 1);
}

// ----- cards -------------------------------------------------------------------------------------

struct PlaceCase {
    // The boxes won. The event's card is dealt on top of them, so three boxes with an event make
    // four cards.
    int boxes;
    bool event;
    std::vector<float> centres;
};

TEST_F(CaveResult, CardsStandAroundTheMiddleByTheirCount) {
    // Cards stand 200 apart around x 640, so the first of n is at 640 - 100 * (n - 1). Four cards
    // start at 340 and five at 240.
    const PlaceCase cases[] = {{1, false, {640.f}},
                               {2, false, {540.f, 740.f}},
                               {3, false, {440.f, 640.f, 840.f}},
                               {3, true, {340.f, 540.f, 740.f, 940.f}},
                               {5, false, {240.f, 440.f, 640.f, 840.f, 1040.f}}};
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.boxes);
        // The wide window shifts the scene's root, so the centres match only if the cards move
        // with it.
        openWindow(1520.f);
        // Both event values are written in every case, zeros included, so that no case depends on
        // the one before it.
        gm()->periodicEventGoods = c.event ? 1 : 0;
        gm()->periodicEventId = c.event ? 3 : 0;
        openResult(1, 102, c.boxes);
        dealt();
        EXPECT_EQ(cardCentres(), c.centres);
    }
}

TEST_F(CaveResult, TheEventsGoodsTakeTheLastCardAndNoBox) {
    gm()->periodicEventGoods = 1;
    gm()->periodicEventId = 3;
    savedata.setbagvalue(9, 0);
    openResult(1, 102, 2, 2);
    // The event's card adds no material: three cards are dealt, but the slot rises by 2.
    EXPECT_EQ(savedata.getbagvalue(9), 2) << "the boxes only";
    dealt();
    EXPECT_EQ(cardCentres(), (std::vector<float>{440.f, 640.f, 840.f}));
    const auto icons = drawnItems("MainScene/Event/eventIcon3.png");
    ASSERT_EQ(icons.size(), 1u);
    // The icon's left edge is measured from the last card's centre at 840: 840 - 78 + 30 = 792.
    EXPECT_NEAR(icons.front()->rect.getMinX(), 840.f - 78.f + 30.f, 0.01f);
    EXPECT_TRUE(sees("globalstr1601"));
    EXPECT_EQ(drawn("Item/5/2-5.png"), 2u);
}

// The cards' faces are made while the boxes fade in, out of sight: each of the five frames holds
// its face, name, cover, amount and flash once the cards are dealt.
TEST_F(CaveResult, CardFacesAreMadeUnseenBeforeTheDeal) {
    CaveEndScene* scene = openResult(1, 102, 3);
    // The scene counts as dealt from phase 2 on. All five card frames are prepared, though this
    // run fills only three.
    result_cards::expectFacesMadeUnseenUntilTheDeal(h(), [&] { return scene->phase >= 2; }, 5u, 3u, 5u);
    // Only the three boxes won show a material; the spare frames add no picture.
    EXPECT_EQ(drawn("Item/5/3-5.png"), 3u);
}

TEST_F(CaveResult, TheBoxesFadeInByEightAFrame) {
    openResult(1, 102, 1);
    // The first tick shows the title and starts the deal.
    h().step();
    // The fade starts in the same frame as the title, so one step already gives 8.
    EXPECT_EQ(cardBoxOpacity(), 8);
    h().step(9);
    EXPECT_EQ(cardBoxOpacity(), 80);
    // Frame 31 gives 31 * 8 = 248, one step short of opaque, so the card's flash must not be drawn
    // yet. The next step would give 256 and stops at 255, and the flash and the gear frame appear
    // in that same frame.
    h().step(21);
    EXPECT_EQ(cardBoxOpacity(), 248);
    EXPECT_EQ(drawn("Effect/1.png"), 0u) << "not dealt yet";
    h().step(1);
    EXPECT_EQ(cardBoxOpacity(), 255);
    EXPECT_EQ(drawn("Effect/1.png"), 1u);
    EXPECT_EQ(drawn("Gear/gearframe.png"), 1u);
}

TEST_F(CaveResult, ACardOpensOnceWhenTheTouchIsWithinItsBox) {
    openResult(1, 102, 1, 4);  // one card at x 640
    touchAt(640.f, 344.f);
    h().step();
    EXPECT_EQ(drawn("Popup/cardbox.png"), 1u) << "not dealt yet: nothing opens";
    dealt();
    // The card is centred on (640, 344). These points lie 81 to each side or 90 above and below,
    // just outside, while the corner touched afterwards is 80 across and 89 up and still counts.
    const struct {
        float x, y;
    } misses[] = {{559.f, 344.f}, {721.f, 344.f}, {640.f, 254.f}, {640.f, 434.f}};
    for (const auto& m : misses) {
        touchAt(m.x, m.y);
        h().step();
        EXPECT_EQ(drawn("Popup/cardbox.png"), 1u) << m.x << "," << m.y;
    }
    touchAt(720.f, 433.f);  // the box's corner
    h().step();
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u);
    EXPECT_EQ(played("Sound/card2.mp3"), 1u);
    ASSERT_NE(counter(), nullptr);
    // The counter shows the cards still closed, not those opened.
    EXPECT_EQ(counter()->getString(), "0");
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u) << "the last card opened by touch ends the deal";
    touchAt(640.f, 344.f);
    h().step();
    EXPECT_EQ(played("Sound/card2.mp3"), 1u) << "a second touch opens nothing";
}

TEST_F(CaveResult, OpenAllOpensEveryCardLeft) {
    openResult(1, 102, 3);
    dealt();
    touchAt(640.f, 344.f);
    h().step();
    EXPECT_EQ(counter()->getString(), "2");
    // The press only darkens the button; the cards open on the release.
    pressAt(640.f, 50.f);
    h().step();
    EXPECT_EQ(drawnItems("Button/allcheckbutton.png").front()->color, engine::Color3B(130, 130, 130));
    releaseAt(640.f, 50.f);
    h().step();
    EXPECT_EQ(drawn("Popup/cardbox.png"), 0u);
    // One sound from the card touched by hand and two from the cards opened together.
    EXPECT_EQ(played("Sound/card2.mp3"), 3u);
    EXPECT_EQ(counter()->getString(), "0");
    EXPECT_EQ(drawn("Button/closebutton.png"), 1u);
    EXPECT_EQ(drawn("Button/allcheckbutton.png"), 1u) << "the hub's button in place of open all";
}

TEST_F(CaveResult, TheCounterPulsesUpToOneAndAHalfAndBack) {
    openResult(1, 102, 2);
    dealt();
    touchAt(540.f, 344.f);
    // The scale grows by 0.08 a frame until it has passed 1.5, at 1 + 7 * 0.08 = 1.56, then
    // shrinks by the same step. The second 1.00 at the end checks that the pulse stops and does
    // not start over.
    const float expected[] = {1.08f, 1.16f, 1.24f, 1.32f, 1.40f, 1.48f, 1.56f, 1.48f, 1.40f,
                              1.32f, 1.24f, 1.16f, 1.08f, 1.00f, 1.00f};
    for (float scale : expected) {
        h().step();
        EXPECT_NEAR(counter()->getScale(), scale, 0.001f);
    }
}

TEST_F(CaveResult, TheGearLightHoldsTenFramesThenFades) {
    openResult(1, 102, 1);
    dealt();
    touchAt(640.f, 344.f);
    auto light = [&] {
        const auto items = h().drawnWithTexture("Effect/gearlight.png");
        return items.empty() ? -1 : static_cast<int>(items.front()->opacity);
    };
    // Nine frames at full opacity, then 7 less each frame from the tenth: 255 to 248, and 248 - 35
    // * 7 = 3. The last step would go below zero and must stop at 0, not wrap round to a bright
    // value.
    h().step(9);
    EXPECT_EQ(light(), 255);
    h().step(1);
    EXPECT_EQ(light(), 248);
    h().step(35);
    EXPECT_EQ(light(), 3);
    h().step(1);
    EXPECT_EQ(light(), 0);
}

TEST_F(CaveResult, TheFlashIsGoneAfterTwentySixFrames) {
    openResult(1, 102, 1);
    // Answers -1 when the flash is not drawn at all, so the final 0 means it is still drawn but
    // fully transparent.
    auto flash = [&] {
        const auto items = h().drawnWithTexture("MainScene/light.png");
        return items.empty() ? -1 : static_cast<int>(items.front()->opacity);
    };
    h().step();
    // The flash loses 10 a frame from 255: 245 after the first, 5 after the twenty-fifth, and the
    // twenty-sixth stops at 0.
    EXPECT_EQ(flash(), 245);
    h().step(24);
    EXPECT_EQ(flash(), 5);
    h().step(1);
    EXPECT_EQ(flash(), 0);
}

// ----- a lost run's tips and the buttons ---------------------------------------------------------

TEST_F(CaveResult, TheTipsStandTwoHundredLeftButInKorean) {
    for (int language : {0, 8}) {
        SCOPED_TRACE(language);
        openWindow(1520.f);
        gm()->language = language;
        openResult(2);
        h().step();
        const auto panels = drawnItems(language == 8 ? "Popup/gameovertip.png" : "Popup/gameovertip.png");
        ASSERT_EQ(panels.size(), 1u);
        // On this window the root stands 120 to the right, so a panel at -110 still begins inside
        // the window, at 10.
        EXPECT_FLOAT_EQ(panels.front()->rect.getMinX() - offset(), language == 8 ? 90.f : -110.f);
        // The first row's cover shows while the finger is on it.
        const float left = language == 8 ? 340.f : 140.f;
        pressAt(left, 400.f);
        h().step();
        EXPECT_EQ(drawn("ButtonCover/gameovertipcover1.png"), 1u);
        releaseAt(left + 300.f, 400.f);
        h().step();
        EXPECT_EQ(drawn("ButtonCover/gameovertipcover1.png"), 0u);
        // The rows move by the same 200 as the panel, from 340 to 140, and one unit left of their
        // edge already misses.
        pressAt(left - 1.f, 400.f);
        h().step();
        EXPECT_EQ(drawn("ButtonCover/gameovertipcover1.png"), 0u) << "left of the rows";
        releaseAt(left - 1.f, 400.f);
    }
    // The game manager is shared, so the language is put back for whatever runs next.
    gm()->language = 0;
}

TEST_F(CaveResult, TheCheckboxWinsWhereItMeetsTheThirdButton) {
    // The reply is held back so that the checks below run while the request is still open.
    answer("ticketuse3", Reply::ok("[]").after(1000));
    savedata.setmyticketvalue(5, false);
    openResult(1, 105, 1);
    dealt();
    touchAt(640.f, 344.f);  // the one card: done
    h().step();
    pressAt(900.f, 50.f);
    h().step();
    // This point lies on both the checkbox and the third button. A pressed button would be
    // darkened, so plain white shows that the checkbox took the touch.
    EXPECT_EQ(drawnItems("Button/sotangbutton.png").front()->color, engine::Color3B::WHITE);
    releaseAt(900.f, 50.f);
    // The release both sets the switch and sends the first ticket use, once.
    EXPECT_EQ(savedata.getserversotangonoff(), 1) << "the automatic sweep switched on";
    EXPECT_EQ(sent("ticketuse3"), 1u);
}

TEST_F(CaveResult, TheTicketTextStopsTheCapAtNinetyNine) {
    savedata.setmainlv(97);
    savedata.setmyticketvalue(120, false);
    openResult(2);
    // The tickets held are not cut to the cap, only the cap itself is limited. Level 10 gives 14,
    // four above it; four above level 97 would be 101, and the text stops at 99.
    EXPECT_TRUE(sees("120/99"));
    openWindow(1280.f);
    savedata.setmainlv(10);
    savedata.setmyticketvalue(-4, false);
    openResult(2);
    // A negative ticket count is shown as 0.
    EXPECT_TRUE(sees("0/14"));
}

TEST_F(CaveResult, TheHubsButtonOpensTheHubOverTheResult) {
    openWindow(1520.f);
    openResult(2);
    touchAt(700.f, 50.f);
    h().step();
    CavePopup* hub = h().find<CavePopup>();
    ASSERT_NE(hub, nullptr);
    // The hub is a child of the shifted scene, so its x of -120 cancels the root's offset and
    // lines it up with the window.
    EXPECT_FLOAT_EQ(hub->getPosition().x, -120.f);
    EXPECT_EQ(hub->getLocalZOrder(), 99999);
}

// The way to town given up on by the runner: the reload popup over the result; its retry sends
// the ticket re-read again and the town follows.
TEST_F(CaveResult, AGivenUpWayToTownIsSentAgainFromTheReloadPopup) {
    // The first five re-reads fail and use up the tries; the sixth, sent by the retry button, gets
    // the answer with 12 tickets.
    answer("ticketallvalue", Reply::failure(), 5);
    answerTicketReread(12);
    CaveEndScene* scene = openResult(2);
    h().backKey();
    // Twenty seconds of frames at 59 a second, which leaves room for all five tries.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    EXPECT_EQ(h().find<ReloadPopup>()->getParent(), scene);
    EXPECT_EQ(sent("ticketallvalue"), 5u);
    engine::Sprite* retry = h().find<ReloadPopup>()->rightButton();
    const engine::Rect box = retry->getBoundingBox();
    // The bounding box is in the parent's coordinates, so the parent converts its centre into a
    // window point.
    h().touch(retry->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    ASSERT_TRUE(h().stepUntil([&] { return dynamic_cast<MainScene*>(h().scene()) != nullptr; }, 120));
    EXPECT_EQ(sent("ticketallvalue"), 6u);
    EXPECT_EQ(savedata.getmyticketvalue(), 12);
}

// A request of a popup over the result is the popup's: the result neither retries it nor opens
// a reload popup for it.
TEST_F(CaveResult, ARequestOfAnotherScreenIsLeftToIt) {
    openResult(2);
    // A given-up request the result did not send, with its reply still missing. The 998 must stay
    // as it is for the screen that owns the request.
    savedata.setwhatserverloading(22);
    savedata.setfullloadingcnt(1);
    savedata.setnowloadingcnt(0);
    savedata.setreloadonoff(998);
    h().step(5);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(savedata.getreloadonoff(), 998);
    // Now a ticket use with its reply in and a verdict set. The result must neither go on to send
    // its own report nor clear the request number.
    savedata.setwhatserverloading(98);
    savedata.setnowloadingcnt(1);
    savedata.setreloadonoff(0);
    savedata.setserverreturnvalue(10);
    h().step(5);
    EXPECT_EQ(sent("caveend"), 0u) << "a ticket use the result did not send";
    EXPECT_EQ(savedata.getwhatserverloading(), 98);
}

// ----- the ways out ------------------------------------------------------------------------------

struct ExitCase {
    const char* name;
    int outcome;
    float x, y;  // 0, 0: the back key
    // Only null or not matters to the test: it expects one ticketallvalue request, or none.
    const char* page;   // the request, nullptr for none
    const char* later;  // the screen opened (by its node name), or a later one named in the log
    int gearBack;
    // Compared only where it is 2, the way to the gacha screen.
    int moveMode;
    const char* scene;  // what runs afterwards: "MainScene", "GearScene" or "GachaBoxScene"
};

class CaveResultExits : public CaveResult, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(CaveResultExits, EachWayOutLeadsToTownOrTheEquipmentScreen) {
    const ExitCase& c = GetParam();
    answerTicketReread(17);
    answer("bag", fixtureReply("bag.json"));
    // The switch starts on, and openResult stores 102 as the content, so the zeros checked at the
    // end prove that each way out clears both.
    savedata.setserversotangonoff(1);
    savedata.setgearbackbuttononoff(0);
    savedata.setgameovermovecnt(0);
    openResult(c.outcome);
    // A won result offers its close button only once every card is open, so all are opened first.
    // A lost run can be left at once.
    if (c.outcome == 1) {
        dealt();
        touchAt(640.f, 50.f);  // open all
        h().step();
    }
    // Messages from opening the result are dropped, so a later screen found in the log was named
    // after the way out was taken.
    h().clearLog();
    if (c.x == 0.f) h().backKey();
    else touchAt(c.x, c.y);
    ASSERT_TRUE(h().stepUntil(
        [&] {
            const std::string scene = c.scene;
            if (scene == "GearScene") return dynamic_cast<GearScene*>(h().scene()) != nullptr;
            if (scene == "GachaBoxScene") return dynamic_cast<GachaBoxScene*>(h().scene()) != nullptr;
            return dynamic_cast<MainScene*>(h().scene()) != nullptr;
        },
        120))
        << h().scene()->getName();
    EXPECT_EQ(sent("ticketallvalue"), c.page ? 1u : 0u);
    // The town opens the skill screen once its bag request is answered.
    if (c.later) {
        // The later screen is looked for after the town is already running, with a wait of its own
        // of up to 300 frames.
        EXPECT_TRUE(
            h().stepUntil([&] { return h().logContains(c.later) || h().findByName(c.later) != nullptr; }, 300))
            << c.later;
    }
    EXPECT_EQ(savedata.getgearbackbuttononoff(), c.gearBack);
    EXPECT_EQ(savedata.getserversotangonoff(), 0);
    EXPECT_EQ(savedata.getsendvalue1(), 0);
    // The ticket count changes to 17 only on the ways that read it again.
    if (c.page) {
        EXPECT_EQ(savedata.getmyticketvalue(), 17);
    }
    if (c.moveMode == 2) {
        EXPECT_EQ(savedata.getgameovermovecnt(), 2);
    }
}

// The ways into town re-read the tickets first, while the equipment and gacha tips change the
// scene without that request. The tips' x of 150 fits the rows of the default language, which
// begin at 140.
INSTANTIATE_TEST_SUITE_P(
    Ways, CaveResultExits,
    ::testing::Values(
        ExitCase{"Close", 1, 500.f, 50.f, "ticketallvalue", nullptr, 0, 0, "MainScene"},
        ExitCase{"BackKey", 1, 0.f, 0.f, "ticketallvalue", nullptr, 0, 0, "MainScene"},
        ExitCase{"EquipmentTip", 2, 150.f, 450.f, nullptr, nullptr, 1, 0, "GearScene"},
        ExitCase{"SkillTip", 2, 150.f, 300.f, "ticketallvalue", "SkillUpgradePopup", 0, 1, "MainScene"},
        ExitCase{"GachaTip", 2, 150.f, 200.f, nullptr, nullptr, 0, 2, "GachaBoxScene"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

// A first cave battle loads these ahead of its result: each is one the won result asks for.
TEST_F(CaveResult, ThePicturesLoadedAheadOfAFirstWinAreOnesTheWinShows) {
    ASSERT_NE(openResult(1, 102, 2, 3), nullptr);
    dealt();
    // Expects an empty list of pictures absent from the dealt result, so an entry the win no
    // longer shows is named in the failure.
    EXPECT_EQ(picturesNotInScene(h(), CaveEndScene::picturesOfAWin()), std::vector<std::string>{});
}

}  // namespace
