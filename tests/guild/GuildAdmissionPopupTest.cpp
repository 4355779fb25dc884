// The applicant list over my guild's panel: its rows, approval within the member limit, the
// answers of approvals and refusals, the automatic-admission switch that keeps its own value,
// an applicant's sheet, drags that cancel a press, and closing.
#include <gtest/gtest.h>

#include "GuildPanelFixture.h"
#include "guild/GuildCharInfoPopup.h"
#include "net/ServerLoadingPopup.h"

using namespace guild_manage_test;

namespace {

class Admissions : public GuildPanelTest {
protected:
    // Applicants "a1" .. "aN", user indexes 201 ...
    static void applicants(int n) {
        // Replaces the whole stored list, so each call starts afresh; tests call it before they
        // open the popup, whose rows come from this list. The second applicant, for example, is
        // index 202, level 22, "a2".
        gm()->guildAdmissions.clear();
        for (int i = 1; i <= n; ++i) gm()->guildAdmissions.push_back({200 + i, 1, 20 + i, "a" + std::to_string(i)});
    }
    // The list opened over the panel as the panel opens it after 81.
    GuildAdmissionPopup* openList(engine::Node* parent = nullptr) {
        // A test that afterwards reads the panel's rows passes the panel as parent, so that the
        // list hangs on it as in the game.
        return addPopup(GuildAdmissionPopup::create(), GuildInfoPopup::kChildZ, parent);
    }
    // Finds a row's button by name and tag, rows counting from 0. The "applicant" buttons carry
    // the row plus 100 and the others the plain row: row 1 has its portrait at tag 101 and its
    // "approve" at tag 1. The result is null when no such row exists, and the callers use it
    // unchecked, so the row must be there.
    engine::ui::Button* rowButton(const char* name, int row) const {
        for (engine::Node* n : named(name)) {
            const int tag = std::string(name) == "applicant" ? row + 100 : row;
            if (n->getTag() == tag) return dynamic_cast<engine::ui::Button*>(n);
        }
        return nullptr;
    }
    // What the confirmation does on Yes and on the answer of 83 (its answer handling).
    void answerChoice(GuildAdmissionPopup* list, const std::string& reply) {
        // The reply is registered before the wait for 83 starts, because the loading popup added
        // next fetches it. A row's button must have been tapped earlier: the tap leaves the
        // applicant's user index in guildSecondArg, and that index is the target in the request's
        // body.
        answer("guildapproverefuse3", reply, 1);
        ServerWait::start(83, 1);
        list->addChild(ServerLoadingPopup::create(), 100000);
        ASSERT_TRUE(h().stepUntil([this] { return savedata.getnowloadingcnt() >= 1; }, 120));
        ServerWait::clear();
        // The reply's "return" value ends up in guildContext: 1 means that the choice was turned
        // down and leads to message 138, while 0 lets the list take the change over through
        // admissionUpdate().
        if (gm()->guildContext == 1) {
            savedata.setalarmcnt(138);
            list->addChild(AlarmPopup::create(), 99999);
        } else {
            list->admissionUpdate();
        }
        h().step();
    }
    // Builds the answer to an approval, one object for each value with the verdict in the sixth
    // place. approved(201, "a1", 3, 0) ends in {"count":3},{"return":0}. The name goes in
    // unescaped, so it must not hold a quote or a backslash.
    static std::string approved(int index, const std::string& name, int count, int verdict) {
        return "[{\"index\":" + std::to_string(index) + "},{\"lv\":5},{\"faceindex\":2},{\"nickname\":\"" + name +
               "\"},{\"count\":" + std::to_string(count) + "},{\"return\":" + std::to_string(verdict) + "}]";
    }
};

TEST_F(Admissions, AnEmptyListHasNoRowsButTheSwitchAndTheTitle) {
    applicants(0);
    GuildAdmissionPopup* list = openList();
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_FLOAT_EQ(list->list()->getContentSize().height, 0.f);
    EXPECT_TRUE(named("approve").empty());
    ASSERT_NE(list->autoButton(), nullptr);
    EXPECT_TRUE(h().showsText("globalstr619"));
}

TEST_F(Admissions, RowsStand130ApartFromTheTop) {
    applicants(3);
    GuildAdmissionPopup* list = openList();
    EXPECT_EQ(list->rowCount(), 3);
    // Three rows of 130 make 390. Heights count from the bottom, so the first row stands at 390 -
    // 130 = 260 and the last at 0.
    EXPECT_FLOAT_EQ(list->list()->getContentSize().height, 390.f);
    EXPECT_FLOAT_EQ(rowButton("applicant", 0)->getParent()->getPositionY(), 260.f);
    EXPECT_FLOAT_EQ(rowButton("applicant", 2)->getParent()->getPositionY(), 0.f);
    EXPECT_TRUE(h().showsText("a1"));
    EXPECT_TRUE(h().showsText("23"));
}

struct LimitCase {
    // Becomes the last part of the test's name, so it has to be unique among the cases and made of
    // letters, digits or underscores.
    const char* name;
    int members;
    bool asksApproval;
};

class AdmissionLimit : public Admissions, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AdmissionLimit, ApprovalWaitsForRoomWhileRefusalAlwaysAsks) {
    guildOf(GetParam().members);
    // With a limit of 3, two members leave one place. Three or four leave none, and the approve
    // button then shows message 143 in place of its question.
    gm()->guildMemberLimit = 3;
    applicants(2);
    openList();
    tapNode(rowButton("approve", 1));
    EXPECT_EQ(askedCheck("GuildAdmissionPopup", 3), GetParam().asksApproval);
    EXPECT_EQ(showsAlarm(143), !GetParam().asksApproval);
    if (GetParam().asksApproval) {
        // The selection counts from 1, so row 1 is stored as 2, next to that applicant's user
        // index 202.
        EXPECT_EQ(gm()->guildSelectIndex, 2);
        EXPECT_EQ(gm()->guildSecondArg, 202);
    }
    // The first question is cleared and two frames pass before the refusal is tried on the same
    // guild, with the same number of members.
    dismissChecks();
    h().step(2);
    tapNode(rowButton("refuse", 0));
    EXPECT_TRUE(askedCheck("GuildAdmissionPopup", 4));
    EXPECT_EQ(gm()->guildSelectIndex, 1);
    EXPECT_EQ(gm()->guildSecondArg, 201);
}

