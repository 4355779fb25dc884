// The guild confirmation: each type opened as its opener opens it (the values it sets first, the
// screen it is added to), what yes sends, and each answer on success and on refusal: which
// message lands on which screen, which screens close and what is stored.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "GuildMembershipFixture.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Node.h"
#include "guild/GuildCheckPopup.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "support/ReloadRetry.h"
#include "support/CountedNode.h"

namespace {

using guild_test::GuildMembershipFixture;
using guild_test::Stand;
using guild_test::Reply;
using Setup = std::function<void(GameManager&, SaveData&)>;

// Reads the reply as raw bytes, so line endings reach the code under test unchanged. A name that
// does not exist gives an empty string, not an error here; the test then fails later, on what the
// empty reply leaves behind.
std::string fixtureText(const std::string& name) {
    std::ifstream in(std::string(THORNVEIL_FIXTURES) + "/replies/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The screens a confirmation stands in: the hub, a screen on it ("grand"), the opener on that
// one ("opener"), and my guild's panel ("panel") on the hub.
class GuildCheckTest : public GuildMembershipFixture {
public:
    // The base SetUp has to run first, since hub is used right after it. The chain is hub, then
    // grand, then opener, so taking grand off takes opener with it. The closing step lets the tree
    // settle for a frame before a test opens a confirmation.
    void SetUp() override {
        GuildMembershipFixture::SetUp();
        grand = Stand::create();
        grand->setName("grand");
        hub->addChild(grand, 99999);
        opener = Stand::create();
        opener->setName("opener");
        grand->addChild(opener, 20);
        h().step();
    }

    // My guild's panel, registered as the live one.
    Stand* openPanel() {
        panel = Stand::create();
        panel->setName("panel");
        hub->addChild(panel, 99999);
        // The registration is a plain pointer that outlives the panel unless it is reset: a test
        // that removes the panel itself and goes on must set it back to null, as the refusal loop
        // further down does.
        gm()->liveGuildInfoPopup = panel;
        return panel;
    }

    // The member sheet: a scene pushed over the hub, holding the opener.
    void openOnSheet() {
        // Call this after openPanel, since the panel belongs on the hub and the hub is covered
        // once the sheet is pushed. The opener moves to the sheet, so it no longer goes when grand
        // goes.
        engine::Scene* sheet = engine::Scene::create();
        sheet->setName("sheet");
        // The parent may hold the last reference, so removing the opener without this retain could
        // free it before addChild takes it over. The release after addChild gives the extra
        // reference back and leaves the sheet as the owner.
        opener->retain();
        opener->removeFromParent();
        sheet->addChild(opener);
        opener->release();
        engine::Director::getInstance()->pushScene(sheet);
        h().step();
    }

    // Type 12 stands on my guild's panel, as its leave button opens it; the others on the opener.
    GuildCheckPopup* openType(int type) {
        // Type 12 falls back to the opener when no panel was opened. The Types suite relies on
        // that: its CloseGuild case opens no panel and still expects the opener as parent.
        GuildCheckPopup* popup = GuildCheckPopup::open(type == 12 && panel ? panel : opener, type);
        h().step();
        return popup;
    }
    GuildCheckPopup* popup() const { return h().find<GuildCheckPopup>(); }
    // These are the screen positions of the two buttons, with x shifted by offset() and y fixed.
    // If the popup's layout moves a button, the touch misses it and the tests fail on the missing
    // effect, not on the position.
    void yes() { h().touch(758.f + offset(), 177.f); }
    void no() { h().touch(523.f + offset(), 178.f); }

    // Plain pointers into the node tree, which do not keep the nodes alive. Tests that let a
    // screen be freed set them to null at the end.
    Stand* grand = nullptr;
    Stand* opener = nullptr;
    Stand* panel = nullptr;
};

// ----- The types --------------------------------------------------------------------------------

struct TypeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters and digits.
    const char* name;
    int type;
    Setup setup;
    const char* body;
    const char* path;   // nullptr: no page (the console's code has none here)
    // The value getwhatserverloading() holds once yes is touched; it goes back to 0 when the
    // answer has been taken.
    int code;
    // How many replies the runner waits for. Leave and JoinNow need 2, because an account reload
    // follows their own page; the other types need 1.
    int replies;
    const char* sentFragment;  // a part of the body sent
};

class Types : public GuildCheckTest, public ::testing::WithParamInterface<TypeCase> {};

// The setup runs before the popup opens because the body text depends on those values: with type
// 2, guildContext 1 gives globalstr635, 0 gives globalstr636 and 5 gives an empty text, while the
// request goes out in all three cases.
TEST_P(Types, BodyAndWhatYesSends) {
    const TypeCase& c = GetParam();
    c.setup(*gm(), save);
    GuildCheckPopup* shown = openType(c.type);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getParent(), opener);
    EXPECT_EQ(shown->getBodyLabel()->getString(), c.body);
    yes();
    // The code, the reply count and the runner are there in the same frame as the touch. The
    // request itself is looked for two frames later, hence the step between the two groups of
    // checks.
    EXPECT_EQ(save.getwhatserverloading(), c.code);
    EXPECT_EQ(save.getfullloadingcnt(), c.replies);
    EXPECT_NE(h().find<ServerLoadingPopup>(shown), nullptr) << "the runner stands on the confirmation";
    h().step(2);
    // The Console case has no page, so for it the test ends with the code, the count and the
    // runner.
    if (c.path) {
        ASSERT_EQ(sent(c.path), 1u);
        EXPECT_NE(lastBody(c.path).find(c.sentFragment), std::string::npos) << lastBody(c.path);
    }
}

// The create case uses a name full of awkward characters. Tide%d&x=1 must show unchanged in the
// body, so it is not read as a format, and must go out as Tide%25d%26x%3D1, so that & and = do not
// start a new form field.
INSTANTIATE_TEST_SUITE_P(
    GuildCheck, Types,
    ::testing::Values(
        TypeCase{"Leave", 1, [](GameManager&, SaveData&) {}, "globalstr634", "guildexit4", 80, 2, "user_index=500"},
        TypeCase{"AutomaticAdmissionOn", 2, [](GameManager& m, SaveData&) { m.guildContext = 1; }, "globalstr635",
                 "guildautojoinonoff", 82, 1, "user_index=500"},
        TypeCase{"AutomaticAdmissionOff", 2, [](GameManager& m, SaveData&) { m.guildContext = 0; }, "globalstr636",
                 "guildautojoinonoff", 82, 1, "user_index=500"},
        TypeCase{"AutomaticAdmissionOddFlag", 2, [](GameManager& m, SaveData&) { m.guildContext = 5; }, "",
                 "guildautojoinonoff", 82, 1, "user_index=500"},
        TypeCase{"Approve", 3,
                 [](GameManager& m, SaveData&) {
                     // guildSelectIndex goes out as code and guildSecondArg as target_user_index,
                     // so 2 and 7001 give code=2&target_user_index=7001. The refusal uses the same
                     // page and differs by sending code=1.
                     m.guildSelectIndex = 2;
                     m.guildSecondArg = 7001;
                 },
                 "globalstr637", "guildapproverefuse3", 83, 1, "code=2&target_user_index=7001"},
        TypeCase{"Refuse", 4,
                 [](GameManager& m, SaveData&) {
                     m.guildSelectIndex = 1;
                     m.guildSecondArg = 7001;
                 },
                 "globalstr638", "guildapproverefuse3", 83, 1, "code=1&target_user_index=7001"},
        TypeCase{"CreateFillsTheName", 5, [](GameManager& m, SaveData&) { m.selectedName = "Tide%d&x=1"; },
                 "Create Tide%d&x=1?", "guildmake", 77, 1, "guildname=Tide%25d%26x%3D1"},
        TypeCase{"JoinPending", 6,
                 [](GameManager& m, SaveData&) {
                     // In the join types guildContext holds the guild to join and guildTargetUser
                     // a 0 or 1 flag. The same guildTargetUser field holds a member's user index
                     // in types 8 and 9, so an opener must set it afresh before opening.
                     m.guildContext = 1187;
                     m.guildTargetUser = 1;
                 },
                 "globalstr632", "guildapply3", 79, 1, "guild_index=1187"},
        TypeCase{"JoinNow", 7,
                 [](GameManager& m, SaveData&) {
                     m.guildContext = 1187;
                     m.guildTargetUser = 0;
                 },
                 "globalstr633", "guildapply3", 79, 2, "guild_index=1187"},
        TypeCase{"PassMaster", 8, [](GameManager& m, SaveData&) { m.guildTargetUser = 7002; }, "globalstr639",
                 "guildmastergive", 84, 1, "sangde_index=7002"},
        TypeCase{"Expel", 9, [](GameManager& m, SaveData&) { m.guildTargetUser = 7002; }, "globalstr640",
                 "guildforceexit3", 85, 1, "sangdeuser_index=7002"},
        TypeCase{"CancelApplication", 10, [](GameManager&, SaveData&) {}, "globalstr641", "guildapplycancle", 87, 1,
                 "user_index=500"},
        TypeCase{"MarkWithExactly300Diamonds", 11,
                 [](GameManager& m, SaveData& s) {
                     // The lowest balance that still sends the request: 300 passes, and the test
                     // below shows 299 being turned down before anything is sent.
                     // guildPendingAction is the mark that goes out as markcode.
                     m.guildPendingAction = 7;
                     s.setmydiavalue(300);
                 },
                 "globalstr642", "guildmarkchange", 89, 1, "markcode=7"},
        TypeCase{"CloseGuild", 12, [](GameManager&, SaveData&) {}, "globalstr643", "guildmasterexit3", 91, 1,
                 "user_index=500"},
        TypeCase{"Console", 13, [](GameManager& m, SaveData&) { m.sessionText = "give 100 gold"; }, "give 100 gold",
                 nullptr, 1001, 1, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildCheckTest, TypesOutsideTheTableShowNothingAndSendNothing) {
    // The neighbours just outside the handled range of 1 to 13. The popup still opens, but with an
    // empty body and a yes that does nothing.
    for (int type : {0, 14}) {
        GuildCheckPopup* shown = openType(type);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getBodyLabel()->getString(), "");
        yes();
        h().step(2);
        EXPECT_EQ(save.getwhatserverloading(), 0) << type;
        EXPECT_EQ(popup(), shown) << "it stays open";
        EXPECT_TRUE(http->requests().empty());
        // Takes the popup away so that popup() in the next pass finds the new one and not this
        // one.
        shown->removeFromParent();
    }
}

TEST_F(GuildCheckTest, AMarkChangeWith299DiamondsShowsMessage3AndSendsNothing) {
    gm()->guildPendingAction = 7;
    save.setmydiavalue(299);
    GuildCheckPopup* shown = openType(11);
    yes();
    h().step(2);
    EXPECT_EQ(save.getwhatserverloading(), 0);
    EXPECT_EQ(sent("guildmarkchange"), 0u);
    // The message stands on the confirmation itself, which stays open; a refusal by the server
    // lands on the opener instead.
    EXPECT_EQ(bannersOn(shown), std::vector<std::string>{keyOf(3)});
    EXPECT_EQ(popup(), shown);
}

TEST_F(GuildCheckTest, NoClearsTheApplicantOfAnApprovalAndTheBackKeyDoesNot) {
    struct Case {
        int type;
        bool back;
        int argLeft;
    };
    // Types 3 and 4 clear guildSecondArg on no, giving 0. Type 9 answered with no keeps 7001, and
    // so does type 3 closed by the back key, which shows that the clearing belongs to the no
    // button of those two types and not to closing as such.
    for (const Case& c : {Case{3, false, 0}, Case{4, false, 0}, Case{3, true, 7001}, Case{9, false, 7001}}) {
        gm()->guildSecondArg = 7001;
        // Starts from a value other than 9999, so the check below can pass only if closing wrote
        // it. The back guard is set to 0 because an earlier pass may have left it above zero, and
        // the key would then be ignored.
        save.setalarmcnt(5);
        save.setbackbuttoncnt(0);
        openType(c.type);
        if (c.back) {
            h().backKey();
            // Checked before the next step, because the guard counts down with the frames. The
            // accepted key sets it to 3, which keeps the same press from closing the screen
            // beneath as well.
            EXPECT_EQ(save.getbackbuttoncnt(), 3);
        } else {
            no();
        }
        h().step();
        EXPECT_EQ(popup(), nullptr) << c.type;
        EXPECT_EQ(gm()->guildSecondArg, c.argLeft) << c.type << (c.back ? " back" : " no");
        EXPECT_EQ(save.getalarmcnt(), 9999) << "the message hand-off is reset";
        EXPECT_EQ(save.getwhatserverloading(), 0);
    }
}

TEST_F(GuildCheckTest, TheBackKeyWaitsForTheGuardToRunDown) {
    GuildCheckPopup* shown = openType(1);
    // With the guard at 2 the first key is ignored. Two steps bring it to 0, and the second key
    // closes the popup.
    save.setbackbuttoncnt(2);
    h().backKey();
    EXPECT_EQ(popup(), shown);
    h().step(2);
    h().backKey();
    h().step();
    EXPECT_EQ(popup(), nullptr);
}

// ----- The answers ------------------------------------------------------------------------------

struct AnswerCase {
    // A std::string, unlike the name in TypeCase, because refusals() puts its names together at
    // run time, such as LeaveRefused10000.
    std::string name;
    int type;
    Setup setup;
    // Listed in the order the requests are made; a type with an account reload lists userallvalue9
    // second.
    std::vector<std::pair<const char*, std::string>> replies;  // page, body
    int kind;               // the message shown, 0 none
    const char* shownOn;    // "hub", "grand", "opener", "panel"
    std::vector<const char*> gone;
    std::vector<const char*> stay;
    // The screen's whole record of calls must be exactly this one entry, so an extra or repeated
    // call fails too. An empty list means the calls are not looked at.
    std::vector<std::pair<const char*, const char*>> calls;  // screen, call
    // May be null when the message and the screens say enough; the test asks before calling it.
    std::function<void(GameManager&, SaveData&)> check;
};

class Answers : public GuildCheckTest, public ::testing::WithParamInterface<AnswerCase> {
public:
    // The hub comes from the fixture's member and the others are searched for by name in the live
    // tree. A screen that has closed therefore comes back as null, and callers must check for it.
    Stand* byName(const std::string& name) {
        if (name == "hub") return hub;
        return dynamic_cast<Stand*>(h().findByName(name));
    }
};

TEST_P(Answers, MessagesScreensAndValues) {
    const AnswerCase& c = GetParam();
    const bool onSheet = c.type == 8 || c.type == 9;
    // The order matters: the panel goes on the hub first, then the sheet covers the hub, then the
    // setup writes its values, and the popup opens last because it depends on both the screens and
    // the values.
    if (c.type == 8 || c.type == 9 || c.type == 12) openPanel();
    if (onSheet) openOnSheet();
    c.setup(*gm(), save);
    // Each reply is registered for one use, before yes is touched, so it is there when the runner
    // asks.
    for (const auto& [path, body] : c.replies) answer(path, body, 1);
    openType(c.type);
    yes();
    // The code dropping to 0 marks the answer as taken; 240 steps is the upper limit for waiting.
    // The extra step after it lets a popped scene give way to the hub.
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240)) << "the answer is taken";
    h().step();
    EXPECT_EQ(popup(), nullptr) << "the confirmation is gone";
    if (onSheet) {
        EXPECT_EQ(h().scene(), hubScene) << "the member sheet is popped";
    }
    for (const char* name : c.gone) EXPECT_FALSE(shows(name)) << name << " closed";
    for (const char* name : c.stay) EXPECT_TRUE(shows(name)) << name << " stays";
    if (c.kind != 0) {
        Stand* target = byName(c.shownOn);
        ASSERT_NE(target, nullptr) << c.shownOn;
        // Compares the full list of messages on that screen, so a second message fails as well as
        // a wrong one.
        EXPECT_EQ(bannersOn(target), std::vector<std::string>{keyOf(c.kind)}) << "on " << c.shownOn;
    } else {
        EXPECT_TRUE(h().findAllOf<AlarmPopup>().empty());
    }
    for (const auto& [screen, call] : c.calls) {
        Stand* target = byName(screen);
        ASSERT_NE(target, nullptr) << screen;
        EXPECT_EQ(target->calls, std::vector<std::string>{call}) << screen;
    }
    if (c.check) c.check(*gm(), save);
}

