// The hub's top-bar buttons and its back key, as tables over the button, the town and the
// tutorial; the back key's guards and its two destinations; the home button's membership read.
#include "GuildHubFixture.h"
#include "battle/LoadingPopup.h"
#include "engine/director/Director.h"
#include "lobby/MainScene.h"
#include "lobby/SettingPopup.h"
#include "guild/GuildSceneOpeners.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/RankInformationScene.h"
#include "pvp/RankingListView.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "shop/ticketbuyPopup.h"

namespace {

// Taps the hub's top bar, presses its back key and home button, and checks what follows: the popup
// found under the hub, the request code left in the save, or the scene that runs next. The tests
// share the fixture's hub, save and harness, and the table rows start again from fresh(mode).
// Values set before that call are there when the hub is made, while values set after it act on a
// hub already running. Game-wide fields such as guildVsMode sit in GameManager's singleton and
// outlast a hub, so some tests put them back by hand.
class GuildSceneButtons : public GuildHubFixture {
public:
    // A top-bar button by its tag (1 to 5).
    engine::ui::Button* barButton(int tag) const {
        // The tag alone is not enough, since the street's buildings use tags 1 to 6 as well. The
        // match must also be a Button exactly two levels below the scene, and the parent is
        // checked before its own parent is read.
        for (engine::Node* node : h().findAll([tag](const engine::Node* n) {
                 return n->getTag() == tag && dynamic_cast<const engine::ui::Button*>(n) != nullptr && n->getParent() &&
                        n->getParent()->getParent() == n->getScene();
             }, hub)) {
            return dynamic_cast<engine::ui::Button*>(node);
        }
        return nullptr;
    }
    // An unknown name answers false. A new popup needs a line here and a place in the table test's
    // list of names, or a row expecting it would pass without being checked.
    bool opened(const std::string& screen) const {
        if (screen == "SettingPopup") return h().find<SettingPopup>(hub) != nullptr;
        if (screen == "ticketbuyPopup") return h().find<ticketbuyPopup>(hub) != nullptr;
        if (screen == "GoldBuyPopup") return h().find<GoldBuyPopup>(hub) != nullptr;
        if (screen == "DiaPopup") return h().find<DiaPopup>(hub) != nullptr;
        return false;
    }
};

struct BarCase {
    int tag;
    int mode;
    int tutorial;
    const char* screen;  // the popup opened, or nullptr
    // Compared even when 0, so a row without a request also proves that none was started.
    int request;         // or the request started
    // 0 skips the message check; it does not assert that no message is shown.
    int message;         // or the message shown
};

// The town and the tutorial both change a button's result: tag 5 starts request 37 in mode 0 but
// 132 in modes 1 and 3, and at tutorial 12 tags 1, 3 and 5 show message 65 instead. Tag 2 in mode
// 3 does nothing at either tutorial value.
const BarCase kBar[] = {
    {1, 0, 999, "SettingPopup", 0, 0},   {2, 0, 999, "ticketbuyPopup", 0, 0}, {3, 0, 999, "GoldBuyPopup", 0, 0},
    {4, 0, 999, "DiaPopup", 0, 0},       {5, 0, 999, nullptr, 37, 0},          {5, 1, 999, nullptr, 132, 0},
    {5, 3, 999, nullptr, 132, 0},        {2, 3, 999, nullptr, 0, 0},           {2, 1, 999, "ticketbuyPopup", 0, 0},
    {1, 0, 12, nullptr, 0, 65},          {3, 1, 12, nullptr, 0, 65},           {5, 0, 12, nullptr, 0, 65},
    {2, 3, 12, nullptr, 0, 0},
};

TEST_F(GuildSceneButtons, EachTopBarButtonOpensItsScreenOrStartsItsRequest) {
    for (const BarCase& c : kBar) {
        SCOPED_TRACE("tag " + std::to_string(c.tag) + " mode " + std::to_string(c.mode) + " tutorial " +
                     std::to_string(c.tutorial));
        save.settutorialcnt(c.tutorial);
        // A non-zero start, so that the 0 expected after the diamond button is a real change.
        save.setpopuptouchcnt(9);
        fresh(c.mode);
        // With replies held back, the request code read two frames after the tap is still that of
        // the request just started.
        holdReplies();
        h().clearLog();
        engine::ui::Button* button = barButton(c.tag);
        ASSERT_NE(button, nullptr);
        tap(button);
        h().step(2);
        for (const char* screen : {"SettingPopup", "ticketbuyPopup", "GoldBuyPopup", "DiaPopup"}) {
            // Checks both ways: a row for GoldBuyPopup needs that one open and the other three
            // closed, and a nullptr row needs all four closed. Testing c.screen first keeps a null
            // pointer out of std::string.
            EXPECT_EQ(opened(screen), c.screen && std::string(c.screen) == screen) << screen;
        }
        EXPECT_EQ(save.getwhatserverloading(), c.request);
        if (c.message) {
            EXPECT_TRUE(showsKind(c.message));
        }
        if (c.request == 132) {
            EXPECT_EQ(save.getwhatrankcnt(), 7);
            EXPECT_TRUE(hub->isWorldRankRequested());
        }
        if (c.request == 37) {
            EXPECT_EQ(save.getsendrankcnt(), 1);
        }
        if (c.tag == 4 && c.screen) {
            EXPECT_EQ(save.getpopuptouchcnt(), 0);
        }
    }
}

TEST_F(GuildSceneButtons, TheTicketButtonShowsTheClockWhileHeldOutsideTheWorldGuildTown) {
    for (int mode : {0, 3}) {
        SCOPED_TRACE(mode);
        fresh(mode);
        engine::ui::Button* button = barButton(2);
        const engine::Vec2 at = worldCentre(button);
        h().touchDown(at.x, at.y);
        // Read between touch down and touch up, as the panel shows only during the press. In mode
        // 3 the same press must leave the panel hidden and the button without the grey tint.
        EXPECT_EQ(hub->getTicketInfoPanel()->isVisible(), mode == 0);
        EXPECT_EQ(button->getColor() == engine::Color3B(130, 130, 130), mode == 0);
        h().touchUp(at.x, at.y);
        EXPECT_FALSE(hub->getTicketInfoPanel()->isVisible());
    }
}

TEST_F(GuildSceneButtons, TheBackKeyIsIgnoredBehindItsGuards) {
    struct Guard {
        const char* name;
        // A plain function pointer, so the lambdas capture nothing and reach the fixture through
        // the parameter.
        void (*set)(GuildSceneButtons&);
    };
    const Guard guards[] = {
        {"back-key guard", [](GuildSceneButtons& t) { t.save.setbackbuttoncnt(5); }},
        {"tutorial", [](GuildSceneButtons& t) { t.save.settutorialcnt(12); }},
        {"purchase on screen", [](GuildSceneButtons& t) { t.save.setbackbuttoninapponoff(1); }},
        {"loading layer", [](GuildSceneButtons&) { GameManager::getInstance()->loadingOverlayShown = 1; }},
        {"video on screen",
         [](GuildSceneButtons& t) {
             // The availability answer has to be in place before the click that asks for it.
             t.activity.answer("isVideoAvailable", "()Z", host::JavaValue(true));
             t.hub->onVideoClick(nullptr);
             // A failed ASSERT here returns from the lambda only; the test body carries on.
             ASSERT_TRUE(t.hub->isVideoOnScreen());
         }},
    };
    for (const Guard& g : guards) {
        SCOPED_TRACE(g.name);
        fresh(0);
        g.set(*this);
        GuildScene* before = hub;
        h().backKey();
        // More than twice the cover's 0.2 s fade, so a departure that had begun would show as a
        // changed scene.
        h().stepSeconds(0.5f);
        EXPECT_EQ(h().scene(), before);
        // Undoes every guard set through the save or GameManager; a leftover one would block the
        // key in the next row and hide a guard that no longer works.
        GameManager::getInstance()->loadingOverlayShown = 0;
        save.setbackbuttoninapponoff(0);
        save.settutorialcnt(999);
        save.setbackbuttoncnt(0);
    }
}

TEST_F(GuildSceneButtons, TheBackKeyLeavesForTheWorldTownOrTheLobby) {
    struct Case {
        int mode;
        // Whether the next scene is a hub again: mode 3 leads to a new GuildScene with lobbyMode
        // 1, while modes 1 and 0 lead to MainScene with lobbyMode 0.
        bool hub;
        int modeAfter;
    };
    for (const Case& c : {Case{3, true, 1}, Case{1, false, 0}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.mode);
        fresh(c.mode);
        GameManager::getInstance()->guildVsMode = 1;
        // Kept for comparing addresses only, because the old hub may be gone once the scene is
        // replaced.
        GuildScene* before = hub;
        h().backKey();
        // The black cover fades in over 0.2 s, then the scene is replaced.
        h().step(5);
        EXPECT_EQ(h().scene(), before);
        ASSERT_TRUE(h().stepUntil([&] { return h().scene() != before; }, 60));
        EXPECT_EQ(dynamic_cast<GuildScene*>(h().scene()) != nullptr, c.hub);
        EXPECT_EQ(dynamic_cast<MainScene*>(h().scene()) != nullptr, !c.hub);
        EXPECT_EQ(GameManager::getInstance()->lobbyMode, c.modeAfter);
        EXPECT_EQ(GameManager::getInstance()->guildVsMode, 0);
    }
}

TEST_F(GuildSceneButtons, TheHomeButtonReadsTheMembershipBeforeLeaving) {
    openHub(0);
    // Starts non-zero so that the 0 checked after the tap shows the button cleared it.
    GameManager::getInstance()->guildPendingAction = 3001;
    answer("guilduserindexcode", Reply::ok(membershipReply(0, 0)));
    tap(hub->getBackButton());
    EXPECT_EQ(save.getwhatserverloading(), 90);
    EXPECT_EQ(GameManager::getInstance()->guildPendingAction, 0);
    GuildScene* before = hub;
    // Leaving waits for the membership reply first, hence a larger frame limit than for the back
    // key.
    ASSERT_TRUE(h().stepUntil([&] { return h().scene() != before; }, 240));
    EXPECT_NE(dynamic_cast<MainScene*>(h().scene()), nullptr);
}

// The rankings popup over a hub in guild-versus mode fetches a local row's sheet under the duel's
// code (5): the reply opens the sheet over the hub and starts no duel.
TEST_F(GuildSceneButtons, TheRankingsOverAVersusHubOpenARowsSheetAndStartNoDuel) {
    fresh();
    GameManager::getInstance()->guildVsMode = 1;
    GameManager::getInstance()->rankNames[0] = "P1";
    save.setrecrankvalue(0, 0, 1001);  // rank 1: user 1001
    GuildSceneOpeners::openAllRankingPopup(hub);
    AllRankingPopup* popup = h().find<AllRankingPopup>(hub);
    ASSERT_NE(popup, nullptr);
    // The popup is built over several frames, and its origin and row rectangles are read below to
    // aim the touch.
    ASSERT_TRUE(h().stepUntil([popup] { return popup->isBuilt(); }, 15));
    h().step();
    // Drops whatever was sent so far, so that the count of one below belongs to the row's touch.
    http->clearRequests();
    answer("contentsuse7", Reply::ok(R"([{"return":1,"lv":41}])"), 1);
    const float x = static_cast<float>(popup->originX) + 200.f;
    // rowRect[1] is the row of index 0 in the names and rank values: touching it sends startrank=0
    // and user 1001.
    const float y = static_cast<float>(popup->list.rowRect[1].y) + 60.f + 16.f + RankingListView::kTopOffset;
    h().touch(x, y);
    EXPECT_EQ(save.getwhatserverloading(), 5);
    ASSERT_TRUE(settle());
    h().step(2);
    ASSERT_EQ(http->requestsTo(page("contentsuse7")).size(), 1u);
    // The body carries code=6 although the save's loading code is 5, so the two numbers must not
    // be taken for one another.
    EXPECT_NE(http->requestsTo(page("contentsuse7")).back().body.find("code=6&startrank=0&sangde_index=1001"),
              std::string::npos);
    EXPECT_NE(dynamic_cast<RankInformationScene*>(h().scene()), nullptr) << "the sheet is up";
    EXPECT_EQ(h().find<LoadingPopup>(), nullptr) << "no duel";
    EXPECT_EQ(save.getTempVsSangdae(), 0);
    // Popping the sheet must bring back the same hub with the same popup, which shows that the
    // sheet was pushed over the hub and did not replace it.
    engine::Director::getInstance()->popScene();
    h().step();
    EXPECT_EQ(h().scene(), hub);
    EXPECT_EQ(h().find<AllRankingPopup>(hub), popup);
    GameManager::getInstance()->guildVsMode = 0;
}

}  // namespace