INSTANTIATE_TEST_SUITE_P(Admissions, AdmissionLimit,
                         ::testing::Values(LimitCase{"BelowTheLimit", 2, true}, LimitCase{"AtTheLimit", 3, false},
                                           LimitCase{"AboveTheLimit", 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Admissions, AnAnsweredApprovalListsTheNewMemberOnThePanelAtOnce) {
    guildOf(2);
    applicants(2);
    GuildInfoPopup* panel = openPanel();
    GuildAdmissionPopup* list = openList(panel);
    tapNode(rowButton("approve", 0));
    ASSERT_TRUE(askedCheck("GuildAdmissionPopup", 3));
    answerChoice(list, approved(201, "a1", 3, 0));
    EXPECT_TRUE(showsAlarm(149));
    EXPECT_EQ(formValue(lastBodyOf("guildapproverefuse3"), "target_user_index"), "201");
    EXPECT_EQ(formValue(lastBodyOf("guildapproverefuse3"), "code"), "2");
    // The size is asserted before element 0 is read; a1 has gone and a2 has moved up into its
    // place.
    ASSERT_EQ(gm()->guildAdmissions.size(), 1u);
    EXPECT_EQ(gm()->guildAdmissions[0].userName, "a2");
    EXPECT_EQ(list->rowCount(), 1);
    // The test itself calls no refresh() on the panel, so the third row can only come from the
    // handling of the answer.
    EXPECT_EQ(panel->memberRows(), 3);
    EXPECT_EQ(memberButtons().size(), 3u);
    EXPECT_EQ(panel->memberCountText()->getString(), "3/3 members");
}

TEST_F(Admissions, AnApprovalTheServerRefusesLeavesTheListAsItWas) {
    guildOf(2);
    applicants(2);
    GuildAdmissionPopup* list = openList();
    tapNode(rowButton("approve", 0));
    answerChoice(list, approved(201, "a1", 2, 1));
    // answerChoice() puts this message up itself on a verdict of 1; the two sizes below show that
    // reading the reply took nobody off the list.
    EXPECT_TRUE(showsAlarm(138));
    EXPECT_EQ(gm()->guildAdmissions.size(), 2u);
    EXPECT_EQ(list->rowCount(), 2);
}

TEST_F(Admissions, AnAnsweredRefusalRemovesTheApplicantOnly) {
    guildOf(2);
    applicants(3);
    GuildAdmissionPopup* list = openList();
    // Row 1 is a2, the middle one of three, so the check below also covers that a1 and a3 keep
    // their order.
    tapNode(rowButton("refuse", 1));
    answerChoice(list, R"([{"return":0}])");
    EXPECT_TRUE(showsAlarm(150));
    ASSERT_EQ(gm()->guildAdmissions.size(), 2u);
    EXPECT_EQ(gm()->guildAdmissions[0].userName, "a1");
    EXPECT_EQ(gm()->guildAdmissions[1].userName, "a3");
    EXPECT_EQ(gm()->guildCard.members.size(), 2u);
}

// The server turns the master's choice down (return 1: the guild is full, he is not its master,
// there is no such applicant): the real confirmation shows message 138 over the list, the
// applicant stays, and the panel's next refresh lists the members as they were, no nameless one.
TEST_F(Admissions, AChoiceTheServerTurnsDownShowsItsFailureAndChangesNoList) {
    struct Case {
        const char* name;
        const char* button;
        std::string reply;
    };
    // The five empty objects keep "return" in the sixth place, where approved() has it too.
    const std::string turnedDown = R"([{},{},{},{},{},{"return":1}])";
    const Case cases[] = {
        {"an approval of a full guild", "approve", approved(201, "a1", 3, 1)},
        {"an approval of no such applicant", "approve", turnedDown},
        {"a refusal of no such applicant", "refuse", turnedDown},
    };
    // The cases share one fixture, so each sets guild, applicants and limit again and opens its
    // own panel.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guildOf(2);
        applicants(2);
        gm()->guildMemberLimit = 3;
        GuildInfoPopup* panel = openPanel();
        GuildAdmissionPopup* list = openList(panel);
        tapNode(rowButton(c.button, 0));
        // The reply has to be in place before confirm(), which sends the request through the real
        // confirmation instead of answerChoice().
        answer("guildapproverefuse3", c.reply, 1);
        ASSERT_TRUE(confirm());
        h().step();
        EXPECT_TRUE(showsAlarm(138));
        // 149 and 150 are the messages of a successful approval and a successful refusal.
        EXPECT_FALSE(showsAlarm(149));
        EXPECT_FALSE(showsAlarm(150));
        ASSERT_EQ(gm()->guildAdmissions.size(), 2u);
        EXPECT_EQ(gm()->guildAdmissions[0].userName, "a1");
        EXPECT_EQ(list->rowCount(), 2);
        EXPECT_EQ(gm()->guildCard.members.size(), 2u);
        // The first case's reply carries a full record with a count of 3; with a verdict of 1
        // neither the record nor the count may reach the card.
        EXPECT_EQ(gm()->guildCard.memberCount, 2);
        // The refresh builds the rows again from the stored members, so a member wrongly added by
        // the reply would show up as a third row.
        panel->refresh();
        h().step();
        EXPECT_EQ(panel->memberRows(), 2);
        EXPECT_EQ(memberButtons().size(), 2u);
        // Takes the list along as its child, so that the next case's searches by name find only
        // its own buttons.
        panel->removeFromParent();
        h().step(2);
    }
}

TEST_F(Admissions, TheSwitchKeepsItsOwnFlagWhateverTheContextGoesOnToHold) {
    applicants(1);
    // As the applicant list's reply leaves it: off.
    gm()->guildContext = 0;
    // The list takes its first flag from guildContext when it is created, so the context must be
    // set before this line. Flag 0 shows the autojoinonbutton picture and flag 1 the
    // autojoinoffbutton one.
    GuildAdmissionPopup* list = openList();
    EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinonbutton.png");
    EXPECT_TRUE(h().showsText("globalstr622"));
    // A confirmed switch turns the flag over and has the button rebuilt.
    list->autoAdmissionSwitched();
    h().step();
    EXPECT_EQ(list->autoAdmission(), 1);
    EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinoffbutton.png");
    EXPECT_TRUE(h().showsText("globalstr623"));
    // An applicant's sheet (1002) and a refusal's answer (0) leave the context elsewhere; the
    // switch still shows "on" when it is rebuilt.
    for (int context : {1002, 0, 1}) {
        // Each value is written just before the rebuild. If the button read the context instead of
        // the list's own flag, 1002 and 0 would not both give the same picture as 1.
        gm()->guildContext = context;
        list->autoAdmissionBtn();
        h().step();
        EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinoffbutton.png") << context;
    }
    // The confirmation finds the flag for its wording.
    gm()->guildContext = 1002;
    // The tap writes the list's flag back into guildContext, replacing 1002 with 1, because the
    // confirmation reads it there. The second switch below then turns the flag from 1 to 0.
    tapNode(list->autoButton());
    EXPECT_TRUE(askedCheck("GuildAdmissionPopup", 2));
    EXPECT_EQ(gm()->guildContext, 1);
    list->autoAdmissionSwitched();
    h().step();
    EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinonbutton.png");
}

TEST_F(Admissions, ApprovingWorksAfterTheMasterViewedAnApplicantsSheet) {
    guildOf(2);
    applicants(2);
    answer("guildrankinformation5", R"([{},{},{},{},{},{},{},{},{},{},{},{},{"guildlevel":5}])");
    openList();
    // Row 1 is a2, hence index 202 in the request, and name and level 22 in the stored values.
    tapNode(rowButton("applicant", 1));
    EXPECT_TRUE(settle());
    EXPECT_EQ(formValue(lastBodyOf("guildrankinformation5"), "sangde_index"), "202");
    EXPECT_EQ(gm()->guildContext, 1002);
    EXPECT_EQ(engine::SettingsStore::getInstance().getString("savrankinfor"), "a2");
    EXPECT_EQ(savedata.gettempranklv(), 22);
    h().step();
    ASSERT_NE(dynamic_cast<GuildCharInfoPopup*>(h().scene()), nullptr);
    // The sheet's reply left its guild level where the approval's target goes.
    EXPECT_EQ(gm()->guildSecondArg, 5);
    // The sheet is a scene of its own over the one that holds the list, so leaving it means
    // popping that scene; the list underneath is still the same one.
    engine::Director::getInstance()->popScene();
    h().step(2);
    ASSERT_EQ(h().scene(), below);
    tapNode(rowButton("approve", 0));
    EXPECT_TRUE(askedCheck("GuildAdmissionPopup", 3));
    // The tap must store the target anew: with the 5 left by the sheet, the approval would go to
    // user index 5 instead of 201.
    EXPECT_EQ(gm()->guildSecondArg, 201);
}

TEST_F(Admissions, AnApplicantWithoutAUserIndexHasNoSheet) {
    // A user index of 0 stands for none: the tap shows message 138 and sends no request.
    gm()->guildAdmissions = {{0, 1, 5, "ghost"}};
    openList();
    tapNode(rowButton("applicant", 0));
    EXPECT_TRUE(showsAlarm(138));
    EXPECT_EQ(sent("guildrankinformation5"), 0u);
}

TEST_F(Admissions, DragsBeyondTheTolerancesDoNothing) {
    guildOf(2);
    applicants(2);
    openList();
    const engine::Vec2 portrait = centreOf(rowButton("applicant", 0));
    // The portrait is stricter than the two buttons: a move of 8 already cancels its press, while
    // the buttons accept 15 and cancel at 16.
    dragOn(portrait, portrait + engine::Vec2(0.f, 8.f));
    h().step(2);
    EXPECT_EQ(sent("guildrankinformation5"), 0u);
    const engine::Vec2 approve = centreOf(rowButton("approve", 0));
    dragOn(approve, approve + engine::Vec2(16.f, 0.f));
    EXPECT_FALSE(askedCheck("GuildAdmissionPopup", 3));
    const engine::Vec2 refuse = centreOf(rowButton("refuse", 0));
    dragOn(refuse, refuse + engine::Vec2(0.f, -16.f));
    EXPECT_FALSE(askedCheck("GuildAdmissionPopup", 4));
    // Each axis is judged by itself: 15 both ways is about 21 along the diagonal and still counts
    // as a tap. It also shows that the cancelled drag before left the button working.
    dragOn(approve, approve + engine::Vec2(15.f, 15.f));
    EXPECT_TRUE(askedCheck("GuildAdmissionPopup", 3));
}

TEST_F(Admissions, ATouchBegunOutsideAndEndedInTheWidenedCornerCloses) {
    applicants(1);
    GuildAdmissionPopup* list = openList();
    // The cover stands at (989, 606), 100 x 100: the area starts at (899, 596).
    dragOn(engine::Vec2(600.f, 300.f), engine::Vec2(898.f, 650.f));
    // The first drag ends one unit left of the area and the second exactly on its corner, so the
    // edges belong to it. Both begin at the same point outside, which leaves the end of the touch
    // to decide.
    EXPECT_EQ(h().find<GuildAdmissionPopup>(), list);
    dragOn(engine::Vec2(600.f, 300.f), engine::Vec2(899.f, 596.f));
    EXPECT_EQ(h().find<GuildAdmissionPopup>(), nullptr);
}

}  // namespace
