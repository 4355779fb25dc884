// The periodic event over the town: the texts of each event, the two countdowns from the
// server's time, the draws and when they may be pressed, the retries of a failed draw and the
// reload popup, the super pack's board, and the rates.
#include <string>

#include "GachaTestFixture.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "lobby/InformationPopup.h"
#include "net/NewServerLoadingPopup.h"
#include "net/ReloadPopup.h"
#include "shop/PeriodicEventPopup.h"

namespace {

// The clock override is set in nanoseconds, so whole seconds are multiplied by this before they
// are added to it. The event times handed to the popup, built from kNow below, are in plain
// seconds instead.
constexpr int64_t kSecond = 1000000000LL;
constexpr int kNow = 500000;

// Sets up the texts, the saved goods and a fixed clock, and offers helpers that open the popup,
// move time on and press a draw. Texts without an entry in the table appear as their own key,
// which is why many tests expect names such as globalstr1606.
class EventPopup : public GachaTestFixture {
public:
    void SetUp() override {
        GachaTestFixture::SetUp();
        GameManager* manager = GameManager::getInstance();
        manager->textTable["globalstr1602"]["en"] = "ends in %s";
        manager->textTable["globalstr1611"]["en"] = "draws until %s";
        manager->textTable["globalstr1608"]["en"] = "gear %d%%, crystal %d%%";
        manager->textTable["globalstr1567"]["en"] = "costs %d";
        manager->textTable["globalstr1940"]["en"] = "costs %d goods";
        manager->eventRunning = 1;
        manager->lobbyMode = 0;
        // The monotonic clock stands still at 100 s from here on. Running frames does not move it,
        // so a countdown changes by exactly the seconds given to passSeconds.
        engine::Clock::setMonotonicOverride(100 * kSecond);
        save.setserverpackonoff(0);
        save.setmyEventvalue(30);
        save.setrealtempvalue17(0);
    }
    void TearDown() override {
        // The clock override and the game manager are shared by the whole process, so both are put
        // back here; otherwise the fixed time and the running sale would leak into the next test.
        engine::Clock::setMonotonicOverride(std::nullopt);
        GameManager::getInstance()->eventRunning = 0;
        GachaTestFixture::TearDown();
    }

