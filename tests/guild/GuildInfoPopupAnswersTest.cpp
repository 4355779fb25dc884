// The guild confirmation's answers reach my guild's panel and the screens on it: the player says
// yes on the real confirmation, the scripted server answers, and the applicant list, the switch,
// the mark and the closing of the guild show the outcome (or the refusal, changing nothing).
#include <gtest/gtest.h>

#include "GuildPanelFixture.h"

using namespace guild_manage_test;

namespace {

class PanelAnswers : public GuildPanelTest {
protected:
    void SetUp() override {
        GuildPanelTest::SetUp();
        // Set after the base SetUp, so that nothing the base prepares can overwrite it. The
        // approval case needs the room: it takes the guild from 2 members to 3.
        gm()->guildMemberLimit = 5;
    }
    // Replaces the list instead of adding to it. Applicant i gets index 200 + i, face 1, level 20
    // + i and the name "a" plus i, so the first is 201, level 21, "a1", the values the approval
    // reply below repeats.
    static void applicants(int n) {
        gm()->guildAdmissions.clear();
        for (int i = 1; i <= n; ++i) gm()->guildAdmissions.push_back({200 + i, 1, 20 + i, "a" + std::to_string(i)});
    }
    // The buttons of one kind share a name across the rows and carry their row, counted from 0, as
    // the tag. The result is nullptr when no row matches or the node is no button.
    engine::ui::Button* rowButton(const char* name, int row) const {
        for (engine::Node* n : named(name))
            if (n->getTag() == row) return dynamic_cast<engine::ui::Button*>(n);
        return nullptr;
    }
    // Here the tag is the number of the mark itself, not a row.
    engine::ui::Button* mark(int n) const {
        for (engine::Node* node : named("mark"))
            if (node->getTag() == n) return dynamic_cast<engine::ui::Button*>(node);
        return nullptr;
    }
};

struct ChoiceCase {
    const char* name;
    const char* button;
    int checkType;
    const char* reply;
    int alarm;
    std::size_t applicantsLeft;
    int panelRows;
};

class AdmissionAnswers : public PanelAnswers, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AdmissionAnswers, TheConfirmedChoiceReachesTheListAndThePanel) {
    const ChoiceCase& c = GetParam();
    guildOf(2);
    applicants(2);
    GuildInfoPopup* panel = openPanel();
    GuildAdmissionPopup* list = addPopup(GuildAdmissionPopup::create(), GuildInfoPopup::kChildZ, panel);
    // The reply is scripted before the tap, so that it is in place when the confirmed request goes
    // out.
    answer("guildapproverefuse3", c.reply, 1);
    tapNode(rowButton(c.button, 0));
    ASSERT_TRUE(askedCheck("GuildAdmissionPopup", c.checkType));
    ASSERT_TRUE(confirm());
    h().step();
    // Row 0 must send the index of the first applicant, 201, and not the row number.
    EXPECT_EQ(formValue(lastBodyOf("guildapproverefuse3"), "target_user_index"), "201");
    EXPECT_TRUE(showsAlarm(c.alarm));
    EXPECT_TRUE(h().findAllOf<GuildCheckPopup>().empty());
    // The stored list, the rows of the list screen and the member rows of the panel are checked
    // apart, since each could lag behind the others. An approval moves one across (2 applicants
    // and 2 members become 1 and 3), a refusal of the applicant only drops one (1 and 2).
    EXPECT_EQ(gm()->guildAdmissions.size(), c.applicantsLeft);
    EXPECT_EQ(list->rowCount(), static_cast<int>(c.applicantsLeft));
    EXPECT_EQ(panel->memberRows(), c.panelRows);
    EXPECT_FALSE(list->choicePending()) << "the next choice can be made";
}

