// The skill state read from the server into the five skills, their tiers and rune slots.
#include <gtest/gtest.h>

#include "PlayTestFixture.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

// Each load() is a whole round trip: it scripts a reply, sends the request and delivers the
// answer. A second load() in one test runs over the skills the first one left, which is how the
// tests below tell cleared skills from kept ones.
class SkillRequests : public PlayTestFixture {
protected:
    void load(const std::string& body) {
        answerGet("skill", Reply::ok(body), 1);
        api->skillgetRequest(77);
        deliver();
    }

    // Skills count from 1 here but slots from 0, so the reply's "lun1" is read at slot 0 and
    // "lun6" at slot 5.
    std::vector<int> runes(int skill) const {
        std::vector<int> out;
        for (int slot = 0; slot < 6; ++slot) out.push_back(data.getskilllunonoff(skill, slot));
        return out;
    }
};

TEST_F(SkillRequests, LevelsTiersAndRunesOfTheFiveSkills) {
    load(fixture("skill.json"));
    const int levels[5] = {5, 3, 6, 2, 4};
    const int tiers[5] = {2, 1, 3, 1, 2};
    for (int s = 1; s <= 5; ++s) {
        EXPECT_EQ(data.getskilllv(s), levels[s - 1]) << s;
        // The tier is indexed from 0 while the level is indexed from 1: skill 3 has its level at 3
        // and its tier at 2.
        EXPECT_EQ(data.getserverskillupcnt(s - 1), tiers[s - 1]) << s;
    }
    EXPECT_EQ(runes(1), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(runes(5), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    // Level value 6 and above has no rune slots, whatever the reply says.
    EXPECT_EQ(runes(3), (std::vector<int>(6, 0)));
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_F(SkillRequests, SkillsTheReplyLacksReadEmpty) {
    // Fills all five skills first, so that the zeros expected below can only come from the second
    // reply, which has three elements.
    load(fixture("skill.json"));
    load(R"([{"skilllv":5,"lun1":1,"skilllv_2":3},{"skilllv":2},{"skilllv":6,"lun3":1}])");
    EXPECT_EQ(data.getskilllv(1), 5);
    EXPECT_EQ(data.getserverskillupcnt(0), 3);
    EXPECT_EQ(runes(1), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(runes(3), (std::vector<int>(6, 0)));
    for (int s : {4, 5}) {
        EXPECT_EQ(data.getskilllv(s), 0);
        EXPECT_EQ(data.getserverskillupcnt(s - 1), 0);
        EXPECT_EQ(runes(s), (std::vector<int>(6, 0)));
    }
}

// A value of another type than a number, or outside the grades, tiers and rune switches the
// tables know, refuses the reply: the skills stay and the runner retries.
struct RefusedSkills {
    // Becomes the test's name suffix, so it must be unique within the suite and hold only
    // characters GoogleTest accepts in names.
    const char* name;
    const char* body;
};

class SkillRepliesRefused : public SkillRequests, public ::testing::WithParamInterface<RefusedSkills> {};

TEST_P(SkillRepliesRefused, LeaveTheSkillsAndFailTheRequest) {
    load(fixture("skill.json"));
    load(GetParam().body);
    // The refusal covers the whole reply: "RuneOfTwo" carries a valid level 1 ahead of its bad
    // rune, yet skill 1 still reads 5 from the first load.
    EXPECT_EQ(data.getskilllv(1), 5);
    EXPECT_EQ(data.getskilllv(2), 3);
    EXPECT_EQ(data.getserverskillupcnt(0), 2);
    EXPECT_EQ(runes(1), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(data.getreloadonoff(), 999);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, SkillRepliesRefused,
    ::testing::Values(RefusedSkills{"FlagForALevel", R"([{"skilllv":true},{"skilllv":1}])"},
                      RefusedSkills{"FlagForARune", R"([{"skilllv":1,"lun1":true}])"},
                      RefusedSkills{"WordForALevel", R"([{"skilllv":"five"}])"},
                      RefusedSkills{"ObjectForATier", R"([{"skilllv":1,"skilllv_2":{}}])"},
                      RefusedSkills{"IntMaxLevel", R"([{"skilllv":2147483647}])"},
                      RefusedSkills{"LevelPastTheLastGrade", R"([{},{"skilllv":7}])"},
                      RefusedSkills{"NegativeLevel", R"([{"skilllv":-5}])"},
                      RefusedSkills{"TierPastTheThird", R"([{"skilllv":1,"skilllv_2":4}])"},
                      RefusedSkills{"RuneOfTwo", R"([{"skilllv":1,"lun6":2}])"}),
    [](const ::testing::TestParamInfo<RefusedSkills>& info) { return std::string(info.param.name); });

// Digits in quotes count as numbers, unlike the word "five" refused above; "lun2":"1" sets slot 1.
TEST_F(SkillRequests, LevelsSentAsTextsAreRead) {
    load(R"([{"skilllv":"4","lun2":"1","skilllv_2":"2"}])");
    EXPECT_EQ(data.getskilllv(1), 4);
    EXPECT_EQ(data.getserverskillupcnt(0), 2);
    EXPECT_EQ(runes(1), (std::vector<int>{0, 1, 0, 0, 0, 0}));
}

// An HTTP error ends like a refused body: the earlier skills stay and the reload flag reads 999.
TEST_F(SkillRequests, FailedReadLeavesTheSkills) {
    load(fixture("skill.json"));
    answerGet("skill", Reply::withStatus(502), 1);
    api->skillgetRequest(77);
    deliver();
    EXPECT_EQ(data.getskilllv(2), 3);
    EXPECT_EQ(runes(5), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(data.getreloadonoff(), 999);
}

}  // namespace
