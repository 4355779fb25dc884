/*
 * Runs chat clients against an in-process hub and compares what their listeners recorded with the
 * expected lines. A client's requests go through its transport to the hub, and the resulting
 * events wait until that client's service call hands them to its listener. Most tests therefore
 * act first, then call service, then look at the listener. The hub's own view of connections,
 * history and subscribers is checked as well, and it changes without waiting for a service call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/ChatHub.h"
#include "chat/Client.h"
#include "chat/HubTransport.h"
#include "testing/RecordingChatListener.h"

using namespace ExitGames::Chat;
using ExitGames::Common::JString;
using ExitGames::Common::JVector;
using ExitGames::Common::Object;
using engine::testkit::RecordingChatListener;

namespace {

// One player of the test: a listener and a client on the test's own hub.
struct Player {
    // Declared before the client, which reports to it, so the client is built after the listener
    // and destroyed before it.
    RecordingChatListener listener;
    std::unique_ptr<Client> client;

    Player(chat::ChatHub& hub, const char* appId = "app")
        : client(std::make_unique<Client>(listener, JString(appId), JString("1.0"),
                                          std::make_unique<chat::HubTransport>(hub))) {}

    // One service call is enough to carry a connect through to the end. A failed ASSERT here
    // leaves only this helper, so the calling test still goes on.
    void connectAs(const char* user) {
        ASSERT_TRUE(client->connect(AuthenticationValues().setUserID(JString(user))));
        client->service();
        ASSERT_EQ(client->getState(), ClientState::ConnectedToFrontEnd);
    }
    // With the default history of 0, a player gets only messages published after joining.
    void join(std::vector<const char*> channels, int history = 0) {
        JVector<JString> names;
        for (const char* c : channels) names.addElement(JString(c));
        ASSERT_TRUE(client->opSubscribe(names, history));
        client->service();
    }
    std::vector<std::string> messages() const { return listener.with("message "); }
};

// Each test gets its own hub, so no connection or history carries over. Players are locals of the
// test body and are gone before the hub is destroyed.
struct ChatClient : ::testing::Test {
    chat::ChatHub hub;
};

TEST_F(ChatClient, ConnectReportsEveryStateUpToConnectedThenTheResult) {
    Player p(hub);
    p.connectAs("3_Mira_rank12");
    // All seven states arrive within the single service call made by connectAs, and the result
    // line comes after them.
    EXPECT_EQ(p.listener.states, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(p.listener.lines.back(), "connect 0");
    EXPECT_EQ(p.client->getUserID(), JString("3_Mira_rank12"));
    EXPECT_TRUE(hub.isConnected(JString("3_Mira_rank12")));
    auto requests = hub.getConnectRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].applicationId, JString("app"));
    EXPECT_EQ(requests[0].applicationVersion, JString("1.0"));
    // The test names no server address, so the request carries the client's default one.
    EXPECT_EQ(requests[0].serverAddress, Client::M_NAMESERVER);
}

TEST_F(ChatClient, CallbacksComeOnlyInsideService) {
    Player a(hub), b(hub);
    ASSERT_TRUE(a.client->connect(AuthenticationValues().setUserID(JString("a"))));
    // An accepted connect reports nothing by itself. Its events wait for the service call below.
    EXPECT_TRUE(a.listener.lines.empty());
    a.client->service();
    EXPECT_FALSE(a.listener.lines.empty());
    b.connectAs("b");
    b.join({"world"});
    a.join({"world"});

    // Clears the connect and subscribe lines, so that the checks below see only what the
    // publishing causes.
    a.listener.lines.clear();
    b.listener.lines.clear();
    ASSERT_TRUE(a.client->opPublishMessage(JString("world"), Object(JString("1#\"hi"))));
    hub.publishAs(JString("outsider"), JString("world"), Object(JString("2#\"yo")));
    EXPECT_TRUE(a.listener.lines.empty());
    EXPECT_TRUE(b.listener.lines.empty());
    // Without dispatching, nothing is handed over either.
    b.client->service(false);
    EXPECT_TRUE(b.listener.lines.empty());
    // Both messages still arrive, so the service call without dispatching left them queued rather
    // than dropping them.
    b.client->service();
    EXPECT_EQ(b.messages(), (std::vector<std::string>{"message world a \"1#\"hi\"", "message world outsider \"2#\"yo\""}));
}

TEST_F(ChatClient, PlayersSeeEachOthersMessagesOnlyOnChannelsTheyJoined) {
    Player a(hub), b(hub), c(hub);
    a.connectAs("a");
    b.connectAs("b");
    c.connectAs("c");
    a.join({"worldCh_EN", "localCh_EN3"});
    b.join({"worldCh_EN"});
    c.join({"localCh_EN4"});

    a.client->opPublishMessage(JString("worldCh_EN"), Object(JString("w")));
    b.client->opPublishMessage(JString("localCh_EN3"), Object(JString("l")));  // b is not on it, but may publish
    hub.publishAs(JString("x"), JString("localCh_EN4"), Object(JString("other server")));
    // Everything was published beforehand, so one service call for each player delivers all that
    // is waiting for it.
    for (Player* p : {&a, &b, &c}) p->client->service();

    // A sender on the channel gets its own message back too, and a message is delivered under its
    // publisher's name even when that player hasn't joined.
    EXPECT_EQ(a.messages(), (std::vector<std::string>{"message worldCh_EN a \"w\"", "message localCh_EN3 b \"l\""}));
    EXPECT_EQ(b.messages(), (std::vector<std::string>{"message worldCh_EN a \"w\""}));
    EXPECT_EQ(c.messages(), (std::vector<std::string>{"message localCh_EN4 x \"other server\""}));
    ASSERT_NE(a.client->getPublicChannel(JString("localCh_EN3")), nullptr);
    EXPECT_EQ(a.client->getPublicChannel(JString("localCh_EN3"))->getMessageCount(), 1u);
}

TEST_F(ChatClient, SubscribeDeliversTheNewestStoredMessagesInOrder) {
    // The hub stores these messages although nobody is subscribed yet.
    for (int i = 1; i <= 15; ++i) hub.publishAs(JString("s"), JString("worldCh_KR"), Object(JString(std::to_string(i))));
    hub.publishAs(JString("s"), JString("noticeCh"), Object(JString("n1")));
    Player p(hub);
    p.connectAs("me");
    p.join({"worldCh_KR", "noticeCh", "emptyCh"}, 12);

    EXPECT_EQ(p.listener.with("subscribe "),
              (std::vector<std::string>{"subscribe [\"worldCh_KR\", \"noticeCh\", \"emptyCh\"] [true, true, true]"}));
    auto got = p.messages();
    // Of 15 stored messages the newest 12 are sent, 4 to 15, at indexes 0 to 11. The single notice
    // follows at index 12, and the empty channel adds nothing, which makes 13.
    ASSERT_EQ(got.size(), 13u);
    EXPECT_EQ(got.front(), "message worldCh_KR s \"4\"");
    EXPECT_EQ(got[11], "message worldCh_KR s \"15\"");
    EXPECT_EQ(got[12], "message noticeCh s \"n1\"");
    EXPECT_EQ(p.client->getPublicChannels().getSize(), 3u);

    Player q(hub);
    q.connectAs("q");
    q.join({"worldCh_KR"}, 0);
    EXPECT_TRUE(q.messages().empty());
}

struct CauseCase {
    const char* name;
    int cause;
};

// Lets GoogleTest show a case by name instead of dumping its bytes. It has to be in the same
// namespace as CauseCase to be found.
void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.name; }

// ChatClient is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class ChatDisconnect : public ChatClient, public ::testing::WithParamInterface<CauseCase> {};

TEST_P(ChatDisconnect, ReportsItsCauseAndDropsTheChannels) {
    Player p(hub);
    p.connectAs("me");
    p.join({"worldCh_EN"});
    ASSERT_FALSE(p.client->getPublicChannels().isEmpty());
    p.listener.lines.clear();
    int causeSeen = -1;
    // The cause is read inside the callback because it has to be set already when the listener
    // hears of the disconnect, not just after service returns.
    p.listener.onState = [&](int s) {
        if (s == ClientState::Disconnected) causeSeen = p.client->getDisconnectedCause();
    };

    // None stands for a disconnect the client asks for itself. For the other causes the hub ends
    // the connection and returns how many it dropped.
    if (GetParam().cause == DisconnectCause::None) {
        p.client->disconnect();
    } else {
        EXPECT_EQ(hub.dropConnections(JString("me"), GetParam().cause), 1u);
    }
    p.client->service();

    EXPECT_EQ(p.client->getState(), ClientState::Disconnected);
    EXPECT_EQ(causeSeen, GetParam().cause);
    EXPECT_EQ(p.client->getDisconnectedCause(), GetParam().cause);
    EXPECT_TRUE(p.client->getPublicChannels().isEmpty());
    EXPECT_EQ(p.listener.lines.back(), "disconnect");
    EXPECT_FALSE(hub.isConnected(JString("me")));
    // Once disconnected, the client refuses to publish even to a channel it had joined before.
    EXPECT_FALSE(p.client->opPublishMessage(JString("worldCh_EN"), Object(JString("x"))));
}

INSTANTIATE_TEST_SUITE_P(Chat, ChatDisconnect,
                         ::testing::Values(CauseCase{"askedByClient", DisconnectCause::None},
                                           CauseCase{"serverClosed", DisconnectCause::ServerClosed},
                                           CauseCase{"timeOut", DisconnectCause::TimeOut},
                                           CauseCase{"serverLogic", DisconnectCause::ServerLogic}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChatClient, AReconnectAskedForInsideACallbackIsDeliveredByTheNextService) {
    Player p(hub);
    p.connectAs("me");
    // Reconnects only after the server closed the connection, so a disconnect for another reason
    // would not start a new attempt.
    p.listener.onState = [&](int s) {
        if (s == ClientState::Disconnected && p.client->getDisconnectedCause() == DisconnectCause::ServerClosed) {
            EXPECT_TRUE(p.client->connect(AuthenticationValues().setUserID(JString("me"))));
        }
    };
    p.listener.states.clear();
    hub.dropConnections(JString("me"), DisconnectCause::ServerClosed);
    p.client->service();
    // Only the disconnect shows up in this pass. The events of the connect made inside the
    // callback stay queued for the next service call, so a listener that reconnects each time
    // can't keep one call running forever.
    EXPECT_EQ(p.listener.states, (std::vector<int>{9}));
    p.client->service();
    EXPECT_EQ(p.listener.states.back(), ClientState::ConnectedToFrontEnd);
    EXPECT_TRUE(hub.isConnected(JString("me")));
}

TEST_F(ChatClient, ConnectIsRefusedWhileConnectedOrConnecting) {
    Player p(hub);
    ASSERT_TRUE(p.client->connect(AuthenticationValues().setUserID(JString("me"))));
    // The first connect is still waiting for service here, and the attempt further down comes when
    // the client is connected. Both are refused.
    EXPECT_FALSE(p.client->connect(AuthenticationValues().setUserID(JString("me"))));
    p.client->service();
    EXPECT_FALSE(p.client->connect(AuthenticationValues().setUserID(JString("renamed"))));
    p.client->service();
    // A refused connect changes nothing: the user ID stays the same and the hub has seen a single
    // request.
    EXPECT_EQ(p.client->getUserID(), JString("me"));
    EXPECT_EQ(hub.getConnectRequests().size(), 1u);
    EXPECT_EQ(hub.getConnectionCount(), 1u);
}

TEST_F(ChatClient, RequestsWithoutAConnectionSendNothing) {
    Player p(hub);
    EXPECT_FALSE(p.client->opSubscribe(JVector<JString>{JString("w")}, 12));
    EXPECT_FALSE(p.client->opPublishMessage(JString("w"), Object(JString("x"))));
    EXPECT_FALSE(p.client->opSendPrivateMessage(JString("u"), Object(JString("x"))));
    // The refused publish left nothing in the hub's history, and servicing a client that never
    // connected leaves its state as it was.
    EXPECT_TRUE(hub.getHistory(JString("w")).empty());
    p.client->service();
    EXPECT_EQ(p.client->getState(), ClientState::Uninitialized);
}

TEST_F(ChatClient, OnlineStatusSetBeforeConnectingReachesTheService) {
    Player p(hub);
    // There is no connection to send these over yet, so the client keeps both values and they
    // reach the hub with the connect.
    p.client->opSetOnlineStatus(UserStatus::Online);
    p.client->setDisconnectTimeout(60000);
    p.connectAs("me");
    EXPECT_EQ(hub.getOnlineStatus(JString("me")), UserStatus::Online);
    EXPECT_EQ(hub.getConnectRequests().back().disconnectTimeoutMs, 60000);
    p.client->opSetOnlineStatus(UserStatus::Away);
    // Once connected, a status change reaches the hub at once, without a service call. A user the
    // hub doesn't know reads as -1.
    EXPECT_EQ(hub.getOnlineStatus(JString("me")), UserStatus::Away);
    EXPECT_EQ(hub.getOnlineStatus(JString("nobody")), -1);
}

TEST_F(ChatClient, UnreachableServiceOrWrongApplicationEndsInDisconnectedWithACause) {
    hub.setAcceptingConnections(false);
    Player p(hub);
    // True means only that the attempt has begun. The refusal arrives through service, as a
    // disconnected state with its cause and one connection error.
    ASSERT_TRUE(p.client->connect(AuthenticationValues().setUserID(JString("me"))));
    p.client->service();
    EXPECT_EQ(p.client->getState(), ClientState::Disconnected);
    EXPECT_EQ(p.client->getDisconnectedCause(), DisconnectCause::ExceptionOnConnect);
    EXPECT_EQ(p.listener.with("connectionError").size(), 1u);

    hub.setAcceptingConnections(true);
    hub.setApplicationId(JString("right"));
    Player wrong(hub, "wrong");
    // The hub now accepts only the application ID "right", so this client is turned away for its
    // ID although the hub takes connections again.
    wrong.client->connect(AuthenticationValues().setUserID(JString("w")));
    wrong.client->service();
    EXPECT_EQ(wrong.client->getDisconnectedCause(), DisconnectCause::InvalidAuthentication);
    EXPECT_FALSE(hub.isConnected(JString("w")));
    // After a failure a new attempt is allowed.
    Player right(hub, "right");
    right.connectAs("r");
}

TEST_F(ChatClient, PrivateMessagesReachTheAddresseeAndEchoToTheSender) {
    Player a(hub), b(hub);
    a.connectAs("a");
    b.connectAs("b");
    a.client->opSendPrivateMessage(JString("b"), Object(JString("psst")));
    a.client->service();
    b.client->service();
    // The private channel is named after both users, as a:b, and the line also gives the sender.
    EXPECT_EQ(b.listener.with("private"), (std::vector<std::string>{"private a:b a \"psst\""}));
    EXPECT_EQ(a.listener.with("private").size(), 1u);
}

TEST_F(ChatClient, AGoneClientLeavesTheHubAndGetsNothingMore) {
    // Held by pointer so that the player can be destroyed in mid-test, while a message is still
    // waiting for it.
    auto p = std::make_unique<Player>(hub);
    p->connectAs("me");
    p->join({"w"});
    hub.publishAs(JString("x"), JString("w"), Object(JString("pending")));
    p.reset();
    EXPECT_EQ(hub.getConnectionCount(), 0u);
    EXPECT_TRUE(hub.getSubscribers(JString("w")).empty());
    hub.publishAs(JString("x"), JString("w"), Object(JString("after")));
    // The hub's history doesn't depend on subscribers: it holds the message from before the client
    // went and the one from after.
    EXPECT_EQ(hub.getHistory(JString("w")).size(), 2u);
}

// A hub connection that records, in order, what the client asks of it and each event it hands
// the client's sink while one is set.
class RecordingTransport final : public chat::Transport {
public:
    // The log is shared with the test because the client owns this transport and destroys it,
    // while the test reads the log afterwards.
    RecordingTransport(chat::ChatHub& hub, std::shared_ptr<std::vector<std::string>> seen)
        : inner(hub), seen(std::move(seen)) {}

    void setEventSink(EventSink sink) override {
        // An empty sink is passed on as empty. Wrapped, it would look set to the inner transport,
        // and the next event would call a sink that isn't there.
        if (!sink) {
            inner.setEventSink({});
            return;
        }
        // The wrapper holds its own reference to the log, so it doesn't depend on this object, and
        // it notes the event before passing it on.
        inner.setEventSink([seen = seen, sink = std::move(sink)](chat::TransportEvent&& event) {
            seen->push_back("event");
            sink(std::move(event));
        });
    }
    bool connect(const chat::ConnectRequest& request) override {
        seen->push_back("connect");
        return inner.connect(request);
    }
    void disconnect() override {
        seen->push_back("disconnect");
        inner.disconnect();
    }
    // The calls from here on are forwarded without a record, as the test compares only connects,
    // disconnects and events.
    bool subscribe(const std::vector<JString>& channels, int history) override { return inner.subscribe(channels, history); }
    bool unsubscribe(const std::vector<JString>& channels) override { return inner.unsubscribe(channels); }
    bool publish(const JString& channel, const Object& message) override { return inner.publish(channel, message); }
    bool sendPrivate(const JString& user, const Object& message) override { return inner.sendPrivate(user, message); }
    bool setOnlineStatus(int status, const Object& message, bool skip) override {
        return inner.setOnlineStatus(status, message, skip);
    }

private:
    chat::HubTransport inner;
    std::shared_ptr<std::vector<std::string>> seen;
};

TEST_F(ChatClient, AClientLetGoEndsItsConnectionWithoutReportingIt) {
    struct Case {
        const char* name;
        bool connect;
        bool serviced;  // the connect's events delivered before the client goes
    };
    const Case cases[] = {{"never connected", false, false},
                          {"connecting", true, false},
                          {"connected", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto seen = std::make_shared<std::vector<std::string>>();
        RecordingChatListener listener;
        auto client = std::make_unique<Client>(listener, JString("app"), JString("1.0"),
                                               std::make_unique<RecordingTransport>(hub, seen));
        if (c.connect) {
            ASSERT_TRUE(client->connect(AuthenticationValues().setUserID(JString("me"))));
        }
        if (c.serviced) client->service();
        // The listener's lines are copied and the log emptied just before the client goes, so
        // whatever differs afterwards comes from its destruction.
        const std::vector<std::string> heard = listener.lines;
        seen->clear();

        // The log must hold a disconnect and no event after it, so the client has to detach its
        // sink before it ends the connection. The disconnect is expected even when the client
        // never connected.
        client.reset();
        // The transport is told to end the connection; the states it then reports reach no one.
        EXPECT_EQ(*seen, (std::vector<std::string>{"disconnect"}));
        EXPECT_EQ(listener.lines, heard);
        EXPECT_FALSE(hub.isConnected(JString("me")));
        EXPECT_EQ(hub.getConnectionCount(), 0u);
    }
}

TEST_F(ChatClient, ChannelsAndTheHubKeepOnlyTheNewestMessages) {
    // The two limits work apart from each other: the hub stores three messages for each channel,
    // while the client's channel keeps two.
    hub.setHistoryLimit(3);
    Player p(hub);
    p.client->setMessageLimit(2);
    p.connectAs("me");
    p.join({"w"});
    // Publishes 0 to 4. The hub is left with 2, 3 and 4 and the channel with 3 and 4, yet the
    // listener still hears all five, since the limits trim only what is stored.
    for (int i = 0; i < 5; ++i) hub.publishAs(JString("x"), JString("w"), Object(i));
    p.client->service();
    auto history = hub.getHistory(JString("w"));
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.front().message, Object(2));
    const Channel* channel = p.client->getPublicChannel(JString("w"));
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->getMessageCount(), 2u);
    EXPECT_EQ(channel->getMessages()[0], Object(3));
    EXPECT_EQ(p.messages().size(), 5u);
}

// Events that pile up between two services, fewer or more than a connect brings, come once
// each and in order, and the next pile does too.
class ChatQueuedMessages : public ChatClient, public ::testing::WithParamInterface<int> {};

TEST_P(ChatQueuedMessages, ComeOnceEachInTheOrderSentAtEveryService) {
    const int count = GetParam();
    Player p(hub);
    p.connectAs("me");
    p.join({"w"});
    for (int round = 0; round < 2; ++round) {
        p.listener.lines.clear();
        std::vector<std::string> sent;
        for (int i = 1; i <= count; ++i) {
            // The round is part of the text, so a message left over from the first round can't
            // pass for one of the second.
            const std::string text = std::to_string(round) + "-" + std::to_string(i);
            hub.publishAs(JString("x"), JString("w"), Object(JString(text)));
            sent.push_back("message w x \"" + text + "\"");
        }
        EXPECT_TRUE(p.messages().empty());
        p.client->service();
        EXPECT_EQ(p.messages(), sent) << "round " << round;
    }
}

// A connect gives the listener seven states and a result, eight reports in all, so 7, 8 and 9 lie
// around that number and 17 and 40 go well past it.
INSTANTIATE_TEST_SUITE_P(Chat, ChatQueuedMessages, ::testing::Values(1, 7, 8, 9, 17, 40));

TEST(ChatDefaultTransport, ClientsMadeWithoutATransportMeetOnTheSharedHub) {
    RecordingChatListener la, lb;
    Client a(la, JString("app"), JString("1.0"));
    Client b(lb, JString("app"), JString("1.0"));
    a.connect(AuthenticationValues().setUserID(JString("a")));
    b.connect(AuthenticationValues().setUserID(JString("b")));
    a.service();
    b.service();
    a.opSubscribe(JVector<JString>{JString("w")});
    // Completes the subscription before b publishes, so the message comes as a live one and not
    // from history.
    a.service();
    b.opPublishMessage(JString("w"), Object(JString("hello")));
    a.service();
    EXPECT_EQ(la.with("message"), (std::vector<std::string>{"message w b \"hello\""}));
    // The shared hub serves the whole process, so this count holds only while no other client in
    // the test program is connected to it.
    EXPECT_EQ(chat::ChatHub::shared().getConnectionCount(), 2u);
}

}  // namespace
