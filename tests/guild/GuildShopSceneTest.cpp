/*
 * Opens the guild shop over the hub, presses its buttons, and reads labels, popups, banners and
 * requests to check buying, card layout, scrolling and the top bar. The fixture sets the balances
 * and the guild level first; open() then picks the guild or the world shop by lobby mode and
 * pushes it. A purchase runs from a row's button through the confirmation to a request, so its
 * reply is queued with answer() before the confirmation is pressed. Tests that need other rows
 * write the table before open().
 */
#include <string>
#include <vector>

#include "GuildEconomyFixture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "guild/GuildShopScene.h"
#include "lobby/InformationPopup.h"
#include "shop/DiaPopup.h"
#include "shop/GoldBuyPopup.h"
#include "ui/CheckPopup.h"

namespace guild_test {
namespace {

class GuildShopSceneTest : public GuildEconomyTest {
protected:
    void SetUp() override {
        GuildEconomyTest::SetUp();
        // Several tests lean on these values: index 12 comes back in the purchase request, level 1
        // opens the first row but not the second, and 1234 points cover the first row's 300.
        save.setserverGuildIndex(12);
        save.setserverGuildCode(2);
        save.setserverGuildLevel(1);
        save.setMyDonationPointValue(1234);
        save.setmygoldvalue(1234567.0);
        save.setmydiavalue(3000);
    }
    // The shop as the hub pushes it, one frame on.
    GuildShopScene* open(bool world = false) {
        // One scene class serves both shops, so the mode has to be set before createScene(): 3
        // gives the world shop, 0 the guild's own.
        gm()->lobbyMode = world ? 3 : 0;
        GuildShopScene* shop = GuildShopScene::createScene();
        if (!shop) return nullptr;
        engine::Director::getInstance()->pushScene(shop);
        h().step();
        return shop;
    }
    // Rows are numbered from 1 in the node names, so number 1 finds "buyBtn1", while shopRows()
    // counts from 0.
    engine::ui::Button* buyButton(GuildShopScene* shop, int number) {
        return childNamed<engine::ui::Button>(shop, "buyBtn" + std::to_string(number));
    }
    std::string buyCaption(GuildShopScene* shop, int number) {
        return childNamed<engine::Label>(shop, "buyBtnLabel" + std::to_string(number))->getString();
    }
    // Buys row `number` and answers the confirmation yes.
    void buy(GuildShopScene* shop, int number) {
        tap(buyButton(shop, number));
        h().step();
        CheckPopup* check = h().find<CheckPopup>();
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(check, nullptr);
        tap(check->getConfirmButton());
        finishWaits();
    }
    // Each row pays out a different number of tickets, i + 1, at the same level 1 and price 100.
    // The count in a confirmation's text therefore tells which row was pressed: "11 tickets" can
    // only be the eleventh.
    static std::vector<ShopRow> rowsOf(int count) {
        std::vector<ShopRow> rows;
        for (int i = 0; i < count; ++i) rows.push_back({"shopTickets", 3, i + 1, 1, 100});
        return rows;
    }
};

// At guild level 1 the first card shows its price and can be pressed, while the second shows the
// level it needs in place of a price and is disabled.
TEST_F(GuildShopSceneTest, CardsShowTheirRewardAndPriceOrTheLevelTheyNeed) {
    GuildShopScene* shop = open();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->shopRows().size(), 2u);
    EXPECT_EQ(childNamed<engine::Label>(shop, "title")->getString(), "Guild shop");
    EXPECT_EQ(childNamed<engine::Label>(h().findByName("shopLayer1", shop), "name")->getString(), "5 tickets");
    EXPECT_EQ(buyCaption(shop, 1), "300 P");
    EXPECT_TRUE(buyButton(shop, 1)->isEnabled());
    EXPECT_EQ(buyCaption(shop, 2), "Lv.2");
    EXPECT_FALSE(buyButton(shop, 2)->isEnabled());
    EXPECT_EQ(shop->points()->getString(), "1,234");
    EXPECT_EQ(shop->gold()->getString(), "1,234,567");
    EXPECT_EQ(shop->diamonds()->getString(), "3,000");

