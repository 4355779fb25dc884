// What the hub builds in each town: the buildings and where they stand, the street's width, the
// way back, the chat overlay, the top bar, the guide dialogue, the membership acknowledgement
// sent at set-up, and which hub GameManager::liveGuildScene names.
#include <functional>
#include <set>

#include "GuildHubFixture.h"
#include "boot/TutorialGirlPopup.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "support/UnreadableTexts.h"

namespace {

class GuildSceneSetup : public GuildHubFixture {};

struct ModeCase {
    int mode;
    int modeAfter;
    std::set<int> shown;   // building tags that are visible
    std::set<int> hidden;  // building tags that exist but are hidden
    float width;
    bool backShown;
    bool backTurns;
};

const ModeCase kModes[] = {
    {0, 0, {1, 2, 3, 4, 5, 6}, {}, 2320.f, true, false},
    {1, 1, {100, 101, 102, 104, 105}, {1, 2, 3, 4, 5, 6}, 1580.f, false, false},
    {2, 0, {1, 2, 3, 4, 5, 6}, {}, 2320.f, true, false},
    {3, 3, {2, 4, 5, 6}, {1, 3}, 2000.f, true, true},
    {7, 0, {1, 2, 3, 4, 5, 6}, {}, 2320.f, true, false},
};

TEST_F(GuildSceneSetup, EachModeBuildsItsTown) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        openHub(c.mode);
        EXPECT_EQ(GameManager::getInstance()->lobbyMode, c.modeAfter);
        for (int tag : c.shown) {
            ASSERT_NE(hub->building(tag), nullptr) << tag;
            EXPECT_TRUE(hub->building(tag)->isVisible()) << tag;
        }
        for (int tag : c.hidden) {
            ASSERT_NE(hub->building(tag), nullptr) << tag;
            EXPECT_FALSE(hub->building(tag)->isVisible()) << tag;
        }
        const bool world = c.modeAfter == 1;
        for (int tag : {100, 101, 102, 104, 105}) EXPECT_EQ(hub->building(tag) != nullptr, world) << tag;
        EXPECT_FLOAT_EQ(hub->getTownScroll()->getInnerContainerSize().width, c.width);
        EXPECT_EQ(hub->getBackButton()->isVisible(), c.backShown);
        EXPECT_EQ(hub->getBackButton()->getNumberOfRunningActions() > 0, c.backTurns);
        if (c.backTurns) {
            EXPECT_FLOAT_EQ(hub->getBackButton()->getScale(), 1.5f);
        }
    }
}

// The names of the World town's buildings stand whole on the screen, in both languages, the World
// siege's too, whose tower stands at the street's foot.
TEST_F(GuildSceneSetup, TheWorldTownsNamesStandWholeOnTheScreen) {
    useGameTexts({{"globalstr1992", "Back to town", "마을로"}, {"globalstr1968", "World Arena", "월드 아레나"},
                  {"globalstr1969", "World Pure Arena", "월드 순수 아레나"}, {"globalstr1993", "World Siege", "월드 공성전"},
                  {"globalstr2063", "World Dragon Raid", "월드 드래곤 레이드"}, {"globalstr2077", "World guild war", "월드 길드전"}});
    for (const TextLanguage& language : kTextLanguages) {
        SCOPED_TRACE(language.name);
        GameManager::getInstance()->language = language.code;
        openHub(1);
        h().step(2);
        std::set<const engine::Label*> names;
        for (const engine::Label* name : h().findAllOf<engine::Label>(hub->getTownScroll())) names.insert(name);
        ASSERT_GE(names.size(), 6u);
        EXPECT_EQ(unreadableTexts(h(), names), std::vector<std::string>());
    }
}

TEST_F(GuildSceneSetup, TheWorldGuildTownMovesItsFourBuildings) {
    openHub(3);
    const std::pair<int, engine::Vec2> places[] = {
        {2, {300.f, 100.f}}, {6, {750.f, 100.f}}, {5, {1150.f, 100.f}}, {4, {1550.f, 280.f}}};
    for (const auto& [tag, at] : places) {
        EXPECT_FLOAT_EQ(hub->building(tag)->getPositionX(), at.x) << tag;
        EXPECT_FLOAT_EQ(hub->building(tag)->getPositionY(), at.y) << tag;
    }
    EXPECT_FALSE(h().drawnWithTexture("GuildScene/world/guildshop.png").empty());
    EXPECT_FALSE(h().drawnWithTexture("GuildScene/world/gotoworld.png").empty());
}

