// The frame tick as the state machine over the town's server waits: each request the town
// starts, with the server's success and its refusals, the chained requests, retries and give-ups,
// and the waits of other screens that the town leaves alone.
#include <functional>

#include "LobbyTestFixture.h"
#include "engine/base/RefPtr.h"
#include "gear/AdEquipCardScene.h"
#include "gear/BookPopup.h"
#include "gear/GearScene.h"
#include "guild/GuildOKPopup.h"
#include "guild/GuildScene.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "pvp/AllRankingPopup.h"
#include "pvp/PureVsPopup.h"
#include "pvp/VsPopup.h"
#include "shop/PackGearPopup.h"
#include "ui/AlarmKind.h"

namespace {

class TownWaits : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        save.setmainlv(80);
        save.setnowstage(41);
        DailyRewardManager::getInstance()->setDailyEnable(true);
    }
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    // The town pushed the equipment screen over itself.
    bool runsGearScene() const {
        return dynamic_cast<GearScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
    }
};

struct Scenario {
    const char* name;
    // The player's action (or the state) that makes the town start the request.
    std::function<void(TownWaits&)> start;
    // The pages the request (and what it chains) posts to, and the verdict the first answers.
    std::vector<const char*> pages;
    const char* reply;
    // What the player then sees.
    std::function<void(TownWaits&)> check;
};

void tapBar(TownWaits& t, int tag) { t.tap(t.barButton(tag)); }

