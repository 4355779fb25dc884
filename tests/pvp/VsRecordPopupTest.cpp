// The defence record: its three lists by state, the rows it shows, their texts, closing, and the
// revenge gates of the cross-server and guild lists.
#include "RankingTestFixture.h"
#include "pvp/PureVsRecordPopup.h"
#include "pvp/VsRecordPopup.h"
#include "net/ServerWait.h"
#include "support/TreeDescription.h"
#include "ui/ConformPopup.h"

using namespace ranking_test;

namespace {

struct StoredRecord {
    std::string name;
    int result = 0, level = 0, rank = 0, face = 0, state = 0, user = 0, fight = 0, guild = 0, server = 0;
};

class Records : public RankingTest {
protected:
    void SetUp() override {
        RankingTest::SetUp();
        Json::Value table = gm()->textTable;
        const std::pair<const char*, const char*> words[] = {
            {"globalstr1119", "Records"},      {"globalstr1947", "Guild records"}, {"globalstr1976", "World records"},
            {"globalstr1975", "World pure records"}, {"globalstr832", "Pure records"}, {"globalstr1309", "Won"},
            {"globalstr1308", "Lost"},         {"globalstr1936", "Held"},          {"globalstr1937", "Fell"},
            {"globalstr1985", "World rank %s"}, {"globalstr1341", "Revenge"},
        };
        for (const auto& [key, text] : words) {
            table[key]["en"] = text;
            table[key]["cn"] = text;
        }
        gm()->textTable = table;
        gm()->guildVsMode = 0;
        gm()->guildVsTickets = 0;
        gm()->guildVsTargetGuild = 0;
        gm()->guildSelectIndex = 0;
        save.setserverGuildIndex(0);
        save.setserverGuildCode(0);
        storeRecords({});
    }
    void TearDown() override {
        gm()->guildVsMode = 0;
        storeRecords({});
        RankingTest::TearDown();
    }
    void storeRecords(const std::vector<StoredRecord>& rows) {
        for (int r = 0; r < 10; ++r) {
            const StoredRecord s = r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : StoredRecord{};
            store().setString("purevsrecordid" + std::to_string(r), s.name);
            const int values[9] = {s.result, s.level, s.rank, s.face, s.state, s.user, s.fight, s.guild, s.server};
            for (int c = 0; c < 9; ++c) save.setrecpurevsvalue(c, r, values[c]);
        }
    }
    template <class Popup = VsRecordPopup>
    Popup* openRecords(int lobby = 0, bool guild = false, int kind = 1) {
        gm()->lobbyMode = lobby;
        gm()->guildVsMode = guild ? 1 : 0;
        save.setwhatrankcnt(kind);
        opener = engine::Scene::create();
        opener->setPosition(engine::Vec2(guild ? 0.f : offset(), 0.f));
        engine::Director::getInstance()->pushScene(opener);
        h().step();
        Popup* popup = Popup::create();
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        opener->addChild(popup, 99999);
        h().step();
        return popup;
    }
    // Presses row i's revenge button where it stands on the window.
    void pressRevenge(VsRecordPopup* popup, int i) {
        engine::Node* button = popup->revengeButtons[static_cast<std::size_t>(i)];
        const engine::Size size = button->getContentSize();
        const engine::Vec2 at = button->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        h().touch(at.x, at.y);
        h().step();
    }
};

struct VariantCase {
    int lobby;
    bool guild;
    int kind;
    const char* title;
    const char* frame;
    const char* outcome;  // of a row with column 0 = 2 and column 4 = 1
};

class RecordVariants : public Records, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(RecordVariants, ChosenByStateWithTheirOutcomeColumn) {
    const VariantCase& c = GetParam();
    storeRecords({{"Alder", 2, 31, 38, 5, 1, 1001, 7, 0, 4}});
    VsRecordPopup* popup = openRecords(c.lobby, c.guild, c.kind);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titleLabel->getString(), c.title);
    ASSERT_EQ(popup->rowCount, 1);
    EXPECT_EQ(picture(popup->rowFrames[0]), c.frame);
    EXPECT_EQ(popup->resultLabels[0]->getString(), c.outcome);
    EXPECT_EQ(popup->revengeButtons.size(), c.guild || c.lobby == 1 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    States, RecordVariants,
    ::testing::Values(VariantCase{0, false, 1, "Records", "Popup/recordframe.png", "Lost"},
                      VariantCase{1, false, 1, "World records", "GuildScene/guildvsrecode.png", "Won"},
                      VariantCase{1, false, 2, "World pure records", "GuildScene/guildvsrecode.png", "Won"},
                      VariantCase{0, true, 1, "Guild records", "GuildScene/guildvsrecode.png", "Won"},
                      VariantCase{1, true, 1, "Guild records", "GuildScene/guildvsrecode.png", "Won"}));

TEST_F(Records, MadeOverFramesItReadsTheRecordsAsItOpensAndHasTheNodesOfOneMadeAtOnce) {
    std::vector<StoredRecord> ten;
    for (int r = 0; r < 10; ++r) ten.push_back({"Row" + std::to_string(r), 1 + r % 2, 30 + r, 100 + r, 5, r % 2, 1001 + r, 7, 0, 4});
    struct Case {
        const char* what;
        std::vector<StoredRecord> rows;
        int lobby;
        int parts;  // the list; the rows four a part; their values five a part
    };
    const Case cases[] = {{"ten arena rows", ten, 0, 6},
                          {"one world row", {{"Alder", 2, 31, 38, 5, 1, 1001, 7, 0, 4}}, 1, 3},
                          {"none", {}, 0, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeRecords(c.rows);
        VsRecordPopup* atOnce = openRecords(c.lobby);
        ASSERT_NE(atOnce, nullptr);
        const std::string tree = TreeDescription::of(atOnce);
        atOnce->removeFromParent();
        h().step();

        VsRecordPopup::openOverFramesOn(opener);
        storeRecords({{"Later", 1, 1, 1, 1, 1}});
        // Added with its last part.
        for (int frame = 1; frame < c.parts; ++frame) {
            h().step();
            EXPECT_EQ(h().find<VsRecordPopup>(), nullptr) << "frame " << frame;
        }
        h().step();
        auto* popup = h().find<VsRecordPopup>(opener);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 99999);
        EXPECT_EQ(popup->rowCount, static_cast<int>(c.rows.size()));
        EXPECT_EQ(TreeDescription::of(popup), tree);
        popup->removeFromParent();
        engine::Director::getInstance()->popScene();
        h().step();
    }
}

TEST_F(Records, OutcomesPerList) {
    // Column 0 decides in the arena list, column 4 in the others.
    storeRecords({{"A", 1, 1, 1, 1, 2}, {"B", 2, 1, 1, 1, 0}, {"C", 3, 1, 1, 1, 5}});
    VsRecordPopup* arena = openRecords(0);
    ASSERT_NE(arena, nullptr);
    EXPECT_EQ(arena->resultLabels[0]->getString(), "Won");
    EXPECT_EQ(arena->resultLabels[1]->getString(), "Lost");
    EXPECT_EQ(arena->resultLabels[2]->getString(), "");
    EXPECT_EQ(picture(arena->resultIcons[0]), "Popup/pebe1.png");
    EXPECT_EQ(picture(arena->resultIcons[1]), "Popup/pebe2.png");
    // Red marks where column 4 is 0.
    EXPECT_FALSE(arena->newMarks[0]->isVisible());
    EXPECT_TRUE(arena->newMarks[1]->isVisible());
    arena->removeFromParent();
    VsRecordPopup* world = openRecords(1);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->resultLabels[0]->getString(), "Held");
    EXPECT_EQ(world->resultLabels[1]->getString(), "Fell");
    EXPECT_EQ(world->resultLabels[2]->getString(), "Fell");
    EXPECT_EQ(picture(world->resultIcons[2]), "Popup/pebe2.png");
}