TEST_F(GuildSceneSetup, TheChatOverlayFromStageFiveUnlessBlocked) {
    struct Case {
        int stage;
        int blocked;
        bool chat;
    };
    for (const Case& c : {Case{5, 0, true}, Case{4, 0, false}, Case{12, 1, false}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " blocked " + std::to_string(c.blocked));
        save.setnowstage(c.stage);
        GameManager::getInstance()->chattingBlock = c.blocked;
        openHub(0);
        engine::Node* chat = hub->getChildByTag(GuildScene::kChatTag);
        EXPECT_EQ(chat != nullptr, c.chat);
        if (chat) {
            EXPECT_EQ(chat->getLocalZOrder(), 10000);
        }
    }
}

TEST_F(GuildSceneSetup, TheTopBarShowsThePlayersValues) {
    // Level 30 needs 750 experience (30 x 30 - 150).
    save.setmainlv(30);
    save.setmainxp(750);
    save.setmyticketvalue(-4, false);
    save.setmygoldvalue(1234567.0);
    save.setmydiavalue(98765);
    store().setString("savsetmyidchar", "Abcdefgh");
    openHub(0);
    EXPECT_FLOAT_EQ(hub->getXpBar()->getTextureRect().size.width, 155.f);
    EXPECT_EQ(hub->getXpPercentLabel()->getString(), "100%");
    EXPECT_EQ(hub->getTicketLabel()->getString(), "0/34");
    EXPECT_TRUE(h().showsText("1,234,567"));
    EXPECT_TRUE(h().showsText("98,765"));
    EXPECT_FLOAT_EQ(hub->getNicknameLabel()->getTTFConfig().fontSize, 25.f);

    // 300 of 750: 62 points of the bar, 40 %; a name of nine bytes is set smaller.
    save.setmainxp(300);
    store().setString("savsetmyidchar", "Abcdefghi");
    openHub(0);
    EXPECT_FLOAT_EQ(hub->getXpBar()->getTextureRect().size.width, 62.f);
    EXPECT_EQ(hub->getXpPercentLabel()->getString(), "40%");
    EXPECT_FLOAT_EQ(hub->getNicknameLabel()->getTTFConfig().fontSize, 22.f);
}

// The bar's amounts in groups of three: gold rounded to a whole amount (halves to the even
// one), diamonds with their sign, tickets against the level's cap, the war points in the world
// guild town.
TEST_F(GuildSceneSetup, TheTopBarWritesEachAmountInGroupsOfThree) {
    struct Case {
        int mode;
        double gold;
        int diamonds;
        int tickets;
        int warPoints;
        const char* goldText;
        const char* diamondText;
        const char* ticketText;
    };
    // Level 30: at most 34 tickets.
    const Case cases[] = {
        {0, 0.0, 0, 0, 0, "0", "0", "0/34"},
        {0, 999.0, 999, 7, 0, "999", "999", "7/34"},
        {0, 1000.0, 1000, 1234, 0, "1,000", "1,000", "1,234/34"},
        {0, 2.5, -12, -3, 0, "2", "-12", "0/34"},
        {0, 3.5, -1234, 0, 0, "4", "-1,234", "0/34"},
        {0, 1234567.4, 2147483647, 0, 0, "1,234,567", "2,147,483,647", "0/34"},
        {0, 98120000000.0, 5, 0, 0, "98,120,000,000", "5", "0/34"},
        {0, 1e21, 5, 0, 0, "1,000,000,000,000,000,000,000", "5", "0/34"},
        {3, 51234567.0, 45, 9, 40200, "51,234,567", "45", "40,200"},
    };
    save.setmainlv(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("gold ") + c.goldText + ", mode " + std::to_string(c.mode));
        save.setmygoldvalue(c.gold);
        save.setmydiavalue(c.diamonds);
        save.setmyticketvalue(c.tickets, false);
        GameManager::getInstance()->worldGuildPoint = c.warPoints;
        openHub(c.mode);
        EXPECT_TRUE(h().showsText(c.goldText));
        EXPECT_TRUE(h().showsText(c.diamondText));
        EXPECT_EQ(hub->getTicketLabel()->getString(), c.ticketText);
    }
}