TEST_F(TownWaits, EachRequestOfTheTownEndsInItsScreenOrItsRefusal) {
    const Scenario scenarios[] = {
        {"140 bought packs", [](TownWaits& t) { t.tap(t.h().findByName("starPackage", t.town)); },
         {"packagecheck"}, R"([{"return":1}])",
         [](TownWaits& t) {
             auto* shop = t.h().find<PackGearPopup>();
             ASSERT_NE(shop, nullptr);
             EXPECT_EQ(shop->getParent(), t.town);
             EXPECT_EQ(shop->getLocalZOrder(), 100000);
         }},
        {"140 refused", [](TownWaits& t) { t.tap(t.h().findByName("starPackage", t.town)); },
         {"packagecheck"}, R"([{"return":10000}])", [](TownWaits& t) { EXPECT_TRUE(t.showsKind(191)); }},
        {"140 other", [](TownWaits& t) { t.tap(t.h().findByName("starPackage", t.town)); },
         {"packagecheck"}, R"([{"return":3}])", [](TownWaits& t) { EXPECT_TRUE(t.showsKind(70)); }},
        {"131 world town", [](TownWaits& t) { t.tapTown({1012.f, 495.f}); }, {"worldenter3"},
         R"([{"return":1}])",
         [](TownWaits& t) {
             EXPECT_EQ(GameManager::getInstance()->lobbyMode, 1);
             // The World town's hub cross-fades in over half a second.
             t.h().stepSeconds(0.6f);
             EXPECT_NE(dynamic_cast<GuildScene*>(t.h().scene()), nullptr);
         }},
        {"131 refused", [](TownWaits& t) { t.tapTown({1012.f, 495.f}); }, {"worldenter3"},
         R"([{"return":10000}])", [](TownWaits& t) { EXPECT_TRUE(t.showsKind(191)); }},
        {"131 other", [](TownWaits& t) { t.tapTown({1012.f, 495.f}); }, {"worldenter3"}, R"([{"return":0}])",
         [](TownWaits& t) {
             EXPECT_TRUE(t.showsKind(70));
             EXPECT_EQ(GameManager::getInstance()->lobbyMode, 0);
         }},
        {"116 then 47 gold mine", [](TownWaits& t) { t.tapContent(7); }, {"goldmake_enter", "bag"},
         R"([{"return":1,"level":4,"gold_exp":120}])", [](TownWaits& t) {
             EXPECT_TRUE(t.opened("GoldMakePopup"));
             EXPECT_EQ(t.h().findByName("GoldMakePopup")->getLocalZOrder(), 99999);
             EXPECT_EQ(GameManager::getInstance()->goldMakeLevel, 4);
         }},
        {"116 refused", [](TownWaits& t) { t.tapContent(7); }, {"goldmake_enter"}, R"([{"return":0}])",
         [](TownWaits& t) {
             EXPECT_TRUE(t.showsKind(70));
             EXPECT_EQ(t.sent("bag"), 0u);
         }},
        {"999 book", [](TownWaits& t) { tapBar(t, 7); }, {}, nullptr,
         [](TownWaits& t) {
             auto* book = t.h().find<BookPopup>();
             ASSERT_NE(book, nullptr);
             EXPECT_EQ(book->getParent(), t.town);
             EXPECT_EQ(book->getLocalZOrder(), 99999);
         }},
        {"123 daily rewards", [](TownWaits& t) { t.tap(t.h().findByName("dailyRewards", t.town)); },
         {"dailyrewardget"}, nullptr, [](TownWaits& t) { EXPECT_TRUE(t.opened("DailyRewardPopup")); }},
        {"23 arena", [](TownWaits& t) {
             t.tapContent(2);
             t.tap(t.h().findByTag(1, t.town->getChildByTag(MainScene::kArenaChoiceTag)));
         },
         {"vspurerefresh2"}, nullptr,
         [](TownWaits& t) {
             // Made over a few frames, then pushed over the town.
             EXPECT_TRUE(t.h().stepUntil([&t] { return dynamic_cast<VsPopup*>(t.h().scene()) != nullptr; }, 10));
             EXPECT_EQ(t.save.getloadingbackgroundcnt(), 12);
             EXPECT_EQ(t.save.getvspurebackbuttononoff(), 1);
         }},
        {"23 pure arena", [](TownWaits& t) {
             t.tapContent(2);
             t.tap(t.h().findByTag(2, t.town->getChildByTag(MainScene::kArenaChoiceTag)));
         },
         {"vspurerefresh2"}, nullptr,
         [](TownWaits& t) {
             EXPECT_TRUE(t.h().stepUntil([&t] { return dynamic_cast<PureVsPopup*>(t.h().scene()) != nullptr; }, 10))
                 << "pushed over the town";
             EXPECT_EQ(t.save.getloadingbackgroundcnt(), 11);
         }},
        {"26 mailbox", [](TownWaits& t) { tapBar(t, 11); }, {"postbox"}, nullptr,
         [](TownWaits& t) { EXPECT_TRUE(t.h().stepUntil([&t] { return t.opened("PostPopup"); }, 60)); }},
        {"30 then 36 equipment", [](TownWaits& t) { tapBar(t, 6); }, {"gear2", "userallvalue9"}, nullptr,
         [](TownWaits& t) {
             EXPECT_TRUE(t.h().stepUntil([&t] { return t.runsGearScene(); }, 10));
             EXPECT_EQ(t.save.getfirstgeardep(), 1);
             EXPECT_EQ(t.save.getgearbackbuttononoff(), 0);
         }},
        {"31 equipment from a quest", [](TownWaits& t) {
             t.save.setquestmovecnt(9);
             t.town->questmoveFunction();
         },
         {"gear2"}, nullptr,
         [](TownWaits& t) {
             EXPECT_TRUE(t.h().stepUntil([&t] { return t.runsGearScene(); }, 10));
             t.h().step();
             EXPECT_TRUE(t.showsKind(61)) << "the equipment screen shows the quest's hint";
             EXPECT_EQ(t.save.getrealtempvalue17(), 0);
             EXPECT_EQ(t.sent("userallvalue9"), 0u);
         }},
        {"37 rankings", [](TownWaits& t) { tapBar(t, 5); }, {"rank"}, nullptr,
         [](TownWaits& t) { EXPECT_NE(t.h().find<AllRankingPopup>(), nullptr); }},
        {"41 dragon raid", [](TownWaits& t) { t.tapContent(8); }, {"drahellmyrank"}, R"([{"myrank":3}])",
         [](TownWaits& t) {
             EXPECT_TRUE(t.opened("DragonPopup"));
             EXPECT_EQ(t.h().findByName("DragonPopup")->getLocalZOrder(), 99999);
             EXPECT_EQ(t.save.getrecrankvalue(4, 0), 3.0);
         }},
        {"42 hell training", [](TownWaits& t) { t.tapContent(10); }, {"drahellmyrank"}, R"([{"myrank":3}])",
         [](TownWaits& t) {
             EXPECT_TRUE(t.opened("HellPopup"));
             EXPECT_EQ(t.h().findByName("HellPopup")->getLocalZOrder(), 99999);
         }},
        {"47 bag", [](TownWaits& t) { tapBar(t, 8); }, {"bag"}, nullptr,
         [](TownWaits& t) {
             EXPECT_TRUE(t.opened("BagPopup"));
             EXPECT_NE(t.town->getChildByTag(MainScene::kBagPopupTag), nullptr);
         }},
        {"47 skills", [](TownWaits& t) { tapBar(t, 10); }, {"bag"}, nullptr,
         [](TownWaits& t) { EXPECT_TRUE(t.opened("SkillUpgradePopup")); }},
        {"75 guild hall",
         [](TownWaits& t) {
             t.answer("guilduserindexcode",
                      Reply::ok(R"([{"guildindex":0},{"guildcode":0},{},{"guild_level":0,"guild_donation_gold_total":"0"},[]])"), 1);
             t.tapTown({2150.f, 290.f});
         },
         {"guildtoprankvalue", "guilduserindexcode"}, R"([{"myguildid":"top"},{"myguildmark":2}])",
         [](TownWaits& t) {
             // The black fade, then the guild town in place of the town.
             t.h().stepSeconds(0.3f);
             auto* hub = dynamic_cast<GuildScene*>(t.h().scene());
             ASSERT_NE(hub, nullptr);
             EXPECT_EQ(GameManager::getInstance()->topGuildMark, 2);
             EXPECT_NE(hub->getFirstGuildMarkSprite(), nullptr);
         }},
        {"998 quest list", [](TownWaits& t) { tapBar(t, 9); }, {}, nullptr,
         [](TownWaits& t) {
             EXPECT_TRUE(t.opened("newQuestPopup"));
             EXPECT_EQ(t.save.getgameovercnt(), 1);
         }},
    };
    answerWithStoredReplies();
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        http->clearRequests();
        if (s.reply && !s.pages.empty()) answer(s.pages.front(), Reply::ok(s.reply), 1);
        openTown();
        h().step(3);
        h().clearLog();
        s.start(*this);
        EXPECT_NE(town->getOwnRequest(), 0) << "the town waits for its request";
        EXPECT_TRUE(finishWaits());
        for (const char* path : s.pages) EXPECT_EQ(sent(path), 1u) << path;
        s.check(*this);
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

// Without the season (a refusal) the daily rewards would show an empty or an earlier one: the
// town tells the player instead of opening them. A read whose reply names no verdict is no answer:
// it is sent again, and the season that answers opens the daily rewards, with no "Failed".
TEST_F(TownWaits, DailyRewardsWithoutTheirSeasonAreTold) {
    const struct {
        const char* reply;
        bool told;
    } cases[] = {{R"([{"return":0}])", true}, {R"([{"return":-5}])", true}, {R"([{}])", false}, {"[]", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        http->clearRequests();
        http->clearRules();
        answer("ticketallvalue", Reply::failure());
        answer("dailyrewardget", Reply::ok(c.reply), 1);
        answerWithStoredReplies();
        openTown();
        h().step(3);
        tap(h().findByName("dailyRewards", town));
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(sent("dailyrewardget"), c.told ? 1u : 2u);
        EXPECT_EQ(showsKind(70), c.told);
        EXPECT_EQ(opened("DailyRewardPopup"), !c.told);
        if (c.told) {
            EXPECT_TRUE(h().logContains("daily rewards answered"));
        }
    }
}

// A refused list brings no list: the screen is not opened on the list's defaults ("unknown" at
// level 0, a rank of 0), the refusal's message is shown, and what the store holds stays for the
// next list.
TEST_F(TownWaits, ARefusedListOpensNoScreenAndShowsItsMessage) {
    struct Case {
        const char* page;
        int verdict;
        int kind;
    };
    const Case cases[] = {{"vspurerefresh2", 11000, 193}, {"vspurerefresh2", 10000, 191}, {"vspurerefresh2", 0, 70},
                          {"rank", 11000, 193},           {"rank", 0, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + std::to_string(c.verdict));
        http->clearRequests();
        http->clearRules();
        answer(c.page, Reply::ok(R"([{"return":)" + std::to_string(c.verdict) + "}]"), 1);
        answerWithStoredReplies();
        store().setString("vspurerefreshid0", "Mirae");
        save.setpurenowrank(23);
        GameManager::getInstance()->rankNames[0] = "Kalen";
        openTown();
        h().step(3);
        h().clearLog();
        const bool arena = std::string(c.page) == "vspurerefresh2";
        if (arena) {
            tapContent(2);
            tap(h().findByTag(2, town->getChildByTag(MainScene::kArenaChoiceTag)));
        } else {
            tapBar(*this, 5);
        }
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(sent(c.page), 1u);
        EXPECT_FALSE(h().stepUntil(
            [this] { return dynamic_cast<PureVsPopup*>(h().scene()) != nullptr || h().find<AllRankingPopup>() != nullptr; },
            10));
        EXPECT_TRUE(showsKind(c.kind));
        EXPECT_EQ(store().getString("vspurerefreshid0"), "Mirae");
        EXPECT_EQ(save.getpurenowrank(), 23);
        EXPECT_EQ(GameManager::getInstance()->rankNames[0], "Kalen");
    }
}

// The arena the town opens on the frame its opponent list is stored shows the list as the store
// holds it; what is written to the store after that is what the arena's next redraw shows.
TEST_F(TownWaits, TheArenaARefreshOpensShowsTheStoredListAndLaterWrites) {
    answerWithStoredReplies();
    openTown();
    h().step(3);
    tapContent(2);
    tap(h().findByTag(1, town->getChildByTag(MainScene::kArenaChoiceTag)));
    ASSERT_TRUE(finishWaits());
    auto arena = [this] { return dynamic_cast<VsPopup*>(h().scene()); };
    ASSERT_TRUE(h().stepUntil([&] { return arena() != nullptr && arena()->isBuilt(); }, 10));
    VsPopup* shown = arena();
    // The stored reply's three opponents.
    const char* const names[3] = {"검은별", "Mirae", "Tor&Ash"};
    const char* const levels[3] = {"44", "39", "41"};
    const int firstGear[3] = {31, 26, 29};
    const int lastGear[3] = {35, 30, 32};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown->opponentNameLabels[i]->getString(), names[i]);
        EXPECT_EQ(shown->opponentLevelLabels[i]->getString(), levels[i]);
        EXPECT_EQ(shown->opponentGearCodes[i][0], firstGear[i]);
        EXPECT_EQ(shown->opponentGearCodes[i][5], lastGear[i]);
    }
    EXPECT_EQ(shown->emptyOpponentCards[1], nullptr) << "no place is empty";

    // The second place emptied, the third renamed and levelled.
    save.setsendvspuregear(4, 1, 0);
    store().setString("vspurerefreshid2", "Ash");
    save.setsendvspuregear(3, 2, 50);
    // 400 s left of a cool-down a fight on the arena started: each second reads its state again.
    shown->cooldownLeft = 400;
    const int left = shown->cooldownLeft;
    ASSERT_TRUE(h().stepUntil([shown, left] { return shown->cooldownLeft < left; }, 61));
    save.setmainvaluenew(2);
    h().step();
    EXPECT_EQ(shown->opponentNameLabels[0]->getString(), names[0]);
    EXPECT_EQ(shown->opponentLevelLabels[0]->getString(), "44");
    ASSERT_NE(shown->emptyOpponentCards[1], nullptr);
    EXPECT_TRUE(h().isShown(shown->emptyOpponentCards[1]));
    EXPECT_EQ(shown->opponentLevelLabels[1]->getString(), "0");
    EXPECT_EQ(shown->opponentGearCodes[1][0], 1);
    EXPECT_EQ(shown->opponentNameLabels[2]->getString(), "Ash");
    EXPECT_EQ(shown->opponentLevelLabels[2]->getString(), "50");
}