    // The popup as the town's event check opens it; one frame has run.
    PeriodicEventPopup* openEvent(int id = 1, int endAfter = 125, int rewardAfter = 3725, int cost = 30) {
        openTown();
        // The town's own event check at its start has run: the sale is as the test says.
        h().step(2);
        GameManager::getInstance()->eventRunning = onSale ? 1 : 0;
        PeriodicEventPopup* popup = PeriodicEventPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        // Both ends are given as absolute times on the same scale as kNow, so endAfter 125 means
        // 125 seconds left at opening. The 3 and the 4 are the two percentages that the rates test
        // expects to read.
        popup->initText(id, kNow, kNow + endAfter, kNow + rewardAfter, cost, 10, 3, 20, 4);
        town->addChild(popup, 100000);
        h().step();
        return popup;
    }
    // Searches the scene afresh on each call and gives null once the popup is gone, which is how
    // the closing test sees that it has closed.
    PeriodicEventPopup* popup() const { return h().find<PeriodicEventPopup>(); }
    bool onSale = true;
    bool waitOverlayUp() const { return h().find<NewServerLoadingPopup>() != nullptr; }
    // The clock moves on by whole seconds, then a second of frames runs (one countdown tick).
    void passSeconds(int seconds) {
        // The clock has to move before the frames run, because the countdown tick within them
        // reads the new time. The 1.05 s is a little over one tick, so rounding of frame lengths
        // cannot leave the tick out.
        engine::Clock::setMonotonicOverride(engine::Clock::nowNanos() + seconds * kSecond);
        h().stepSeconds(1.05f);
    }
    // Builds the server's answer as an array of two objects: the drawn item first, then the goods
    // left and the result code. A refusal is built the same way and so also carries an item and a
    // goods count, which lets a test check that the popup does not store them.
    static std::string drawReply(int returnvalue, int goods, int code = 12, int category = 2) {
        return "[{\"realcode0\":" + std::to_string(code) + ",\"category\":" + std::to_string(category) +
               "},{\"event_goods\":" + std::to_string(goods) + ",\"returnvalue\":" + std::to_string(returnvalue) + "}]";
    }
    void pressDraw(int which) {
        tap(popup()->drawButton(which));
        h().step();
    }
};

TEST_F(EventPopup, EachEventShowsItsOwnTexts) {
    struct Case {
        int id;
        const char* title;
        const char* description;
        const char* goods;
    };
    // Events 1 and 13 put the cost of 30 into their goods text, while the others show a fixed
    // text. Id 40 expects the same three texts as 16.
    const Case cases[] = {
        {1, "globalstr1565", "globalstr1566", "costs 30"},
        {12, "globalstr1598", "globalstr1599", "globalstr1600"},
        {13, "globalstr1938", "globalstr1939", "costs 30 goods"},
        {14, "globalstr1601", "globalstr1941", "globalstr1942"},
        {15, "globalstr1601", "globalstr1943", "globalstr1944"},
        {16, "globalstr1601", "globalstr1945", "globalstr1946"},
        {40, "globalstr1601", "globalstr1945", "globalstr1946"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        openEvent(c.id);
        EXPECT_EQ(text(dynamic_cast<engine::Label*>(h().findByName("eventTitle"))), c.title);
        EXPECT_EQ(text(dynamic_cast<engine::Label*>(h().findByName("eventDescription"))), c.description);
        EXPECT_EQ(text(dynamic_cast<engine::Label*>(h().findByName("eventGoodsText"))), c.goods);
    }
}

TEST_F(EventPopup, TheCountdownsRunInWholeSecondsFromTheServersTime) {
    // The event ends 125 s after the server's time, its draws 3,725 s after.
    PeriodicEventPopup* event = openEvent(1, 125, 3725);
    // 125 s is 2 minutes and 5 seconds. 3,725 s is 1 hour, 2 minutes and 5 seconds, and the
    // seconds are dropped once hours are shown.
    EXPECT_EQ(text(event->endTime()), "ends in 02m 05s");
    EXPECT_EQ(text(event->rewardTime()), "draws until 01h 02m");
    passSeconds(65);
    EXPECT_EQ(text(event->endTime()), "ends in 01m 00s");
    passSeconds(60);
    // 65 + 60 = 125 s have passed, so nothing is left: zero seconds already counts as ended.
    EXPECT_EQ(text(event->endTime()), "globalstr1606");
    // The event's end changes nothing else: the draws go on.
    EXPECT_TRUE(event->drawButton(1)->isEnabled());
    // 3,725 - 125 = 3,600 s remain, exactly one hour. The next step of 3,600 s brings this
    // countdown to zero as well, and that is what disables both draws.
    EXPECT_EQ(text(event->rewardTime()), "draws until 01h 00m");
    passSeconds(3600);
    EXPECT_EQ(text(event->rewardTime()), "globalstr1612");
    EXPECT_FALSE(event->drawButton(1)->isEnabled());
    EXPECT_FALSE(event->drawButton(2)->isEnabled());
}

TEST_F(EventPopup, AnEventWhoseTimesHavePassedOpensWithTheirEndTexts) {
    // Both ends equal the server's time, so the end texts must be there after the opening frame,
    // without the clock moving.
    PeriodicEventPopup* event = openEvent(1, 0, 0);
    EXPECT_EQ(text(event->endTime()), "globalstr1606");
    EXPECT_EQ(text(event->rewardTime()), "globalstr1612");
}

TEST_F(EventPopup, TheDrawsCanBePressedExactlyWhenTheGoodsCoverTheCost) {
    // 30 equals the cost and must be enough; 29 is the first value that is not.
    for (const int goods : {30, 29}) {
        SCOPED_TRACE(goods);
        save.setmyEventvalue(goods);
        PeriodicEventPopup* event = openEvent(1, 1000, 2000, 30);
        EXPECT_EQ(event->drawButton(1)->isEnabled(), goods >= 30);
        EXPECT_EQ(event->drawButton(2)->isEnabled(), goods >= 30);
    }
}

TEST_F(EventPopup, AGrantedDrawKeepsTheGoodsAndHandsTheItemToTheReveal) {
    // The reply says 29 goods although 30 minus the cost of 30 would be 0. This shows that the
    // popup keeps the server's count and does not subtract the cost itself.
    answer("event_gacha2", Reply::ok(drawReply(1, 29, 12, 2)), 1);
    // Starts from a value other than 0 so that the check further down can tell that the draw
    // resets it.
    GameManager::getInstance()->lobbyMode = 2;
    PeriodicEventPopup* event = openEvent(1, 1000, 2000, 30);
    h().clearLog();
    tap(popup()->drawButton(2));
    EXPECT_TRUE(waitOverlayUp());
    EXPECT_FALSE(event->drawButton(2)->isEnabled());
    ASSERT_TRUE(h().stepUntil([this] { return !waitOverlayUp(); }, 60));
    // "&code=2" is seven characters long, so this compares the end of the body; the number is that
    // of the pressed button.
    EXPECT_EQ(lastBody("event_gacha2").substr(lastBody("event_gacha2").size() - 7), "&code=2");
    EXPECT_EQ(save.getmyEventvalue(), 29);
    // The item's code goes into slot 0 and its category into the temporary value, both taken from
    // the first object of the reply.
    EXPECT_EQ(save.getsendenhance(0), 12);
    EXPECT_EQ(save.getrealtempvalue4(), 2);
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
    EXPECT_EQ(text(event->goods()), "29");
    // 29 goods no longer cover a draw of 30.
    EXPECT_FALSE(event->drawButton(1)->isEnabled());
    h().step();
    EXPECT_TRUE(runs("EventCardScene"));
}

TEST_F(EventPopup, TheServersRefusalsAreShownAndTheButtonsComeBack) {
    struct Case {
        int returnvalue;
        const char* banner;  // null: nothing shown
    };
    // 1000 and 1001 each have their own banner. 7 stands for a result the popup has no text for:
    // it ends the wait without a message.
    const Case cases[] = {{1000, "globalstr1609"}, {1001, "globalstr1610"}, {7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnvalue);
        http->clearRequests();
        answer("event_gacha2", Reply::ok(drawReply(c.returnvalue, 0)), 1);
        // The reply carries 0 goods and item 12, so starting from 1000 goods and an empty slot
        // makes it visible if a refusal were stored.
        save.setmyEventvalue(1000);
        save.setsendenhance(0, 0);
        PeriodicEventPopup* event = openEvent(1, 1000, 2000, 30);
        pressDraw(1);
        ASSERT_TRUE(h().stepUntil([this] { return !waitOverlayUp(); }, 60));
        h().step();
        if (c.banner) {
            EXPECT_TRUE(showsBanner(c.banner));
        } else {
            EXPECT_TRUE(bannerTexts().empty());
        }
        EXPECT_EQ(save.getmyEventvalue(), 1000);
        EXPECT_EQ(save.getsendenhance(0), 0);
        EXPECT_TRUE(event->drawButton(1)->isEnabled());
        EXPECT_TRUE(event->drawButton(2)->isEnabled());
    }
}

TEST_F(EventPopup, AFailedDrawIsSentAgainTwoSecondsApartAndASuccessEndsTheWait) {
    for (const int failures : {1, 2, 3}) {
        SCOPED_TRACE(failures);
        http->clearRequests();
        // Replies are used in the order they are queued: the failures first, then the one success.
        answer("event_gacha2", Reply::failure(), failures);
        answer("event_gacha2", Reply::ok(drawReply(1, 0)), 1);
        save.setmyEventvalue(30);
        openEvent(1, 1000, 2000, 30);
        h().clearLog();
        pressDraw(1);
        // Just short of the two-second gap, so the second request must not have gone out yet.
        h().stepSeconds(1.9f);
        EXPECT_EQ(sent("event_gacha2"), 1u);
        ASSERT_TRUE(h().stepUntil([this] { return !waitOverlayUp(); }, 59 * 8));
        // One first request plus one for each failure: with three failures, four requests, the
        // last of which succeeds.
        EXPECT_EQ(sent("event_gacha2"), static_cast<std::size_t>(failures + 1));
        EXPECT_EQ(save.getmyEventvalue(), 0);
        EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
        EXPECT_EQ(save.getbackbuttoncnt(), 0);
        h().step();
        EXPECT_TRUE(runs("EventCardScene"));
        // The same draw each time.
        for (const auto& exchange : http->requestsTo(page("event_gacha2"))) {
            EXPECT_EQ(exchange.body, http->requestsTo(page("event_gacha2")).front().body);
        }
    }
}

TEST_F(EventPopup, TheFourthFailureShowsTheReloadPopupOnceAndItsCloseSendsAgain) {
    answer("event_gacha2", Reply::failure(), 4);
    answer("event_gacha2", Reply::ok(drawReply(1, 0)), 1);
    openEvent(1, 1000, 2000, 30);
    pressDraw(1);
    // The first request and three retries two seconds apart take about six seconds. Running nine
    // leaves room for a fifth request to show up if the retries did not stop.
    h().stepSeconds(9.f);
    EXPECT_EQ(sent("event_gacha2"), 4u);
    EXPECT_FALSE(waitOverlayUp());
    ASSERT_EQ(h().findAllOf<ReloadPopup>().size(), 1u);
    // The count is back at zero, so the request sent after the popup closes does not start with
    // its retries used up.
    EXPECT_EQ(GameManager::getInstance()->eventRetryCount, 0);

    tap(h().find<ReloadPopup>()->rightButton());
    h().step(8);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    ASSERT_TRUE(h().stepUntil([this] { return sent("event_gacha2") == 5u && !waitOverlayUp(); }, 120));
    EXPECT_EQ(save.getmyEventvalue(), 0);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
}

TEST_F(EventPopup, TheSuperPackIsOfferedOnlyWhileOnSaleAndUnsold) {
    struct Case {
        int packFlags;
        bool running;
        bool board;
    };
    // 999 and 1000 mark the border: from 1000 on the pack counts as sold. The last case is unsold
    // but not on sale, which hides the board too.
    const Case cases[] = {{0, true, true}, {999, true, true}, {1000, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        // The sums are 1, 1000, 1001 and 0, so each case has its own number in a failure message.
        SCOPED_TRACE(c.packFlags + (c.running ? 1 : 0));
        save.setserverpackonoff(c.packFlags);
        // Goes through the member because openEvent sets the manager's flag from it after the
        // town's first frames; setting the flag here directly would be overwritten.
        onSale = c.running;
        PeriodicEventPopup* event = openEvent();
        EXPECT_EQ(event->getChildByTag(PeriodicEventPopup::kPackBoardTag) != nullptr, c.board);
        // With the board present the panel moves 200 to the right, to 840, and without it stays at
        // 640. Its height is the same in both cases.
        EXPECT_FLOAT_EQ(event->eventPanel()->getPosition().x, 640.f + (c.board ? 200.f : 0.f));
        EXPECT_FLOAT_EQ(event->eventPanel()->getPosition().y, 360.f - 26.f);
    }
}

TEST_F(EventPopup, BuyingTheSuperPackTakesItsBoardAwayAndCentresThePanel) {
    PeriodicEventPopup* event = openEvent();
    tap(h().findByName("packBuyButton"));
    h().step();
    EXPECT_EQ(save.getpopuptouchcnt(), PeriodicEventPopup::kSuperPack);
    ASSERT_NE(h().find<DiaOkPopup>(), nullptr);
    // The purchase is not carried through the dialog; the test takes it away and writes the saved
    // flags itself, as a finished purchase would change them.
    h().find<DiaOkPopup>()->removeFromParent();

    // A later change below 1000 (another pack) changes nothing.
    save.setserverpackonoff(10);
    h().step();
    ASSERT_NE(event->getChildByTag(PeriodicEventPopup::kPackBoardTag), nullptr);
    // 1010 keeps the earlier 10 and adds the 1000. The open popup notices the saved value within
    // one frame, with no call from the test.
    save.setserverpackonoff(1010);
    h().step();
    EXPECT_EQ(event->getChildByTag(PeriodicEventPopup::kPackBoardTag), nullptr);
    EXPECT_FLOAT_EQ(event->eventPanel()->getPosition().x, 640.f);
}

TEST_F(EventPopup, TheRatesButtonShowsTheTwoRates) {
    openEvent();
    tap(popup()->infoButton());
    h().step();
    InformationPopup* rates = h().find<InformationPopup>();
    ASSERT_NE(rates, nullptr);
    EXPECT_TRUE(h().showsText("globalstr1601"));
    // The doubled percent signs in the table's text come out as single ones, with the 3 and the 4
    // from openEvent filled in.
    EXPECT_TRUE(h().showsText("gear 3%, crystal 4%"));
}

TEST_F(EventPopup, TheCloseButtonAndTheBackKeyClose) {
    openEvent();
    tap(h().findByName("closeButton"));
    h().step();
    EXPECT_EQ(popup(), nullptr);
    // Opened a second time because the close button has already removed the first popup, so the
    // back key gets one of its own.
    openEvent();
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(popup(), nullptr);
}

}  // namespace