TEST_F(GuildSceneSetup, ARefreshShowsTheBarAsAHubBuiltWithTheNewValues) {
    struct Bar {
        std::vector<std::string> texts;  // every text drawn
        std::string tickets, percent, nickname;
        engine::Size ticketsSize, percentSize, nicknameSize;
        float nicknameFont = 0.f;
    };
    auto bar = [this] {
        h().step();
        return Bar{h().labelTexts(),
                   hub->getTicketLabel()->getString(),
                   hub->getXpPercentLabel()->getString(),
                   hub->getNicknameLabel()->getString(),
                   hub->getTicketLabel()->getContentSize(),
                   hub->getXpPercentLabel()->getContentSize(),
                   hub->getNicknameLabel()->getContentSize(),
                   hub->getNicknameLabel()->getTTFConfig().fontSize};
    };
    struct Case {
        const char* name;
        std::function<void(SaveData&)> change;
    };
    const Case cases[] = {
        {"nothing", [](SaveData&) {}},
        {"gold", [](SaveData& s) { s.setmygoldvalue(2000000.0); }},
        {"level and experience", [](SaveData& s) {
             s.setmainlv(31);
             s.setmainxp(10);
         }},
        {"tickets", [](SaveData& s) { s.setmyticketvalue(12, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.setmainlv(30);
        save.setmainxp(300);
        save.setmyticketvalue(3, false);
        save.setmygoldvalue(1234567.0);
        store().setString("savsetmyidchar", "Abcdefghi");
        openHub(0);
        h().step(13);
        c.change(save);
        GameManager::getInstance()->balanceChanged = 1;
        const Bar refreshed = bar();
        EXPECT_EQ(GameManager::getInstance()->balanceChanged, 0);
        openHub(0);
        h().step(13);
        const Bar fresh = bar();
        EXPECT_EQ(refreshed.texts, fresh.texts);
        EXPECT_EQ(refreshed.tickets, fresh.tickets);
        EXPECT_EQ(refreshed.percent, fresh.percent);
        EXPECT_EQ(refreshed.nickname, fresh.nickname);
        EXPECT_EQ(refreshed.ticketsSize, fresh.ticketsSize);
        EXPECT_EQ(refreshed.percentSize, fresh.percentSize);
        EXPECT_EQ(refreshed.nicknameSize, fresh.nicknameSize);
        EXPECT_FLOAT_EQ(refreshed.nicknameFont, 22.f);
    }
}

// The clock moved on (a phone left for a while): the bar shows the clock's count from the next
// frame, with the hub in front and on the frame it comes back from a screen over it, however much
// of its second the ticket clock's label has left.
TEST_F(GuildSceneSetup, TheTicketCountFollowsTheClockFromTheFrameItMoved) {
    // Cap 10 at level 6; full 3,000 s after the server's 5,000: 6 missing.
    save.setmainlv(6);
    save.setservernowtime(5000);
    save.setticketstarttime(5000 + 3000);
    save.setmyticketvalue(4, false);
    GameManager::getInstance()->initnowtime = static_cast<int>(kStartSeconds);
    openHub(0);
    h().stepSeconds(1.1f);
    ASSERT_EQ(hub->getTicketLabel()->getString(), "4/10");
    engine::Clock::setWallOverride(kStartSeconds + 1800);
    h().step(2);
    EXPECT_EQ(save.getmyticketvalue(), 7);
    EXPECT_EQ(hub->getTicketLabel()->getString(), "7/10") << "the hub in front";
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    h().step(2);
    engine::Clock::setWallOverride(kStartSeconds + 3600);
    engine::Director::getInstance()->popScene();
    h().step(2);
    EXPECT_EQ(save.getmyticketvalue(), 10);
    EXPECT_EQ(hub->getTicketLabel()->getString(), "10/10") << "the hub back on top";
}

TEST_F(GuildSceneSetup, TheWorldGuildTownShowsItsPointsInsteadOfTickets) {
    GameManager::getInstance()->worldGuildPoint = 1234567;
    save.setmyticketvalue(7, false);
    openHub(3);
    EXPECT_EQ(hub->getTicketLabel()->getString(), "1,234,567");
}

TEST_F(GuildSceneSetup, TheGuideSpeaksOnlyAtItsTutorialSteps) {
    for (int step : {1, 2, 3, 4, 5, 12, 13, 15}) {
        SCOPED_TRACE("step " + std::to_string(step));
        save.settutorialcnt(step);
        openHub(0);
        const bool speaks = step == 1 || step == 2 || step == 5 || step == 13 || step == 15;
        EXPECT_EQ(h().find<TutorialGirlPopup>(hub) != nullptr, speaks);
    }
}

TEST_F(GuildSceneSetup, UnseenMembershipChangesAreAcknowledgedAtSetUp) {
    for (int code = 0; code <= 6; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        member(5, code);
        fresh(0);
        settle();
        EXPECT_EQ(sent("guildalarm"), code >= 3 ? 1u : 0u);
    }
}

TEST_F(GuildSceneSetup, TheLiveHubIsAlwaysTheOneOnScreen) {
    member(5, 2);
    openHub(1);
    GuildScene* world = hub;
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, world);

    // The World town's way into the world-guild town: a new hub replaces this one.
    GameManager::getInstance()->guildPendingAction = 3010;
    answer("guilduserindexcode", Reply::ok(membershipReply(5, 2)));
    answer("wroldguildstatecheck", Reply::ok(R"([{"return":1,"win":0}])"));
    hub->goToWorldGuildScene();
    ASSERT_TRUE(h().stepUntil([&] { return h().scene() != world; }, 120));
    auto* guildTown = dynamic_cast<GuildScene*>(h().scene());
    ASSERT_NE(guildTown, nullptr);
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 3);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, guildTown);
    settle();

    // Back from the world-guild town: the World town again, a hub of its own.
    hub = guildTown;
    h().backKey();
    ASSERT_TRUE(h().stepUntil([&] { return h().scene() != guildTown; }, 120));
    auto* back = dynamic_cast<GuildScene*>(h().scene());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GameManager::getInstance()->lobbyMode, 1);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, back);

    // A battle replaces the hub: no hub is live until one is built again.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    h().step(2);
    EXPECT_EQ(GameManager::getInstance()->liveGuildScene, nullptr);
}

}  // namespace