// The arena's list lost or spoiled on its way after the server drew it: the town sends it again
// and the arena opens on the list the second answer brings, three opponents or none (a player
// alone on the server), never on a list's defaults: no drawn "unknown", "No. 0" or "Lv. 0", not
// even under an empty place's cover.
TEST_F(TownWaits, TheArenaListLostOrSpoiledIsSentAgainAndTheArenaNeverShowsDefaults) {
    struct Spoiling {
        const char* name;
        Reply first;
    };
    const std::string three = fixture("vspurerefresh2.json");
    const Spoiling spoilings[] = {
        {"not JSON", Reply::ok("<html><body>502 Bad Gateway</body></html>")},
        {"truncated", Reply::ok(three.substr(0, three.size() / 2))},
        {"an empty body", Reply::ok("")},
        {"status 500", Reply::withStatus(500, "server trouble\n")},
        {"cut mid-body", Reply::failure("connection closed mid-body")},
    };
    // What the server's list holds for a player alone on it.
    const std::string none = R"([{"return":1},{},{},{},{},{},{"myrank":1},{"bestrank":1},{},{},{},{}])";
    const auto defaultDrawn = [this] {
        for (const engine::DrawItem& item : h().drawList()) {
            if (item.kind != engine::DrawKind::LABEL || item.opacity == 0) continue;
            if (item.text == "unknown" || item.text == "No. 0" || item.text == "Lv. 0") return item.text;
        }
        return std::string();
    };
    for (const bool alone : {false, true}) {
        for (const Spoiling& c : spoilings) {
            SCOPED_TRACE(std::string(c.name) + (alone ? ", no opponent" : ", three opponents"));
            http->clearRequests();
            http->clearRules();
            answer("vspurerefresh2", c.first, 1);
            answer("vspurerefresh2", Reply::ok(alone ? none : three), 1);
            answerWithStoredReplies();
            openTown();
            h().step(3);
            tapContent(2);
            tap(h().findByTag(1, town->getChildByTag(MainScene::kArenaChoiceTag)));
            auto arena = [this] { return dynamic_cast<VsPopup*>(h().scene()); };
            std::string seen;
            const bool opened = h().stepUntil(
                [&] {
                    if (seen.empty()) seen = defaultDrawn();
                    return arena() != nullptr && arena()->isBuilt();
                },
                59 * 12);
            ASSERT_TRUE(opened);
            for (int frame = 0; frame < 60 && seen.empty(); ++frame) {
                h().step();
                seen = defaultDrawn();
            }
            EXPECT_EQ(seen, "") << "a label reads a list's default";
            EXPECT_EQ(sent("vspurerefresh2"), 2u) << "sent again once";
            const char* const names[3] = {"검은별", "Mirae", "Tor&Ash"};
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                ASSERT_NE(arena()->opponentNameLabels[i], nullptr);
                if (alone) {
                    ASSERT_NE(arena()->emptyOpponentCards[i], nullptr);
                    EXPECT_TRUE(h().isShown(arena()->emptyOpponentCards[i]));
                } else {
                    EXPECT_EQ(arena()->opponentNameLabels[i]->getString(), names[i]);
                    EXPECT_TRUE(h().isShown(arena()->opponentNameLabels[i]));
                }
            }
            EXPECT_EQ(save.getvsnowrank(), alone ? 1 : 23) << "the second answer's rank";
            engine::Director::getInstance()->popScene();
            h().step(2);
        }
    }
}

