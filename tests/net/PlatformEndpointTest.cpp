// The platform client over real HTTP: one whole round trip per function family against the
// local server's platform endpoint over TLS, and the HTTP client's time-out and a refused
// connection ending their calls.
#include <chrono>
#include <functional>
#include <thread>

#include "GameServer.h"
#include "PlatformReceivers.h"
#include "PlatformTestFixture.h"
#include "platform/support/LoopbackServer.h"
#include "testing/TemporaryDirectory.h"
#include "testing/TestCertificateAuthority.h"

namespace {

// Runs the main-thread queue until the condition holds (real time: the network is real).
bool waitFor(const std::function<bool()>& done, int milliseconds = 10000) {
    // The steady clock is not moved by changes to the system time, so the limit stays a true
    // length of time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        // Callbacks run here, on the test's own thread, so a condition can read plain members that
        // a callback writes. It is looked at only after a drain inside the loop; a limit of 0
        // gives false without looking.
        engine::MainThreadQueue::instance().drain();
        if (done()) return true;
        // The short sleep leaves the processor to the network threads instead of spinning on an
        // empty queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

class PlatformOverTls : public PlatformTest {
protected:
    void SetUp() override {
        // The base class comes first because it installs the scripted transport and the test
        // endpoint, both of which are replaced below.
        PlatformTest::SetUp();
        certificate = authority.issue({"127.0.0.1"}, "platform");
        gameserver::GameServerOptions options;
        // The same key the base class gave the client; with different keys neither side could open
        // the other's envelopes.
        options.platformKey = kTestKey;
        options.tlsCertificateFile = certificate.certificateFile;
        options.tlsKeyFile = certificate.keyFile;
        // Held still so that the time test can look for exactly 1700000000 in the log.
        options.clock = [] { return std::int64_t{1700000000}; };
        options.logSink = [](const std::string&) {};
        server = std::make_unique<gameserver::GameServer>(options);
        ASSERT_TRUE(server->start()) << server->tableFault();
        engine::HttpClient& client = engine::HttpClient::getInstance();
        // Takes the scripted transport away, so that calls leave over a real connection.
        client.setTransport(nullptr);
        client.setCaFile(authority.certificateFile());
        // The port is known only once the server has started, so the URL comes last. The base
        // TearDown restores settings in reverse order, which brings back first the test endpoint
        // and then the value from before the test.
        setSetting(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting),
                   "https://127.0.0.1:" + std::to_string(server->port()) + "/platform");
    }
    void TearDown() override {
        server->stop();
        // The HTTP client is a singleton and would otherwise keep pointing at a certificate in
        // this test's temporary folder.
        engine::HttpClient::getInstance().setCaFile("");
        PlatformTest::TearDown();
    }
    // Waits until no platform call is under way.
    static bool settled() {
        // The count covers all calls under way, so a test may start several and wait once.
        return waitFor([] { return Orvel::ZelOrvelRest::getInstance()->pendingCallbacks() == 0; });
    }

    // The order of these members matters: the authority is built from the folder's path, so the
    // folder must be declared before it and is destroyed after it. The server, declared last, goes
    // first.
    engine::testkit::TemporaryDirectory folder;
    engine::testkit::TestCertificateAuthority authority{folder.path()};
    engine::testkit::TestCertificateAuthority::Issued certificate;
    std::unique_ptr<gameserver::GameServer> server;
};

TEST_F(PlatformOverTls, TheBanCheckGoesThereAndBack) {
    server->editPlatform([](gameserver::PlatformState& platform) { platform.banned.insert("a7"); });
    facade()->GetBanUserFromOrvel();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(facade()->bannedUser);
    // A copy taken now; later edits on the server do not show in it.
    const gameserver::PlatformState platform = server->platform();
    ASSERT_EQ(platform.calls.size(), 1u);
    EXPECT_EQ(platform.calls[0].function, "getBannedUser");
    EXPECT_EQ(platform.calls[0].json, R"({"userId":"a7"})");

    // Lifting the ban and asking again shows that a reply also clears the flag and does not only
    // set it.
    server->editPlatform([](gameserver::PlatformState& state) { state.banned.clear(); });
    facade()->GetBanUserFromOrvel();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(facade()->bannedUser);
}

TEST_F(PlatformOverTls, ACouponIsGrantedOnceAndThenRefusedAsUsed) {
    server->editPlatform([](gameserver::PlatformState& platform) { platform.coupons["SPRING"].item = "pack_300"; });
    engine::RefPtr<SettingsReceiver> popup = makeReceiver<SettingsReceiver>();
    // The popup is a local of the test, so every call that may reach it has to be settled before
    // the body ends.
    GameManager::getInstance()->liveSettingPopup = popup.get();
    facade()->ConfirmCouponFromOrvel("SPRING");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(popup->couponGranted);
    EXPECT_EQ(popup->couponAmount, 300);
    // One coupon is spent and the other was never set up. Both end in couponRefused, so only the
    // two details in the log, 2 and 1, tell the refusals apart.
    facade()->ConfirmCouponFromOrvel("SPRING");
    facade()->ConfirmCouponFromOrvel("WINTER");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(popup->couponRefused);
    EXPECT_TRUE(log.contains("onConfirmCouponFromOrvel detail: 2"));
    EXPECT_TRUE(log.contains("onConfirmCouponFromOrvel detail: 1"));
}

TEST_F(PlatformOverTls, TheMailboxIsReadAndAClaimedMailDeleted) {
    server->editPlatform([](gameserver::PlatformState& platform) {
        platform.mails["a7"] = {{"m1", "d100", "Welcome"}, {"m2", "t5", "Tickets"}};
    });
    facade()->GetItemFromOrvel();
    ASSERT_TRUE(settled());
    // A reference and not a copy, so the waits below see the list change.
    GameManager::sPlatformMail& mail = GameManager::getInstance()->platformMail;
    EXPECT_EQ(mail.ids, (std::vector<std::string>{"m1", "m2"}));
    facade()->deleteItem("m1");
    // Waits for the shortened list itself and not just for an idle client: one id together with
    // arrived 1 means that the mailbox without m1 is in.
    ASSERT_TRUE(waitFor([&] { return mail.arrived == 1 && mail.ids.size() == 1; }));
    EXPECT_EQ(mail.ids, (std::vector<std::string>{"m2"}));
    EXPECT_EQ(mail.items, (std::vector<std::string>{"t5"}));
    // A delete sent again is answered as the first.
    facade()->deleteItem("m1");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(waitFor([&] { return mail.arrived == 1; }));
    EXPECT_EQ(mail.ids, (std::vector<std::string>{"m2"}));
}

TEST_F(PlatformOverTls, AVerificationSentAgainGetsItsFirstVerdict) {
    engine::RefPtr<PopupReceiver> popup = makeReceiver<PopupReceiver>();
    GameManager::getInstance()->liveDiaOkPopup = popup.get();
    data.setpopuptouchcnt(2);
    const std::string record = R"({"userId":"a7","itemId":2,"price":1100,"purchaseData":{"purchaseToken":"t-77"}})";
    // Once remembered, the receipt makes the base TearDown fail if any log line holds it.
    remember(record);
    ASSERT_TRUE(facade()->VerifyGooglePlayFromOrvel(record));
    ASSERT_TRUE(settled());
    EXPECT_EQ(popup->grants, 1);
    // From here new verifications fail. The same purchase still gets its first verdict, so the
    // second grant can only come from the server's memory of it.
    server->editPlatform([](gameserver::PlatformState& platform) { platform.verificationsSucceed = false; });
    ASSERT_TRUE(facade()->VerifyGooglePlayFromOrvel(record));
    ASSERT_TRUE(settled());
    EXPECT_EQ(popup->grants, 2) << "the same purchase, the same verdict";
    // This record carries no purchaseToken, so the earlier verdict does not apply: grants stay at
    // 2 and one failed call is counted.
    ASSERT_TRUE(facade()->VerifyGooglePlayFromOrvel(R"({"userId":"a7","itemId":2,"price":1100,"purchaseData":{}})"));
    ASSERT_TRUE(settled());
    EXPECT_EQ(popup->grants, 2);
    EXPECT_EQ(popup->failedCalls, 1);
}

TEST_F(PlatformOverTls, PayloadTimeAndRestoreAnswer) {
    engine::RefPtr<PopupReceiver> popup = makeReceiver<PopupReceiver>();
    GameManager::getInstance()->liveDiaOkPopup = popup.get();
    server->editPlatform([](gameserver::PlatformState& platform) { platform.storedData["a7"] = "stored-blob-of-a7"; });
    facade()->GetPayLoadForGoogle(2, 1100);
    facade()->GetCurrentServerTime();
    facade()->GetDataFromOrvel(false);
    ASSERT_TRUE(settled());
    EXPECT_EQ(popup->payloads, (std::vector<std::string>{"payload-a7-2-1"}));
    remember("payload-a7-2-1");
    EXPECT_TRUE(facade()->internetConnected);
    EXPECT_TRUE(log.contains("server time:1700000000  client time : "));
    // Only the length of the restored data is logged: stored-blob-of-a7 has 17 characters.
    EXPECT_TRUE(log.contains("onGetDataFromOrvel success: 1 info: 0 (17 bytes of data)"));
}

class PlatformTransport : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::HttpClient& client = engine::HttpClient::getInstance();
        client.setTransport(nullptr);
        // Short limits keep the time-out test quick. The client outlives the test, so TearDown has
        // to put longer ones back.
        client.setConnectTimeoutMs(300);
        client.setReadTimeoutMs(300);
    }
    void TearDown() override {
        engine::HttpClient& client = engine::HttpClient::getInstance();
        client.setConnectTimeoutMs(30000);
        client.setReadTimeoutMs(60000);
        PlatformTest::TearDown();
    }
    void callThrough(const std::string& url) {
        setSetting(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), url);
        // Goes to the client directly and not through the facade, so the test sees the bare
        // verdict and text of the callback.
        Orvel::ZelOrvelRest::getInstance()->requestToFunction("getBannedUser", R"({"userId":"a7"})",
                                                               [this](bool ok, const std::string& json) {
                                                                   ++calls;
                                                                   lastOk = ok;
                                                                   lastJson = json;
                                                               });
    }
    int calls = 0;
    // Starts as true so that a check for false cannot pass unless the callback has run.
    bool lastOk = true;
    std::string lastJson;
};

