// The mirror battle's entry in the lobby: the fights left, a fight asked of the server and the
// battle it leads to behind the loading overlay, the extra fights bought for diamonds within the
// VIP level's limit, the diamond shop once they are spent, and closing.
#include <gtest/gtest.h>

#include "ResultTestFixture.h"
#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "battle/MirrorPopup.h"
#include "engine/scene/Label.h"
#include "shop/DiaPopup.h"
#include "testing/ScreenQueries.h"

using namespace result_test;

namespace {

// 35,000 VIP points are level 6, which may buy three mirror fights a day.
constexpr int kLevelSixPoints = 35000;

// Each test seeds the saved counts, opens the popup over a bare lobby scene and presses fixed
// screen points. The popup's outcome is then read from three places: the saved data, the requests
// sent and the texts drawn.
class MirrorEntry : public ResultTest {
protected:
    MirrorPopup* openPopup(int fightsLeft, int bought, int vipPoints, int diamonds) {
        // Slot 4 holds the mirror fights in both daily tables: here the fights left, on the next
        // line the buys already made. All four values are stored before the popup is created, so
        // that it opens on them.
        savedata.settodaycontentsuse(4, fightsLeft);
        savedata.settodaycontentsbuyonoff(4, bought);
        savedata.setmyvippoint(vipPoints);
        savedata.setmydiavalue(diamonds);
        // The lobby clears any banner before it opens a popup.
        savedata.setalarmcnt(9999);
        savedata.setalarmnew(0);
        savedata.setalarmremove(0);
        lobby = engine::Scene::create();
        lobby->setName("MainScene");
        h().run(lobby);
        MirrorPopup* popup = MirrorPopup::create();
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_NE(popup, nullptr);
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        lobby->addChild(popup, 99999);
        // One frame runs before the popup is handed back, so its texts are already drawn when a
        // test looks for them.
        h().step();
        return popup;
    }
    void pressFight() { h().touch(640.f, 190.f); }
    void pressClose() { h().touch(870.f, 590.f); }
    // The battle type is compared as well, since finding a BattleScene alone would also pass for a
    // battle of another kind.
    bool mirrorBattleRuns() const {
        BattleScene* battle = h().find<BattleScene>();
        return battle && battle->battletype == BATTLE_TYPE_MIRROR;
    }