TEST_F(TownWaits, TheEquipmentVideoRewardEndsInTheCardOrItsRefusal) {
    struct Case {
        const char* reply;
        int kind;  // 0: the card scene
    };
    const Case cases[] = {{R"([{"realcode0":4,"category":2},{"returnvalue":0}])", 0},
                          {R"([{},{"returnvalue":1000}])", 120},
                          {R"([{},{"returnvalue":10000}])", 191}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        answer("equip_ad2", Reply::ok(c.reply), 1);
        openTown();
        GameManager::getInstance()->videoAdContext = 3;
        h().clearLog();
        ASSERT_TRUE(activity.callNative("onVideoDone", "()V"));
        h().step();
        EXPECT_EQ(town->getOwnRequest(), 102);
        EXPECT_TRUE(finishWaits());
        h().step();
        const bool pushed = dynamic_cast<AdEquipCardScene*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
        if (c.kind == 0) {
            EXPECT_TRUE(pushed);
            engine::Director::getInstance()->popScene();
            h().step();
        } else {
            EXPECT_TRUE(showsKind(c.kind));
            EXPECT_FALSE(pushed);
        }
    }
}

TEST_F(TownWaits, UnseenGuildNoticesAreAcknowledgedWhenTheTownOpens) {
    struct Case {
        int code;
        int codeAfter;
        int type;
    };
    const Case cases[] = {{3, 1, 4}, {4, 0, 2}, {5, 2, 1}, {6, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        save.setserverGuildCode(c.code);
        save.setserverGuildIndex(77);
        http->clearRequests();
        enterTown();
        EXPECT_EQ(town->getOwnRequest(), 86);
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(sent("guildalarm"), 1u);
        EXPECT_EQ(save.getserverGuildCode(), c.codeAfter);
        EXPECT_EQ(save.getserverGuildIndex(), c.codeAfter == 0 ? 0 : 77);
        auto* notice = h().find<GuildOKPopup>(town);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getPopupType(), c.type);
        EXPECT_EQ(notice->getLocalZOrder(), 10000);
    }
    save.setserverGuildCode(1);
    http->clearRequests();
    openTown();
    h().step(10);
    EXPECT_EQ(sent("guildalarm"), 0u);
}