    tap(buyButton(shop, 2));
    h().step();
    EXPECT_EQ(h().find<CheckPopup>(), nullptr) << "a row above the guild level cannot be pressed";
}

TEST_F(GuildShopSceneTest, TheWorldGuildTownSellsItsOwnRowsForWorldPoints) {
    gm()->worldGuildPoint = 45;
    GuildShopScene* shop = open(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(childNamed<engine::Label>(shop, "title")->getString(), "World shop");
    EXPECT_EQ(childNamed<engine::Label>(h().findByName("shopLayer1", shop), "name")->getString(), "1000 gold");
    EXPECT_EQ(shop->points()->getString(), "45");
    // The row costs 40 points and gives 1000 gold, so the reply carries the balances after the
    // purchase: 45 - 40 = 5 points and 1234567 + 1000 = 1235567 gold.
    answer("wroldguildshop", R"([{"return":1,"mypoint":5,"ticket":3,"tickettime":0,"sotang":0,"top_tiket":0,"raid_tiket":0,"gold":1235567}])");
    buy(shop, 1);
    EXPECT_EQ(lastBody("wroldguildshop", "item_id"), "item_id=20&guild_index=12");
    // The world shop has its own request; the guild shop's must not go out as well.
    EXPECT_EQ(sent("guild_usershop2"), 0u);
    EXPECT_TRUE(showsBanner("1000 gold bought"));
    EXPECT_EQ(shop->points()->getString(), "5");
    EXPECT_EQ(shop->gold()->getString(), "1,235,567");
    // Each value is still one label in its frame's place, drawn at the bar's right edge.
    for (const char* name : {"pointLabel", "goldLabel", "diaLabel"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(h().findAll([name](const engine::Node* n) { return n->getName() == name; }).size(), 1u);
    }
    // The anchor checked below is the middle of the right edge, so x is where the text ends and a
    // longer number grows to the left.
    EXPECT_EQ(shop->points()->getPosition(), engine::Vec2(226.f, 28.f));
    EXPECT_EQ(shop->gold()->getPosition(), engine::Vec2(216.f, 28.f));
    EXPECT_EQ(shop->diamonds()->getPosition(), engine::Vec2(164.f, 27.f));
    EXPECT_EQ(shop->points()->getAnchorPoint(), engine::Vec2(1.f, 0.5f));
}

TEST_F(GuildShopSceneTest, PointsMustCoverThePrice) {
    struct Case {
        bool world;
        int points;
        bool confirms;
        const char* banner;
    };
    // Each shop is tried at its exact price and one point below: 300 of 300 confirms and 299 does
    // not, 40 of 40 confirms and 39 does not.
    const Case cases[] = {
        {false, 300, true, nullptr},
        {false, 299, false, "Not enough points"},
        {true, 40, true, nullptr},
        {true, 39, false, "Not enough world points"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        save.setMyDonationPointValue(c.points);
        // Both balances get the same number, so the shop that is open decides which price and
        // which refusal text apply.
        gm()->worldGuildPoint = c.points;
        GuildShopScene* shop = open(c.world);
        tap(buyButton(shop, 1));
        h().step();
        CheckPopup* check = h().find<CheckPopup>();
        EXPECT_EQ(check != nullptr, c.confirms);
        if (check) {
            EXPECT_EQ(check->getBodyLabel()->getString(),
                      c.world ? "1000 gold for 40 points?" : "5 tickets for 300 points?");
        } else {
            EXPECT_TRUE(showsBanner(c.banner));
        }
        // The pressed row's id is stored whether or not the points suffice: 20 for the world row,
        // 3 for the guild row.
        EXPECT_EQ(gm()->guildSelectIndex, c.world ? 20 : 3);
        // Pressing a row sends nothing, even when the confirmation opens; the request waits for
        // its yes.
        EXPECT_TRUE(http->requests().empty());
        engine::Director::getInstance()->popScene();
        drop(nullptr);
    }
}

TEST_F(GuildShopSceneTest, TheShopsAnswerShowsTheBoughtMessageOrItsRefusal) {
    struct Case {
        bool world;
        std::string reply;
        const char* banner;
    };
    // Success is 0 in "returnvalue" for the guild shop but 1 in "return" for the world shop. Other
    // codes show an alarm instead of the bought message.
    const Case cases[] = {
        {false, R"([{"returnvalue":0,"item_id":3,"item_count":8,"donation_point":934}])", "5 tickets bought"},
        {false, R"([{"returnvalue":5}])", "[alarm 70]"},
        {true, R"([{"return":1,"mypoint":0,"ticket":3,"tickettime":0,"sotang":0,"top_tiket":0,"raid_tiket":0,"gold":1234567}])", "1000 gold bought"},
        {true, R"([{"return":10000}])", "[alarm 191]"},
        {true, R"([{"return":11000}])", "[alarm 193]"},
        {true, R"([{"return":2}])", "[alarm 70]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Set again for each case, because a successful purchase changes the balance that the next
        // case would start from.
        save.setMyDonationPointValue(1234);
        gm()->worldGuildPoint = 100;
        answer(c.world ? "wroldguildshop" : "guild_usershop2", c.reply, 1);
        GuildShopScene* shop = open(c.world);
        buy(shop, 1);
        EXPECT_TRUE(showsBanner(c.banner));
        if (!c.world) {
            // A banner starting with '[' is a refusal and must leave the points at 1,234. After
            // the success the label shows the reply's donation_point, 1234 - 300 = 934.
            EXPECT_EQ(shop->points()->getString(), c.banner[0] == '[' ? "1,234" : "934");
        }
        engine::Director::getInstance()->popScene();
        drop(nullptr);
    }
}

TEST_F(GuildShopSceneTest, CloudsDriftOnePointEveryFourthFrameAndWrap) {
    GuildShopScene* shop = open();
    const int start[3] = {shop->cloud(0), shop->cloud(1), shop->cloud(2)};
    h().step(4);
    // Four frames in a row hold exactly one move wherever the four-frame cycle stood when the shop
    // opened, so the check needs no known phase.
    const int moved = start[0] - shop->cloud(0);
    ASSERT_EQ(moved, 1) << "one point in any four frames";
    EXPECT_EQ(start[1] - shop->cloud(1), 1);
    // From the next move on, 4 frames a point: cloud 0 reaches -1280 after 1280 + start moves.
    h().step(4 * (1280 + shop->cloud(0)) - 4);
    // The step above stops one move short of the wrap. From 0, for example, it would run 4 * 1280
    // - 4 = 5116 frames, which is 1279 moves.
    EXPECT_EQ(shop->cloud(0), -1279);
    h().step(4);
    // The move that would give -1280 gives 2560 instead, a jump of 3840. That is three times the
    // 1280 between neighbouring clouds, so the spacing stays even after a wrap.
    EXPECT_EQ(shop->cloud(0), 2560);
    EXPECT_EQ(shop->cloud(1), 0);
    EXPECT_EQ(shop->cloud(2), 1280);
    auto* sprite = childNamed<engine::Sprite>(shop, "cloud0");
    EXPECT_EQ(sprite->getPosition(), engine::Vec2(2560.f, 720.f));
}

TEST_F(GuildShopSceneTest, TheBackKeyPopsTheShopWhateverTheGuardHolds) {
    open();
    save.setbackbuttoncnt(2);
    h().backKey();
    // The key adds one to the counter, and a count already above zero does not keep the shop open.
    // The hub is checked a frame later.
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
    h().step();
    EXPECT_EQ(h().scene(), hub);
}

// A gold buy over the shop (its top bar's gold button) changes the stored balances: the bar
// beneath the daily buy popup shows them, 20,000 gold more and 30 diamonds less (the day's first
// buy at VIP level 0), while the popup still stands and after it closed.
TEST_F(GuildShopSceneTest, AGoldBuyOverTheShopShowsOnItsTopBar) {
    save.setmyvippoint(0);
    save.settodaycontentsuse(CONTENTS_GOLD_BUY, 0);
    GuildShopScene* shop = open();
    tap(childNamed<engine::ui::Button>(shop, "goldButton"));
    h().step();
    GoldBuyPopup* gold = h().find<GoldBuyPopup>(shop);
    ASSERT_NE(gold, nullptr);
    // The reply holds no balances, unlike the world shop's, so the new gold and diamonds checked
    // below do not come from it.
    answer("diause", R"([{"return":1}])", 1);
    h().touch(640.f, 196.f);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(save.getmygoldvalue(), 1254567.0);
    EXPECT_EQ(save.getmydiavalue(), 2970);
    // Comparing the pointer makes sure this is the same popup, still open, while the bar beneath
    // it already shows the new values.
    ASSERT_EQ(h().find<GoldBuyPopup>(shop), gold) << "the popup stands over the shop";
    EXPECT_EQ(shop->gold()->getString(), "1,254,567");
    EXPECT_EQ(shop->diamonds()->getString(), "2,970");
    EXPECT_EQ(shop->points()->getString(), "1,234");
    gold->removeFromParent();
    h().step();
    EXPECT_EQ(shop->gold()->getString(), "1,254,567");
    EXPECT_EQ(shop->diamonds()->getString(), "2,970");
}

TEST_F(GuildShopSceneTest, ElevenRowsStayInsideThePanelAndAllCanBeBought) {
    Json::Value root = table();
    // Here shop() is the fixture's helper that turns rows into table data. The local variable
    // declared below hides that name, so the call has to come first.
    root["guildData"]["guildShop"] = shop(rowsOf(11));
    writeTable(root);
    GuildShopScene* shop = open();
    ASSERT_EQ(shop->shopRows().size(), 11u);
    // The first ten keep two rows of five: the window centre + (182 j - 280, -50), then -350.
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        engine::Node* card = h().findByName("shopLayer" + std::to_string(j + 1), shop);
        const engine::Vec2 at = card->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        // With the window centre at (640, 360), j = 7 is the third card of the second row: x = 640
        // + 182 * 2 - 280 = 724, y = 360 - 350 = 10.
        EXPECT_FLOAT_EQ(at.x, 640.f + 182.f * static_cast<float>(j % 5) - 280.f);
        EXPECT_FLOAT_EQ(at.y, j < 5 ? 310.f : 10.f);
    }
    // The panel spans x 330 to 1270; the eleventh card starts at its right edge until the
    // card area is scrolled to its end.
    engine::Node* eleventh = h().findByName("shopLayer11", shop);
    EXPECT_FLOAT_EQ(eleventh->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x, 1270.f);
    shop->cardArea()->jumpToRight();
    h().step();
    const float left = eleventh->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x;
    EXPECT_GE(left, 330.f);
    // A card is 154 wide, so both its edges are checked against the panel.
    EXPECT_LE(left + 154.f, 1270.f);
    save.setMyDonationPointValue(100);
    tap(buyButton(shop, 11));
    h().step();
    CheckPopup* check = h().find<CheckPopup>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getBodyLabel()->getString(), "11 tickets for 100 points?");
}

// Five cards on the first row; the sixth and every later one on the second, which runs on to the
// right: card j at the window centre + (182 j - 1190, -350).
TEST_F(GuildShopSceneTest, FromTheSixthCardOnTheSecondRowRunsOnToTheRight) {
    struct Place {
        int card;  // 1-based
        float x;   // of its lower left corner, in the window, the card area not scrolled
        float y;
    };
    // Card 6 has j = 5 and x = 640 + 910 - 1190 = 360, right below card 1. Card 13 has j = 12 and
    // x = 640 + 2184 - 1190 = 1634.
    const Place places[] = {{1, 360.f, 310.f},  {5, 1088.f, 310.f}, {6, 360.f, 10.f},   {10, 1088.f, 10.f},
                            {11, 1270.f, 10.f}, {12, 1452.f, 10.f}, {13, 1634.f, 10.f}};
    Json::Value root = table();
    root["guildData"]["guildShop"] = shop(rowsOf(13));
    writeTable(root);
    GuildShopScene* shop = open();
    ASSERT_EQ(shop->shopRows().size(), 13u);
    for (const Place& p : places) {
        SCOPED_TRACE(p.card);
        engine::Node* card = h().findByName("shopLayer" + std::to_string(p.card), shop);
        ASSERT_NE(card, nullptr);
        const engine::Vec2 at = card->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        EXPECT_FLOAT_EQ(at.x, p.x);
        EXPECT_FLOAT_EQ(at.y, p.y);
    }
    // Scrolled to its end, the card area shows the last card 30 points inside the panel's right
    // edge (x 1270), as the first stands 30 points inside its left edge (x 330).
    shop->cardArea()->jumpToRight();
    h().step();
    engine::Node* last = h().findByName("shopLayer13", shop);
    // Card 13 ends at 1634 + 154 = 1788 unscrolled, so reaching 1240 means the area has scrolled
    // by 548.
    EXPECT_FLOAT_EQ(last->convertToWorldSpace(engine::Vec2(0.f, 0.f)).x + 154.f, 1240.f);
    save.setMyDonationPointValue(100);
    tap(buyButton(shop, 13));
    h().step();
    CheckPopup* check = h().find<CheckPopup>();
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->getBodyLabel()->getString(), "13 tickets for 100 points?");
}

TEST_F(GuildShopSceneTest, TheTopBarOpensHelpGoldAndDiamonds) {
    GuildShopScene* shop = open();
    tap(childNamed<engine::ui::Button>(shop, "helpButton"));
    h().step();
    EXPECT_EQ(save.getwhatpopupcnt(), 18);
    EXPECT_NE(h().find<InformationPopup>(shop), nullptr);
    // Each popup is removed before the next button is tapped, so no two stand over the shop
    // together.
    h().find<InformationPopup>(shop)->removeFromParent();
    tap(childNamed<engine::ui::Button>(shop, "goldButton"));
    h().step();
    EXPECT_NE(h().find<GoldBuyPopup>(shop), nullptr);
    h().find<GoldBuyPopup>(shop)->removeFromParent();
    // Starts at 5 so that the 0 read at the end proves that the diamond button resets the counter.
    save.setpopuptouchcnt(5);
    tap(childNamed<engine::ui::Button>(shop, "diaButton"));
    h().step();
    EXPECT_NE(h().find<DiaPopup>(shop), nullptr);
    EXPECT_EQ(save.getpopuptouchcnt(), 0);
}

TEST_F(GuildShopSceneTest, ABrokenTableGivesAnEmptyShopAndSaysSoTwice) {
    writeText("{ \"guildData\": { broken");
    // Emptied after the table is written, so only lines logged while the shop opens are counted.
    h().clearLog();
    GuildShopScene* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->shopRows().empty());
    int said = 0;
    // The comparison adds 0 or 1, so a line naming the file twice still counts once.
    for (const std::string& line : h().logLines()) said += line.find("playData.json") != std::string::npos;
    EXPECT_EQ(said, 2);
}

}  // namespace
}  // namespace guild_test