namespace {

TEST_F(GuildSceneSetup, TheRankHallShowsTheFirstPlaceGuildAndItsMarkCanChange) {
    struct Case {
        int mark;
        const char* name;
        const char* shown;
    };
    for (const Case& c : {Case{3, "Tidecallers", "Tidecallers"}, Case{0, "", "globalstr646"}}) {
        SCOPED_TRACE(c.mark);
        GameManager::getInstance()->topGuildMark = c.mark;
        GameManager::getInstance()->topGuildId = c.name;
        openHub(0);
        h().step();
        EXPECT_TRUE(h().showsText(c.shown));
        EXPECT_EQ(hub->getFirstGuildMarkSprite() != nullptr, c.mark >= 1);
        if (c.mark >= 1) {
            EXPECT_FALSE(h().drawnWithTexture("GuildScene/mark/mark3.png").empty());
        }

        // A new mark of the player's first-place guild: the sprite takes it (made where none was).
        hub->markChange("GuildScene/mark/mark7.png");
        engine::Sprite* mark = hub->getFirstGuildMarkSprite();
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->getParent(), hub->building(GuildScene::kMarkHallTag));
        EXPECT_EQ(mark->getAnchorPoint(), engine::Vec2(0.5f, 0.f));
        EXPECT_EQ(mark->getPosition(), engine::Vec2(0.f, 75.f));
        EXPECT_FLOAT_EQ(mark->getScale(), 1.7f);
        h().step();
        EXPECT_FALSE(h().drawnWithTexture("GuildScene/mark/mark7.png").empty());
    }
}