TEST_F(TownWaits, TheDailyQuestResetClearsTheQuestsButTheKeptOnes) {
    for (const bool specialLine : {false, true}) {
        SCOPED_TRACE(specialLine);
        // Quest 20 is kept while the paid line of the daily rewards is bought.
        DailyRewardManager::getInstance()->createList("0_0", "0_0", 0, specialLine, 1, 28, 1);
        for (int i = 0; i <= 21; ++i) {
            save.setquestvalue(i, 4);
            save.setquesttodayonoff(i, 1);
        }
        openWindow();
        save.setdayquestinitcnt(0);
        http->clearRequests();
        openTown();
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(sent("dayquestinit"), 1u);
        EXPECT_EQ(save.getdayquestinitcnt(), 1);
        for (int i = 0; i <= 21; ++i) {
            SCOPED_TRACE(i);
            const bool kept = i == 18 || (i == 20 && specialLine);
            EXPECT_EQ(save.getquestvalue(i), kept ? 4 : 0);
            EXPECT_EQ(save.getquesttodayonoff(i), kept ? 1 : 0);
        }
        h().step(5);
        EXPECT_EQ(sent("dayquestinit"), 1u) << "once per due reset";
    }
}

TEST_F(TownWaits, TheDailyQuestResetWaitsForARequestInFlight) {
    save.setdayquestinitcnt(0);
    save.setgameovermovecnt(1);
    answer("bag", Reply::ok(fixture("bag.json")).after(5));
    answerWithStoredReplies();
    enterTown();
    EXPECT_EQ(town->getOwnRequest(), 47);
    EXPECT_TRUE(finishWaits());
    EXPECT_TRUE(opened("SkillUpgradePopup")) << "the bag read the result screen asked for ended";
    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("dayquestinit"), 1u);
}