// The approval's verdict stands in the sixth object, where 0 is the yes and 1 a refusal, unlike
// the mark change, where 1 is the yes. The reply to a refused applicant carries no verdict at all
// and still counts as done.
INSTANTIATE_TEST_SUITE_P(
    Admissions, AdmissionAnswers,
    ::testing::Values(
        ChoiceCase{"Approved", "approve", 3,
                   R"([{"index":201},{"lv":21},{"faceindex":1},{"nickname":"a1"},{"count":3},{"return":0}])", 149, 1, 3},
        ChoiceCase{"ApprovalRefused", "approve", 3, R"([{},{},{},{},{},{"return":1}])", 138, 2, 2},
        ChoiceCase{"Refused", "refuse", 4, R"([{},{},{},{},{},{}])", 150, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelAnswers, TheSwitchTurnsOverOnlyOnTheServersYes) {
    applicants(1);
    gm()->guildContext = 0;
    GuildAdmissionPopup* list = addPopup(GuildAdmissionPopup::create(), GuildInfoPopup::kChildZ);
    answer("guildautojoinonoff", R"([{"return":10000}])", 1);
    tapNode(list->autoButton());
    ASSERT_TRUE(confirm());
    h().step();
    EXPECT_EQ(list->autoAdmission(), 0);
    // The picture offers what a tap would do, not the present state: the "on" button while the
    // switch is 0, the "off" button once it is 1.
    EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinonbutton.png");
    EXPECT_TRUE(showsAlarm(191));

    answer("guildautojoinonoff", R"([{"return":1}])", 1);
    tapNode(list->autoButton());
    ASSERT_TRUE(confirm());
    h().step();
    EXPECT_EQ(list->autoAdmission(), 1);
    EXPECT_EQ(list->autoButton()->getNormalFile(), "GuildScene/autojoinoffbutton.png");
    // Both taps reached the server, so the first left the switch at 0 because of the answer and
    // not for want of a request.
    EXPECT_EQ(sent("guildautojoinonoff"), 2u);
}

struct MarkCase {
    const char* name;
    int diamonds;
    const char* reply;
    int alarm;
    int diamondsAfter;
    int vipAfter;
    int markAfter;
    std::size_t sentAfter;
};

class MarkAnswers : public PanelAnswers, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(MarkAnswers, TheMarkChangesOnlyOnTheServersYes) {
    const MarkCase& c = GetParam();
    // Two members, ranking 12, mark 4; the mark must still be 4 wherever the change fails.
    guildOf(2, 12, 4);
    savedata.setmydiavalue(c.diamonds);
    savedata.setmyvippoint(50);
    GuildInfoPopup* panel = openPanel();
    press(panel->buttons()[3]);
    ASSERT_NE(h().find<GuildMarkChangePopup>(), nullptr);
    answer("guildmarkchange", c.reply, 1);
    tapNode(mark(9));
    ASSERT_TRUE(askedCheck("GuildMarkChangePopup", 11));
    ASSERT_TRUE(confirm());
    h().step();
    // A change costs 300 diamonds and adds 300 VIP points: 500 becomes 200 and 50 becomes 350.
    // With 299 the player is one short, so no request leaves, although the scripted answer would
    // have been a yes.
    EXPECT_EQ(sent("guildmarkchange"), c.sentAfter);
    EXPECT_TRUE(showsAlarm(c.alarm));
    EXPECT_EQ(savedata.getmydiavalue(), c.diamondsAfter);
    EXPECT_EQ(savedata.getmyvippoint(), c.vipAfter);
    EXPECT_EQ(gm()->guildCard.mark, c.markAfter);
    EXPECT_EQ(panel->markPicture()->getTexture()->getPath(), "GuildScene/mark/mark" + std::to_string(c.markAfter) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Marks, MarkAnswers,
                         ::testing::Values(MarkCase{"Changed", 500, R"([{"return":1}])", 145, 200, 350, 9, 1},
                                           MarkCase{"Refused", 500, R"([{"return":10000}])", 191, 500, 50, 4, 1},
                                           MarkCase{"TooFewDiamonds", 299, R"([{"return":1}])", 3, 299, 50, 4, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelAnswers, AMasterAloneClosesTheGuildAndThePanelGoes) {
    // With a second member the same button would only show alarm 146, as the leave rule's cases
    // have it.
    guildOf(1);
    GuildInfoPopup* panel = openPanel();
    answer("guildmasterexit3", R"([{"return":1}])", 1);
    press(panel->buttons().back());
    ASSERT_TRUE(askedCheck("GuildInfoPopup", 12));
    ASSERT_TRUE(confirm());
    h().step();
    EXPECT_EQ(sent("guildmasterexit3"), 1u);
    EXPECT_EQ(h().find<GuildInfoPopup>(), nullptr);
    // Other screens reach the panel through this pointer, so it has to be cleared when the panel
    // goes. The guild code and index, 1 and 7 from the fixture, fall to 0 with it.
    EXPECT_EQ(gm()->liveGuildInfoPopup, nullptr);
    EXPECT_EQ(savedata.getserverGuildCode(), 0);
    EXPECT_EQ(savedata.getserverGuildIndex(), 0);
}

TEST_F(PanelAnswers, TheGuildScreensRedrawTheLivePanel) {
    guildOf(2);
    GuildInfoPopup* panel = openPanel();
    ASSERT_EQ(GuildPanelTarget::live(), panel);
    // The member goes straight into the stored card, which draws nothing by itself; the row
    // appears through refreshLive. The values are those guildOf gives a third member.
    gm()->guildCard.members.push_back({103, 13, 1, "m3"});
    GuildPanelTarget::refreshLive();
    h().step();
    EXPECT_EQ(panel->memberRows(), 3);
    EXPECT_TRUE(h().showsText("m3"));
}

}  // namespace
