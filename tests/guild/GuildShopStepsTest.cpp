// The guild shop after the hub's 1002: pushed on the answer's frame as before, hidden while its
// cards come two a frame, then shown whole; a touch or the back key meanwhile makes it whole.
#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "GuildHubFixture.h"
#include "engine/director/Director.h"
#include "engine/resources/FileUtils.h"
#include "guild/GuildShopScene.h"
#include "net/ReloadPopup.h"
#include "support/TreeDescription.h"
#include "testing/TemporaryDirectory.h"
#include "ui/CheckPopup.h"

namespace {

class GuildShopSteps : public GuildHubFixture {
public:
    void SetUp() override {
        GuildHubFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        std::vector<std::string> paths = files.getSearchPaths();
        paths.insert(paths.begin(), tables.path());
        files.setSearchPaths(paths);
        writeRows(3);
        member(5, 2);
        save.setserverGuildLevel(1);
        save.setMyDonationPointValue(1000);
    }

    // "playData.json" with that many rows in the guild town's shop, row n for n * 10 points.
    void writeRows(int count) {
        Json::Value rows(Json::arrayValue);
        for (int n = 1; n <= count; ++n) {
            Json::Value row(Json::objectValue);
            row["nameKey"] = "shopRow" + std::to_string(n);
            row["iconName"] = "GuildScene/guildshop.png";
            row["contentType"] = 3;
            row["rewardCount"] = n;
            row["openLevel"] = 1;
            row["needPoint"] = n * 10;
            rows.append(row);
        }
        Json::Value root(Json::objectValue);
        root["guildData"]["guildShop"] = rows;
        std::ofstream(tables.file("playData.json"), std::ios::binary | std::ios::trunc) << Json::FastWriter().write(root);
        engine::FileUtils::getInstance().purgeCachedEntries();
    }

    static GuildShopScene* runningShop() {
        return dynamic_cast<GuildShopScene*>(engine::Director::getInstance()->getRunningScene());
    }
    // The hub's 1002 answered (the buff screen's marker not set), and the frame that takes it.
    GuildShopScene* answerShopCheck() {
        GameManager::getInstance()->guildTargetUser = 0;
        complete(1002, 1);
        h().step();
        return runningShop();
    }
    std::vector<std::string> cardNames() const {
        std::vector<std::string> names;
        for (engine::Node* card : h().findAll([](const engine::Node* n) { return n->getName().rfind("shopLayer", 0) == 0; }))
            names.push_back(card->getName());
        return names;
    }
    static std::vector<std::string> cards(int count) {
        std::vector<std::string> names;
        for (int n = 1; n <= count; ++n) names.push_back("shopLayer" + std::to_string(n));
        return names;
    }

