// The membership screens as the guild hub itself opens them: the finder after the hub's lists
// (72 and 121 marked 2000, 76), the rankings after 68, 125, 126 and 165, each on the hub at
// z 99999 with the wait cleared; and the rankings' own switch, which the hub answers by putting
// the other ranking in the popup's place.
#include <algorithm>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GuildHubFixture.h"
#include "engine/ui/Button.h"
#include "guild/GuildRankingPopup.h"
#include "guild/GuildSerchPopup.h"

namespace {

class GuildMembershipHub : public GuildHubFixture {
public:
    void TearDown() override {
        GameManager* manager = GameManager::getInstance();
        for (GameManager::sGuildListRow& row : manager->guildSearchResults) row = GameManager::sGuildListRow{};
        manager->guildSelectIndex = 0;
        manager->guildRanking = GameManager::sGuildRankInfo{};
        manager->guildRankingMode = 0;
        GuildHubFixture::TearDown();
    }

    // Guilds in the finder's records, as a list reply leaves them; `joinEveryOther` opens only
    // the second, fourth, ... to joining without a request.
    static void storeGuilds(const std::vector<const char*>& names, bool joinEveryOther = false) {
        GameManager* manager = GameManager::getInstance();
        for (int i = 0; i < static_cast<int>(names.size()); ++i) {
            GameManager::sGuildListRow& row = manager->guildSearchResults[i];
            row = GameManager::sGuildListRow{};
            row.guildIndex = 1001 + i;
            row.mark = 3;
            row.level = 1;
            row.memberCount = 4;
            row.rank = i + 1;
            row.autoJoin = joinEveryOther ? i % 2 : 1;
            row.name = names[i];
        }
        manager->guildSelectIndex = static_cast<int>(names.size());
    }
    static void storeTwoGuilds() { storeGuilds({"Emberfall", "Oak Ash"}); }