const Setup kNothing = [](GameManager&, SaveData&) {};

const Setup kMember = [](GameManager&, SaveData& s) {
    s.setserverGuildIndex(1187);
    s.setserverGuildCode(2);
};

// The target 7002 sits between two others, so an expulsion has to take out the middle entry and
// keep the order of the rest. Guild code 1 is the master here and 2 a member, which is why passing
// the master on turns 1 into 2.
const Setup kMaster = [](GameManager& m, SaveData& s) {
    s.setserverGuildIndex(1187);
    s.setserverGuildCode(1);
    m.guildTargetUser = 7002;
    m.guildCard.members = {{7001, 10, 1, "Ash", 0, 0}, {7002, 11, 2, "Birch", 0, 0}, {7003, 12, 3, "Cedar", 0, 0}};
    m.guildCard.memberCount = 3;
};

// Founding has its own success value, 55. A 1, which means success for most other pages, is a
// refusal here and is covered as CreateRefused1.
const std::string kCreated = R"([{"guildindex":1187},{"return":55},{"current_servertime":100,"guild_join_date":90}])";

std::string verdict(int value) { return R"([{"return":)" + std::to_string(value) + "}]"; }

std::vector<AnswerCase> successes() {
    return {
        {"Created", 5, [](GameManager& m, SaveData&) { m.selectedName = "Tide"; }, {{"guildmake", kCreated}}, 134,
         "hub", {"grand", "opener"}, {}, {{"hub", "values"}},
         [](GameManager& m, SaveData& s) {
             // The account starts with 5000 diamonds and 0 points. Founding costs 999, so 5000 -
             // 999 leaves 4001, and the amount spent is added to the points.
             EXPECT_EQ(s.getmydiavalue(), 4001);
             EXPECT_EQ(s.getmyvippoint(), 999);
             EXPECT_EQ(s.getserverGuildCode(), 1);
             EXPECT_EQ(s.getserverGuildIndex(), 1187);
             EXPECT_EQ(m.guildTowerDamageDate, "0000-00-00");
         }},
        {"JoinedPending", 6,
         [](GameManager& m, SaveData&) {
             m.guildContext = 1187;
             m.guildTargetUser = 1;
         },
         {{"guildapply3", verdict(1)}}, 141, "grand", {"opener"}, {"grand"}, {}, nullptr},
        {"JoinedAtOnce", 7,
         [](GameManager& m, SaveData&) {
             m.guildContext = 1187;
             m.guildTargetUser = 0;
         },
         {{"guildapply3", R"([{"return":1,"guild_level":2,"current_servertime":100,"guild_join_date":90},[[1,500]]])"},
          {"userallvalue9", fixtureText("userallvalue9.json")}},
         142, "grand", {"opener"}, {"grand"}, {},
         [](GameManager&, SaveData& s) {
             // The account reload (the second reply) brought the membership.
             EXPECT_EQ(s.getserverGuildIndex(), 5012);
             // The join asked for guild 1187, but the reload fixture says 5012. Two different
             // numbers prove that the stored membership comes from the reload and not from the
             // value that was sent.
             EXPECT_EQ(s.getserverGuildCode(), 2);
         }},
        {"Left", 1, kMember, {{"guildexit4", verdict(1)}, {"userallvalue9", fixtureText("userallvalue9.json")}}, 144,
         "grand", {"opener"}, {"grand"}, {}, nullptr},
        {"MarkChanged", 11,
         [](GameManager& m, SaveData&) {
             m.guildPendingAction = 7;
             m.guildCard.mark = 2;
         },
         {{"guildmarkchange", verdict(1)}}, 145, "grand", {"opener"}, {"grand"}, {{"grand", "mark"}, {"hub", "values"}},
         [](GameManager& m, SaveData& s) {
             // The change costs 300: 5000 - 300 = 4700, with 300 added to the points. The card's
             // mark goes from 2 to the 7 that was asked for.
             EXPECT_EQ(s.getmydiavalue(), 4700);
             EXPECT_EQ(s.getmyvippoint(), 300);
             EXPECT_EQ(m.guildCard.mark, 7);
         }},
        {"ApplicationCancelled", 10,
         [](GameManager&, SaveData& s) {
             // An index with guild code 0 stands for an application not yet approved; cancelling
             // it clears the index. No message is shown, and the opener is told through its
             // cancelled call.
             s.setserverGuildIndex(1187);
             s.setserverGuildCode(0);
         },
         {{"guildapplycancle", verdict(1)}}, 0, "", {}, {"opener", "grand"}, {{"opener", "cancelled"}},
         [](GameManager&, SaveData& s) { EXPECT_EQ(s.getserverGuildIndex(), 0); }},
        {"MasterPassed", 8, kMaster, {{"guildmastergive", verdict(1)}}, 147, "hub", {"panel"}, {}, {},
         [](GameManager&, SaveData& s) { EXPECT_EQ(s.getserverGuildCode(), 2); }},
        {"Expelled", 9, kMaster, {{"guildforceexit3", verdict(1)}}, 151, "panel", {}, {"panel"},
         {{"panel", "members"}},
         [](GameManager& m, SaveData&) {
             ASSERT_EQ(m.guildCard.members.size(), 2u);
             EXPECT_EQ(m.guildCard.members[0].userIndex, 7001);
             EXPECT_EQ(m.guildCard.members[1].userIndex, 7003);
         }},
        {"ExpelledMemberNotInTheCard", 9,
         [](GameManager& m, SaveData& s) {
             // kMaster sets the target to 7002, so the override has to come after it. For a user
             // who is not on the card the message and the members call still come, and the list
             // keeps its three entries.
             kMaster(m, s);
             m.guildTargetUser = 8000;
         },
         {{"guildforceexit3", verdict(1)}}, 151, "panel", {}, {"panel"}, {{"panel", "members"}},
         [](GameManager& m, SaveData&) { EXPECT_EQ(m.guildCard.members.size(), 3u); }},
        {"AutomaticAdmissionSwitched", 2, [](GameManager& m, SaveData&) { m.guildContext = 1; },
         {{"guildautojoinonoff", verdict(1)}}, 0, "", {}, {"opener"}, {{"opener", "auto"}},
         [](GameManager& m, SaveData&) { EXPECT_EQ(m.guildContext, 0); }},
        {"Approved", 3,
         [](GameManager& m, SaveData&) {
             // This page turns the verdict round: return 0 is the approval, which adds the
             // applicant to the card, and return 1 means the guild is full, as the next case shows
             // with message 138.
             m.guildSelectIndex = 2;
             m.guildSecondArg = 7005;
         },
         {{"guildapproverefuse3",
           R"([{"index":7005},{"lv":30},{"faceindex":2},{"nickname":"Elm"},{"count":4},{"return":0}])"}},
         0, "", {}, {"opener"}, {{"opener", "admission"}},
         [](GameManager& m, SaveData&) {
             ASSERT_EQ(m.guildCard.members.size(), 1u);
             EXPECT_EQ(m.guildCard.members[0].userName, "Elm");
         }},
        {"ApprovalOfAFullGuild", 3,
         [](GameManager& m, SaveData&) {
             m.guildSelectIndex = 2;
             m.guildSecondArg = 7005;
         },
         {{"guildapproverefuse3",
           R"([{"index":7005},{"lv":30},{"faceindex":2},{"nickname":"Elm"},{"count":4},{"return":1}])"}},
         138, "opener", {}, {"opener"}, {}, nullptr},
        {"GuildClosed", 12, kMaster, {{"guildmasterexit3", verdict(1)}}, 144, "hub", {"panel"}, {}, {},
         [](GameManager&, SaveData& s) {
             EXPECT_EQ(s.getserverGuildIndex(), 0);
             EXPECT_EQ(s.getserverGuildCode(), 0);
         }},
    };
}

