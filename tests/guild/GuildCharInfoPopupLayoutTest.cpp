// The member sheet's composition per context, its guild panel lines, the master's buttons and
// the challenge button.
#include "GuildCharInfoPopupFixture.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/RQMenuItem.h"

using namespace guild_sheet_test;
using engine::Vec2;

namespace {

// One row gives what the viewer is and looks at, then where the parts must stand. The x values in
// a row belong together: the applicant's sheet has each of them 345 further right than the other
// rows, as 352 - 7, 715 - 370, 433 - 88 and 672 - 327 show.
struct ContextCase {
    const char* name;
    int context;
    int viewerCode;
    int shownUser;
    float panelX;
    float figureX;
    Vec2 slot6Frame;
    float infoX;
    bool guildPanel;
    bool masterButtons;
};

class SheetContexts : public SheetTest, public ::testing::WithParamInterface<ContextCase> {};

TEST_P(SheetContexts, PlacesThePartsOfTheSheet) {
    const ContextCase& c = GetParam();
    // The viewer's code and the shown user replace the fixture's values before the sheet is
    // opened, because the sheet picks its parts from them while it is being made.
    save.setserverGuildCode(c.viewerCode);
    gm()->guildTargetUser = c.shownUser;
    GuildCharInfoPopup* sheet = openSheet(c.context);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->sheetPanel->getPosition(), Vec2(c.panelX, 2.f));
    EXPECT_EQ(sheet->figure->getPosition(), Vec2(c.figureX, 290.f));
    EXPECT_EQ(sheet->slotFrame[5]->getPosition(), c.slot6Frame);
    // Slot 1 is tied to the information button instead of having its own column: 327 - 311 = 16 on
    // a member's sheet and 672 - 311 = 361 on an applicant's.
    EXPECT_EQ(sheet->slotFrame[0]->getPosition(), Vec2(c.infoX - 311.f, 150.f));
    EXPECT_EQ(sheet->infoButton->getPosition(), Vec2(c.infoX, 25.f));
    EXPECT_EQ(sheet->guildPanel != nullptr, c.guildPanel);
    EXPECT_EQ(sheet->passButton != nullptr, c.masterButtons);
    EXPECT_EQ(sheet->banButton != nullptr, c.masterButtons);
    // The count runs over the whole screen, so a Button beyond the master's two fails here even if
    // no field of the sheet points to it.
    EXPECT_EQ(h().findAllByType("Button").size(), c.masterButtons ? 2u : 0u);
    // What never follows the shift.
    EXPECT_EQ(sheet->gearPowerCaption->getPosition(), Vec2(387.f, 630.f));
    EXPECT_EQ(sheet->skillPowerLabel->getPosition(), Vec2(592.f, 594.f));
    EXPECT_EQ(sheet->nameLabel->getPosition(), Vec2(158.f, 683.f));
    EXPECT_EQ(sheet->nameLabel->getString(), "Hazel");
    EXPECT_EQ(sheet->backButton->getPosition(), Vec2(10.f, 716.f));
    // The shadow is looked up by its picture. The flag starts false, so a missing shadow fails as
    // well as a misplaced one.
    bool shadowInPlace = false;
    for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(sheet)) {
        if (picture(sprite) == "Ingame/shadow2.png") shadowInPlace = sprite->getPosition() == Vec2(721.f, 317.f);
    }
    EXPECT_TRUE(shadowInPlace);
    EXPECT_EQ(save.getrealtempvalue17(), 0);
}

// The last four rows share their positions and differ in who looks at whom. The master's buttons
// need three things at once: context 1000, viewer code 1 and a shown user other than the viewer
// himself (500). Each of the three rows after MasterOnHisMember breaks one of these and loses both
// buttons, while the guild panel stays.
INSTANTIATE_TEST_SUITE_P(
    Contexts, SheetContexts,
    ::testing::Values(
        ContextCase{"Applicant", 1002, 1, 700, 352.f, 715.f, Vec2(433.f, 461.f), 672.f, false, false},
        ContextCase{"MasterOnHisMember", 1000, 1, 700, 7.f, 370.f, Vec2(88.f, 461.f), 327.f, true, true},
        ContextCase{"MasterOnHisOwnRow", 1000, 1, 500, 7.f, 370.f, Vec2(88.f, 461.f), 327.f, true, false},
        ContextCase{"MasterOnAnotherGuild", 1001, 1, 700, 7.f, 370.f, Vec2(88.f, 461.f), 327.f, true, false},
        ContextCase{"PlainMember", 1000, 2, 700, 7.f, 370.f, Vec2(88.f, 461.f), 327.f, true, false}),
    [](const ::testing::TestParamInfo<ContextCase>& info) { return std::string(info.param.name); });