    engine::testkit::TemporaryDirectory tables;
};

TEST_F(GuildShopSteps, TheShopIsPushedOnTheAnswersFrameAndShowsWhenItsCardsAreMadeTwoAFrame) {
    struct Case {
        int rows;
        std::vector<int> cardsByFrame;  // cards made on the push frame and each frame after it
    };
    const Case cases[] = {{0, {0}}, {2, {0, 2}}, {3, {0, 2, 3}}, {5, {0, 2, 4, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows");
        writeRows(c.rows);
        fresh(0);
        h().step(13);
        http->clearRequests();
        GuildShopScene* shop = answerShopCheck();
        ASSERT_NE(shop, nullptr) << "pushed on the frame that takes the answer";
        EXPECT_EQ(save.getwhatserverloading(), 0);
        const int cloud = shop->cloud(0);
        for (std::size_t frame = 0; frame < c.cardsByFrame.size(); ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            if (frame > 0) h().step();
            const bool last = frame + 1 == c.cardsByFrame.size();
            EXPECT_EQ(cardNames(), cards(c.cardsByFrame[frame]));
            EXPECT_EQ(h().findByName("pointLabel") != nullptr, last) << "the top bar comes with the last cards";
            EXPECT_EQ(shop->isVisible(), last);
            EXPECT_EQ(shop->isBuilt(), last);
            // Nothing of a half-made shop is drawn.
            EXPECT_EQ(h().labelTexts().empty(), !last);
        }
        // The tick ran from the push on: a cloud takes a point every fourth frame.
        h().step(4 - static_cast<int>(c.cardsByFrame.size()) + 1);
        EXPECT_EQ(shop->cloud(0), cloud - 1);
        EXPECT_TRUE(http->requests().empty());
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

TEST_F(GuildShopSteps, TheShopMadeInStepsDrawsAsTheShopMadeAtOnce) {
    openHub(0);
    engine::Director::getInstance()->pushScene(GuildShopScene::createScene());
    h().step();
    const std::vector<std::string> atOnce = h().labelTexts();
    // Three rows: their prices among the bar's texts.
    EXPECT_NE(std::find(atOnce.begin(), atOnce.end(), "30 P"), atOnce.end());
    engine::Director::getInstance()->popScene();
    h().step();
    ASSERT_NE(answerShopCheck(), nullptr);
    ASSERT_TRUE(h().stepUntil([] { return runningShop()->isBuilt(); }, 10));
    EXPECT_EQ(h().labelTexts(), atOnce);
}

// The street and panel made on a hidden frame stand where, and in the order, the shop made at
// once puts them (the clouds, made first, are behind everything else). The street's animation
// starts a frame later, so its time is left out.
TEST_F(GuildShopSteps, TheShopMadeInStepsIsTheTreeOfTheShopMadeAtOnce) {
    const auto tree = [] {
        const std::string text = TreeDescription::of(runningShop());
        return std::regex_replace(text, std::regex("track -?[0-9.]+"), "track *");
    };
    openHub(0);
    engine::Director::getInstance()->pushScene(GuildShopScene::createScene());
    h().step();
    const std::string atOnce = tree();
    EXPECT_NE(atOnce.find("guildbackground1.png"), std::string::npos);
    EXPECT_NE(atOnce.find("SkeletonAnimation"), std::string::npos);
    engine::Director::getInstance()->popScene();
    h().step();
    GuildShopScene* shop = answerShopCheck();
    ASSERT_NE(shop, nullptr);
    // The opener's frame makes the clouds alone of the street.
    EXPECT_EQ(h().findByName("panel"), nullptr);
    EXPECT_EQ(shop->cardArea(), nullptr);
    EXPECT_NE(h().findByName("cloud2"), nullptr);
    h().step();
    EXPECT_NE(h().findByName("panel"), nullptr);
    ASSERT_TRUE(h().stepUntil([] { return runningShop()->isBuilt(); }, 10));
    EXPECT_EQ(tree(), atOnce);
}

TEST_F(GuildShopSteps, InputWhileTheShopIsHiddenMakesItWhole) {
    struct Case {
        const char* name;
        bool backKey;
        bool popped;  // the back key leaves the shop, as on a whole one
    };
    // Where the first card's buy button stands, from a shop made at once.
    openHub(0);
    engine::Director::getInstance()->pushScene(GuildShopScene::createScene());
    h().step();
    engine::Node* button = h().findByName("buyBtn1");
    ASSERT_NE(button, nullptr);
    const engine::Vec2 buy = button->convertToWorldSpace(
        engine::Vec2(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f));
    engine::Director::getInstance()->popScene();
    h().step();
    for (const Case& c : {Case{"touch on the first card's buy button", false, false}, Case{"back key", true, true}}) {
        SCOPED_TRACE(c.name);
        fresh(0);
        h().step(13);
        GuildShopScene* shop = answerShopCheck();
        ASSERT_NE(shop, nullptr);
        ASSERT_FALSE(shop->isBuilt());
        if (c.backKey) {
            h().backKey();
        } else {
            h().touch(buy);
        }
        EXPECT_TRUE(shop->isBuilt());
        h().step();
        EXPECT_EQ(runningShop() == nullptr, c.popped);
        if (!c.popped) {
            EXPECT_EQ(cardNames(), cards(3));
            // The touch went no further: no confirmation of a buy.
            EXPECT_EQ(h().find<CheckPopup>(), nullptr);
            engine::Director::getInstance()->popScene();
            h().step();
        }
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), hub);
    }
}

}  // namespace

// A purchase is out when the player presses the back key: the shop stays until the answer is in
// and shown, and the hub beneath answers its buildings once he has left. A shop taken away all the
// same (its screen gone with the purchase out) leaves no wait behind for the hub: the late answer
// counts into nothing.
class GuildShopPurchase : public GuildShopSteps {
public:
    // The shop of the hub's 1002, whole, with row 1's purchase confirmed and its answer on the way.
    GuildShopScene* buyWithAnswerIn(int frames) {
        GameManager::getInstance()->textTable["shopRow1"]["en"] = "Row one";
        fresh(0);
        h().step(13);
        GuildShopScene* shop = answerShopCheck();
        if (!shop || !h().stepUntil([shop] { return shop->isBuilt(); }, 10)) return nullptr;
        http->clearRequests();
        answer("guild_usershop2",
               Reply::ok(R"([{"returnvalue":0,"item_id":3,"item_count":1,"donation_point":990}])").after(frames), 1);
        tap(h().findByName("buyBtn1", shop));
        h().step();
        CheckPopup* check = h().find<CheckPopup>();
        if (!check) return nullptr;
        tap(check->getConfirmButton());
        h().step();
        return shop;
    }
    // The guild house answers: a tap sends the membership re-read (90).
    void expectTheGuildHouseAnswers() {
        http->clearRequests();
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene(), hub);
        tapStreet({650.f, 270.f});
        EXPECT_EQ(save.getwhatserverloading(), 90);
        h().step(2);
        EXPECT_EQ(sent("guilduserindexcode"), 1u);
    }
};

TEST_F(GuildShopPurchase, TheBackKeyWaitsForThePurchasesAnswerAndTheHubAnswersAfter) {
    GuildShopScene* shop = buyWithAnswerIn(60);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(save.getwhatserverloading(), 97);
    h().backKey();
    h().step();
    EXPECT_EQ(runningShop(), shop) << "the back key does nothing while the purchase is out";
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 120));
    EXPECT_TRUE(showsBanner("Row one globalstr1533")) << ::testing::PrintToString(bannerTexts());
    EXPECT_EQ(shop->points()->getString(), "990");
    EXPECT_EQ(sent("guild_usershop2"), 1u);
    h().step(3);
    h().backKey();
    h().step();
    expectTheGuildHouseAnswers();
}

