// The tower-defence entry in both towns: its records, the entries and the join wait, the World
// buy face and its prices, the enter and ticket-check answers, the rankings, the help page and
// the close, with the scripted server at 1/59 s.
#include "battle/BattleScene.h"
#include "guild/GuildDefendTopPopup.h"
#include "guild/GuildRankingPopup.h"
#include "lobby/InformationPopup.h"
#include "pvp/ArenaTestFixture.h"
#include "pvp/RankingPopup.h"
#include "support/DrawnFrame.h"

namespace {

using engine::Vec2;

// The entry on a stand-in for the guild hub, as the hub's tick builds it: guild mode by default,
// the guild's damage 12 / 345, the player's 1234567.9, rank 4, two entries left, joined two days
// ago, 500 diamonds; the World tower with one entry and five buys.
class TowerEntry : public arena_test::ArenaTest {
protected:
    void SetUp() override {
        ArenaTest::SetUp();
        // The table is copied, extended and stored back whole, so entries already in it survive.
        Json::Value table = gm()->textTable;
        const std::pair<const char*, const char*> words[] = {
            {"globalstr647", "Tower defence"}, {"globalstr1993", "World top"},   {"globalstr648", "Defend it"},
            {"globalstr1998", "Climb it"},     {"globalstr649", "Guild ranking"}, {"globalstr1251", "Ranking"},
            {"globalstr650", "Enter"},         {"globalstr1403", "Rank %d"},      {"globalstr1999", "World rank %d"},
            {"globalstr651", "Guild damage %s"}, {"globalstr652", "My damage %s"}, {"globalstr527", "Entries %d"},
            {"globalstr1997", "Enter now"},    {"globalstr1338", "Buy"},          {"globalstr1389", "Sold out"},
            {"globalstr1543", "Wait"},         {"globalstr1605", "d"},            {"globalstr1534", "h"},
            {"globalstr1535", "m"},            {"globalstr1536", "s"},
        };
        // Both languages get the same words, so the expected strings do not depend on which of the
        // two is in use.
        for (const auto& [key, words_] : words) {
            table[key]["en"] = words_;
            table[key]["cn"] = words_;
        }
        gm()->textTable = table;
        GameManager* manager = gm();
        manager->lobbyMode = 0;
        manager->currentServerTime = kNow;
        manager->guildSelectIndex = 4;
        // The guild's damage is held in two parts, the high one counting hundreds of millions: 12
        // x 100,000,000 + 345 is shown as 1,200,000,345.
        manager->guildSecondArg = 345;
        manager->guildTowerDamageHigh = 12;
        // The fraction is there to show that damage is cut and not rounded: the label must read
        // 1,234,567.
        manager->playerTowerDamage = 1234567.9;
        manager->towerDamage = 4321;
        manager->worldTopTicket = 1;
        manager->worldTopTicketBuy = 5;
        manager->guildRankingMode = 0;
        save.setserverTowerEnterCount(2);
        // Two days is well past the one-day wait after joining, so tests that do not set their own
        // join time can press enter freely.
        save.setGuildJoinTimeValue(kNow - 2 * 86400);
        save.setserverGuildIndex(5);
        save.setserverGuildCode(2);
        save.setmydiavalue(500);
        save.setmainvaluenew(0);
        hub = engine::Scene::create();
        hub->setName("GuildScene");
        engine::Director::getInstance()->pushScene(hub);
        h().step();
    }
    // The mode and both damage parts are put back to zero while gm() is still usable, that is
    // before the base class tears down; the ranking test, for one, leaves the mode at 2.
    void TearDown() override {
        gm()->guildRankingMode = 0;
        gm()->guildSecondArg = 0;
        gm()->guildTowerDamageHigh = 0;
        ArenaTest::TearDown();
    }

