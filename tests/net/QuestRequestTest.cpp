// Daily quests and the tutorial reward, and the replies that carry only a verdict.
#include <gtest/gtest.h>

#include <functional>

#include "PlayTestFixture.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

class QuestRequests : public PlayTestFixture {
protected:
    void loadQuests(const std::string& body) {
        answerGet("quest2", Reply::ok(body), 1);
        api->questgetRequest(77);
        deliver();
    }

    std::vector<int> marks() const {
        std::vector<int> out;
        for (int i = 0; i < 25; ++i) out.push_back(data.getquesttodayonoff(i));
        return out;
    }
};

TEST_F(QuestRequests, RewardMarksOfTheDayButTheAccountLinkQuest) {
    data.setquesttodayonoff(19, 7);
    loadQuests(fixture("quest2.json"));
    std::vector<int> expected = {1, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 7, 0, 0, 1, 0, 1};
    EXPECT_EQ(marks(), expected);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(http->requests()[0].url, page("quest2") + "?server_dist=2&user_index=77");
}

struct MarksCase {
    const char* name;
    std::string second;  // the reply after one that marked every quest
    int mark6;           // questtodayonoff(6) afterwards
    int mark0;
};

class QuestMarks : public QuestRequests, public ::testing::WithParamInterface<MarksCase> {};