INSTANTIATE_TEST_SUITE_P(Success, Answers, ::testing::ValuesIn(successes()),
                         [](const auto& info) { return std::string(info.param.name); });

// A refusal shows its message on the opener and closes only the confirmation; nothing changes.
std::vector<AnswerCase> refusals() {
    std::vector<AnswerCase> out;
    // Paired by position with createdKinds, so an entry added to one needs its partner in the
    // other. For example, value 3 is the fourth entry and its message is 75. The second part of
    // the pair only makes the test name.
    const std::pair<int, const char*> created[] = {{1, "1"}, {100, "100"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
                                                   {7, "Other"}, {10000, "Busy"}};
    const int createdKinds[] = {77, 77, 78, 75, 82, 3, 70, 191};
    for (std::size_t i = 0; i < std::size(created); ++i) {
        const int value = created[i].first;
        out.push_back({std::string("CreateRefused") + created[i].second, 5, [](GameManager& m, SaveData&) { m.selectedName = "Tide"; },
                       {{"guildmake", R"([{"guildindex":1187},{"return":)" + std::to_string(value) + "}, {}]"}},
                       createdKinds[i], "opener", {}, {"opener", "grand"}, {},
                       [](GameManager&, SaveData& s) {
                           EXPECT_EQ(s.getmydiavalue(), 5000);
                           EXPECT_EQ(s.getmyvippoint(), 0);
                           EXPECT_EQ(s.getserverGuildIndex(), 0);
                           EXPECT_EQ(s.getserverGuildCode(), 0);
                       }});
    }
    struct Change {
        const char* name;
        int type;
        Setup setup;
        const char* path;
        // True for the types that reload the account after their own page. The reload takes place
        // even when the change was refused, so LeaveRefused2 starts at index 1187 and ends at the
        // fixture's 5012.
        bool reload;
        int indexAfter;  // the guild index kept (or brought by the reload)
    };
    const Change changes[] = {
        {"Join", 6, [](GameManager& m, SaveData&) { m.guildContext = 1187; m.guildTargetUser = 1; }, "guildapply3", false, 0},
        {"JoinNow", 7, [](GameManager& m, SaveData&) { m.guildContext = 1187; m.guildTargetUser = 0; }, "guildapply3", true, 5012},
        {"Leave", 1, kMember, "guildexit4", true, 5012},
        {"Mark", 11, [](GameManager& m, SaveData&) { m.guildPendingAction = 7; m.guildCard.mark = 2; }, "guildmarkchange", false, 0},
        {"Cancel", 10, [](GameManager&, SaveData& s) { s.setserverGuildIndex(1187); }, "guildapplycancle", false, 1187},
        {"AutoAdmission", 2, [](GameManager& m, SaveData&) { m.guildContext = 1; }, "guildautojoinonoff", false, 0},
    };
    for (const Change& c : changes) {
        // The value 2 stands for an ordinary refusal with message 70, and 10000 has a message of
        // its own, 191.
        for (const int value : {2, 10000}) {
            std::vector<std::pair<const char*, std::string>> replies{{c.path, verdict(value)}};
            if (c.reload) replies.push_back({"userallvalue9", fixtureText("userallvalue9.json")});
            // Copied because the check runs long after this function has returned, when c and the
            // changes array are gone. The lambda must hold values, not references.
            const bool reload = c.reload;
            const int indexAfter = c.indexAfter;
            out.push_back({std::string(c.name) + "Refused" + std::to_string(value), c.type, c.setup, replies,
                           value == 10000 ? 191 : 70, "opener", {}, {"opener", "grand"}, {},
                           [reload, indexAfter](GameManager& m, SaveData& s) {
                               EXPECT_EQ(s.getserverGuildIndex(), indexAfter);
                               // After a reload the account's values are the server's (3150 diamonds).
                               EXPECT_EQ(s.getmydiavalue(), reload ? 3150 : 5000);
                               EXPECT_NE(m.guildCard.mark, 7);
                               if (!reload) {
                                   EXPECT_EQ(s.getmyvippoint(), 0);
                               }
                           }});
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Refusal, Answers, ::testing::ValuesIn(refusals()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuildCheckTest, RefusedChangesOfTheMemberSheetAndThePanelKeepThemOpen) {
    struct Case {
        int type;
        const char* path;
    };
    // Types 8 and 9 are opened on the plain opener here, without the member sheet, so the message
    // lands on the opener; for type 12 it lands on the panel.
    for (const Case& c : {Case{8, "guildmastergive"}, Case{9, "guildforceexit3"}, Case{12, "guildmasterexit3"}}) {
        openPanel();
        kMaster(*gm(), save);
        answer(c.path, verdict(10000), 1);
        openType(c.type);
        yes();
        ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
        h().step();
        EXPECT_EQ(popup(), nullptr);
        EXPECT_TRUE(shows("panel")) << c.type;
        EXPECT_EQ(bannersOn(c.type == 12 ? static_cast<engine::Node*>(panel) : opener),
                  std::vector<std::string>{keyOf(191)})
            << c.type;
        EXPECT_EQ(gm()->guildCard.members.size(), 3u);
        EXPECT_EQ(save.getserverGuildCode(), 1);
        EXPECT_EQ(save.getserverGuildIndex(), 1187);
        // Clears what this pass left behind: the messages, the alarm flag, the panel and its
        // registration. Otherwise the next pass would find two panels or an old message.
        for (AlarmPopup* banner : h().findAllOf<AlarmPopup>()) banner->removeFromParent();
        save.setalarmnew(0);
        panel->removeFromParent();
        gm()->liveGuildInfoPopup = nullptr;
    }
}

TEST_F(GuildCheckTest, AGivenUpRequestIsSentAgainWithTheSameBodyAfterTheReloadPopup) {
    gm()->guildContext = 1187;
    gm()->guildTargetUser = 1;
    // Five failures use up the runner's attempts, and the one good answer is kept for the retry.
    // That gives the 5 + 1 = 6 requests counted below.
    http->on(engine::HttpMethod::POST, page("guildapply3"), Reply::failure("down"), 5);
    answer("guildapply3", verdict(1), 1);
    openType(6);
    yes();
    ASSERT_TRUE(h().stepUntil([this] { return save.getreloadonoff() == 997; }, 900)) << "the runner gives up";
    // The retry needs the code to know what to send again, so it must survive giving up; it is
    // cleared when the answer finally arrives.
    EXPECT_EQ(save.getwhatserverloading(), 79) << "the code stays for the retry";
    ASSERT_NE(h().find<ReloadPopup>(popup()), nullptr) << "the reload popup stands on the confirmation";
    ASSERT_TRUE(tapReloadRetry(h()));
    ASSERT_TRUE(h().stepUntil([this] { return !shows("opener"); }, 600)) << "the join is answered";
    const auto bodies = http->requestsTo(page("guildapply3"));
    ASSERT_EQ(bodies.size(), 6u);
    EXPECT_EQ(bodies.front().body, bodies.back().body);
    EXPECT_EQ(bannersOn(grand), std::vector<std::string>{keyOf(141)});
}

TEST_F(GuildCheckTest, AFoundedGuildTakesTheFinderOffAtOnceAndFreesItsNodesOverTheFramesAfter) {
    // 100 nodes on the finder ("grand"): more than the frame after takes.
    constexpr int kNodes = 100;
    // The counter is static and shared by the tests, so it is set to zero before the nodes are
    // made.
    CountedNode::freed = 0;
    for (int i = 0; i < kNodes; ++i) grand->addChild(CountedNode::create());
    gm()->selectedName = "Tide";
    answer("guildmake", kCreated, 1);
    openType(5);
    yes();
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240));
    // Looked at without another step, so these checks see the very frame in which the answer was
    // taken. The screens must be out of the tree by then, while some of their nodes are still
    // waiting to be freed.
    EXPECT_FALSE(shows("grand"));
    EXPECT_FALSE(shows("opener"));
    EXPECT_TRUE(h().findAllOf<CountedNode>().empty());
    EXPECT_EQ(bannersOn(hub), std::vector<std::string>{keyOf(134)});
    EXPECT_LT(CountedNode::freed, kNodes) << "not all in the answer's frame";
    h().step(12);
    EXPECT_EQ(CountedNode::freed, kNodes) << "and none left behind";
    // The screens have left the tree and the pointers to them must not be used again.
    grand = opener = nullptr;
}

// The other answers that close a screen close it the same way: off the screen on the answer's
// frame, its nodes freed over the frames after. 100 counted nodes on the screen that goes.
class ClosedScreens : public Answers {};

TEST_P(ClosedScreens, LeaveAtOnceAndTheirNodesGoOverTheFramesAfter) {
    const AnswerCase& c = GetParam();
    if (c.type == 12) openPanel();
    ASSERT_FALSE(c.gone.empty());
    // The first entry in gone carries the counted nodes, so it has to be on screen at this point;
    // for GuildClosed that is the panel opened above.
    Stand* closing = byName(c.gone.front());
    ASSERT_NE(closing, nullptr) << c.gone.front();
    constexpr int kNodes = 100;
    CountedNode::freed = 0;
    for (int i = 0; i < kNodes; ++i) closing->addChild(CountedNode::create());
    c.setup(*gm(), save);
    for (const auto& [path, body] : c.replies) answer(path, body, 1);
    openType(c.type);
    yes();
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240)) << "the answer is taken";
    EXPECT_FALSE(shows(c.gone.front())) << "off the screen on the answer's frame";
    EXPECT_TRUE(h().findAllOf<CountedNode>().empty());
    EXPECT_LT(CountedNode::freed, kNodes) << "not all in the answer's frame";
    h().step(12);
    EXPECT_EQ(CountedNode::freed, kNodes) << "and none left behind";
    grand = opener = panel = nullptr;
}

