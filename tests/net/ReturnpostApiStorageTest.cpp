// The clients' reply storage: each client has its own, and a new client starts empty, also when
// it takes the memory of clients that have gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/ReturnpostApi.h"

namespace {

// More clients than the blocks whose memory is kept (reserved and spare), so that some are
// fresh and some reused.
constexpr int kClients = 20;

void fill(ReturnpostApi& api, int n) {
    api.rankName[0] = "player" + std::to_string(n);
    api.rankIndex[49] = 100 + n;
    api.accessToken = "token" + std::to_string(n);
    api.userLoad.nickname = "nick" + std::to_string(n);
    api.userValueReturn = n;
}

TEST(ReturnpostApiStorage, ClientsAliveTogetherKeepTheirOwnReplies) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::shared_ptr<ReturnpostApi>> clients;
        for (int n = 0; n < kClients; ++n) {
            clients.push_back(ReturnpostApi::create());
            fill(*clients.back(), n);
        }
        for (int n = 0; n < kClients; ++n) {
            EXPECT_EQ(clients[n]->rankName[0], "player" + std::to_string(n));
            EXPECT_EQ(clients[n]->rankIndex[49], 100 + n);
            EXPECT_EQ(clients[n]->accessToken, "token" + std::to_string(n));
            EXPECT_EQ(clients[n]->userLoad.nickname, "nick" + std::to_string(n));
            EXPECT_EQ(clients[n]->userValueReturn, n);
        }
        // Gone in another order than made, so the next round takes their memory back mixed.
        for (int n = 0; n < kClients; n += 2) clients[n].reset();
        clients.clear();
    }
}

TEST(ReturnpostApiStorage, AClientMadeAfterOthersWentStartsEmpty) {
    {
        std::vector<std::shared_ptr<ReturnpostApi>> gone;
        for (int n = 0; n < kClients; ++n) {
            gone.push_back(ReturnpostApi::create());
            fill(*gone.back(), n + 1);
        }
    }
    for (int n = 0; n < kClients; ++n) {
        SCOPED_TRACE(n);
        const std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();
        EXPECT_TRUE(api->rankName[0].empty());
        EXPECT_EQ(api->rankIndex[49], 0);
        EXPECT_TRUE(api->accessToken.empty());
        EXPECT_TRUE(api->userLoad.nickname.empty());
        EXPECT_EQ(api->userValueReturn, 0);
        EXPECT_EQ(api->sendTime, 0);
        // The next one takes this one's memory.
        fill(*api, n + 1);
    }
}

}  // namespace