TEST_F(GuildShopPurchase, AShopGoneWithItsPurchaseOutLeavesNoWaitForTheHub) {
    GuildShopScene* shop = buyWithAnswerIn(30);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(save.getwhatserverloading(), 97);
    engine::Director::getInstance()->popScene();
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 0) << "the wait went with the shop";
    // The answer comes to no screen and counts into nothing.
    h().step(40);
    EXPECT_EQ(sent("guild_usershop2"), 1u);
    EXPECT_EQ(save.getnowloadingcnt(), 0);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    expectTheGuildHouseAnswers();
}

// The purchase fails late, every sending 40 frames after it went: the runner gives up while its
// last re-send is still out, the reload popup opens, the player retries, and the shop is taken
// away during that retry. No wait of 97 is left for the hub; the late failures count into nothing.
TEST_F(GuildShopPurchase, AShopGoneDuringItsPurchasesRetryLeavesNoWaitForTheHub) {
    fresh(0);
    h().step(13);
    GuildShopScene* shop = answerShopCheck();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(h().stepUntil([shop] { return shop->isBuilt(); }, 10));
    http->clearRequests();
    Reply late = Reply::withStatus(500);
    answer("guild_usershop2", late.after(40), -1);
    tap(h().findByName("buyBtn1", shop));
    h().step();
    CheckPopup* check = h().find<CheckPopup>();
    ASSERT_NE(check, nullptr);
    tap(check->getConfirmButton());
    h().step();
    ASSERT_EQ(save.getwhatserverloading(), 97);
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 800));
    EXPECT_EQ(sent("guild_usershop2"), 5u);
    ReloadPopup* reload = h().find<ReloadPopup>();
    engine::Sprite* retry = reload->rightButton();
    h().touch(retry->getParent()->convertToWorldSpace(
        retry->getPosition() + engine::Vec2(0.f, retry->getContentSize().height * 0.5f)));
    h().step(2);
    ASSERT_EQ(sent("guild_usershop2"), 6u) << "the retry is out";
    ASSERT_EQ(save.getwhatserverloading(), 97);
    engine::Director::getInstance()->popScene();
    h().step();
    EXPECT_EQ(save.getwhatserverloading(), 0) << "the wait went with the shop";
    h().step(60);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(save.getreloadonoff(), 0);
    EXPECT_EQ(sent("guild_usershop2"), 6u);
    expectTheGuildHouseAnswers();
}

