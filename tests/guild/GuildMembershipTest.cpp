// The membership pair's derived tests, read by every guild screen, and the acknowledgement of an
// unseen change.
#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "core/TempSettingsStore.h"
#include "guild/GuildMembership.h"

namespace {

// One row of the table: the two constructor inputs, then the expected answer of each query. The
// rows show that a pending application needs code 0 and an index other than 0, so -3 with code 0
// is pending while 0 with code 0 is not; being in a guild needs a positive index as well as a code
// other than 0.
struct PairCase {
    int index;
    int code;
    bool inGuild;
    bool pending;
    bool master;
    bool settled;
    bool unseen;
    int notice;
};

// Worked out from the codes: 0 none or applied, 1 master, 2 member, 3 made master, 5 accepted,
// 4 and 6 ended; a negative index is no guild whatever the code.
const PairCase kPairs[] = {
    {0, 0, false, false, false, false, false, 0},
    {5, 0, false, true, false, false, false, 0},
    {5, 1, true, false, true, true, false, 0},
    {5, 2, true, false, false, true, false, 0},
    {5, 3, true, false, false, true, true, 4},
    {5, 4, true, false, false, false, true, 2},
    {5, 5, true, false, false, true, true, 1},
    {5, 6, true, false, false, false, true, 3},
    {0, 2, false, false, false, false, false, 0},
    {-3, 2, false, false, false, false, false, 0},
    {-3, 0, false, true, false, false, false, 0},
};

TEST(GuildMembership, DerivedTestsForEveryPair) {
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE("index " + std::to_string(c.index) + " code " + std::to_string(c.code));
        const GuildMembership pair(c.index, c.code);
        EXPECT_EQ(pair.inGuild(), c.inGuild);
        EXPECT_EQ(pair.applicationPending(), c.pending);
        EXPECT_EQ(pair.isMaster(), c.master);
        EXPECT_EQ(pair.settledMember(), c.settled);
        EXPECT_EQ(pair.unseenChange(), c.unseen);
        EXPECT_EQ(pair.acknowledgementNotice(), c.notice);
    }
}

class StoredMembership : public TempSettingsStore {};

// Codes 3 and 5 settle to 1 and 2 and keep index 7, while the ended codes 4 and 6 clear both
// values to 0. Other codes, the unknown 9 among them, stay as stored and give notice 0.
TEST_F(StoredMembership, AcknowledgementMovesTheStoredPairToItsSettledState) {
    struct Case {
        int code;
        int index;
        int codeAfter;
        int indexAfter;
        int notice;
    };
    const Case cases[] = {{3, 7, 1, 7, 4}, {4, 7, 0, 0, 2}, {5, 7, 2, 7, 1}, {6, 7, 0, 0, 3},
                          {0, 7, 0, 7, 0}, {1, 7, 1, 7, 0}, {2, 7, 2, 7, 0}, {9, 7, 9, 7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        SaveData save;
        save.setserverGuildIndex(c.index);
        save.setserverGuildCode(c.code);
        // The call is given no SaveData, so it has to reach the pair through the same store the
        // setters wrote to; the getters below then read what it wrote back.
        EXPECT_EQ(GuildMembership::acknowledgeStored(), c.notice);
        EXPECT_EQ(save.getserverGuildCode(), c.codeAfter);
        EXPECT_EQ(save.getserverGuildIndex(), c.indexAfter);
        EXPECT_EQ(GuildMembership::stored().index(), c.indexAfter);
    }
}

}  // namespace