TEST_F(SheetTest, BadgesOnlyForPlusOneToNine) {
    // Gives the six slots the levels 0, 1, 2, 3, 4 and 9, so that both ends of the badge range and
    // the level without a badge are covered in one sheet.
    for (int i = 0; i < 6; ++i) save.setserversangdeganghwa(i, i == 5 ? 9 : i);
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(picture(sheet->slotPlusBadge[0]), "");
    for (int i = 1; i < 6; ++i) {
        const int plus = i == 5 ? 9 : i;
        EXPECT_EQ(picture(sheet->slotPlusBadge[i]), "Popup/ganghwa" + std::to_string(plus) + ".png") << i;
        EXPECT_FLOAT_EQ(sheet->slotPlusBadge[i]->getScale(), 0.8f) << i;
        // As a child of its frame, the badge follows the slot when the sheet is placed further
        // right for an applicant.
        EXPECT_EQ(sheet->slotPlusBadge[i]->getParent(), sheet->slotFrame[i]) << i;
    }
}

TEST_F(SheetTest, TheDestructorClearsTheGuildLevel) {
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The level has to survive while the sheet is open. Checking the 7 here proves that the 0
    // below comes from the sheet's end and not from its opening.
    EXPECT_EQ(gm()->guildSecondArg, 7);
    engine::Director::getInstance()->popScene();
    h().step(2);
    EXPECT_EQ(gm()->guildSecondArg, 0);
}

// ----- the guild panel ----------------------------------------------------------------------------

TEST_F(SheetTest, GuildLinesShowTheMembersRecords) {
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Expected texts from storeMember's values: 1234567.9 loses its fraction without rounding up,
    // and the donation line takes memberDonationTotal (45000), not memberDonation (777000), which
    // belongs to the world guild's lines.
    const char* expected[6] = {"Tower 1,234,567", "Tower date 2026-12-01", "Login 2026-12-27",
                               "Donation: 45,000", "Versus 1,200",    "Week 30"};
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(sheet->recordLines[i], nullptr) << i;
        EXPECT_EQ(sheet->recordLines[i]->getString(), expected[i]) << i;
        EXPECT_EQ(sheet->recordLines[i]->getPosition(), Vec2(35.f, 380.f - 40.f * static_cast<float>(i))) << i;
    }
    EXPECT_TRUE(sees("Guild records"));
    EXPECT_TRUE(sees("Oakhold"));
    // The 7 is guildSecondArg, the guild's level, and the 12 in the mark's picture below is
    // guildPendingAction, both set by storeMember.
    EXPECT_TRUE(sees("7"));
    bool mark = false;
    for (engine::Sprite* sprite : h().findAllOf<engine::Sprite>(sheet->guildPanel)) {
        mark = mark || picture(sprite) == "GuildScene/mark/mark12.png";
    }
    EXPECT_TRUE(mark);
}

TEST_F(SheetTest, NoTowerRecordYetReadsAsNoRecord) {
    // The date 1970-01-01 stands for no record and is replaced by the text. The damage line does
    // not depend on it and still shows its number, here one too short for a comma.
    gm()->selectedTexts[0] = "1970-01-01";
    gm()->playerTowerDamage = 999.0;
    GuildCharInfoPopup* sheet = openSheet(GuildCharInfoPopup::kOtherGuild);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(textOf(sheet->recordLines[0]), "Tower 999");
    EXPECT_EQ(textOf(sheet->recordLines[1]), "Tower date No record");
}

struct ServerCase {
    int server;
    int slot;
    const char* line;
};

