// The chat overlay owns its client: when the overlay leaves its lobby scene the connection ends
// and nothing of the chat service reaches it any more. Failures of the chat client end in the
// chat's notice, never in a crash.
#include "ChatTestFixture.h"
#include "engine/base/RefPtr.h"

namespace {

using ExitGames::Common::JString;

class ChatLifetime : public ChatTestFixture {};

TEST_F(ChatLifetime, ReplacingTheLobbyEndsTheConnectionAndNothingReachesTheOverlayAfterwards) {
    ChatPeer mira(hub, "13_Mira");
    mira.join({"worldCh_EN"});
    engine::RefPtr<ChattingPopup> overlay(openChat(0));
    ASSERT_NE(overlay.get(), nullptr);
    ASSERT_TRUE(hub.isConnected(JString("13_Hero")));
    for (int n = 0; n < 5; ++n) mira.say("worldCh_EN", "9#\"queued " + std::to_string(n));

    // Its last frame still hears what was queued; then the town is replaced.
    h().run(engine::Scene::create());
    const std::size_t heard = overlay->getLines(1).size();
    EXPECT_FALSE(overlay->hasClient());
    EXPECT_FALSE(hub.isConnected(JString("13_Hero")));
    EXPECT_EQ(hub.getConnectionCount(), 1u) << "only the other player is left";
    EXPECT_EQ(hub.getSubscribers(JString("worldCh_EN")), (std::vector<JString>{JString("13_Mira")}));
    EXPECT_EQ(ExitGames::Common::Base::getListener(), nullptr);

    mira.say("worldCh_EN", "9#\"later");
    publishAs("13_Sol", "worldCh_EN", "3#\"later still");
    hub.dropAll(3);
    h().step(5);
    EXPECT_EQ(overlay->getLines(1).size(), heard);
}

TEST_F(ChatLifetime, AThrownCodeOfTheClientEndsTheChatWithItsNotice) {
    struct Case {
        const char* name;
        int onConnect;
        int onService;
    };
    for (const Case c : {Case{"handing the client over", 5, 0}, Case{"servicing it", 0, 7}}) {
        SCOPED_TRACE(c.name);
        useFaultyTransport();
        faults->throwOnConnect = c.onConnect;
        openChat(0, 0);
        faults->throwOnService = c.onService;
        h().step(2);
        EXPECT_EQ(chat(), nullptr);
        EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"chatting Error."}));
        EXPECT_EQ(hub.getConnectionCount(), 0u);
        // The town goes on.
        h().step(3);
        EXPECT_EQ(h().scene(), town);
    }
}

TEST_F(ChatLifetime, AMessageBatchOutOfRangeEndsTheChatWithItsNotice) {
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    const ExitGames::Common::JVector<JString> senders{JString("13_Mira"), JString("13_Sol")};
    const ExitGames::Common::JVector<ExitGames::Common::Object> messages{ExitGames::Common::Object(JString("9#\"one"))};
    overlay->onGetMessages(JString("worldCh_EN"), senders, messages);
    EXPECT_EQ(chat(), nullptr);
    EXPECT_EQ(noticeTexts(), (std::vector<std::string>{"chatting out_of_range Error."}));
    EXPECT_EQ(hub.getConnectionCount(), 0u);
    h().step(2);
}

}  // namespace
