// The gacha hall by real touches: the stage, VIP and tutorial gates of its ten draw buttons,
// the locks that show them, the tutorial's pointer, the balances and their refresh, and the two
// ways out (back to the town underneath, or through the ticket re-read to a new town).
#include <string>
#include <vector>

#include "GachaTestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/render/DrawItem.h"
#include "ui/LabelTTFScroll.h"
#include "lobby/MainScene.h"
#include "net/ServerLoadingPopup.h"
#include "shop/GachaPersentPopup.h"
#include "shop/GoldBuyPopup.h"
#include "support/UnreadableTexts.h"

namespace {

class GachaHall : public GachaTestFixture {};

enum class Outcome { Confirm, Message, VipShop };

struct GateCase {
    const char* name;
    int tutorial;
    int stage;
    int vipPoints;
    int kind;
    int row;  // 0 single, 1 ten
    Outcome outcome;
    int message;  // the kind shown for Message
};

TEST_F(GachaHall, EachDrawButtonOpensTheConfirmationOnlyPastItsGates) {
    const GateCase cases[] = {
        {"kind 1 at stage 10", 999, 10, 0, 1, 0, Outcome::Message, 48},
        {"kind 4 at stage 10", 999, 10, 0, 4, 0, Outcome::Message, 48},
        {"kind 1 at stage 11", 999, 11, 0, 1, 0, Outcome::Confirm, 0},
        {"kind 4 at stage 11", 999, 11, 0, 4, 0, Outcome::Confirm, 0},
        {"ten of kind 3 at VIP 1, stage 11", 999, 11, 2000, 3, 1, Outcome::Confirm, 0},
        {"ten of kind 2 at VIP 1, stage 10", 999, 10, 2000, 2, 1, Outcome::Message, 48},
        {"ten of kind 2 at VIP 0 asks for VIP before the stage", 999, 5, 1999, 2, 1, Outcome::VipShop, 0},
        {"ten of kind 2 at VIP 1, stage 5", 999, 5, 2000, 2, 1, Outcome::Message, 48},
        {"kind 5 at stage 25", 999, 25, 5000, 5, 0, Outcome::Message, 125},
        {"ten of kind 5 at stage 25", 999, 25, 5000, 5, 1, Outcome::Message, 125},
        {"kind 5 at stage 26", 999, 26, 0, 5, 0, Outcome::Confirm, 0},
        {"ten of kind 5 at stage 26 needs no VIP", 999, 26, 0, 5, 1, Outcome::Confirm, 0},
        {"tutorial 6: box 1", 6, 1, 0, 1, 0, Outcome::Confirm, 0},
        {"tutorial 6: box 2", 6, 1, 0, 2, 0, Outcome::Message, 65},
        {"tutorial 7: box 1", 7, 1, 0, 1, 0, Outcome::Message, 65},
        {"tutorial 7: box 2", 7, 1, 0, 2, 0, Outcome::Confirm, 0},
        {"tutorial 8: box 3", 8, 1, 0, 3, 0, Outcome::Confirm, 0},
        {"tutorial 8: ten of box 3", 8, 30, 5000, 3, 1, Outcome::Message, 65},
        {"tutorial 9: box 1", 9, 1, 0, 1, 0, Outcome::Message, 65},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        save.settutorialcnt(c.tutorial);
        save.setnowstage(c.stage);
        save.setmyvippoint(c.vipPoints);
        save.setrealtempvalue4(0);
        save.setrealtempvalue3(0);
        openHall();
        tapDraw(c.kind, c.row);
        switch (c.outcome) {
            case Outcome::Confirm:
                ASSERT_NE(confirmation(), nullptr);
                EXPECT_EQ(save.getrealtempvalue4(), c.kind);
                EXPECT_EQ(save.getrealtempvalue3(), c.row + 1);
                EXPECT_EQ(shop(), nullptr);
                break;
            case Outcome::Message:
                EXPECT_TRUE(showsKind(c.message));
                EXPECT_EQ(confirmation(), nullptr);
                EXPECT_EQ(save.getrealtempvalue4(), 0);
                break;
            case Outcome::VipShop:
                // The diamond shop opened for reason 2 shows message 87 and resets the reason.
                ASSERT_NE(shop(), nullptr);
                h().step(2);
                EXPECT_TRUE(showsKind(87));
                EXPECT_EQ(save.getrealtempvalue5(), 0);
                EXPECT_EQ(confirmation(), nullptr);
                break;
        }
    }
}

TEST_F(GachaHall, TheLocksShowTheGatesAsTheHallOpens) {
    struct Case {
        int stage;
        int vipPoints;
        bool singlesOpen;  // kinds 1 to 4
        bool tensOpen;     // kinds 1 to 4
        bool kind5Open;
        bool sealShown;
    };
    const Case cases[] = {
        {10, 2000, false, false, false, false},
        {11, 1999, true, false, false, true},
        {11, 2000, true, true, false, false},
        {25, 0, true, false, false, true},
        {26, 0, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage * 10000 + c.vipPoints);
        save.setnowstage(c.stage);
        save.setmyvippoint(c.vipPoints);
        GachaBoxScene* scene = openHall();
        for (int kind = 1; kind <= 4; ++kind) {
            EXPECT_EQ(h().isShown(scene->lockOf(kind, 0)), !c.singlesOpen) << kind;
            EXPECT_EQ(h().isShown(scene->lockCoverOf(kind, 0)), !c.singlesOpen) << kind;
            EXPECT_EQ(h().isShown(scene->lockOf(kind, 1)), !c.tensOpen) << kind;
        }
        EXPECT_EQ(h().isShown(scene->lockOf(5, 0)), !c.kind5Open);
        EXPECT_EQ(h().isShown(scene->lockOf(5, 1)), !c.kind5Open);
        EXPECT_EQ(h().isShown(scene->vipSeal()), c.sealShown);
    }
}

// The texts drawn inside a ten-draw button of the hall's last frame.
std::vector<std::string> textsOnTenButton(const engine::testkit::Harness& h, int kind) {
    const engine::Rect button(362.f + 183.f * static_cast<float>(kind - 1), 31.f, 146.f, 82.f);
    std::vector<std::string> texts;
    for (const engine::DrawItem& item : h.drawList()) {
        const engine::Vec2 middle(item.rect.getMidX(), item.rect.getMidY());
        if (item.kind == engine::DrawKind::LABEL && item.opacity > 0 && button.containsPoint(middle)) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

// One text at one place: while the VIP seal and the stage lock both stand on a ten draw, the
// button shows the gate it meets first, the VIP level; the stage's text shows once the seal goes
// (the VIP level reached, or the seal taken away by a ten draw of the fifth box).
TEST_F(GachaHall, ATenDrawButtonShowsOneGateAtATime) {
    GameManager::getInstance()->textTable["globalstr1160"]["en"] = "Stage 1-10";
    GameManager::getInstance()->textTable["globalstr1177"]["en"] = "VIP 1";
    const struct {
        const char* name;
        int stage, vipPoints;
        bool reachVip;
        const char* shown;  // on the ten draws of kinds 1 to 4; null: none
    } cases[] = {
        {"both gates", 10, 0, false, "VIP 1"},
        {"the stage passed", 11, 0, false, "VIP 1"},
        {"the VIP level held", 10, 2000, false, "Stage 1-10"},
        {"the VIP level reached in the hall", 10, 1999, true, "Stage 1-10"},
        {"both passed", 11, 2000, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        save.setnowstage(c.stage);
        save.setmyvippoint(c.vipPoints);
        openHall();
        if (c.reachVip) save.setmyvippoint(2000);
        h().step(2);
        for (int kind = 1; kind <= 4; ++kind) {
            const std::vector<std::string> texts = textsOnTenButton(h(), kind);
            EXPECT_EQ(texts, c.shown ? std::vector<std::string>{c.shown} : std::vector<std::string>{}) << kind;
        }
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

// The hall reads whole in the game's words of both languages through the gates' changes: one
// text on each lock, none over another, whichever gate stands.
TEST_F(GachaHall, EveryTextCanBeReadWhicheverGateStands) {
    useGameTexts({{"globalstr1254", "Helmet box", "\xED\x88\xAC\xEA\xB5\xAC \xEC\x83\x81\xEC\x9E\x90"},
                  {"globalstr1255", "Armour box", "\xEA\xB0\x91\xEC\x98\xB7 \xEC\x83\x81\xEC\x9E\x90"},
                  {"globalstr1256", "Weapon box", "\xEB\xAC\xB4\xEA\xB8\xB0 \xEC\x83\x81\xEC\x9E\x90"},
                  {"globalstr1257", "Accessory box", "\xEC\x9E\xA5\xEC\x8B\xA0\xEA\xB5\xAC \xEC\x83\x81\xEC\x9E\x90"},
                  {"globalstr1258", "Boots box", "\xEC\x8B\xA0\xEB\xB0\x9C \xEC\x83\x81\xEC\x9E\x90"},
                  {"globalstr1259", "10 helmet boxes", "\xED\x88\xAC\xEA\xB5\xAC \xEC\x83\x81\xEC\x9E\x90 10\xEA\xB0\x9C"},
                  {"globalstr1260", "10 armour boxes", "\xEA\xB0\x91\xEC\x98\xB7 \xEC\x83\x81\xEC\x9E\x90 10\xEA\xB0\x9C"},
                  {"globalstr1261", "10 weapon boxes", "\xEB\xAC\xB4\xEA\xB8\xB0 \xEC\x83\x81\xEC\x9E\x90 10\xEA\xB0\x9C"},
                  {"globalstr1262", "10 accessory boxes", "\xEC\x9E\xA5\xEC\x8B\xA0\xEA\xB5\xAC \xEC\x83\x81\xEC\x9E\x90 10\xEA\xB0\x9C"},
                  {"globalstr1263", "10 boots boxes", "\xEC\x8B\xA0\xEB\xB0\x9C \xEC\x83\x81\xEC\x9E\x90 10\xEA\xB0\x9C"},
                  {"globalstr544", "Drop rates", "\xED\x9A\x8D\xEB\x93\x9D \xED\x99\x95\xEB\xA5\xA0"},
                  {"globalstr1160", "Stage 1-10", "1-10 \xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80"},
                  {"globalstr1161", "Stage 3-5", "3-5 \xEC\x8A\xA4\xED\x85\x8C\xEC\x9D\xB4\xEC\xA7\x80"},
                  {"globalstr1177", "VIP 1", "VIP 1"}});
    const struct {
        const char* name;
        int stage, vipPoints;
        bool fifthTenDrawn;
    } cases[] = {
        {"both gates", 10, 0, false},
        {"the VIP level held", 10, 2000, false},
        {"the seal taken by the fifth box", 26, 0, true},
    };
    for (const TextLanguage& language : kTextLanguages) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << language.name << ", " << c.name);
            GameManager::getInstance()->language = language.code;
            save.setnowstage(c.stage);
            save.setmyvippoint(c.vipPoints);
            openHall();
            if (c.fifthTenDrawn) {
                tapAt(1167.f, 72.f);
                ASSERT_NE(confirmation(), nullptr);
                confirmation()->removeFromParent();
            }
            h().step(2);
            EXPECT_EQ(unreadableTexts(h()), std::vector<std::string>());
            engine::Director::getInstance()->popScene();
            h().step();
        }
    }
}

// A ten draw of the fifth box lets the seal go while the four boxes' ten draws stay locked by
// the VIP level: their stage texts show on the locks again.
TEST_F(GachaHall, TheSealTakenAwayByTheFifthBoxLeavesTheStageTextsOnTheLocks) {
    save.setnowstage(26);
    save.setmyvippoint(0);
    GachaBoxScene* scene = openHall();
    for (int kind = 1; kind <= 4; ++kind) EXPECT_FALSE(h().isShown(scene->lockTextOf(kind, 1))) << kind;
    tapAt(1167.f, 72.f);
    ASSERT_NE(confirmation(), nullptr);
    EXPECT_FALSE(h().isShown(scene->vipSeal()));
    for (int kind = 1; kind <= 4; ++kind) {
        EXPECT_TRUE(h().isShown(scene->lockOf(kind, 1))) << kind;
        EXPECT_TRUE(h().isShown(scene->lockTextOf(kind, 1))) << kind;
    }
}

// The box names fit their 130-point frames, a long one a point smaller at a time, so that none
// runs as a marquee cut at the frame's edge; a short one keeps its size.
TEST_F(GachaHall, TheBoxNamesFitTheirFrames) {
    GameManager* manager = GameManager::getInstance();
    manager->textTable["globalstr1254"]["en"] = "Helmet box";
    manager->textTable["globalstr1257"]["en"] = "Accessory box";
    manager->textTable["globalstr1262"]["en"] = "10 accessory boxes";
    manager->textTable["globalstr1263"]["en"] = "10 boots boxes";
    manager->textTable["globalstr1261"]["en"] = "\xEC\x9E\xA5\xEC\x8B\xA0\xEA\xB5\xAC \xEC\x83\x81\xEC\x9E\x90 10\xEA\xB0\x9C";
    GachaBoxScene* scene = openHall();
    int names = 0;
    for (LabelTTFScroll* name : h().findAllOf<LabelTTFScroll>(scene)) {
        ++names;
        const std::string text = name->getLabel()->getString();
        SCOPED_TRACE(text);
        EXPECT_FALSE(name->isScrolling());
        EXPECT_LE(name->getLabel()->getContentSize().width, 130.f);
        if (text == "Helmet box") {
            EXPECT_EQ(name->getLabel()->getFontSize(), 19.f);
        }
        if (text == "10 accessory boxes") {
            EXPECT_LT(name->getLabel()->getFontSize(), 19.f);
        }
    }
    EXPECT_EQ(names, 10);
}

TEST_F(GachaHall, AVipLevelReachedWhileOpenUnlocksTheTenDrawsAtOnce) {
    save.setnowstage(11);
    save.setmyvippoint(1999);
    GachaBoxScene* scene = openHall();
    ASSERT_TRUE(h().isShown(scene->lockOf(2, 1)));
    save.setmyvippoint(2000);
    h().step();
    EXPECT_FALSE(h().isShown(scene->vipSeal()));
    for (int kind = 1; kind <= 4; ++kind) EXPECT_FALSE(h().isShown(scene->lockOf(kind, 1))) << kind;
}

TEST_F(GachaHall, AReleaseOverAnotherButtonDoesNothing) {
    save.setnowstage(30);
    openHall();
    h().touchDown(900.f, 690.f);  // the gold frame
    h().touchMove(435.f, 381.f);
    h().touchUp(435.f, 381.f);    // over the single draw of kind 1
    h().step();
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(h().find<GoldBuyPopup>(), nullptr);
}

TEST_F(GachaHall, TheTutorialPointsAtTheStepsBoxAndMarksTheDrawnOnes) {
    struct Case {
        int step;
        float handX;
        float handY;
        int drawn;  // boxes marked drawn (locked again, free mark gone)
    };
    const Case cases[] = {{6, 457.f, 357.f, 0}, {7, 640.f, 357.f, 1}, {8, 823.f, 357.f, 2}, {9, 105.f, 660.f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        save.settutorialcnt(c.step);
        save.setnowstage(1);
        GachaBoxScene* scene = openHall();
        // At most one frame of the pulse has run: the hand stands at its base or one unit
        // right and down of it.
        const float dx = scene->tutorialHand()->getPosition().x - c.handX;
        const float dy = scene->tutorialHand()->getPosition().y - c.handY;
        EXPECT_GE(dx, 0.f);
        EXPECT_LE(dx, 1.f);
        EXPECT_FLOAT_EQ(dy, -dx);
        for (int kind = 1; kind <= 3; ++kind) {
            const bool drawn = kind <= c.drawn;
            EXPECT_EQ(h().isShown(scene->freeMark(kind)), !drawn) << kind;
            EXPECT_EQ(h().isShown(scene->lockOf(kind, 0)), drawn) << kind;
        }
    }
}

TEST_F(GachaHall, DuringTheTutorialOnlyTheRatesAndTheExitAtStepNineWork) {
    struct Case {
        int step;
        bool backLeaves;
    };
    for (const Case c : {Case{7, false}, Case{9, true}}) {
        SCOPED_TRACE(c.step);
        save.settutorialcnt(c.step);
        save.setnowstage(1);
        openHall();
        // The gold and diamond frames refuse.
        tapAt(900.f, 690.f);
        EXPECT_TRUE(showsKind(65));
        EXPECT_EQ(h().find<GoldBuyPopup>(), nullptr);
        // The rates open.
        tapAt(ratesX(), 690.f);
        ASSERT_NE(h().find<GachaPersentPopup>(), nullptr);
        h().find<GachaPersentPopup>()->removeFromParent();
        // The back key is refused at every step.
        h().step(4);
        h().backKey();
        h().step();
        EXPECT_NE(hall(), nullptr);
        EXPECT_EQ(save.getbackbuttoncnt(), 2);
        h().step(3);
        tapBack();
        EXPECT_EQ(hall() == nullptr, c.backLeaves);
    }
}

TEST_F(GachaHall, LeavingPopsBackToTheTownUnlessEnteredFromAResult) {
    // Pushed by the town: back pops it and asks the town to redraw.
    save.setnowstage(30);
    openHall();
    tapBack();
    EXPECT_EQ(hall(), nullptr);
    EXPECT_EQ(save.getmainvaluenew(), 99);
    EXPECT_EQ(sent("ticketallvalue"), 0u);

    // From a result scene: the tickets are read again, then a new town replaces the hall.
    // The town's fixture fails every ticket re-read: this one is answered.
    http = std::make_shared<engine::testkit::ScriptedHttpTransport>();
    engine::HttpClient::getInstance().setTransport(http);
    http->setUnmatchedReply(Reply::ok(R"([{"return":1}])"));
    answer("ticketallvalue", Reply::ok(R"([{"uservalue0":5,"uservalue1":0,"uservalue2":1700000000}])"));
    save.setgameovermovecnt(2);
    openHall();
    h().backKey();
    EXPECT_EQ(save.getgameovermovecnt(), 0);
    EXPECT_EQ(save.getwhatserverloading(), 55);
    EXPECT_NE(h().find<ServerLoadingPopup>(), nullptr);
    ASSERT_TRUE(h().stepUntil(
        [] { return dynamic_cast<MainScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr; }, 240));
    EXPECT_EQ(sent("ticketallvalue"), 1u);
    EXPECT_EQ(save.getwhatserverloading(), 0);
}

TEST_F(GachaHall, TheBalancesAreGroupedByThousands) {
    struct Case {
        int diamonds;
        double gold;
        const char* diamondText;
        const char* goldText;
    };
    const Case cases[] = {
        {999, 0.0, "999", "0"},
        {1000, 1000.0, "1,000", "1,000"},
        {1000000, 1234567.0, "1,000,000", "1,234,567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.diamondText);
        save.setmydiavalue(c.diamonds);
        save.setmygoldvalue(c.gold);
        GachaBoxScene* scene = openHall();
        EXPECT_EQ(text(scene->diaText()), c.diamondText);
        EXPECT_EQ(text(scene->goldText()), c.goldText);
    }
}

TEST_F(GachaHall, ARefreshAskedOfTheHallRedrawsAndPopsOnlyItsOwnCounter) {
    save.setmydiavalue(100);
    GachaBoxScene* scene = openHall();

    // 99 is the town's: it stays for the town underneath.
    save.setmainvaluenew(99);
    h().step();
    EXPECT_EQ(save.getmainvaluenew(), 99);

    // 7 redraws without a pop.
    save.setmydiavalue(250);
    save.setmainvaluenew(7);
    h().step();
    EXPECT_EQ(save.getmainvaluenew(), 0);
    EXPECT_EQ(text(scene->diaText()), "250");
    EXPECT_FLOAT_EQ(scene->diaText()->getScale(), 1.f);

    // 3 pops the diamonds once: up by 0.04 a frame to 1.2, then back to 1.0.
    save.setmainvaluenew(3);
    h().step();
    EXPECT_NEAR(scene->diaText()->getScale(), 1.04f, 1e-4f);
    h().step(3);
    EXPECT_NEAR(scene->diaText()->getScale(), 1.16f, 1e-4f);
    h().step();
    EXPECT_NEAR(scene->diaText()->getScale(), 1.16f, 1e-4f);  // reached 1.2 and turned in the same frame
    h().step();
    EXPECT_NEAR(scene->diaText()->getScale(), 1.12f, 1e-4f);
    h().step(3);
    EXPECT_FLOAT_EQ(scene->diaText()->getScale(), 1.f);
    h().step(3);
    EXPECT_FLOAT_EQ(scene->diaText()->getScale(), 1.f);
    EXPECT_FLOAT_EQ(scene->goldText()->getScale(), 1.f);
}

TEST_F(GachaHall, TheLightFadesFirstAndHoldsBeforeItRisesAgain) {
    GachaBoxScene* scene = openHall();
    const int start = h().frames();
    // From 255 down by 2 a frame: 255 - 2 x 82 = 91 after 82 frames, held at 90 from the 83rd.
    ASSERT_TRUE(h().stepUntil([scene] { return scene->lightSprite()->getOpacity() == 90; }, 200));
    const int firstAt90 = h().frames();
    EXPECT_LE(firstAt90 - start, 83);
    EXPECT_GE(firstAt90 - start, 82);
    ASSERT_TRUE(h().stepUntil([scene] { return scene->lightSprite()->getOpacity() != 90; }, 50));
    EXPECT_EQ(h().frames() - firstAt90, 10);
    EXPECT_EQ(scene->lightSprite()->getOpacity(), 95);
}

}  // namespace