class WorldGuildLines : public SheetTest, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(WorldGuildLines, FourLinesWithTheServerName) {
    save.setrealphoneservercnt(GetParam().server);
    save.settempserverchoose(GetParam().slot);
    // Lobby mode 3 turns the panel into the world guild's, with other captions and the guild
    // card's name in place of selectedName.
    gm()->lobbyMode = 3;
    GuildCharInfoPopup* sheet = openSheet(GuildCharInfoPopup::kOtherGuild);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(textOf(sheet->recordLines[0]), GetParam().line);
    EXPECT_EQ(textOf(sheet->recordLines[1]), "Guild: Birchmoor");
    EXPECT_EQ(textOf(sheet->recordLines[2]), "Donated: 777,000");
    EXPECT_EQ(textOf(sheet->recordLines[3]), "Damage: 123,456,789");
    // Only four lines are made in this mode, so the later entries of recordLines stay null and
    // must be tested before use.
    EXPECT_EQ(sheet->recordLines[4], nullptr);
    EXPECT_TRUE(sees("World guild"));
    EXPECT_FALSE(sees("Oakhold"));
}

// Server 999 has a fixed name whatever the slot. Server 12 is named by its slot: 12 has a name of
// its own, while 8 and 31 both fall to the far server's text.
INSTANTIATE_TEST_SUITE_P(Servers, WorldGuildLines,
                         ::testing::Values(ServerCase{3, 0, "Server: Server three"},
                                           ServerCase{999, 12, "Server: TEST SERVER"},
                                           ServerCase{12, 12, "Server: Slot twelve"},
                                           ServerCase{12, 31, "Server: Far server"},
                                           ServerCase{12, 8, "Server: Far server"}));

TEST_F(SheetTest, PassButtonOnAWideWindow) {
    // The window is 240 wider than the 1280 design, half of which is 120. That is also the
    // distance between the button at 828 and its picture at 708.
    openWindow(1520.f);
    GuildCharInfoPopup* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->passButton, nullptr);
    // The button's own rectangle takes the touches; its picture is a child that shows at X.
    EXPECT_EQ(sheet->passButton->getPosition(), Vec2(828.f, 36.f));
    EXPECT_EQ(sheet->banButton->getPosition(), Vec2(1073.f, 36.f));
    engine::Sprite* face = nullptr;
    for (engine::Node* child : sheet->passButton->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) face = sprite;
    }
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(picture(face), "GuildScene/bluebutton2.png");
    EXPECT_EQ(designOf(face), Vec2(708.f, 36.f));
    EXPECT_TRUE(sees("Pass master"));
    EXPECT_TRUE(sees("Expel"));
}

// ----- the challenge button ----------------------------------------------------------------------

struct ChallengeButtonCase {
    int versusMode;
    int rankingMode;
    bool shown;
};

class ChallengeButton : public SheetTest, public ::testing::WithParamInterface<ChallengeButtonCase> {};

TEST_P(ChallengeButton, OnlyInVersusModeOutsideTheVersusRankings) {
    gm()->guildVsMode = static_cast<uint8_t>(GetParam().versusMode);
    gm()->guildRankingMode = GetParam().rankingMode;
    // Having no entries left does not hide the button; it shows 0 / 5, and the refusal comes only
    // when it is pressed.
    gm()->guildVsTickets = 0;
    GuildCharInfoPopup* sheet = openSheet(GuildCharInfoPopup::kOtherGuild);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->challengeButton != nullptr, GetParam().shown);
    EXPECT_EQ(sees("Challenge"), GetParam().shown);
    EXPECT_EQ(sees("Entries 0 / 5"), GetParam().shown);
    if (GetParam().shown) {
        EXPECT_EQ(sheet->challengeButton->getPosition(), Vec2(700.f, 20.f));
    }
}

// Versus mode is needed, and ranking modes 3 and 4 take the button away again, while 0 and 2 leave
// it.
INSTANTIATE_TEST_SUITE_P(Modes, ChallengeButton,
                         ::testing::Values(ChallengeButtonCase{0, 0, false}, ChallengeButtonCase{1, 0, true},
                                           ChallengeButtonCase{1, 2, true}, ChallengeButtonCase{1, 3, false},
                                           ChallengeButtonCase{1, 4, false}));

}  // namespace