    // The hub's children of a type, with their z-orders and tags.
    template <typename T>
    std::vector<T*> onHub() const {
        std::vector<T*> out;
        for (engine::Node* child : hub->getChildren()) {
            if (auto* screen = dynamic_cast<T*>(child)) out.push_back(screen);
        }
        return out;
    }
    static engine::Vec2 centre(const engine::Node* node) {
        const engine::Rect box = node->getBoundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
};

TEST_F(GuildMembershipHub, EachListAnswerOpensItsScreenOnTheHub) {
    struct Case {
        int code;
        int lobbyMode;
        int pendingAction;  // before the answer
        int vsMode;
        int guildIndex;  // the stored membership pair
        int guildCode;
        const char* screen;    // "finder" or "rankings"
        int rankingMode;       // the rankings' mode
        int tag;               // the screen's tag on the hub
        bool pending;          // the finder shows the guild applied to
        int pendingAfter;      // GameManager::guildPendingAction afterwards
    };
    const Case cases[] = {
        {72, 0, 2000, 0, 0, 0, "finder", 0, -1, false, 2000},
        {76, 0, 3000, 0, 1001, 0, "finder", 0, -1, true, 2000},
        {121, 0, 2000, 1, 5, 2, "finder", 0, -1, false, 2000},
        {68, 0, 3001, 0, 5, 2, "rankings", 1, -1, false, 3001},
        {125, 0, 0, 1, 5, 2, "rankings", 3, GuildScene::kRankingPopupTag, false, 0},
        {126, 0, 0, 1, 5, 2, "rankings", 4, GuildScene::kRankingPopupTag, false, 0},
        {165, 3, 0, 0, 5, 2, "rankings", 1, GuildScene::kRankingPopupTag, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        member(c.guildIndex, c.guildCode);
        holdReplies();
        fresh(c.lobbyMode);
        storeTwoGuilds();
        GameManager* manager = GameManager::getInstance();
        manager->guildPendingAction = c.pendingAction;
        manager->guildVsMode = c.vsMode;
        complete(c.code, 1);
        h().step();
        EXPECT_EQ(save.getwhatserverloading(), 0) << "the wait is cleared";
        EXPECT_EQ(manager->guildPendingAction, c.pendingAfter);
        const std::vector<GuildSerchPopup*> finders = onHub<GuildSerchPopup>();
        const std::vector<GuildRankingPopup*> rankings = onHub<GuildRankingPopup>();
        if (std::string(c.screen) == "finder") {
            ASSERT_EQ(finders.size(), 1u);
            EXPECT_TRUE(rankings.empty());
            EXPECT_EQ(finders[0]->getLocalZOrder(), 99999);
            EXPECT_EQ(finders[0]->isApplicationPending(), c.pending);
            // Made hidden over the four frames after the answer, then shown whole.
            EXPECT_FALSE(finders[0]->isVisible());
            h().step(4);
            EXPECT_TRUE(finders[0]->isBuilt());
            EXPECT_TRUE(finders[0]->isVisible());
            // The rows of the records: a pending application shows the one guild applied to
            // with its cancel button, versus mode the targets without an apply button.
            EXPECT_TRUE(h().showsText("Emberfall"));
            EXPECT_EQ(h().showsText("Oak Ash"), !c.pending);
            engine::Node* action = h().findByName("action1");
            EXPECT_EQ(action && action->isVisible(), !c.pending && !c.vsMode);
            EXPECT_EQ(h().showsText("globalstr687"), c.pending);
        } else {
            ASSERT_EQ(rankings.size(), 1u);
            EXPECT_TRUE(finders.empty());
            EXPECT_EQ(rankings[0]->getLocalZOrder(), 99999);
            EXPECT_EQ(rankings[0]->getTag(), c.tag);
            EXPECT_EQ(rankings[0]->getMode(), c.rankingMode);
        }
    }
}

TEST_F(GuildMembershipHub, TheFinderIsMadeHiddenOverFourFramesWithAllFourRows) {
    member(0, 0);
    holdReplies();
    fresh(0);
    const std::vector<const char*> names = {"Emberfall", "Oak Ash", "Tidecallers", "Wayfarers"};
    storeGuilds(names, true);
    GameManager* manager = GameManager::getInstance();
    manager->guildPendingAction = 2000;
    complete(72, 1);
    h().step();
    const std::vector<GuildSerchPopup*> finders = onHub<GuildSerchPopup>();
    ASSERT_EQ(finders.size(), 1u);
    GuildSerchPopup* finder = finders[0];
    struct Frame {
        bool shown;
        bool create, search;            // the buttons above the list made
        std::vector<std::string> rows;  // the rows made, by name
    };
    const Frame frames[] = {{false, false, false, {}},
                            {false, true, false, {}},
                            {false, true, true, {}},
                            {false, true, true, {"row0", "row1"}},
                            {true, true, true, {"row0", "row1", "row2", "row3"}}};
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        if (i > 0) h().step();
        EXPECT_EQ(finder->isVisible(), frames[i].shown);
        EXPECT_EQ(h().findByName("createButton", finder) != nullptr, frames[i].create);
        EXPECT_EQ(h().findByName("searchButton", finder) != nullptr, frames[i].search);
        for (const char* row : {"row0", "row1", "row2", "row3"}) {
            const bool made = std::find(frames[i].rows.begin(), frames[i].rows.end(), row) != frames[i].rows.end();
            EXPECT_EQ(h().findByName(row, finder) != nullptr, made) << row;
        }
    }
    // Top to bottom in the order of the records, each with its own apply button's text.
    std::vector<std::string> shownNames;
    for (const std::string& text : h().labelTexts())
        if (std::find(std::begin(names), std::end(names), text) != std::end(names)) shownNames.push_back(text);
    EXPECT_EQ(shownNames, std::vector<std::string>(std::begin(names), std::end(names)));
    EXPECT_TRUE(h().showsText("globalstr685"));
    EXPECT_TRUE(h().showsText("globalstr686"));
    // A touch on the hidden finder of a second opening makes it whole; the street never hears it.
    finder->removeFromParent();
    complete(72, 1);
    manager->guildPendingAction = 2000;
    h().step();
    GuildSerchPopup* second = h().find<GuildSerchPopup>();
    ASSERT_NE(second, nullptr);
    ASSERT_FALSE(second->isBuilt());
    h().touchDown(650.f, 270.f, 0);
    EXPECT_TRUE(second->isBuilt());
    EXPECT_TRUE(second->isVisible());
    EXPECT_NE(h().findByName("row3", second), nullptr);
    EXPECT_EQ(hub->getPressedTag(), -1);
    h().touchUp(650.f, 270.f, 0);
}

TEST_F(GuildMembershipHub, TheRankingsSwitchLeavesOnePopupOfTheOtherRankingOnTheHub) {
    struct Case {
        int from;  // the answer the hub opened the rankings on
        int asks;  // what the switch asks for
        int mode;  // the mode of the popup the hub puts in its place
    };
    for (const Case& c : {Case{125, 126, 4}, Case{126, 125, 3}}) {
        SCOPED_TRACE(c.from);
        member(5, 2);
        holdReplies();
        fresh(0);
        complete(c.from, 1);
        h().step();
        ASSERT_EQ(onHub<GuildRankingPopup>().size(), 1u);
        engine::Node* change = h().findByName("switchButton");
        ASSERT_NE(change, nullptr);
        h().touch(centre(change));
        h().step(2);
        ASSERT_EQ(save.getwhatserverloading(), c.asks);
        // The answer comes in: the hub's step removes the asking popup and opens the other one.
        complete(c.asks, 1);
        h().step();
        const std::vector<GuildRankingPopup*> rankings = onHub<GuildRankingPopup>();
        ASSERT_EQ(rankings.size(), 1u);
        EXPECT_EQ(rankings[0]->getMode(), c.mode);
        EXPECT_EQ(rankings[0]->getTag(), GuildScene::kRankingPopupTag);
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

}  // namespace