TEST_F(Records, RowCountOffsetAndGaps) {
    VsRecordPopup* empty = openRecords();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->rowCount, 0);
    EXPECT_EQ(empty->scrollView->getContentOffset(), engine::Vec2(0.f, 569.f));
    empty->removeFromParent();

    std::vector<StoredRecord> four(4, StoredRecord{"R", 1, 10, 5, 2, 1});
    storeRecords(four);
    VsRecordPopup* fits = openRecords();
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->listLayer->getContentSize().height, 530.f);
    EXPECT_EQ(fits->scrollView->getContentOffset(), engine::Vec2(0.f, 569.f - 520.f));
    fits->removeFromParent();

    // Five rows scroll: row 0 at the top of the view.
    std::vector<StoredRecord> five(5, StoredRecord{"R", 1, 10, 5, 2, 1});
    storeRecords(five);
    VsRecordPopup* scrolls = openRecords();
    ASSERT_NE(scrolls, nullptr);
    EXPECT_EQ(scrolls->scrollView->getContentOffset(), engine::Vec2(0.f, -81.f));
    EXPECT_EQ(scrolls->rowFrames[0]->getPosition().y, 130.f * 4 + 9);
    scrolls->removeFromParent();

    // Gaps: rows 0 and 2 empty, 1, 3 and 5 hold records: exactly those three, in order.
    storeRecords({{"gap"}, {"One", 1, 11}, {"gap"}, {"Three", 2, 13}, {"gap"}, {"Five", 1, 15}});
    VsRecordPopup* gaps = openRecords();
    ASSERT_NE(gaps, nullptr);
    ASSERT_EQ(gaps->rowCount, 3);
    EXPECT_EQ(gaps->nameLabels[0]->getString(), "One");
    EXPECT_EQ(gaps->nameLabels[1]->getString(), "Three");
    EXPECT_EQ(gaps->nameLabels[2]->getString(), "Five");
    EXPECT_EQ(gaps->levelLabels[2]->getString(), "15");
}

