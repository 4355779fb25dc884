// My guild's panel: the card and the member list for guilds of several sizes, the buttons by
// role and town, the leave rule, a member's sheet against drags, the card's numbers, the mark,
// and what the answers of its requests open.
#include <gtest/gtest.h>

#include <set>

#include "GuildPanelFixture.h"
#include "support/TreeDescription.h"
#include "support/UnreadableTexts.h"
#include "engine/director/Director.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildNoticeScene.h"
#include "guild/GuildScreenKit.h"

using namespace guild_manage_test;

namespace {

// The height is 130 for the card plus 130 for each started pair of members: 3 members make 130 + 2
// * 130 = 390, and 20 make 130 + 10 * 130 = 1430.
struct SizeCase {
    const char* name;
    int members;
    float height;
};

class PanelSizes : public GuildPanelTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PanelSizes, OneLineForTheCardAndOnePerPairOfMembers) {
    guildOf(GetParam().members);
    // The count text below still ends in "/3", so it does not follow this field.
    gm()->guildMemberLimit = 20;
    GuildInfoPopup* panel = openPanel();
    const float height = GetParam().height;
    EXPECT_FLOAT_EQ(panel->list()->getContentSize().height, height);
    // This offset keeps the top edge of the content at 528 whatever its height, so the list opens
    // at the card: a height of 130 gives 398, one of 1430 gives -902.
    EXPECT_FLOAT_EQ(panel->listView()->getContentOffset().y, 528.f - height);
    EXPECT_EQ(panel->memberRows(), GetParam().members);
    EXPECT_EQ(gm()->guildCard.memberCount, GetParam().members);
    const auto rows = memberButtons();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(GetParam().members));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(rows[i]->getPositionX(), i % 2 == 0 ? 1.f : 377.f) << i;
        // The division i / 2 is a whole-number one, done before the cast, so both members of a
        // pair get the same height. For three members (height 390) the first pair lies at 130 and
        // the third member at 0, the bottom of the list.
        EXPECT_FLOAT_EQ(rows[i]->getPositionY(), height - 260.f - 130.f * static_cast<float>(i / 2)) << i;
    }
    // The count stands against the limit of the guild's level (level 1: 3).
    EXPECT_EQ(panel->memberCountText()->getString(), std::to_string(GetParam().members) + "/3 members");
}