std::vector<AnswerCase> closingSuccesses() {
    std::vector<AnswerCase> cases;
    for (const AnswerCase& c : successes()) {
        const std::string name = c.name;
        // Picked by name, so these strings must match successes() exactly. Created has its own
        // test above, and MasterPassed needs the member sheet, which this test does not set up.
        if (name == "JoinedAtOnce" || name == "Left" || name == "MarkChanged" || name == "GuildClosed") cases.push_back(c);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Success, ClosedScreens, ::testing::ValuesIn(closingSuccesses()),
                         [](const auto& info) { return std::string(info.param.name); });

// The confirmation itself, off the screen with its answer (alone or on the screen it closed), is
// let go of after the answer's tick: its nodes are freed over the frames after, not in the answer's
// frame. 100 counted nodes on the confirmation.
class LeavingConfirmation : public Answers {};

TEST_P(LeavingConfirmation, ItsNodesGoOverTheFramesAfterTheAnswer) {
    const AnswerCase& c = GetParam();
    if (c.type == 12) openPanel();
    c.setup(*gm(), save);
    for (const auto& [path, body] : c.replies) answer(path, body, 1);
    GuildCheckPopup* shown = openType(c.type);
    ASSERT_NE(shown, nullptr);
    constexpr int kNodes = 100;
    CountedNode::freed = 0;
    for (int i = 0; i < kNodes; ++i) shown->addChild(CountedNode::create());
    yes();
    ASSERT_TRUE(h().stepUntil([this] { return save.getwhatserverloading() == 0; }, 240)) << "the answer is taken";
    EXPECT_EQ(popup(), nullptr) << "off the screen on the answer's frame";
    EXPECT_TRUE(h().findAllOf<CountedNode>().empty());
    // Stricter than the check for closed screens, which allows part of the nodes to go at once:
    // here none may be freed before the answer's tick is over.
    EXPECT_EQ(CountedNode::freed, 0) << "none in the answer's frame";
    h().step(12);
    EXPECT_EQ(CountedNode::freed, kNodes) << "and none left behind";
    grand = opener = panel = nullptr;
}

// Every answer that takes the confirmation off the screen; those on the member sheet go with the
// popped sheet instead.
std::vector<AnswerCase> leavingConfirmations() {
    std::vector<AnswerCase> cases;
    for (const auto& all : {successes(), refusals()}) {
        for (const AnswerCase& c : all) {
            if (c.type != 8 && c.type != 9) cases.push_back(c);
        }
    }
    return cases;
}

// Successes and refusals run in one suite here, so a name must be unique across both lists, or the
// test library rejects the duplicate.
INSTANTIATE_TEST_SUITE_P(Answered, LeavingConfirmation, ::testing::ValuesIn(leavingConfirmations()),
                         [](const auto& info) { return std::string(info.param.name); });

// Both entries have the same name, level and other values and differ in the user index, so the
// index alone decides the match.
TEST_F(GuildCheckTest, FindItemMatchesTheMemberWhoseSheetIsOpen) {
    gm()->guildTargetUser = 7002;
    EXPECT_TRUE(GuildCheckPopup::findItem({7002, 1, 1, "Birch", 0, 0}));
    EXPECT_FALSE(GuildCheckPopup::findItem({7001, 1, 1, "Birch", 0, 0}));
}

}  // namespace