    engine::Scene* lobby = nullptr;
};

// One state of the counts and what a single press must do in it. A zero alarm is not checked at
// all, whereas a false shop does assert that no shop opened.
struct EntryCase {
    const char* name;
    int fights;
    int bought;
    int diamonds;
    std::vector<const char*> texts;  // shown before the press
    int code;                        // request fired by the press; 0 none
    int alarm;
    bool shop;
};

class MirrorEntryRules : public MirrorEntry, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(MirrorEntryRules, TheButtonFightsBuysOrOpensTheShop) {
    const EntryCase& c = GetParam();
    MirrorPopup* popup = openPopup(c.fights, c.bought, kLevelSixPoints, c.diamonds);
    EXPECT_EQ(popup->buyLimit, 3);
    for (const char* text : c.texts) EXPECT_TRUE(sees(text)) << text;
    EXPECT_EQ(savedata.getwhatsendtouchcnt(), 7);
    pressFight();
    // Read before any frame has run: the press itself sets the request code, and the step below
    // lets the request go out.
    EXPECT_EQ(savedata.getwhatserverloading(), c.code);
    h().step();
    if (c.code == 5) {
        // The 4 is the mirror's slot number again, and it must reach the server as code=4 in the
        // request's body.
        EXPECT_EQ(savedata.getsendvalue1(), 4);
        EXPECT_EQ(sent("contentsuse7"), 1u);
        EXPECT_NE(http->requestsTo(page("contentsuse7")).front().body.find("code=4"), std::string::npos);
    }
    if (c.code == 8) {
        EXPECT_NE(http->requestsTo(page("diause")).front().body.find("code=7"), std::string::npos);
    }
    if (c.alarm) {
        EXPECT_TRUE(sees(alarm(c.alarm)));
    }
    // The diamond shop opens over the popup on its VIP page.
    engine::Node* shop = named("DiaPopup");
    EXPECT_EQ(shop != nullptr, c.shop);
    // The popup must stay in the scene whatever the press did, the shop included, as that opens as
    // its child.
    EXPECT_EQ(h().find<MirrorPopup>(), popup);
    if (c.shop) {
        EXPECT_EQ(shop->getParent(), popup);
        EXPECT_EQ(shop->convertToWorldSpace(engine::Vec2(0.f, 0.f)), engine::Vec2(0.f, 0.f));
        EXPECT_EQ(static_cast<DiaPopup*>(shop)->getPageMode(), 1);
    }
    // The condition groups as (fight or shop) ? 1 : 0. A buy, a buy that is too dear and the press
    // that does nothing leave this sound unplayed.
    EXPECT_EQ(played("Sound/normalbutton.mp3"), c.code == 5 || c.shop ? 1u : 0u);
}

// With two buys made the next costs 70, so 70 diamonds send the request and 69 only raise alarm 3.
// The "(1 / 3)" is the one buy left of three. Exactly three buys made opens the shop; four, above
// the limit, still reads "Sold out" but the press opens nothing and sends nothing.
INSTANTIATE_TEST_SUITE_P(
    Counts, MirrorEntryRules,
    ::testing::Values(EntryCase{"AFightLeft", 1, 0, 0, {"Fights left: 1", "Fight"}, 5, 0, false},
                      EntryCase{"ABuyAffordable", 0, 2, 70, {"Fights left: 0", "Buy", "70", "(1 / 3)"}, 8, 0, false},
                      EntryCase{"ABuyTooDear", 0, 2, 69, {"Buy", "70"}, 0, 3, false},
                      EntryCase{"EveryBuySpent", 0, 3, 500, {"Sold out", "Raise VIP"}, 0, 0, true},
                      EntryCase{"MoreBuysThanTheLimitNow", 0, 4, 500, {"Sold out", "Raise VIP"}, 0, 0, false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(MirrorEntry, AGrantedFightLoadsAndStartsTheMirrorBattle) {
    answer("contentsuse7", R"([{"return":1}])");
    MirrorPopup* popup = openPopup(1, 0, 0, 0);
    pressFight();
    // The answer takes some frames to arrive, so the test waits for the overlay, for 60 frames at
    // the most, and reads the lowered count only then.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LoadingPopup>() != nullptr; }, 60));
    EXPECT_EQ(savedata.gettodaycontentsuse(4), 0);
    EXPECT_EQ(popup->fightsLeft, 0);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);
    engine::testkit::finishTextureLoads(h());
    // The wait is tied to the overlay's own tick limit with 60 frames to spare, so it follows if
    // that limit is changed.
    EXPECT_TRUE(h().stepUntil([&] { return mirrorBattleRuns(); }, LoadingPopup::kTickLimit + 60));
}

TEST_F(MirrorEntry, ARefusedFightKeepsTheCount) {
    // Each reply has its own message: 10000 gives alarm 191 and 0 gives alarm 70. Neither may
    // lower the two fights left or bring up the loading overlay.
    for (const auto& [reply, kind] : {std::pair{R"([{"return":10000}])", 191}, std::pair{R"([{"return":0}])", 70}}) {
        SCOPED_TRACE(reply);
        http->clearRequests();
        answer("contentsuse7", reply, 1);
        openPopup(2, 0, 0, 0);
        pressFight();
        h().step(3);
        EXPECT_TRUE(sees(alarm(kind)));
        EXPECT_EQ(savedata.gettodaycontentsuse(4), 2);
        EXPECT_EQ(h().find<LoadingPopup>(), nullptr);
    }
}

TEST_F(MirrorEntry, ABoughtFightPaysDiamondsAndVipPointsAndCanBeFought) {
    struct Case {
        int vipPoints;
        bool levelUp;  // 34,960 + 50 reaches level 6
    };
    // The first round has two buys made and pays 70: points go from 35000 to 35070 and diamonds
    // from 100 to 30. The second has one buy made and pays 50: points go from 34960 to 35010, past
    // the level's 35000, and diamonds from 100 to 50.
    for (const Case& c : {Case{kLevelSixPoints, false}, Case{34960, true}}) {
        SCOPED_TRACE(c.vipPoints);
        h().clearLog();
        answer("diause", R"([{"return":1,"code":7,"result_goods":1,"result_buycount":3}])", 1);
        MirrorPopup* popup = openPopup(0, 2, c.vipPoints, 100);
        // Level 5 allows two buys: the third one is only open at level 6.
        if (c.levelUp) savedata.settodaycontentsbuyonoff(4, 1);
        // The popup was opened with two buys made. When the count is changed to one afterwards,
        // these two calls make it take up the new count, and they must run before the price is
        // read.
        popup->serverFunction();
        popup->whatpopupFunction();
        // Kept from before the press, so that the sums below use what this buy cost, whatever the
        // popup's price becomes afterwards.
        const int price = popup->price;
        pressFight();
        h().step(3);
        EXPECT_EQ(savedata.getmyvippoint(), c.vipPoints + price);
        EXPECT_EQ(savedata.getmydiavalue(), 100 - price);
        EXPECT_EQ(savedata.getmainvaluenew(), 3);
        // The two outcomes exclude each other: a plain buy shows alarm 1, while a buy that raises
        // the level opens the shop instead.
        EXPECT_EQ(sees(alarm(1)), !c.levelUp);
        EXPECT_EQ(named("DiaPopup") != nullptr, c.levelUp);
        EXPECT_EQ(savedata.getrealtempvalue5(), 0) << "the shop spends the reason as it opens";
        if (engine::Node* shop = named("DiaPopup")) shop->removeFromParent();
        EXPECT_EQ(popup->fightsLeft, 1);
        EXPECT_TRUE(sees("Fights left: 1"));
        EXPECT_TRUE(sees("Fight"));
        // A failed expectation above does not end the loop, so the value is cleared by hand to
        // keep one round from reaching the next.
        savedata.setrealtempvalue5(0);
    }
}

// The buy's answer pays on its own frame, which also makes the banner, and lays the counts' texts
// out on the next; a press on the frame between lays them out first.
TEST_F(MirrorEntry, ABoughtFightsCountsFollowItsAnswerByAFrameOrComeWithAPress) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed on the frame between" : "left alone");
        answer("diause", R"([{"return":1,"code":7,"result_goods":1,"result_buycount":3}])", 1);
        MirrorPopup* popup = openPopup(0, 0, kLevelSixPoints, 100);
        const int price = popup->price;
        // The popup's own text, before it is drawn.
        const auto holds = [&](const std::string& text) {
            return !h().findAll([&](const engine::Node* n) {
                          const auto* label = dynamic_cast<const engine::Label*>(n);
                          return label && label->getString() == text;
                      }, popup).empty();
        };
        pressFight();
        // Stops on the very frame that pays. A fixed number of steps could run past the single
        // frame on which the count is new and the text still old.
        ASSERT_TRUE(h().stepUntil([&] { return savedata.getmydiavalue() == 100 - price; }, 10));
        EXPECT_EQ(popup->fightsLeft, 1);
        EXPECT_TRUE(holds("Fights left: 0"));
        if (pressed) {
            h().touchDown(640.f, 190.f);
            // No frame has run since the touch, so the new text can only come from the press
            // itself.
            EXPECT_TRUE(holds("Fights left: 1"));
            h().touchUp(10.f, 10.f);  // let go off the button: no fight
        }
        h().step();
        EXPECT_TRUE(holds("Fights left: 1"));
        EXPECT_TRUE(sees("Fights left: 1"));
        EXPECT_TRUE(sees("Fight"));
        EXPECT_FALSE(sees("Fights left: 0"));
        popup->removeFromParent();
        h().step();
    }
}

// The return value 3 counts as a refusal like 0 does, with the same alarm 70; diamonds and VIP
// points both stay as they were.
TEST_F(MirrorEntry, ARefusedBuyTakesNoDiamonds) {
    answer("diause", R"([{"return":3}])");
    openPopup(0, 0, kLevelSixPoints, 100);
    pressFight();
    h().step(3);
    EXPECT_TRUE(sees(alarm(70)));
    EXPECT_EQ(savedata.getmydiavalue(), 100);
    EXPECT_EQ(savedata.getmyvippoint(), kLevelSixPoints);
}

TEST_F(MirrorEntry, CloseAndTheBackKeyRemoveThePopupUnlessARequestIsAwaited) {
    MirrorPopup* popup = openPopup(1, 0, 0, 0);
    // A touch that moves from close to the fight button does nothing.
    h().touchDown(870.f, 590.f);
    h().touchMove(640.f, 190.f);
    h().touchUp(640.f, 190.f);
    h().step();
    EXPECT_EQ(popup->getParent(), lobby);
    EXPECT_EQ(savedata.getwhatserverloading(), 0);

    // Two separate things hold the back key: a nonzero loading count, and the key's own guard
    // count. Each is raised alone here and must keep the popup open.
    savedata.setfullloadingcnt(1);
    h().backKey();
    EXPECT_EQ(popup->getParent(), lobby);
    savedata.setfullloadingcnt(0);
    savedata.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_EQ(popup->getParent(), lobby);
    // Two frames run the guard down from 2, after which the key closes the popup and puts up a new
    // guard of 3.
    h().step(2);
    h().backKey();
    EXPECT_EQ(h().find<MirrorPopup>(), nullptr);
    EXPECT_EQ(savedata.getbackbuttoncnt(), 3);

    MirrorPopup* again = openPopup(1, 0, 0, 0);
    // A banner is under way at 44; closing must set it to 9999, the value openPopup uses for no
    // banner.
    savedata.setalarmcnt(44);
    pressClose();
    EXPECT_EQ(h().find<MirrorPopup>(), nullptr);
    EXPECT_EQ(savedata.getalarmcnt(), 9999);
    (void)again;
}

}  // namespace
