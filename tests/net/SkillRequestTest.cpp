// The skill state read from the server into the five skills, their tiers and rune slots.
#include <gtest/gtest.h>

#include "PlayTestFixture.h"

namespace {

using Reply = engine::testkit::ScriptedReply;

class SkillRequests : public PlayTestFixture {
protected:
    void load(const std::string& body) {
        answerGet("skill", Reply::ok(body), 1);
        api->skillgetRequest(77);
        deliver();
    }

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
        EXPECT_EQ(data.getserverskillupcnt(s - 1), tiers[s - 1]) << s;
    }
    EXPECT_EQ(runes(1), (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(runes(5), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    // Level value 6 and above has no rune slots, whatever the reply says.
    EXPECT_EQ(runes(3), (std::vector<int>(6, 0)));
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_F(SkillRequests, SkillsTheReplyLacksReadEmpty) {
    load(fixture("skill.json"));
    load(R"([{"skilllv":5,"lun1":1,"skilllv_2":4},{"skilllv":2},{"skilllv":7,"lun3":1}])");
    EXPECT_EQ(data.getskilllv(1), 5);
    EXPECT_EQ(data.getserverskillupcnt(0), 4);
    EXPECT_EQ(runes(1), (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(runes(3), (std::vector<int>(6, 0)));
    for (int s : {4, 5}) {
        EXPECT_EQ(data.getskilllv(s), 0);
        EXPECT_EQ(data.getserverskillupcnt(s - 1), 0);
        EXPECT_EQ(runes(s), (std::vector<int>(6, 0)));
    }
}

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