    // The lobby mode is stored before openOn because the entry chooses its face from it: 0 is the
    // guild tower, 1 the World tower. The step lets the entry settle, and callers check the result
    // for null.
    GuildDefendTopPopup* openEntry(int lobbyMode = 0) {
        gm()->lobbyMode = lobbyMode;
        GuildDefendTopPopup* entry = GuildDefendTopPopup::openOn(hub);
        h().step();
        return entry;
    }
    // A release in the middle of a control's cover.
    void press(engine::Sprite* cover) {
        const engine::Size size = cover->getContentSize();
        // The middle is taken in the cover's own space and converted from there, so the point
        // stays right whatever the position or scale of the cover and its parents.
        const Vec2 at = cover->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f));
        h().touch(at.x, at.y);
        h().step();
    }
    // A missing label becomes a text that matches no expectation, so the test fails with a
    // readable message instead of reading through null.
    static std::string textOf(const engine::Label* label) { return label ? label->getString() : "(none)"; }
    bool open() const { return h().find<GuildDefendTopPopup>() != nullptr; }
    // Waits up to 60 steps for a battle scene, then requires the given type and that the entry is
    // gone. A timeout needs no check of its own: find then returns null and the result is false.
    bool battleOf(BATTLE_TYPE type) {
        h().stepUntil([this] { return h().find<BattleScene>() != nullptr; }, 60);
        auto* battle = h().find<BattleScene>();
        return battle && battle->battletype == type && !open();
    }

    engine::Scene* hub = nullptr;
};

TEST_F(TowerEntry, GuildRecordsAndPlaces) {
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(textOf(entry->titleLabel), "Tower defence");
    EXPECT_EQ(textOf(entry->rankLabel), "Rank 4");
    EXPECT_EQ(textOf(entry->guildDamageLabel), "Guild damage 1,200,000,345");
    EXPECT_EQ(textOf(entry->myDamageLabel), "My damage 1,234,567");
    EXPECT_EQ(textOf(entry->entriesLabel), "Entries 2");
    EXPECT_EQ(textOf(entry->enterLabel), "Enter");
    EXPECT_EQ(entry->panel->getPosition(), Vec2(381.f, 136.f));
    EXPECT_EQ(entry->myDamageLabel->getPosition(), Vec2(210.f, 170.f));
    EXPECT_TRUE(entry->guildDamageLabel->isVisible());
    EXPECT_EQ(save.getsendvalue1(), 104);
    EXPECT_EQ(save.getwhatsendtouchcnt(), 6);
    gm()->guildTowerDamageHigh = 0;
    // Refreshes the open entry from the changed record. With a zero high part the label must show
    // 345 alone, without leading zeros.
    entry->whatpopupFunction();
    EXPECT_EQ(textOf(entry->guildDamageLabel), "Guild damage 345");
}

TEST_F(TowerEntry, WorldRecordsHideTheGuildLine) {
    GuildDefendTopPopup* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(textOf(entry->titleLabel), "World top");
    EXPECT_EQ(textOf(entry->rankLabel), "World rank 4");
    EXPECT_FALSE(entry->guildDamageLabel->isVisible());
    EXPECT_EQ(textOf(entry->myDamageLabel), "My damage 4,321");
    // With the guild line hidden, the player's own damage stands 17 units higher than its 170 in
    // guild mode.
    EXPECT_EQ(entry->myDamageLabel->getPosition(), Vec2(210.f, 187.f));
    EXPECT_EQ(textOf(entry->enterLabel), "Enter now");
    EXPECT_EQ(textOf(entry->entriesLabel), "Entries 1");
}

TEST_F(TowerEntry, NoGuildEntryLeftSendsNothing) {
    save.setserverTowerEnterCount(0);
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    press(entry->enterCover);
    EXPECT_TRUE(showsMessage(135));
    EXPECT_EQ(sent("ticketcheck3"), 0u);
    // The refusal comes before any request, so no loading wait may have begun either.
    EXPECT_EQ(save.getwhatserverloading(), 0);
}

struct WaitCase {
    int joinedAgo;
    const char* banner;  // null: the ticket check runs
};

class JoinWait : public TowerEntry, public ::testing::WithParamInterface<WaitCase> {};

// Enter is held back until 86400 seconds have passed since joining. Before that a banner gives the
// time left and nothing is sent; from then on the ticket check goes to the server.
TEST_P(JoinWait, ADayAfterJoiningTheTicketIsChecked) {
    save.setGuildJoinTimeValue(kNow - GetParam().joinedAgo);
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    press(entry->enterCover);
    if (GetParam().banner) {
        EXPECT_TRUE(sees(GetParam().banner));
        EXPECT_EQ(sent("ticketcheck3"), 0u);
    } else {
        ASSERT_TRUE(finishWaits());
        EXPECT_EQ(lastBody("ticketcheck3"), "code=7");
        EXPECT_EQ(save.getsendticketcnt(), 7);
    }
}

