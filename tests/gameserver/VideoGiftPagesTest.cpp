#include <gtest/gtest.h>

#include "BootedPlayer.h"

namespace {

using VideoGiftPages = BootedPlayer;

// The wait after each row of the cycle before the next video is rewarded.
constexpr int kWaits[10] = {30, 60, 60, 90, 120, 150, 180, 210, 300, 600};

GameClient::Reply video(GameClient& client) { return client.post("adsgift", {{"code", "1"}}); }

TEST_F(VideoGiftPages, EachVideoPaysTheNextRowOfTheCycle) {
    // A new player: 100 diamonds, 5 tickets (the cap at level 1).
    struct Row {
        int diamonds;
        int tickets;
    };
    const Row expected[11] = {{104, 5}, {109, 5}, {114, 5}, {121, 5}, {121, 10}, {129, 10},
                              {137, 10}, {147, 10}, {157, 10}, {157, 18}, {161, 18}};
    for (int n = 0; n < 11; ++n) {
        // The device sends only the video's code: the same body each time, each a new video.
        const GameClient::Reply reply = video(client);
        EXPECT_EQ(reply.integer(0, "return"), 1) << n;
        EXPECT_EQ(server.player(1)->diamonds, expected[n].diamonds) << n;
        EXPECT_EQ(client.post("ticketallvalue").integer(0, "uservalue0"), expected[n].tickets) << n;
        now += kWaits[n % 10];
    }
    EXPECT_EQ(server.player(1)->questValue[20], 11) << "the watch-videos quest counts each";
    EXPECT_EQ(client.post("adsgift").status, 400);
    EXPECT_EQ(server.player(1)->diamonds, 161);
}

// The server keeps the wait after each video and the day's limit of 20 by its own clock: a video
// sent before either allows it is refused and changes nothing, however the device counts.
TEST_F(VideoGiftPages, TheWaitAndTheDaysLimitAreTheServers) {
    ASSERT_EQ(video(client).integer(0, "return"), 1);
    for (int again = 0; again < 49; ++again) {
        const GameClient::Reply early = video(client);
        ASSERT_EQ(early.status, 200);
        EXPECT_EQ(early.integer(0, "return"), 1000) << again;
    }
    EXPECT_EQ(server.player(1)->diamonds, 104) << "fifty videos in one second pay one";
    EXPECT_EQ(server.player(1)->questValue[20], 1);

    for (int n = 1; n < 20; ++n) {
        SCOPED_TRACE(n);
        now += kWaits[(n - 1) % 10] - 1;
        const int diamonds = server.player(1)->diamonds;
        EXPECT_EQ(video(client).integer(0, "return"), 1000) << "a second before the wait is over";
        EXPECT_EQ(server.player(1)->diamonds, diamonds);
        now += 1;
        EXPECT_EQ(video(client).integer(0, "return"), 1);
    }
    now += 600;
    const gameserver::Player before = *server.player(1);
    EXPECT_EQ(video(client).integer(0, "return"), 100) << "the twenty-first of the day";
    EXPECT_EQ(server.player(1)->diamonds, before.diamonds);
    EXPECT_EQ(server.player(1)->questValue[20], 20);

    // The day turns at the reset the server tells: the first row again.
    now += client.post("current_servertime").integer(0, "remain_inittime04");
    EXPECT_EQ(video(client).integer(0, "return"), 1);
    EXPECT_EQ(server.player(1)->diamonds, before.diamonds + 4);
}

// A device that starts again reads the day's count from the full load, so its next video is the
// row the server pays.
TEST_F(VideoGiftPages, TheFullLoadCarriesTheDaysCount) {
    const auto loaded = [this] { return client.post("userallvalue9", {{"timezone", "UTC"}}).integer(0, "uservalue67"); };
    EXPECT_EQ(loaded(), 0);
    for (int n = 0; n < 3; ++n) {
        ASSERT_EQ(video(client).integer(0, "return"), 1);
        now += kWaits[n];
    }
    EXPECT_EQ(loaded(), 3);
    now += client.post("current_servertime").integer(0, "remain_inittime04");
    EXPECT_EQ(loaded(), 0) << "a new day";
}

}  // namespace