// The street's plate and caption texts drawn, in draw order (the keys read as themselves).
std::vector<std::string> streetTexts(const engine::testkit::Harness& harness) {
    static const std::set<std::string> keys = {"globalstr674",  "globalstr646",  "globalstr656",  "globalstr655",
                                               "globalstr1184", "globalstr1466", "globalstr1858", "globalstr1873",
                                               "globalstr1992", "globalstr1968", "globalstr1993", "globalstr1969",
                                               "globalstr2063", "globalstr2077"};
    std::vector<std::string> out;
    for (const std::string& text : harness.labelTexts())
        if (keys.count(text)) out.push_back(text);
    return out;
}

TEST_F(GuildSceneSetup, ThePlatesComeOnTheFramesAfterTheEntryUnderTheCover) {
    using Texts = std::vector<std::string>;
    const Texts guildTown = {"globalstr674",  "globalstr646",  "globalstr656",  "globalstr655",
                             "globalstr1184", "globalstr1466", "globalstr1858", "globalstr1873"};
    // Street layer by z-order: the tower (1), the arena and the temple (2), then the three plates (4).
    const Texts worldTown = {"globalstr1993", "globalstr1968", "globalstr1969",
                             "globalstr1992", "globalstr2063", "globalstr2077"};
    const Texts worldGuildTown = {"globalstr655", "globalstr1466", "globalstr1858", "globalstr1873"};
    const Texts worldTownFirst = {"globalstr1993", "globalstr1968", "globalstr1992"};
    struct Case {
        int mode;
        Texts byFrame[6];  // drawn on the 1st to 6th frame after the entry
        int builtAfter;    // the frame after which every plate is made
    };
    // In the World town the guild town's buildings stand hidden: their plates come last, unseen.
    const Case cases[] = {{0, {{}, {}, guildTown, guildTown, guildTown, guildTown}, 3},
                          {1, {{}, {}, worldTownFirst, worldTown, worldTown, worldTown}, 6},
                          {3, {{}, {}, worldGuildTown, worldGuildTown, worldGuildTown, worldGuildTown}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        enterHub(c.mode);
        // The entry frame has every building, none of their texts.
        EXPECT_NE(hub->building(GuildScene::kShopHallTag), nullptr);
        EXPECT_TRUE(streetTexts(h()).empty());
        for (int frame = 1; frame <= 6; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            h().step();
            EXPECT_EQ(streetTexts(h()), c.byFrame[frame - 1]);
            EXPECT_EQ(hub->isBuilt(), frame >= c.builtAfter);
            // The cover fades 20 a frame from 255.
            EXPECT_GE(hub->getCoverOpacity(), 255 - 20 * frame);
        }
        // Made at once they stand in the same order.
        openHub(c.mode);
        h().step();
        EXPECT_EQ(streetTexts(h()), c.byFrame[5]);
        // The hidden buildings' plates are made too.
        EXPECT_EQ(h().findAll([](const engine::Node* n) { return dynamic_cast<const engine::Label*>(n) &&
                                                                 static_cast<const engine::Label*>(n)->getString() ==
                                                                     "globalstr1873"; })
                      .size(),
                  1u);
    }
}

TEST_F(GuildSceneSetup, ATouchOrANewMarkDuringTheEntryFramesMeetsTheWholeStreet) {
    // A press on the shop before its plate is made: the plate is made first and the press tints
    // the shop with its plate.
    enterHub(0);
    press({1380.f, 320.f});
    EXPECT_TRUE(hub->isBuilt());
    EXPECT_EQ(hub->getPressedTag(), GuildScene::kShopHallTag);
    release({1380.f, 320.f});
    h().step();
    EXPECT_EQ(streetTexts(h()).size(), 8u);

    // A first-place mark that arrives before the rank hall's captions comes after them, as on a
    // street made whole.
    enterHub(0);
    hub->markChange("GuildScene/mark/mark7.png");
    EXPECT_TRUE(hub->isBuilt());
    engine::Node* rankHall = hub->building(GuildScene::kMarkHallTag);
    ASSERT_NE(rankHall, nullptr);
    ASSERT_FALSE(rankHall->getChildren().empty());
    EXPECT_EQ(rankHall->getChildren().back(), hub->getFirstGuildMarkSprite());
    h().step();
    EXPECT_EQ(streetTexts(h()).size(), 8u);
    EXPECT_FALSE(h().drawnWithTexture("GuildScene/mark/mark7.png").empty());
}

}  // namespace