INSTANTIATE_TEST_SUITE_P(Panel, PanelSizes,
                         ::testing::Values(SizeCase{"NoMembers", 0, 130.f}, SizeCase{"One", 1, 260.f},
                                           SizeCase{"Three", 3, 390.f}, SizeCase{"Twenty", 20, 1430.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildPanelTest, TheMasterBadgeGoesByNameAndFace28TakesItsChinesePicture) {
    guildOf(3);
    // The second member is named master, so a badge that simply went to the first row would fail
    // here.
    gm()->guildCard.masterName = "m2";
    gm()->guildCard.members[0].face = 28;
    gm()->guildCard.members[1].face = 28;
    gm()->language = 1;
    openPanel();
    const auto rows = memberButtons();
    EXPECT_TRUE(named("masterBadge", rows[0]).empty());
    EXPECT_EQ(named("masterBadge", rows[1]).size(), 1u);
    EXPECT_TRUE(named("masterBadge", rows[2]).empty());
    // Two members wear face 28 and the third keeps face 1, which shows that the language changes
    // the picture of face 28 and leaves the other alone.
    EXPECT_EQ(drawn("Face/28_2.png"), 2u);
    EXPECT_EQ(drawn("Face/1.png"), 1u);

    gm()->language = 0;
    // A new window brings a new scene below, so the pictures of the first panel cannot enter the
    // counts of the second.
    openWindow(1280.f);
    openPanel();
    EXPECT_EQ(drawn("Face/28.png"), 2u);
    EXPECT_EQ(drawn("Face/28_2.png"), 0u);
}

struct ButtonCase {
    const char* name;
    int code;
    int town;
    std::vector<std::string> captions;
};

class PanelButtons : public GuildPanelTest, public ::testing::WithParamInterface<ButtonCase> {};

// The captions compare as text keys because the fixture's text table makes every key read as
// itself. Role and town are set before the panel opens, since the row is built from them.
TEST_P(PanelButtons, TheRowFollowsTheRoleAndTheTown) {
    savedata.setserverGuildCode(GetParam().code);
    gm()->lobbyMode = GetParam().town;
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    EXPECT_EQ(captions(panel), GetParam().captions);
    // The buttons stand 125 apart from 260 on, whatever their number: three end at 510, five at
    // 760.
    for (std::size_t i = 0; i < panel->buttons().size(); ++i)
        EXPECT_FLOAT_EQ(panel->buttons()[i]->getPositionX(), 260.f + 125.f * static_cast<float>(i));
}

// The order matters beyond this test, because other tests pick buttons by position: in an ordinary
// town a master has the applicants at 2, the mark at 3 and leaving at the end. In town 3 the role
// makes no difference, and the last button donates instead of leaving.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelButtons,
    ::testing::Values(ButtonCase{"Member", 2, 0, {"globalstr1175", "globalstr1477", "globalstr653"}},
                      ButtonCase{"Master",
                                 1,
                                 0,
                                 {"globalstr1175", "globalstr1477", "globalstr1651", "globalstr1650", "globalstr653"}},
                      ButtonCase{"MasterInTheWorldGuildTown", 1, 3, {"globalstr2090", "globalstr2091", "globalstr1477"}},
                      ButtonCase{"MemberInTheWorldGuildTown", 2, 3, {"globalstr2090", "globalstr2091", "globalstr1477"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Every caption of the row reads whole and apart from its neighbours 125 points away, in the
// game's words of both languages, for a master of this town and of the World guild town.
TEST_F(GuildPanelTest, TheButtonCaptionsReadApart) {
    // Real words replace the keys here, because the width of a key says nothing about how a
    // caption fits.
    useGameTexts({{"globalstr1651", "Applicants", "\xEA\xB0\x80\xEC\x9E\x85 \xEC\x8A\xB9\xEC\x9D\xB8"},
                  {"globalstr1650", "Mark", "\xEB\xA7\x88\xED\x81\xAC \xEB\xB3\x80\xEA\xB2\xBD"},
                  {"globalstr653", "Leave", "\xED\x83\x88\xED\x87\xB4"},
                  {"globalstr2090", "Guardian doll", "\xEC\x88\x98\xED\x98\xB8 \xEC\x9D\xB8\xED\x98\x95"},
                  {"globalstr2091", "Guardian doll", "\xEC\x88\x98\xED\x98\xB8 \xEC\x9D\xB8\xED\x98\x95"},
                  {"globalstr1175", "Retry", "\xEB\x8B\xA4\xEC\x8B\x9C \xEC\x8B\x9C\xEB\x8F\x84"},
                  {"globalstr1477", "Donate", "\xEA\xB8\xB0\xEB\xB6\x80"}});
    savedata.setserverGuildCode(1);
    for (const TextLanguage& language : kTextLanguages) {
        for (int town : {0, 3}) {
            SCOPED_TRACE(testing::Message() << language.name << ", town " << town);
            gm()->language = language.code;
            gm()->lobbyMode = town;
            guildOf(2);
            GuildInfoPopup* panel = openPanel();
            h().step(2);
            // Only the labels under the panel's buttons are collected, so other texts on the
            // screen do not count. The size check below then holds the row to one label per
            // button.
            std::set<const engine::Label*> shown;
            for (engine::Node* button : panel->buttons()) {
                for (const engine::Label* caption : h().findAllOf<engine::Label>(button)) shown.insert(caption);
            }
            ASSERT_EQ(shown.size(), panel->buttons().size());
            EXPECT_EQ(unreadableTexts(h(), shown), std::vector<std::string>());
            // The panel is taken off and a frame run before the next round, so that two panels
            // never lie on each other.
            panel->removeFromParent();
            h().step();
        }
    }
}

struct LeaveCase {
    const char* name;
    int code;
    int members;
    int town;
    const char* expected;  // "check 1", "check 12", "146", "donation"
};

class LeaveRule : public GuildPanelTest, public ::testing::WithParamInterface<LeaveCase> {};

// Each outcome is compared with whether it was expected, so a case fails both when its own outcome
// is missing and when one of the others appears as well.
TEST_P(LeaveRule, TheLastButtonLeavesClosesRefusesOrDonates) {
    const LeaveCase& c = GetParam();
    savedata.setserverGuildCode(c.code);
    gm()->lobbyMode = c.town;
    guildOf(c.members);
    GuildInfoPopup* panel = openPanel();
    press(panel->buttons().back());
    const std::string expected = c.expected;
    EXPECT_EQ(askedCheck("GuildInfoPopup", 1), expected == "check 1");
    EXPECT_EQ(askedCheck("GuildInfoPopup", 12), expected == "check 12");
    EXPECT_EQ(showsAlarm(146), expected == "146");
    EXPECT_EQ(openedOn("GuildInfoPopup", "GuildDonationPopup"), expected == "donation");
}

// The last case is a master alone, who would be asked check 12 in an ordinary town; in town 3 the
// button donates, so the town decides before the role and the number of members.
INSTANTIATE_TEST_SUITE_P(Panel, LeaveRule,
                         ::testing::Values(LeaveCase{"Member", 2, 3, 0, "check 1"},
                                           LeaveCase{"MasterWithMembers", 1, 2, 0, "146"},
                                           LeaveCase{"MasterAlone", 1, 1, 0, "check 12"},
                                           LeaveCase{"MasterInTheWorldGuildTown", 1, 1, 3, "donation"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildPanelTest, AMemberRowAsksForTheSheetUnlessTheFingerTravelledBeyond15) {
    guildOf(3);
    gm()->guildCard.mark = 6;
    openPanel();
    const engine::Vec2 at = centreOf(memberButtons()[2]);
    // A travel of 16 along either axis is a drag and must send nothing.
    for (const engine::Vec2& travel : {engine::Vec2(16.f, 0.f), engine::Vec2(0.f, -16.f)}) {
        dragOn(at, at + travel);
        h().step(2);
        EXPECT_EQ(sent("guildrankinformation5"), 0u);
    }
    // The limit holds for each axis by itself: 15 both ways is a path of about 21 points and still
    // counts as a tap.
    dragOn(at, at + engine::Vec2(15.f, -15.f));
    EXPECT_TRUE(settle());
    ASSERT_EQ(sent("guildrankinformation5"), 1u);
    // The third row stands for member 103; the list counts from 0, the member names from 1.
    EXPECT_EQ(formValue(lastBodyOf("guildrankinformation5"), "sangde_index"), "103");
    // The sheet gets its data through these shared fields and the settings store. The context 1000
    // marks the panel as the one that asked, and the mark 6 set above travels in
    // guildPendingAction.
    EXPECT_EQ(gm()->guildContext, 1000);
    EXPECT_EQ(gm()->selectedName, "Thorn");
    EXPECT_EQ(gm()->guildPendingAction, 6);
    EXPECT_EQ(gm()->guildSelectServer, 2);
    EXPECT_EQ(savedata.gettempranklv(), 13);
    EXPECT_EQ(engine::SettingsStore::getInstance().getString("savrankinfor"), "m3");
    h().step();
    // The sheet replaces the running scene; it is not a popup on the panel.
    EXPECT_NE(dynamic_cast<GuildCharInfoPopup*>(h().scene()), nullptr);
}

TEST_F(GuildPanelTest, ASheetTheApplicantListAskedForIsLeftToIt) {
    guildOf(2);
    openPanel();
    // A sheet request of the panel runs under context 1000. Under 1002 the answer belongs to the
    // applicant list, and the panel has to leave it alone although the request is the same kind.
    gm()->guildContext = 1002;
    GuildScreenKit::startRequest(below, 70);
    EXPECT_TRUE(h().stepUntil([this] { return savedata.getnowloadingcnt() >= 1; }, 120));
    // The answer is in by now; these frames give the panel its chance to take it by mistake.
    h().step(3);
    // A panel that had taken the answer would have cleared the 70 and changed the scene.
    EXPECT_EQ(savedata.getwhatserverloading(), 70);
    EXPECT_EQ(h().scene(), below);
}

TEST_F(GuildPanelTest, TheCardWritesItsNumbersWithSeparators) {
    guildOf(2, 1234);
    GuildInfoPopup* panel = openPanel();
    EXPECT_EQ(panel->rankingText()->getString(), "Rank 1,234");
    EXPECT_EQ(panel->masterText()->getString(), "m1");
    EXPECT_EQ(panel->nameText()->getString(), "Thorn");

    // In town 3 the same text nodes carry other things: the ranking text shows the donation pool,
    // the count text the server and the master text a fixed caption. The panel is opened anew so
    // that it is built for that town.
    gm()->lobbyMode = 3;
    gm()->dollDonationPool = 1234567;
    savedata.setrealphoneservercnt(12);
    panel->removeFromParent();
    panel = openPanel();
    EXPECT_EQ(panel->rankingText()->getString(), "1,234,567");
    EXPECT_EQ(panel->memberCountText()->getString(), "Server 12");
    EXPECT_EQ(panel->masterText()->getString(), "globalstr2099");
}

TEST_F(GuildPanelTest, AMemberCountWiderThan275Shrinks) {
    // The replacement keeps both %d, because the panel fills in the count and the limit.
    gm()->textTable["globalstr657"]["en"] = "%d of %d members have joined this guild so far";
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    EXPECT_LT(panel->memberCountText()->getTTFConfig().fontSize, 24.f);
    EXPECT_LE(panel->memberCountText()->getContentSize().width, 275.f);
    gm()->textTable["globalstr657"]["en"] = "%d/%d";
    // The shrinking must not outlast the long text: a redraw with a short one starts again from
    // size 24.
    panel->refresh();
    EXPECT_FLOAT_EQ(panel->memberCountText()->getTTFConfig().fontSize, 24.f);
}

TEST_F(GuildPanelTest, ARedrawInItsTwoPartsLeavesTheNodesOfARedrawAtOnce) {
    guildOf(3);
    GuildInfoPopup* panel = openPanel();
    guildOf(5);
    panel->refresh();
    h().step();
    const std::string atOnce = TreeDescription::of(panel);
    // Back to 3 members, so the redraw in parts starts from the same state as the redraw at once
    // and the two descriptions can be compared.
    guildOf(3);
    panel->refresh();
    h().step();

    // As a donation's answer runs them: a part a frame while the screen stands still.
    guildOf(5);
    ASSERT_EQ(panel->refreshPartCount(), 2);
    int part = 0;
    // The first function does one part per call and returns true while parts remain, so with two
    // parts it runs twice. It holds part by reference, so the steps below have to finish the work
    // before the test ends.
    engine::Director::getInstance()->buildOverFrames(
        [panel, &part] {
            panel->refreshPart(part++);
            return part < 2;
        },
        [] {});
    h().step();
    // One frame has done one part and no more; the rest waits for the next.
    EXPECT_EQ(part, 1);
    h().step(2);
    EXPECT_EQ(part, 2);
    EXPECT_EQ(TreeDescription::of(panel), atOnce);
    EXPECT_EQ(memberButtons().size(), 5u);
}

// The hub's side of it is in the hub's tick tests; here the live scene is no hub.
TEST_F(GuildPanelTest, ANewMarkIsDrawnOnThePanelWhateverTheSceneBelow) {
    // The live scene is a plain one here, so updateMarkImg has to draw on the panel without
    // relying on a hub.
    gm()->liveGuildScene = below;
    guildOf(2, 2, 4);
    GuildInfoPopup* panel = openPanel();
    for (int ranking : {4, 1}) {
        gm()->guildCard.ranking = ranking;
        // The mark changes with the ranking, 13 and then 10, so a picture left over from the round
        // before would show.
        gm()->guildCard.mark = 9 + ranking;
        panel->updateMarkImg();
        EXPECT_EQ(panel->markPicture()->getTexture()->getPath(),
                  "GuildScene/mark/mark" + std::to_string(9 + ranking) + ".png");
    }
}

TEST_F(GuildPanelTest, TheLivePanelIsKnownUntilItCloses) {
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    EXPECT_EQ(gm()->liveGuildInfoPopup, panel);
    h().step(4);
    h().backKey();
    h().step(2);
    EXPECT_EQ(h().find<GuildInfoPopup>(), nullptr);
    // The pointer must not outlive the panel, since the other guild screens redraw whatever it
    // names.
    EXPECT_EQ(gm()->liveGuildInfoPopup, nullptr);
}

TEST_F(GuildPanelTest, TheCornerClosesOnlyATouchThatBeganInIt) {
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    // This drag ends in the corner but begins outside it, so the panel stays. The next one begins
    // where this one ended and closes it.
    dragOn(engine::Vec2(600.f, 300.f), engine::Vec2(950.f, 650.f));
    EXPECT_EQ(h().find<GuildInfoPopup>(), panel);
    dragOn(engine::Vec2(950.f, 650.f), engine::Vec2(1000.f, 700.f));
    EXPECT_EQ(h().find<GuildInfoPopup>(), nullptr);
}

TEST_F(GuildPanelTest, TheNoticeButtonPushesTheBoardWithTheList) {
    answer("guild_getnotice", R"([{"notice_index":3,"title":"t3","body":"b","create_date":"d","creator_name":"m1"}])");
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    press(panel->buttons()[0]);
    EXPECT_TRUE(settle());
    h().step(2);
    // The board is asked for the player's own guild, 7 from the fixture.
    EXPECT_EQ(formValue(lastBodyOf("guild_getnotice"), "guild_index"), "7");
    auto* board = dynamic_cast<GuildNoticeScene*>(h().scene());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->noticeCount(), 1);
}

TEST_F(GuildPanelTest, TheApplicantButtonOpensTheListOnThePanel) {
    // The reply is a flat row of one-key objects, and the digit at the end of a key is the
    // applicant's place: index0, userface0, lv0 and username0 make one row. The autojoin value has
    // no digit and sets the switch for the whole list.
    answer("guildapplylist", R"([{"index0":201},{"userface0":1},{"lv0":30},{"username0":"Wren"},{"autojoin":1}])");
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    press(panel->buttons()[2]);
    EXPECT_TRUE(settle());
    h().step();
    auto* list = h().find<GuildAdmissionPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), panel);
    EXPECT_EQ(list->getLocalZOrder(), 20);
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinoffbutton.png");
}

TEST_F(GuildPanelTest, TheMarkButtonOpensTheChooserAndTheBuffButtonItsScreen) {
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    press(panel->buttons()[3]);
    auto* chooser = h().find<GuildMarkChangePopup>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->getParent(), panel);
    EXPECT_EQ(chooser->getLocalZOrder(), 20);
    // The chooser is taken off first, so that it does not lie over the buff button.
    chooser->removeFromParent();
    press(panel->buttons()[1]);
    EXPECT_TRUE(openedOn("GuildInfoPopup", "GuildBufPopup"));
}

struct DollCase {
    const char* name;
    int button;
    int verdict;
    const char* screen;  // or nullptr
    int alarm;
};

class DollAnswers : public GuildPanelTest, public ::testing::WithParamInterface<DollCase> {};

// Both buttons ask the same page, and the button pressed decides which screen a verdict of 1
// opens.
TEST_P(DollAnswers, TheWorldGuildButtonsOpenByTheDollReply) {
    const DollCase& c = GetParam();
    answer("worldguilddollenter", "[{\"return\":" + std::to_string(c.verdict) + "}]");
    gm()->lobbyMode = 3;
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    press(panel->buttons()[static_cast<std::size_t>(c.button)]);
    EXPECT_TRUE(settle());
    h().step();
    EXPECT_EQ(sent("worldguilddollenter"), 1u);
    if (c.screen) {
        EXPECT_TRUE(openedOn("GuildInfoPopup", c.screen));
    } else {
        // A refusal must open neither screen, so both are checked whichever button was pressed.
        EXPECT_FALSE(openedOn("GuildInfoPopup", "GuildDollPopup"));
        EXPECT_FALSE(openedOn("GuildInfoPopup", "GuildBufPopup"));
        EXPECT_TRUE(showsAlarm(c.alarm));
    }
}

// The verdict 10000 has its own message, 191; another refusal, here 3, falls to message 70.
INSTANTIATE_TEST_SUITE_P(Panel, DollAnswers,
                         ::testing::Values(DollCase{"DollPanel", 0, 1, "GuildDollPopup", 0},
                                           DollCase{"UpgradeScreen", 1, 1, "GuildBufPopup", 0},
                                           DollCase{"Refused10000", 0, 10000, nullptr, 191},
                                           DollCase{"RefusedOtherwise", 1, 3, nullptr, 70}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