TEST_F(PlatformTransport, AReplyThatNeverComesEndsWithTheClientsTimeOut) {
    loopback::Server slow;
    slow.http().Post("/platform", [](const httplib::Request&, httplib::Response& res) {
        // The times must keep their order: the client gives up after 300 ms, the test waits at
        // most 1400 ms and the reply comes after 1500 ms. A callback within the wait can therefore
        // only be the time-out.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("late", "text/plain");
    });
    slow.start();
    callThrough(slow.url("/platform"));
    EXPECT_EQ(Orvel::ZelOrvelRest::getInstance()->pendingCallbacks(), 1u);
    ASSERT_TRUE(waitFor([this] { return calls > 0; }, 1400)) << "ended by the 300 ms time-out, not the late reply";
    EXPECT_FALSE(lastOk);
    EXPECT_EQ(lastJson, "{\"success\": false}");
    EXPECT_EQ(Orvel::ZelOrvelRest::getInstance()->pendingCallbacks(), 0u);
    // A condition that is never met keeps the queue running for 200 ms, so that a second callback
    // for the same call would be counted.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlatformTransport, ARefusedConnectionCallsBackFalseOnce) {
    int port = 0;
    {
        // Starting and then destroying a server yields a port that was free a moment ago and that
        // nothing listens on now, so the connection is refused.
        loopback::Server closed;
        port = closed.start();
    }
    callThrough("http://127.0.0.1:" + std::to_string(port) + "/platform");
    ASSERT_TRUE(waitFor([this] { return calls > 0; }));
    EXPECT_FALSE(lastOk);
    EXPECT_EQ(Orvel::ZelOrvelRest::getInstance()->pendingCallbacks(), 0u);
    waitFor([] { return false; }, 100);
    EXPECT_EQ(calls, 1);
}

}  // namespace
