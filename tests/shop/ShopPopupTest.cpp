// The daily lucky bag over the town: the day's allowance by VIP level, the draw against the
// scripted server with what each answer uses up, the diamond shop's VIP page once the day's
// draws are gone, and the town's two ways in.
#include <string>

#include "GachaTestFixture.h"
#include "lobby/InformationPopup.h"
#include "shop/ShopPopup.h"
#include "support/IdempotencyKeyOf.h"

namespace {

class LuckyBag : public GachaTestFixture {
public:
    ShopPopup* openBag() {
        // The town's quest shortcut 15, as the quest list's move button leaves it.
        openTown();
        save.setquestmovecnt(15);
        town->questmoveFunction();
        h().step();
        return bag();
    }
    ShopPopup* bag() const { return h().find<ShopPopup>(); }
    // The panel's buttons, by their middle in panel coordinates.
    void tapPanel(float x, float y) {
        h().touch(x + 381.f + offset(), y + 136.f);
        h().step();
    }
    void tapDrawButton() { tapPanel(259.f, 58.f); }
};

TEST_F(LuckyBag, TheCountShowsTheDrawsLeftOfTheDaysAllowance) {
    struct Case {
        int vipPoints;
        int usedToday;
        const char* count;
        bool drawsLeft;
    };
    // VIP levels from 2,000, 5,000, 10,000 ... 130,000 points; 1 draw at VIP 0 to 2, 2 at 3 to 5,
    // 3 at 6 to 8, 4 at 9 and 10, 5 at 11 and 12.
    const Case cases[] = {
        {0, 0, "1/1", true},        {0, 1, "0/1", false},         {9999, 0, "1/1", true},
        {10000, 1, "1/2", true},    {35000, 3, "0/3", false},     {85000, 2, "2/4", true},
        {130000, 0, "5/5", true},   {0, 2, "-1/1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vipPoints * 10 + c.usedToday);
        save.setmyvippoint(c.vipPoints);
        save.settodaycontentsuse(CONTENTS_SHOP_BUY, c.usedToday);
        ShopPopup* popup = openBag();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(text(popup->countText()), c.count);
        EXPECT_EQ(h().isShown(popup->captionText()), c.drawsLeft);
        EXPECT_EQ(h().isShown(popup->refusalText(1)), !c.drawsLeft);
        EXPECT_EQ(h().isShown(popup->refusalText(2)), !c.drawsLeft);
    }
}

TEST_F(LuckyBag, OnlyAGrantedDrawUsesADrawAndOpensTheCards) {
    struct Case {
        const char* reply;
        int message;  // 0: granted
    };
    const Case cases[] = {
        {R"([{"return":1,"category0":2},{"realcode0":7}])", 0},
        {R"([{"return":10000}])", 191},
        {R"([{"return":0}])", 70},
        {R"([{"return":2,"category0":2},{"realcode0":7}])", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        http->clearRequests();
        answer("boddary3", Reply::ok(c.reply), 1);
        save.settodaycontentsuse(CONTENTS_SHOP_BUY, 0);
        ShopPopup* popup = openBag();
        h().clearLog();
        tapDrawButton();
        ASSERT_TRUE(settle());
        h().step();
        EXPECT_EQ(sent("boddary3"), 1u);
        const bool granted = c.message == 0;
        EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_SHOP_BUY), granted ? 1 : 0);
        EXPECT_EQ(popup->drawsLeft(), granted ? 0 : 1);
        EXPECT_EQ(text(popup->countText()), granted ? "0/1" : "1/1");
        EXPECT_EQ(runs("ShopCardScene"), granted);
        if (!granted) {
            EXPECT_TRUE(showsKind(c.message));
            EXPECT_EQ(bag(), popup);
        }
    }
}

// A draw's reply without its verdict (or an empty one) may follow a bag the server drew: no
// "Failed", it is sent again with its first key, and the answer to that opens the cards once.
TEST_F(LuckyBag, ADrawWhoseReplyNamesNoVerdictIsSentAgainAndOpensTheCards) {
    for (const char* spoiled : {R"([{"category0":2},{"realcode0":7}])", "[]"}) {
        SCOPED_TRACE(spoiled);
        http->clearRequests();
        answer("boddary3", Reply::ok(spoiled), 1);
        answer("boddary3", Reply::ok(R"([{"return":1,"category0":2},{"realcode0":7}])"), 1);
        save.settodaycontentsuse(CONTENTS_SHOP_BUY, 0);
        ShopPopup* popup = openBag();
        tapDrawButton();
        ASSERT_TRUE(settle());
        h().step();
        const std::vector<engine::HttpExchange> draws = http->requestsTo(page("boddary3"));
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_EQ(idempotencyKeyOf(draws[1]), idempotencyKeyOf(draws[0]));
        EXPECT_FALSE(showsKind(70));
        EXPECT_EQ(save.gettodaycontentsuse(CONTENTS_SHOP_BUY), 1);
        EXPECT_EQ(popup->drawsLeft(), 0);
        EXPECT_TRUE(runs("ShopCardScene"));
    }
}

TEST_F(LuckyBag, WithNoDrawLeftTheButtonOpensTheVipPageAndSendsNothing) {
    save.settodaycontentsuse(CONTENTS_SHOP_BUY, 1);
    openBag();
    tapDrawButton();
    h().step();
    ASSERT_NE(shop(), nullptr);
    EXPECT_EQ(save.getpopuptouchcnt(), 1);
    EXPECT_EQ(sent("boddary3"), 0u);
}

TEST_F(LuckyBag, TheHelpAndTheCloseButtonAndTheBackKey) {
    openBag();
    tapPanel(23.f, 445.f);
    ASSERT_NE(h().find<InformationPopup>(), nullptr);
    EXPECT_EQ(save.getwhatpopupcnt(), 10);
    h().find<InformationPopup>()->removeFromParent();

    // A press that leaves the close button and comes back still closes.
    h().touchDown(489.f + 381.f, 452.f + 136.f);
    h().touchMove(200.f + 381.f, 200.f + 136.f);
    h().touchMove(489.f + 381.f, 452.f + 136.f);
    h().touchUp(489.f + 381.f, 452.f + 136.f);
    h().step();
    EXPECT_EQ(bag(), nullptr);

    openBag();
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(bag(), nullptr);
    EXPECT_EQ(sent("boddary3"), 0u);
}

}  // namespace
