// The gacha draw and the lucky bag's reward bundle: their cards reach the reveal screens only
// when the server granted the draw.
#include <gtest/gtest.h>

#include "GearShopTestSupport.h"
#include "net/BoddaryApi.h"

namespace {

// Sends gacha draws and lucky bag bundles against prepared replies and checks which of the shared
// slots change. SetUp marks the draw slots with 99 and the two card rows with 98 and 97; draw and
// bundle then queue a reply, send and deliver. A granted reply, return 1, overwrites its slots and
// writes 0 where a code is missing, while a refused or failed one must leave the markers in place.
class Draws : public GearShopTest {
protected:
    void SetUp() override {
        GearShopTest::SetUp();
        for (int i = 0; i < 50; ++i) data.setsendenhance(i, 99);
        for (int i = 0; i < 10; ++i) {
            data.setreccard(0, i, 98);
            data.setreccard(1, i, 97);
        }
    }

    std::vector<int> drawn(int slots) const {
        std::vector<int> out;
        for (int i = 0; i < slots; ++i) out.push_back(data.getsendenhance(i));
        return out;
    }

    void draw(const std::string& body) {
        reply("gacha2", body);
        api->gachapostRequest(4);
        deliver();
    }

    void bundle(const std::string& body) {
        answer("boddary3", Reply::ok(body));
        bag->postRequest(501);
        deliver();
    }

    std::shared_ptr<BoddaryApi> bag = std::make_shared<BoddaryApi>();
};

TEST_F(Draws, TenDrawHandsOnElevenCodes) {
    draw(replyFixture("gacha2_ten.json"));
    EXPECT_EQ(drawn(11), (std::vector<int>{3, 8, 12, 1, 27, 5, 14, 9, 2, 30, 11}));
    // Slot 11, just past the eleven a draw fills, keeps its marker.
    EXPECT_EQ(data.getsendenhance(11), 99);
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_F(Draws, SingleDrawLeavesTheOtherSlotsEmpty) {
    draw(R"([{"return":1},{"realcode0":17}])");
    EXPECT_EQ(drawn(11), (std::vector<int>{17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// The last element replaces the codes as a whole and is not merged with the one before: slot 0
// ends at 0 rather than 7.
TEST_F(Draws, LastElementOfTheDrawWins) {
    draw(R"([{"return":1},{"realcode0":7},{"realcode1":4}])");
    EXPECT_EQ(data.getsendenhance(0), 0);
    EXPECT_EQ(data.getsendenhance(1), 4);
}

TEST_F(Draws, RefusedDrawHandsOnNothing) {
    // The third body has no verdict at all. The slots need no fresh markers between passes, as a
    // correct pass leaves them at 99.
    for (const char* body : {R"([{"return":0},{"realcode0":7}])", R"([{"return":10000}])", "[]"}) {
        http->clearRequests();
        draw(body);
        EXPECT_EQ(drawn(11), std::vector<int>(11, 99)) << body;
        EXPECT_NE(data.getserverreturnvalue(), 1) << body;
    }
}

TEST_F(Draws, FailedDrawKeepsTheSlots) {
    answer("gacha2", Reply::failure());
    api->gachapostRequest(4);
    deliver();
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(drawn(11), std::vector<int>(11, 99));
}

TEST_F(Draws, BundleFillsTheTenCardsSlotBySlot) {
    bundle(replyFixture("boddary3.json"));
    const int categories[10] = {1, 2, 3, 4, 5, 1, 2, 3, 4, 5};
    const int codes[10] = {3, 8, 12, 1, 27, 5, 14, 0, 2, 30};  // slot 7 has no code in the reply
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(data.getreccard(0, i), categories[i]) << i;
        EXPECT_EQ(data.getreccard(1, i), codes[i]) << i;
    }
    EXPECT_EQ(data.getserverreturnvalue(), 1);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_FALSE(log.contains("response Str Start"));
}

TEST_F(Draws, RefusedBundleKeepsTheCardsOfTheLastOne) {
    // Category 4 and code 9 come with the refusal, and storing them would replace the cards 98 and
    // 97.
    bundle(R"([{"return":10000,"category0":4},{"realcode0":9}])");
    EXPECT_EQ(data.getserverreturnvalue(), 10000);
    EXPECT_EQ(data.getreccard(0, 0), 98);
    EXPECT_EQ(data.getreccard(1, 0), 97);
    EXPECT_EQ(data.getnowloadingcnt(), 1);
}

TEST_F(Draws, BundleFailureLogsTheStatus) {
    answer("boddary3", Reply::withStatus(500));
    bag->postRequest(501);
    deliver();
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_TRUE(log.contains("에러 코드 500"));
    EXPECT_EQ(data.getreccard(0, 0), 98);
}

}  // namespace