TEST_P(QuestMarks, LastElementDecidesAndAnEmptyReplyRepeatsThePrevious) {
    std::string all = "[{";
    for (int n = 1; n <= 25; ++n) all += (n > 1 ? "," : "") + std::string("\"suryung") + (n < 10 ? "0" : "") +
                                          std::to_string(n) + "\":1";
    all += "}]";
    loadQuests(all);
    for (int i = 0; i < 25; ++i) data.setquesttodayonoff(i, 5);
    loadQuests(GetParam().second);
    EXPECT_EQ(data.getquesttodayonoff(6), GetParam().mark6);
    EXPECT_EQ(data.getquesttodayonoff(0), GetParam().mark0);
    EXPECT_EQ(data.getquesttodayonoff(19), 5);
    EXPECT_EQ(data.getnowloadingcnt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Replies, QuestMarks,
                         ::testing::Values(MarksCase{"KeyMissing", R"([{"suryung01":1}])", 0, 1},
                                           MarksCase{"SecondElementEmpty", R"([{"suryung07":1,"suryung01":1},{}])", 0, 0},
                                           MarksCase{"EmptyArray", "[]", 1, 1}),
                         [](const ::testing::TestParamInfo<MarksCase>& info) { return std::string(info.param.name); });

TEST_F(QuestRequests, FailedListLeavesTheMarks) {
    data.setquesttodayonoff(3, 1);
    answerGet("quest2", Reply::ok("<html>"), 1);
    api->questgetRequest(0);
    deliver();
    EXPECT_EQ(data.getquesttodayonoff(3), 1);
    EXPECT_EQ(data.getreloadonoff(), 999);
}

struct VerdictFamily {
    const char* name;
    const char* path;
    std::function<void(ReturnpostApi&)> send;
    bool logged;
    // Whether the last element must name the verdict (the quest claim: the device pays on it; the
    // skill and rune spends: the server spends on it).
    bool required;
};

struct VerdictReply {
    const char* name;
    const char* body;
    int verdict;
    // Whether the last element names a verdict, and whether every verdict named is a number.
    bool lastNamed;
    bool numbers;
};

class VerdictReplies : public QuestRequests,
                       public ::testing::WithParamInterface<std::tuple<VerdictFamily, VerdictReply>> {};

// The families whose reply is a verdict alone read "return" of every element in turn. A verdict
// that is no number is none: the reply fails the wait; so does a last element without one (an
// empty array too), for a family whose verdict is required.
TEST_P(VerdictReplies, TheLastElementDecides) {
    const VerdictFamily& family = std::get<0>(GetParam());
    const VerdictReply& reply = std::get<1>(GetParam());
    const bool taken = reply.numbers && (reply.lastNamed || !family.required);
    api->returnValue = 42;
    data.setserverreturnvalue(-3);
    answer(family.path, Reply::ok(reply.body));
    family.send(*api);
    deliver();
    EXPECT_EQ(data.getserverreturnvalue(), taken ? reply.verdict : -3);
    EXPECT_EQ(data.getnowloadingcnt(), taken ? 1 : 0);
    EXPECT_EQ(log.contains("response Str Start"), family.logged);
}

INSTANTIATE_TEST_SUITE_P(
    Families, VerdictReplies,
    ::testing::Combine(
        ::testing::Values(VerdictFamily{"QuestClaim", "quest3", [](ReturnpostApi& a) { a.questpostRequest(3); }, true,
                                        true},
                          VerdictFamily{"SkillUp", "skillup", [](ReturnpostApi& a) { a.skilluppostRequest(2); }, true,
                                        true},
                          VerdictFamily{"SkillUpgrade", "skillupgrade",
                                        [](ReturnpostApi& a) { a.skillupgradepostRequest(2); }, false, true},
                          VerdictFamily{"RuneUpgrade", "skilllunupgrade",
                                        [](ReturnpostApi& a) {
                                            a.skilllunpostRequest(1, 0, 1, 2, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0);
                                        },
                                        true, true}),
        ::testing::Values(VerdictReply{"Granted", R"([{"return":1}])", 1, true, true},
                          VerdictReply{"GrantedAsText", R"([{"return":"1"}])", 1, true, true},
                          VerdictReply{"Refused", R"([{"return":0}])", 0, true, true},
                          VerdictReply{"TwoElements", R"([{"return":1},{"return":2}])", 2, true, true},
                          VerdictReply{"SecondWithoutReturn", R"([{"return":1},{}])", 0, false, true},
                          VerdictReply{"Empty", "[]", 42, false, true},
                          VerdictReply{"AFlag", R"([{"return":true}])", 1, true, false},
                          VerdictReply{"AFlagBeforeTheLast", R"([{"return":true},{"return":1}])", 1, true, false})),
    [](const ::testing::TestParamInfo<std::tuple<VerdictFamily, VerdictReply>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

TEST_F(QuestRequests, ProgressReplyIsCountedUnloggedAndOnlyParsed) {
    answer("questvalue", Reply::ok(R"([{"return":1}])"), 1);
    answer("questvalue", Reply::ok("not json"), 1);
    data.setserverreturnvalue(9);
    api->questAddRequest(8);
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_TRUE(log.contains("questAddParseJson success"));
    EXPECT_FALSE(log.contains("response Str Start"));
    EXPECT_EQ(data.getserverreturnvalue(), 9);
    // A reply that is not the game server's is no answer.
    api->questAddRequest(8);
    deliver();
    EXPECT_TRUE(log.contains("questAddParseJson failed"));
    EXPECT_EQ(data.getreloadonoff(), 999);
}

TEST_F(QuestRequests, ResetIsCountedUnread) {
    answer("dayquestinit", Reply::ok(R"([{"return":1}])"));
    data.setserverreturnvalue(4);
    api->dayquestinitpostRequest();
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getserverreturnvalue(), 4);
    EXPECT_EQ(http->requests()[0].body, head());
}

// The guide grants the tutorial reward on the device only when the server did.
struct RewardVerdictCase {
    const char* name;
    std::string reply;
    int verdict;
};

class TutorialRewardVerdict : public QuestRequests, public ::testing::WithParamInterface<RewardVerdictCase> {};

TEST_P(TutorialRewardVerdict, TheVerdictIsKept) {
    answer("tutorialbosang", Reply::ok(GetParam().reply));
    data.setserverreturnvalue(4);
    api->tutorialbosangpostRequest();
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getserverreturnvalue(), GetParam().verdict);
    EXPECT_EQ(http->requests()[0].body, head());
}

INSTANTIATE_TEST_SUITE_P(Replies, TutorialRewardVerdict,
                         ::testing::Values(RewardVerdictCase{"Granted", R"([{"return":1}])", 1},
                                           RewardVerdictCase{"AlreadyTaken", R"([{"return":0}])", 0},
                                           RewardVerdictCase{"VerdictAsText", R"([{"return":"1"}])", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a verdict the device cannot tell whether the server granted the reward: the reply is
// a failed one (the runner retries, then the reload popup), and the verdict stays unset.
class TutorialRewardWithoutVerdict : public QuestRequests, public ::testing::WithParamInterface<const char*> {};

TEST_P(TutorialRewardWithoutVerdict, FailsTheRequest) {
    answer("tutorialbosang", Reply::ok(GetParam()));
    data.setserverreturnvalue(4);
    api->tutorialbosangpostRequest();
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), 0);
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getserverreturnvalue(), 4);
}

INSTANTIATE_TEST_SUITE_P(Replies, TutorialRewardWithoutVerdict,
                         ::testing::Values("[]", "[{}]", R"([{"return":true}])", R"([{"return":"yes"}])", "[null]"));

}  // namespace