// The time left is 86400 minus the seconds since joining, in its two largest units once it reaches
// a minute. 86399 leaves 1 s and 86340 leaves 60 s, shown as 01m 00s. A join time 100 s ahead
// leaves 86500 s, shown as 01d 00h with the last 100 s dropped. At exactly 86400 the wait is over.
INSTANTIATE_TEST_SUITE_P(Joined, JoinWait,
                         ::testing::Values(WaitCase{86399, "Wait : 01s"}, WaitCase{86400, nullptr},
                                           WaitCase{86340, "Wait : 01m 00s"}, WaitCase{-100, "Wait : 01d 00h"}));

struct TicketCase {
    int verdict;
    int message;  // 0: none
    bool battle;
};

class TicketAnswers : public TowerEntry, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(TicketAnswers, OnlyTheServersYesStartsTheBattle) {
    answer("ticketcheck3", "[{\"return\":" + std::to_string(GetParam().verdict) + "}]");
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    press(entry->enterCover);
    ASSERT_TRUE(finishWaits());
    if (GetParam().battle) {
        // Entering replaces the entry with the battle, so the checks below, which need the entry
        // still open on the hub, apply to refusals only.
        EXPECT_TRUE(battleOf(BATTLE_TYPE_TOWERDEFENCE));
        return;
    }
    // Thirty further steps give a battle started by mistake time to appear before the scene is
    // checked.
    h().step(30);
    EXPECT_TRUE(open());
    EXPECT_EQ(h().scene(), hub);
    if (GetParam().message) {
        EXPECT_TRUE(showsMessage(GetParam().message));
    } else {
        // An answer with no message of its own, such as 5, leaves the entry open and silent; it
        // must not count as a yes.
        EXPECT_TRUE(h().findAllOf<AlarmPopup>().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Verdicts, TicketAnswers,
                         ::testing::Values(TicketCase{1, 0, true}, TicketCase{0, 70, false},
                                           TicketCase{10000, 191, false}, TicketCase{11000, 193, false},
                                           TicketCase{5, 0, false}));

// ----- the World tower ----------------------------------------------------------------------------

struct FaceCase {
    int buys;
    const char* caption;
    const char* price;  // null: no buy face
    const char* left;
};

class BuyFaces : public TowerEntry, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(BuyFaces, PriceByTheBuysLeft) {
    // The buy face belongs to a World tower with no entry left, so the ticket of SetUp is taken
    // away before opening.
    gm()->worldTopTicket = 0;
    gm()->worldTopTicketBuy = GetParam().buys;
    GuildDefendTopPopup* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(textOf(entry->enterLabel), GetParam().caption);
    EXPECT_EQ(textOf(entry->entriesLabel), "Entries 0");
    // With no buys left these children do not exist. The lookup by tag then gives null and the
    // cast passes it on, which is what the sold-out branch checks.
    auto* price = dynamic_cast<engine::Label*>(entry->panel->getChildByTag(GuildDefendTopPopup::kPriceTag));
    auto* left = dynamic_cast<engine::Label*>(entry->panel->getChildByTag(GuildDefendTopPopup::kBuysTag));
    if (!GetParam().price) {
        EXPECT_EQ(price, nullptr);
        EXPECT_EQ(left, nullptr);
        EXPECT_EQ(entry->panel->getChildByTag(GuildDefendTopPopup::kDiamondTag), nullptr);
        // Without a price the caption has its plain place; with one it moves to 358, 73 and is
        // anchored by its right edge, so a longer caption grows to the left, away from the price.
        EXPECT_EQ(entry->enterLabel->getPosition(), Vec2(340.f, 56.f));
        return;
    }
    EXPECT_EQ(textOf(price), GetParam().price);
    EXPECT_EQ(textOf(left), GetParam().left);
    EXPECT_NE(entry->panel->getChildByTag(GuildDefendTopPopup::kDiamondTag), nullptr);
    EXPECT_EQ(entry->enterLabel->getPosition(), Vec2(358.f, 73.f));
    EXPECT_EQ(entry->enterLabel->getAnchorPoint(), Vec2(1.f, 0.5f));
}

// The price starts at 30 and rises by 20 for each buy used out of five: 4 left costs 50, 2 left
// 90, 1 left 110. Seven left is above the maximum, so the price stays at 30 while the label still
// shows the 7 as stored.
INSTANTIATE_TEST_SUITE_P(Buys, BuyFaces,
                         ::testing::Values(FaceCase{5, "Buy", "30", "(5 / 5)"}, FaceCase{4, "Buy", "50", "(4 / 5)"},
                                           FaceCase{2, "Buy", "90", "(2 / 5)"}, FaceCase{1, "Buy", "110", "(1 / 5)"},
                                           FaceCase{7, "Buy", "30", "(7 / 5)"}, FaceCase{0, "Sold out", nullptr, ""}));

TEST_F(TowerEntry, DiamondsEqualToThePriceBuyAnEntry) {
    gm()->worldTopTicket = 0;
    gm()->worldTopTicketBuy = 3;
    // Three buys left means two used, so the price is 30 + 2 x 20 = 70, exactly what the player
    // holds. Equality must be enough.
    save.setmydiavalue(70);
    answer("worldbuytiket2", R"([{"return":1,"dia":0,"top_tiket":1,"top_tiketbuy":2}])");
    GuildDefendTopPopup* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    press(entry->enterCover);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(lastBody("worldbuytiket2"), "code=3");
    EXPECT_EQ(textOf(entry->enterLabel), "Enter now");
    EXPECT_EQ(textOf(entry->entriesLabel), "Entries 1");
    EXPECT_EQ(gm()->worldTopTicket, 1);
    EXPECT_EQ(gm()->worldTopTicketBuy, 1);
    EXPECT_EQ(save.getmainvaluenew(), 3);
    // The entry redraws itself after the answer: the price is removed and the caption returns to
    // the enter text without reopening.
    EXPECT_EQ(entry->panel->getChildByTag(GuildDefendTopPopup::kPriceTag), nullptr);
    EXPECT_TRUE(showsMessage(1));
}

TEST_F(TowerEntry, DiamondsBelowThePriceBuyNothing) {
    gm()->worldTopTicket = 0;
    gm()->worldTopTicketBuy = 3;
    // One diamond short of the same price of 70, so the message must come up before any request is
    // sent.
    save.setmydiavalue(69);
    GuildDefendTopPopup* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    press(entry->enterCover);
    EXPECT_TRUE(showsMessage(3));
    EXPECT_EQ(sent("worldbuytiket2"), 0u);
}

// A message of 0 marks the one verdict that starts the battle; the others name the message that
// refuses it.
struct EnterCase {
    int verdict;
    int message;
};

class WorldEnter : public TowerEntry, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(WorldEnter, TheWorldBattleOnlyOnTheServersYes) {
    answer("wolrdtopenter", "[{\"return\":" + std::to_string(GetParam().verdict) +
                                ",\"rank\":4,\"damage\":10,\"toptiket\":0,\"toptiketbuy\":5}]");
    // A nonzero value is planted so that the 0 expected after a yes proves that entering cleared
    // it.
    save.setserverTowerDamage(55.0);
    GuildDefendTopPopup* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    press(entry->enterCover);
    ASSERT_TRUE(finishWaits());
    if (GetParam().message == 0) {
        EXPECT_EQ(save.getserverTowerDamage(), 0.0);
        EXPECT_TRUE(battleOf(BATTLE_TYPE_TOWERDEFENCE));
        return;
    }
    h().step(30);
    EXPECT_TRUE(showsMessage(GetParam().message));
    EXPECT_TRUE(open());
    EXPECT_EQ(h().scene(), hub);
}

// The refusals give the same messages as the guild's ticket check: 0 gives 70, 10000 gives 191 and
// 11000 gives 193.
INSTANTIATE_TEST_SUITE_P(Verdicts, WorldEnter,
                         ::testing::Values(EnterCase{1, 0}, EnterCase{0, 70}, EnterCase{10000, 191},
                                           EnterCase{11000, 193}));

// ----- rankings, help, close ----------------------------------------------------------------------

TEST_F(TowerEntry, TheGuildRankingControl) {
    answer("guildtowerranking", R"([{"myrank":1}])");
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    press(entry->rankingCover);
    ASSERT_TRUE(finishWaits());
    EXPECT_EQ(lastBody("guildtowerranking"), "myguild_index=5");
    // SetUp left the mode at 0, so the 2 was written by the press, and the popup must have taken
    // it over as its own mode.
    EXPECT_EQ(gm()->guildRankingMode, 2);
    GuildRankingPopup* ranking = h().find<GuildRankingPopup>();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->getParent(), entry);
    EXPECT_EQ(ranking->getMode(), 2);
}

TEST_F(TowerEntry, TheWorldRankingControl) {
    answer("worldrank", R"([{"return":1}])");
    GuildDefendTopPopup* entry = openEntry(1);
    ASSERT_NE(entry, nullptr);
    press(entry->rankingCover);
    ASSERT_TRUE(finishWaits());
    // The World control asks a different address from the guild one and opens RankingPopup instead
    // of GuildRankingPopup.
    EXPECT_EQ(lastBody("worldrank"), "code=3");
    EXPECT_NE(h().find<RankingPopup>(), nullptr);
}

TEST_F(TowerEntry, OneReleaseOnOverlappingControlsPressesOne) {
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    // A ranking picture tall enough to reach into the help control's box.
    entry->rankingCover->setScaleY(8.f);
    const Vec2 at = entry->panel->convertToWorldSpace(Vec2(40.f, 330.f));
    // Both hits are asserted first; if the layout moved and the boxes no longer overlapped here,
    // the single press below would prove nothing.
    ASSERT_TRUE(gm()->containsPointWorld(entry->rankingCover, at, 0));
    ASSERT_TRUE(gm()->containsPointWorld(entry->infoCover, at, 180));
    h().touch(at.x, at.y);
    h().step();
    // Extra steps leave room for a second control that acts late, so its page would be seen by the
    // checks that follow.
    h().step(2);
    EXPECT_EQ(sent("guildtowerranking"), 1u);
    EXPECT_EQ(h().find<InformationPopup>(), nullptr);
}

TEST_F(TowerEntry, HelpCloseAndBackKey) {
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    press(entry->infoCover);
    EXPECT_NE(h().find<InformationPopup>(), nullptr);
    EXPECT_EQ(save.getwhatpopupcnt(), 15);
    // The help page is taken away by hand so that the next press meets only the entry's own close
    // control.
    h().find<InformationPopup>()->removeFromParent();
    press(entry->closeCover);
    EXPECT_FALSE(open());
    EXPECT_EQ(save.getalarmcnt(), 9999);
    openEntry();
    // Cleared so that the 3 expected below can only come from this back key.
    save.setbackbuttoncnt(0);
    h().backKey();
    h().step();
    EXPECT_FALSE(open());
    EXPECT_EQ(save.getbackbuttoncnt(), 3);
}

TEST_F(TowerEntry, MadeOverFramesItReadsAsItOpensThenDrawsAsOneMadeAtOnce) {
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        GuildDefendTopPopup* atOnce = openEntry(mode);
        ASSERT_NE(atOnce, nullptr);
        // The picture of an entry made in one go is the reference; it is then removed so that the
        // one built over frames is drawn alone.
        const std::string drawn = drawnFrame(h());
        atOnce->removeFromParent();
        h().step();

        // These three are set to values the opener must overwrite, so a write that happened later,
        // or not at all, would show in the checks right after the call.
        save.setsendvalue1(0);
        save.setwhatsendtouchcnt(0);
        save.setloadingcnt(4);
        GuildDefendTopPopup::openOverFramesOn(hub);
        // Its stored values are written, and its clock and entries read, in the opener's frame.
        EXPECT_EQ(save.getsendvalue1(), 104);
        EXPECT_EQ(save.getwhatsendtouchcnt(), 6);
        EXPECT_EQ(save.getloadingcnt(), 0);
        // Clock and entries change between opening and building. The finished entry must still
        // show kNow and 2 entries, not kNow + 50 and 7, because both were read at the call.
        gm()->currentServerTime = kNow + 50;
        save.setserverTowerEnterCount(7);
        // Four parts on the next four frames while the hub stands still, added with the last.
        for (int frame = 1; frame <= 3; ++frame) {
            h().step();
            EXPECT_FALSE(open()) << "frame " << frame;
        }
        h().step();
        auto* entry = h().find<GuildDefendTopPopup>(hub);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->getLocalZOrder(), 99999);
        EXPECT_EQ(entry->clock, kNow);
        // The World face counts worldTopTicket, which stays 1, so the changed guild count can only
        // mislead the guild face.
        EXPECT_EQ(textOf(entry->entriesLabel), mode == 1 ? "Entries 1" : "Entries 2");
        EXPECT_EQ(drawnFrame(h()), drawn);
        entry->removeFromParent();
        h().step();
        // Both values go back so that the reference for mode 1 is drawn from the same state as
        // that for mode 0.
        gm()->currentServerTime = kNow;
        save.setserverTowerEnterCount(2);
    }
}

TEST_F(TowerEntry, TheClockCountsSeconds) {
    GuildDefendTopPopup* entry = openEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->clock, kNow);
    // At 1/59 s a step, 3 x 59 steps make three seconds. The two extra steps carry the sum past
    // the mark despite float rounding, yet stay far from a fourth second.
    h().step(59 * 3 + 2);
    EXPECT_EQ(entry->clock, kNow + 3);
}

}  // namespace