TEST_F(Records, NamesFacesAndRankLines) {
    gm()->language = 1;
    storeRecords({{"Eightchr", 1, 30, 1005, 28, 1}, {"Ninechars", 1, 31, 9999998, 3, 1}});
    VsRecordPopup* popup = openRecords();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nameLabels[0]->getTTFConfig().fontSize, 25.f);
    EXPECT_EQ(popup->nameLabels[1]->getTTFConfig().fontSize, 22.f);
    EXPECT_EQ(picture(popup->faceSprites[0]), "Face/28_2.png");
    EXPECT_EQ(picture(popup->faceSprites[1]), "Face/3.png");
    EXPECT_EQ(popup->rankLabels[0]->getString(), "Rank 1,005");
    EXPECT_EQ(popup->rankLabels[1]->getString(), "Rank 9,999,998");
    popup->removeFromParent();
    gm()->language = 0;
    VsRecordPopup* world = openRecords(1);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(picture(world->faceSprites[0]), "Face/28.png");
    EXPECT_EQ(world->rankLabels[0]->getString(), "World rank 1,005");
}

TEST_F(Records, PureEditionShowsTheArenaRowsWithItsTitle) {
    storeRecords({{"A", 1, 1, 1, 1, 2}, {"B", 2, 1, 1, 1, 0}});
    VsRecordPopup* arena = openRecords(0);
    ASSERT_NE(arena, nullptr);
    const std::string first = arena->resultLabels[0]->getString();
    const std::string second = arena->resultLabels[1]->getString();
    arena->removeFromParent();
    // Whatever the town or guild mode.
    PureVsRecordPopup* pure = openRecords<PureVsRecordPopup>(1, true, 2);
    ASSERT_NE(pure, nullptr);
    EXPECT_EQ(pure->titleLabel->getString(), "Pure records");
    ASSERT_EQ(pure->rowCount, 2);
    EXPECT_EQ(pure->resultLabels[0]->getString(), first);
    EXPECT_EQ(pure->resultLabels[1]->getString(), second);
    EXPECT_EQ(picture(pure->rowFrames[0]), "Popup/recordframe.png");
    EXPECT_TRUE(pure->revengeButtons.empty());
    EXPECT_EQ(pure->rankLabels[0]->getString(), "Rank 1");
}

