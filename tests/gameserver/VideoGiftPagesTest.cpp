#include <gtest/gtest.h>

#include "BootedPlayer.h"

namespace {

using VideoGiftPages = BootedPlayer;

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
        const GameClient::Reply reply = client.post("adsgift", {{"code", "1"}});
        EXPECT_EQ(reply.integer(0, "return"), 1) << n;
        EXPECT_EQ(server.player(1)->diamonds, expected[n].diamonds) << n;
        EXPECT_EQ(client.post("ticketallvalue").integer(0, "uservalue0"), expected[n].tickets) << n;
    }
    EXPECT_EQ(server.player(1)->questValue[20], 11) << "the watch-videos quest counts each";
    EXPECT_EQ(client.post("adsgift").status, 400);
    EXPECT_EQ(server.player(1)->diamonds, 161);
}

}  // namespace