TEST_F(TownWaits, ARequestOfAnotherScreenIsLeftToThatScreen) {
    answerWithStoredReplies();
    // Another screen over the town waits for its own mailbox read (26), account values (36,
    // with no gear chain of the town's own) or material bag (47).
    const std::pair<int, const char*> codes[] = {{26, "PostPopup"}, {36, "GearScene"}, {47, "SkillUpgradePopup"}};
    for (const auto& [code, screen] : codes) {
        SCOPED_TRACE(code);
        openTown();
        h().step();
        h().clearLog();
        ServerWait::start(code, 1);
        engine::Node* runner = ServerLoadingPopup::create();
        town->addChild(runner, 100000);
        ASSERT_TRUE(h().stepUntil([this] { return save.getnowloadingcnt() >= 1; }, 120));
        h().step(3);
        EXPECT_FALSE(opened(screen));
        EXPECT_EQ(save.getwhatserverloading(), code) << "the wait stays for the screen that started it";
        // Its give-up is that screen's as well.
        save.setreloadonoff(998);
        h().step(2);
        EXPECT_EQ(save.getreloadonoff(), 998);
        EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
        ServerWait::clear();
        save.setreloadonoff(0);
    }
}

TEST_F(TownWaits, TheDailyRewardsAnswerWaitsWhileTheirPopupIsOpen) {
    answerWithStoredReplies();
    DailyRewardManager::getInstance()->setDailyEnable(true);
    openTown();
    h().step(2);
    engine::RefPtr<engine::Node> open(engine::Layer::create());
    town->addChild(open.get(), 20000, MainScene::kDailyRewardTag);
    h().clearLog();
    tap(h().findByName("dailyRewards", town));
    ASSERT_TRUE(h().stepUntil([this] { return save.getnowloadingcnt() >= save.getfullloadingcnt() &&
                                              save.getfullloadingcnt() > 0; }, 240));
    h().step(3);
    EXPECT_EQ(save.getwhatserverloading(), 123) << "the answer waits";
    EXPECT_FALSE(opened("DailyRewardPopup"));
    open->removeFromParent();
    h().step(2);
    EXPECT_TRUE(opened("DailyRewardPopup"));
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(sent("dailyrewardget"), 1u);
}

