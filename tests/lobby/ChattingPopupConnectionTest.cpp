// The chat overlay's connection: the user id the service sees, the switch, the stored messages,
// reconnecting after a loss and after a nickname change, and the error callbacks.
#include "ChatTestFixture.h"
#include "boot/LastIdChangePopup.h"

namespace {

using ExitGames::Common::JString;

// These tests drive the overlay through the town and check both ends of its connection: the
// overlay's own state, buttons and lines, and the hub's connect requests, subscribers and open
// connections. Nothing moves until frames are stepped, so the step counts are part of what is
// asserted. The hub keeps adding to its request list for the whole test, which is why the tests
// compare with a count taken earlier or look at the last request.
class ChatConnection : public ChatTestFixture {
public:
    std::size_t connects() const { return hub.getConnectRequests().size(); }
    // Twelve of these fifteen stored lines come with a subscription.
    void storeFifteenLines() {
        // The index 9 before the hash is not the player's 7, so these read as another player's
        // lines.
        for (int n = 1; n <= 15; ++n) publishAs("13_Mira", "worldCh_EN", "9#\"old " + std::to_string(n));
    }
};

TEST_F(ChatConnection, TheUserIdIsMadeOfServerNicknameAndRank) {
    struct Case {
        int language;
        double rank;
        const char* id;
    };
    // The rank is cut to a whole number (12.9 gives 12) and appended only from 1 to 999. 1e300
    // fits no int, so it must leave the plain id as well. Korean takes its suffix from the "%d위"
    // text of the table.
    const Case cases[] = {{0, 0.0, "13_Hero"},         {0, 12.9, "13_Hero_rank12"}, {0, 1.0, "13_Hero_rank1"},
                          {0, 999.0, "13_Hero_rank999"}, {0, 1000.0, "13_Hero"},        {0, -5.0, "13_Hero"},
                          {0, 1e300, "13_Hero"},       {8, 7.0, "13_Hero_7위"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        save.setrecrankvalue(9, 0, c.rank);
        ChattingPopup* overlay = openChat(c.language);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getChatUserId(), c.id);
        ASSERT_FALSE(hub.getConnectRequests().empty());
        const chat::ConnectRequest request = hub.getConnectRequests().back();
        EXPECT_EQ(request.userId, JString(c.id));
        EXPECT_TRUE(hub.isConnected(JString(c.id)));
    }
}

TEST_F(ChatConnection, TheClientIsTheDeploymentsAndGoesOnlineWithAMinuteOfTimeOut) {
    // The id goes to the deployment settings and to the hub before the town opens, because opening
    // it creates the client and sends the request.
    engine::DeploymentSettings::getInstance().set(std::string(ChatSettings::kApplicationId), "0f0e0d0c-chat-test");
    hub.setApplicationId(JString("0f0e0d0c-chat-test"));
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(connects(), 1u);
    const chat::ConnectRequest request = hub.getConnectRequests().front();
    EXPECT_EQ(request.applicationId, JString("0f0e0d0c-chat-test"));
    EXPECT_EQ(request.applicationVersion, JString("1.0"));
    EXPECT_EQ(request.serverAddress, ExitGames::Chat::Client::M_NAMESERVER);
    EXPECT_EQ(request.connectionProtocol, 0);
    EXPECT_EQ(request.disconnectTimeoutMs, 60000);
    EXPECT_EQ(hub.getOnlineStatus(JString("13_Hero")), 2);
    EXPECT_EQ(overlay->getClientState(), 7);
    EXPECT_TRUE(h().logContains("!!!!! ChattingPopup state  :7"));
}

TEST_F(ChatConnection, TwelveStoredLinesArriveAndAReconnectDoesNotDoubleThem) {
    struct Case {
        int cause;
        bool reconnects;
    };
    for (const Case c : {Case{3, true}, Case{5, true}, Case{4, false}, Case{2, false}}) {
        SCOPED_TRACE(c.cause);
        hub.clearHistory();
        storeFifteenLines();
        ChattingPopup* overlay = openChat(0, 3);
        ASSERT_NE(overlay, nullptr);
        ASSERT_EQ(lineTexts(1).size(), 12u);
        // Fifteen stored less twelve delivered leaves out "old 1" to "old 3".
        EXPECT_EQ(lineTexts(1).front(), "[13_Mira] : \"old 4\"");
        const std::size_t before = connects();

        // The cause decides what follows: 3 and 5 are answered with a new connection, 4 and 2
        // leave the client in state 9.
        hub.dropConnections(JString("13_Hero"), c.cause);
        h().step();
        EXPECT_TRUE(h().logContains("!!!!! getDisconnectedCause :" + std::to_string(c.cause)));
        EXPECT_EQ(connects(), before + (c.reconnects ? 1u : 0u)) << "at once, in the frame the loss is heard";
        h().step(3);
        EXPECT_EQ(hub.isConnected(JString("13_Hero")), c.reconnects);
        EXPECT_EQ(lineTexts(1).size(), 12u) << "emptied before the new subscription, or kept";
        EXPECT_EQ(overlay->getClientState(), c.reconnects ? 7 : 9);
        if (!c.reconnects) {
            // Far longer than the first reconnect wait of 59 frames, so a delayed attempt would be
            // caught too, not just an immediate one.
            h().step(200);
            EXPECT_EQ(connects(), before);
        }
    }
}

TEST_F(ChatConnection, LossesInARowWaitLongerEachTimeUntilAConnectionSubscribes) {
    // Needed before the town opens, since only clients made afterwards use this transport. All
    // faults are still zero, so the first connection joins normally; the shared struct lets the
    // test switch faults on later under the running client.
    useFaultyTransport();
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(hub.getSubscribers(JString("worldCh_EN")).size(), 1u);
    // From now on the service closes every connection before its channels are joined.
    faults->closeAtOnce = 5;
    hub.dropConnections(JString("13_Hero"), 3);
    std::vector<int> connectFrames;
    std::size_t seen = connects();
    // The ninth connect is due at frame 1 + 10798 = 10799, the sum of the gaps below, so 12000 is
    // enough and still ends the loop if reconnecting stops.
    for (int frame = 1; frame <= 12000 && connectFrames.size() < 9; ++frame) {
        h().step();
        if (connects() > seen) {
            seen = connects();
            connectFrames.push_back(frame);
        }
    }
    ASSERT_EQ(connectFrames.size(), 9u);
    EXPECT_EQ(connectFrames.front(), 1) << "the first loss reconnects at once";
    std::vector<int> gaps;
    for (std::size_t i = 1; i < connectFrames.size(); ++i) gaps.push_back(connectFrames[i] - connectFrames[i - 1]);
    // The waits: 59 frames (1 s) after the frame that heard the second loss, then doubling to at
    // most 3540 frames (60 s); later connects are dropped within the frame they are made in.
    EXPECT_EQ(gaps, (std::vector<int>{60, 118, 236, 472, 944, 1888, 3540, 3540}));

    // Once a connection has joined its channels, the next loss reconnects at once again.
    faults->closeAtOnce = 0;
    // A wait of up to 3540 frames is still running here, hence the limit of 4000.
    ASSERT_TRUE(h().stepUntil([&] { return hub.isConnected(JString("13_Hero")); }, 4000));
    // Being connected is not enough to start the waits over: the channels must be joined too,
    // which takes further frames.
    h().step(2);
    ASSERT_EQ(hub.getSubscribers(JString("worldCh_EN")).size(), 1u);
    seen = connects();
    hub.dropConnections(JString("13_Hero"), 3);
    h().step();
    EXPECT_EQ(connects(), seen + 1);
    EXPECT_EQ(overlay->getReconnectWait(), 0);

    // Switching the chat off drops a reconnect that waits.
    faults->closeAtOnce = 3;
    hub.dropConnections(JString("13_Hero"), 3);
    h().step(3);
    ASSERT_GT(overlay->getReconnectWait(), 0);
    unfold();
    // The on button is the one shown while the chat is on, and pressing it switches the chat off.
    tap(overlay->getOnButton());
    seen = connects();
    // Outlasts the 59 frames of a first wait, so a reconnect left pending would appear as another
    // request.
    h().step(100);
    EXPECT_EQ(connects(), seen);
}

TEST_F(ChatConnection, TheSwitchConnectsOrDisconnectsAndIsStored) {
    // The stored flag is inverted: true means the chat is off.
    save.setchattingInOut(true);
    // With lines waiting on the channel, the empty tab below shows that nothing was subscribed,
    // not that there was nothing to receive.
    storeFifteenLines();
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(connects(), 0u) << "switched off: no connection";
    EXPECT_TRUE(overlay->getOffButton()->isVisible());
    EXPECT_FALSE(overlay->getOnButton()->isVisible());
    EXPECT_EQ(overlay->getInputBox()->getPlaceHolder(), "disconnect");
    EXPECT_TRUE(lineTexts(1).empty());

    unfold();
    tap(overlay->getOffButton());
    h().step(3);
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails the check.
    EXPECT_FALSE(store().getBool("savechattingInOut", true));
    EXPECT_TRUE(hub.isConnected(JString("13_Hero")));
    EXPECT_TRUE(overlay->getOnButton()->isVisible());
    EXPECT_EQ(overlay->getInputBox()->getPlaceHolder(), "globalstr1689");
    EXPECT_EQ(lineTexts(1).size(), 12u);

    tap(overlay->getOnButton());
    EXPECT_TRUE(store().getBool("savechattingInOut", false));
    EXPECT_EQ(overlay->getInputBox()->getPlaceHolder(), "disconnect");
    // The lines, their serial and the preview are cleared by the press itself; the connection ends
    // only in the frames after it.
    EXPECT_TRUE(lineTexts(1).empty());
    EXPECT_EQ(overlay->getLineSerial(1), 0);
    EXPECT_EQ(overlay->getPreviewLabel(1)->getString(), "");
    h().step(2);
    EXPECT_FALSE(hub.isConnected(JString("13_Hero")));
    EXPECT_EQ(overlay->getClientState(), 9);

    // Off and on again before the client has heard of the first: it ends, then connects again.
    tap(overlay->getOffButton());
    tap(overlay->getOnButton());
    tap(overlay->getOffButton());
    h().step(4);
    EXPECT_TRUE(hub.isConnected(JString("13_Hero")));
    // Twelve again, not twenty-four: the quick presses lead to one subscription's worth of lines.
    EXPECT_EQ(lineTexts(1).size(), 12u);
}

TEST_F(ChatConnection, ANewNicknameConnectsAgainUnderTheNewId) {
    storeFifteenLines();
    ChattingPopup* overlay = openChat(0, 3);
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(hub.isConnected(JString("13_Hero")));
    // The new name is stored before the overlays are told, and the id changes at once, while the
    // connection follows over the next frames.
    store().setString("savsetmyidchar", "Nova");
    LastIdChangePopup::tellChatOverlays("Nova");
    EXPECT_EQ(overlay->getChatUserId(), "13_Nova");
    h().step(4);
    EXPECT_FALSE(hub.isConnected(JString("13_Hero")));
    EXPECT_TRUE(hub.isConnected(JString("13_Nova")));
    // Exactly two requests: the rename costs one new connection and the old id is not tried again.
    EXPECT_EQ(connectIds(), (std::vector<std::string>{"13_Hero", "13_Nova"}));
    EXPECT_EQ(lineTexts(1).size(), 12u) << "the stored lines once";

    // A town without a chat has nothing to tell.
    save.setnowstage(4);
    openTown();
    ASSERT_EQ(chat(), nullptr);
    LastIdChangePopup::tellChatOverlays("Orla");
    h().step(2);
    EXPECT_FALSE(hub.isConnected(JString("13_Orla")));
}

TEST_F(ChatConnection, ErrorsOfTheClientAreLoggedAndLeaveTheChatDisconnected) {
    hub.setAcceptingConnections(false);
    ChattingPopup* overlay = openChat(0);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(h().logContains("chat ERROR connectionErrorReturn: connection failed with error 1"));
    EXPECT_EQ(overlay->getClientState(), 9);
    h().step(100);
    // Unlike a lost connection, a refused one is not retried, even after more frames than the
    // first wait lasts.
    EXPECT_EQ(connects(), 1u);
    // The callbacks are called directly, each with its own number, so every log line below can be
    // matched to its call.
    overlay->warningReturn(3);
    overlay->serverErrorReturn(4);
    overlay->clientErrorReturn(5);
    EXPECT_TRUE(h().logContains("chat WARNING warningReturn: received warning 3 from client"));
    EXPECT_TRUE(h().logContains("chat ERROR serverErrorReturn: received error 4 from server"));
    EXPECT_TRUE(h().logContains("chat ERROR clientErrorReturn: received error 5 from client"));
}

}  // namespace