TEST_F(Records, CloseAreaAndBackKey) {
    openWindow(1520.f);
    storeRecords({{"A", 1, 1, 1, 1, 1}});
    VsRecordPopup* popup = openRecords(0, true);
    ASSERT_NE(popup, nullptr);
    // Begun outside (x 900), ended inside: stays.
    down(900.f, 700.f);
    up(1000.f, 700.f);
    h().step();
    EXPECT_NE(h().find<VsRecordPopup>(), nullptr);
    // Begun inside, out and back: closes.
    down(1000.f, 700.f);
    EXPECT_TRUE(popup->closeCover->isVisible());
    move(800.f, 700.f);
    EXPECT_FALSE(popup->closeCover->isVisible());
    move(1049.f, 757.f);
    EXPECT_TRUE(popup->closeCover->isVisible());
    up(1049.f, 757.f);
    h().step();
    EXPECT_EQ(h().find<VsRecordPopup>(), nullptr);
    // The back key closes only the popup.
    ASSERT_NE(openRecords(0), nullptr);
    h().backKey();
    h().step();
    EXPECT_EQ(h().find<VsRecordPopup>(), nullptr);
    EXPECT_EQ(h().scene(), opener);
}

struct RevengeCase {
    const char* name;
    int lobby;
    bool guild;
    int kind;
    StoredRecord row;
    int tickets;      // world tickets of the kind, or guild-versus entries
    int myGuild, myGuildCode;
    int message;      // 0: none
    int conform;      // the confirmation asked, 0 none
};

class Revenge : public Records, public ::testing::WithParamInterface<RevengeCase> {};

TEST_P(Revenge, GatesAndTheConfirmation) {
    const RevengeCase& c = GetParam();
    storeRecords({c.row});
    gm()->worldVsTicket = c.kind == 1 ? c.tickets : 0;
    gm()->worldPureTicket = c.kind == 2 ? c.tickets : 0;
    gm()->guildVsTickets = c.tickets;
    save.setserverGuildIndex(c.myGuild);
    save.setserverGuildCode(c.myGuildCode);
    save.setconformcnt(0);
    save.setsendvalue1(0);
    VsRecordPopup* popup = openRecords(c.lobby, c.guild, c.kind);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->revengeButtons.size(), 1u);
    const bool locked = c.row.rank > 9999998 || c.row.state != 1;
    EXPECT_EQ(popup->revengeLocks[0] != nullptr, locked);
    const std::size_t clicks = played("Sound/normalbutton.mp3");
    pressRevenge(popup, 0);
    EXPECT_EQ(played("Sound/normalbutton.mp3"), clicks + 1) << "every press sounds";
    EXPECT_EQ(showsMessage(c.message), c.message != 0);
    EXPECT_EQ(save.getconformcnt(), c.conform);
    ConformPopup* confirm = h().find<ConformPopup>();
    EXPECT_EQ(confirm != nullptr, c.conform != 0);
    if (confirm) {
        EXPECT_EQ(confirm->getKind(), c.conform);
        // The guild list's opener stands at the window's left edge, the arena at the x-offset.
        EXPECT_EQ(confirm->getPosition().x, c.conform == 6 ? offset() : 0.f);
    }
    if (c.conform == 7) {
        EXPECT_EQ(save.getsendvalue1(), c.kind == 2 ? 102 : 101);
        EXPECT_EQ(save.getsendvalue2(), c.row.server);
        EXPECT_EQ(save.getsendvalue3(), c.row.user);
        EXPECT_EQ(save.getLoseRecodeIndex(), c.row.fight);
        EXPECT_EQ(gm()->worldTargetServer, c.row.server);
    }
    if (c.conform == 6) {
        EXPECT_EQ(gm()->guildSelectIndex, c.row.user);
        EXPECT_EQ(save.getLoseRecodeIndex(), c.row.fight);
        EXPECT_EQ(gm()->guildVsTargetGuild, c.row.guild);
    }
    EXPECT_EQ(save.getsendvalue1() == 101 || save.getsendvalue1() == 102, c.conform == 7)
        << "no cross-server fight from another list";
}