TEST_F(TownWaits, AGiveUpShowsTheReloadPopupAndARetrySendsTheSameRequestAgain) {
    // The first sending and its four re-sends fail; the fourth re-send gives up.
    http->on(engine::HttpMethod::POST, page("postbox"), Reply::failure(), 5);
    answerWithStoredReplies();
    openTown();
    h().step();
    tap(barButton(11));
    ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 12));
    EXPECT_EQ(save.getreloadonoff(), 997);
    EXPECT_EQ(sent("postbox"), 5u);
    EXPECT_EQ(h().findAllOf<ReloadPopup>().size(), 1u) << "one popup per give-up";
    // The player asks for a retry in the popup; the fifth attempt is answered.
    save.setreloadonoff(1);
    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("postbox"), 6u);
    EXPECT_TRUE(h().stepUntil([this] { return opened("PostPopup"); }, 60));
}

// A mailbox read without its rows, a season read without its lines or with its numbers as flags:
// the town opens nothing on them (a box with the server's posts missing, a season whose claims do
// nothing) but sends them again and gives up into the reload popup; the player's retry, answered
// whole, opens the screen with what the server holds.
TEST_F(TownWaits, ReadsThatHoldLessThanTheirScreenAreSentAgainAndTheRetryOpensIt) {
    struct Case {
        const char* name;
        int button;  // a bottom-bar button, or 0 for the daily-reward button
        const char* page;
        const char* spoiled;
        const char* screen;
    };
    const Case cases[] = {
        {"the mailbox as an empty array", 11, "postbox", "[]", "PostPopup"},
        {"the mailbox with one row", 11, "postbox", R"([{"whatpost0":1}])", "PostPopup"},
        {"the season without its lines", 0, "dailyrewardget", R"([{"return":1,"tiketcount":5}])", "DailyRewardPopup"},
        {"the season as flags", 0, "dailyrewardget",
         R"([{"return":true,"normal":true,"special":true,"tiketcount":true,"today":true,"special_buy":true,)"
         R"("endday":true,"dailydate":true}])",
         "DailyRewardPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        http->clearRequests();
        http->clearRules();
        answer("ticketallvalue", Reply::failure());
        answer(c.page, Reply::ok(c.spoiled), 5);
        answerWithStoredReplies();
        openTown();
        h().step();
        tap(c.button ? barButton(c.button) : h().findByName("dailyRewards", town));
        ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 59 * 12));
        EXPECT_EQ(sent(c.page), 5u);
        EXPECT_FALSE(opened(c.screen));
        save.setreloadonoff(1);  // the player asks for a retry
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(sent(c.page), 6u);
        EXPECT_TRUE(h().stepUntil([&] { return opened(c.screen); }, 60));
        if (std::string(c.page) == "postbox") {
            // The stored reply: four posts.
            EXPECT_EQ(save.getrecpostcound(), 4);
        } else {
            EXPECT_EQ(DailyRewardManager::getInstance()->getServerNormalData(), "1_1_0_0");
        }
    }
}

TEST_F(TownWaits, TheSixStarPackageRequestNamesNoRankingKind) {
    openTown();
    save.setwhatrankcnt(4);
    tap(h().findByName("starPackage", town));
    EXPECT_EQ(save.getwhatrankcnt(), 0);
}

}  // namespace