const StoredRecord kOpen{"Rival", 1, 30, 40, 2, 1, 2002, 9, 77, 4};

// Yes on the confirmation sends the revenge: 129 across servers, 5 with code 7 in the guild list.
TEST_F(Records, ConfirmedRevengeSendsItsFight) {
    struct Case {
        int lobby;
        bool guild;
        const char* page;
        const char* body;
    };
    const Case cases[] = {
        {1, false, "worldcontentuse", "code=101&sangde_server=4&sangde_index=2002&revs=0"},
        {0, true, "contentsuse7", "code=7&startrank=0&sangde_index=2002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        storeRecords({kOpen});
        gm()->worldVsTicket = 2;
        gm()->guildVsTickets = 2;
        save.setserverGuildIndex(12);
        save.setserverGuildCode(2);
        VsRecordPopup* popup = openRecords(c.lobby, c.guild, 1);
        ASSERT_NE(popup, nullptr);
        pressRevenge(popup, 0);
        ConformPopup* confirm = h().find<ConformPopup>();
        ASSERT_NE(confirm, nullptr);
        const engine::Rect yes = TwoButtonPopup::kRightButton;
        h().touch(yes.getMidX() + offset(), yes.getMidY());
        ASSERT_TRUE(h().stepUntil([&] { return sent(c.page) > 0; }, 60));
        EXPECT_EQ(lastBody(c.page), c.body);
        popup->removeFromParent();
        engine::Director::getInstance()->popScene();
        h().step(3);
        ServerWait::clear();
    }
}
StoredRecord with(StoredRecord r, int StoredRecord::*field, int value) {
    r.*field = value;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Gates, Revenge,
    ::testing::Values(
        RevengeCase{"world_unranked_locked", 1, false, 1, with(kOpen, &StoredRecord::rank, 9999999), 3, 0, 0, 0, 0},
        RevengeCase{"world_state_not_1_locked", 1, false, 1, with(kOpen, &StoredRecord::state, 2), 3, 0, 0, 0, 0},
        RevengeCase{"world_vs_no_ticket", 1, false, 1, kOpen, 0, 0, 0, 5, 0},
        RevengeCase{"world_vs", 1, false, 1, kOpen, 2, 0, 0, 0, 7},
        RevengeCase{"world_pure", 1, false, 2, kOpen, 2, 0, 0, 0, 7},
        RevengeCase{"guild_no_guild", 0, true, 1, kOpen, 2, 0, 0, 136, 0},
        RevengeCase{"guild_pending", 0, true, 1, kOpen, 2, 12, 0, 136, 0},
        RevengeCase{"guild_own", 0, true, 1, kOpen, 2, 77, 2, 182, 0},
        RevengeCase{"guild_no_entry", 0, true, 1, kOpen, 0, 12, 2, 183, 0},
        RevengeCase{"guild_no_guild_column", 0, true, 1, with(kOpen, &StoredRecord::guild, 0), 2, 12, 2, 0, 0},
        RevengeCase{"guild", 0, true, 1, kOpen, 2, 12, 2, 0, 6},
        RevengeCase{"guild_list_in_the_world_town", 1, true, 1, kOpen, 2, 12, 2, 0, 6}),
    [](const ::testing::TestParamInfo<RevengeCase>& info) { return std::string(info.param.name); });

}  // namespace
