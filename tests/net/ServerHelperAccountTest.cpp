// The platform facade's request texts, byte for byte after opening the sent envelope, and its
// account replies: coupons, the ban status, the server time and the data restore.
#include <functional>

#include "PlatformTestFixture.h"
#include "core/HostActivity.h"
#include "PlatformReceivers.h"
#include "host/JavaObject.h"
#include "testing/RecordingActivity.h"

namespace {

// JNI descriptor of a method that takes one String and returns one; Encode_data and Decode_data
// are both answered under it.
constexpr const char* kTextBridge = "(Ljava/lang/String;)Ljava/lang/String;";

class Facade : public PlatformTest {
protected:
    // Sets the two values the user id is built from. Server 2 with index 812 gives "b812".
    void useUser(int server, int index) {
        data.setrealphoneservercnt(server);
        GameManager::getInstance()->accessIndex = index;
    }
};

// One facade call and the single request it must produce. The json is compared as exact text, so
// member order and the space after a comma count: a rewrite that means the same JSON still fails
// the row.
struct RequestCase {
    const char* name;
    int server;
    int index;
    std::function<void(ServerHelper*)> call;
    const char* function;
    const char* json;
};

class FacadeRequests : public Facade, public ::testing::WithParamInterface<RequestCase> {};

// Queues no reply and delivers nothing; what the call puts out by itself is all that is looked at.
TEST_P(FacadeRequests, AreOneLineObjectsInTheirMemberOrder) {
    const RequestCase& c = GetParam();
    // Has to come before the call, since the id goes into the text that the call builds.
    useUser(c.server, c.index);
    // The activity's data bridge marks what it encoded.
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    // Encode_data is an instance method, so the facade needs an object to call it on. Get_Activity
    // hands that object out; the next answer then applies to it.
    activity.answer("Get_Activity", "()Ljava/lang/Object;",
                    host::JavaValue(std::make_shared<host::JavaObject>(HostActivity::kClassName)));
    // The angle brackets make encoding visible in the expected text: in the sendMail row the name
    // and the message carry them, while the receiver's id and the item go out as given.
    activity.answerInstance("Encode_data", kTextBridge,
                            [](const host::JavaArgs& a) { return host::JavaValue("<" + a[0].asString() + ">"); });
    c.call(facade());
    const std::vector<SentCall> calls = sentCalls();
    // An ASSERT, not an EXPECT, because the lines below index calls[0] and must not run on an
    // empty list.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].serviceName, "thornveil");
    EXPECT_EQ(calls[0].function, c.function);
    EXPECT_EQ(calls[0].json, c.json);
    // The length travels as decimal text and counts the bytes of the JSON, so "{}" is sent with
    // "2".
    EXPECT_EQ(calls[0].length, std::to_string(std::string(c.json).size()));
}

// The member names are wire text: restore sends uid where other rows send userId, and sendMail
// spells recieverId, so tidying either breaks its row. In couponEscaped the argument holds a real
// quote, backslash and newline, while the raw literal below it holds their two-character JSON
// escapes.
const RequestCase kRequests[] = {
    {"coupon", 2, 812, [](ServerHelper* f) { f->ConfirmCouponFromOrvel("ABC"); }, "confirmCoupon",
     R"({"coupon":"ABC", "userId":"b812"})"},
    {"couponEscaped", 1, 7, [](ServerHelper* f) { f->ConfirmCouponFromOrvel("A\"B\\C\n"); }, "confirmCoupon",
     R"({"coupon":"A\"B\\C\n", "userId":"a7"})"},
    {"ban", 1, 7, [](ServerHelper* f) { f->GetBanUserFromOrvel(); }, "getBannedUser", R"({"userId":"a7"})"},
    {"banThirdServer", 3, 7, [](ServerHelper* f) { f->GetBanUserFromOrvel(); }, "getBannedUser",
     R"({"userId":"c7"})"},
    {"restore", 1, 7, [](ServerHelper* f) { f->GetDataFromOrvel(true); }, "userDataRestore", R"({"uid":"a7"})"},
    {"serverTime", 1, 7, [](ServerHelper* f) { f->GetCurrentServerTime(); }, "getCurrentTime", "{}"},
    {"payload", 1, 7, [](ServerHelper* f) { f->GetPayLoadForGoogle(3, 1100); }, "getGooglePayLoad",
     R"({"userId":"a7", "itemId":3, "price":1100})"},
    {"mailList", 1, 7, [](ServerHelper* f) { f->GetItemFromOrvel(); }, "getMailList",
     R"({"userId":"a7", "listCount":10})"},
    {"deleteMail", 1, 7, [](ServerHelper* f) { f->deleteItem("m-1"); }, "deleteMail", R"({"mailId":"m-1"})"},
    {"sendMail", 1, 7,
     [](ServerHelper* f) { f->SendItemToOrvel("Mira", "b12", "hi \"you\"", "d100"); }, "sendMail",
     R"({"senderName":"<Mira>", "recieverId":"b12", "message":"<hi \"you\">", "item":"d100"})"},
};

// The row's name becomes part of the test's name. GoogleTest wants these unique within the suite
// and made of letters, digits or underscores, so a new row can't use spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Texts, FacadeRequests, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// Server 1 gives the letter a, 2 gives b and 3 gives c; the index follows in plain decimal with no
// padding. A negative index keeps its sign, so server 1 with -1 gives "a-1".
TEST_F(Facade, TheUserIdIsTheServerLetterAndTheSessionIndex) {
    const struct {
        int server;
        int index;
        const char* id;
    } cases[] = {{1, 7, "a7"}, {3, 7, "c7"}, {2, 812, "b812"}, {1, -1, "a-1"}};
    for (const auto& c : cases) {
        useUser(c.server, c.index);
        EXPECT_EQ(facade()->GetUserId(), c.id);
    }
}

// Goes through three stages whose order matters: no activity at all, an activity that lacks the
// method, and an activity that has only one of the two bridges. In the stages without the method
// the answer is empty text, not the input handed back.
TEST_F(Facade, TheDataBridgesAnswerEmptyWithoutTheActivitysMethods) {
    EXPECT_EQ(facade()->Encode_data("Mira"), "");
    engine::testkit::RecordingActivity activity(HostActivity::kClassName);
    activity.answer("Get_Activity", "()Ljava/lang/Object;",
                    host::JavaValue(std::make_shared<host::JavaObject>(HostActivity::kClassName)));
    EXPECT_EQ(facade()->Encode_data("Mira"), "");
    // Only the decoding bridge is added, so the last check shows that the two are looked up
    // separately: decoding works while encoding still answers empty.
    activity.answerInstance("Decode_data", kTextBridge,
                            [](const host::JavaArgs& a) { return host::JavaValue("[" + a[0].asString() + "]"); });
    EXPECT_EQ(facade()->Decode_data("Mira"), "[Mira]");
    EXPECT_EQ(facade()->Encode_data("Mira"), "");
}

TEST_F(Facade, SmallConversions) {
    // StringToInt reads the number at the start and ignores what follows. Text without a leading
    // number gives 0, and a value beyond the int range stops at 2147483647 instead of wrapping.
    EXPECT_EQ(facade()->StringToInt("42abc"), 42);
    EXPECT_EQ(facade()->StringToInt("x"), 0);
    EXPECT_EQ(facade()->StringToInt("99999999999"), 2147483647);
    EXPECT_DOUBLE_EQ(facade()->StringToDouble("2.5e1"), 25.0);
    EXPECT_EQ(facade()->GetCrossImagePath(), "HelloWorld.png");
    // No reply has been delivered in this test, and the flag is down until one marks the
    // connection.
    EXPECT_FALSE(facade()->isInternetConnected());
}

// ----- coupons

struct CouponCase {
    const char* name;
    const char* reply;
    // A readable result sets granted with an amount, or refused with a refusal. A reply that names
    // no usable item, or that is no object, leaves both false.
    bool granted;
    int amount;
    bool refused;
    // The reason handed to the popup. In the rows below 1 and 2 pass through as they are, while 5,
    // a missing detail and an amount of zero or less all arrive as 3.
    int refusal;
};

class CouponReplies : public Facade, public ::testing::WithParamInterface<CouponCase> {};

// Nothing reaches the popup inside the coupon call itself; the queued reply is handled in
// deliver().
TEST_P(CouponReplies, ReachTheRegisteredSettingsPopup) {
    const CouponCase& c = GetParam();
    engine::RefPtr<SettingsReceiver> popup = makeReceiver<SettingsReceiver>();
    // GameManager gets a raw pointer, so the RefPtr above has to stay in scope until the reply has
    // been delivered.
    GameManager::getInstance()->liveSettingPopup = popup.get();
    reply(c.reply);
    facade()->ConfirmCouponFromOrvel("SPRING");
    deliver();
    EXPECT_EQ(popup->couponGranted, c.granted);
    EXPECT_EQ(popup->couponAmount, c.amount);
    EXPECT_EQ(popup->couponRefused, c.refused);
    EXPECT_EQ(popup->couponRefusal, c.refusal);
}

// The amount is the number after the first underscore of the item: "a_12_7" gives 12 and the 7 is
// ignored. "x_abc" reads as 0 and is refused with 3, while "pack" has no underscore and so is
// neither granted nor refused. "pack_99999999999" stops at 2147483647. The detail decides between
// grant and refusal, with 0 as the grant.
const CouponCase kCoupons[] = {
    // The popup then reports 300 as request 67 with popuptouchcnt 10300.
    {"pack300", R"({"success": true, "detail": 0, "item": "pack_300"})", true, 300, false, 0},
    {"noUnderscore", R"({"success": true, "detail": 0, "item": "pack"})", false, 0, false, 0},
    // An amount of no diamonds or fewer is refused: a coupon never takes diamonds away.
    {"noLeadingNumber", R"({"success": true, "detail": 0, "item": "x_abc"})", false, 0, true, 3},
    {"negativeAmount", R"({"success": true, "detail": 0, "item": "x_-500"})", false, 0, true, 3},
    {"firstUnderscore", R"({"success": true, "detail": 0, "item": "a_12_7"})", true, 12, false, 0},
    {"hugeAmount", R"({"success": true, "detail": 0, "item": "pack_99999999999"})", true, 2147483647, false, 0},
    {"refused1", R"({"success": false, "detail": 1})", false, 0, true, 1},
    {"refused2", R"({"success": false, "detail": 2})", false, 0, true, 2},
    {"refused5", R"({"success": false, "detail": 5})", false, 0, true, 3},
    {"noDetail", R"({"success": false})", false, 0, true, 3},
    // "success" is not what decides.
    {"successFalseButDetail0", R"({"success": false, "detail": 0, "item": "gem_50"})", true, 50, false, 0},
    {"notAnObject", R"(["detail", 0])", false, 0, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Replies, CouponReplies, ::testing::ValuesIn(kCoupons),
                         [](const auto& info) { return std::string(info.param.name); });

// A coupon the platform used up is never left without its grant: with its popup gone before the
// reply came, the grant is reported without it; a refusal is only logged.
TEST_F(Facade, ACouponReplyWithoutTransportIsDroppedAndOneWithoutAPopupIsReportedAlone) {
    engine::RefPtr<SettingsReceiver> popup = makeReceiver<SettingsReceiver>();
    GameManager::getInstance()->liveSettingPopup = popup.get();
    // The popup is still open here, so its silence comes from the failed transport and not from a
    // missing receiver.
    replyWith(Reply::withStatus(502));
    facade()->ConfirmCouponFromOrvel("SPRING");
    deliver();
    EXPECT_FALSE(popup->couponGranted || popup->couponRefused);

    // Answers the page that the grant's report goes to; it has to be in place before the loop
    // below delivers a grant.
    http->on(engine::HttpMethod::POST, ServerAddresses::gameServerBase() + "/diashoporvel3.php",
             Reply::ok(R"([{"return":1}])"));
    struct Case {
        const char* reply;
        const char* line;
        // The total of reports so far, not those of one row. The grant sends one and the refusal
        // adds none, so both rows expect 1. Putting the refusal first would change the numbers.
        std::size_t reports;
    };
    const Case cases[] = {
        {R"({"success": true, "detail": 0, "item": "pack_300"})", "no settings popup open, the grant is reported", 1},
        {R"({"success": false, "detail": 2})", "no settings popup open, the result is dropped", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The popup is open while the coupon is sent and gone before its reply comes, which is the
        // gap this test is about.
        GameManager::getInstance()->liveSettingPopup = popup.get();
        reply(c.reply, 2);
        facade()->ConfirmCouponFromOrvel("SPRING");
        GameManager::getInstance()->liveSettingPopup = nullptr;
        // One delivery isn't enough: after the coupon's reply, the report it causes needs its own
        // answer delivered before the kept entries can be checked below.
        for (int i = 0; i < 4; ++i) deliver();
        EXPECT_FALSE(popup->couponGranted || popup->couponRefused);
        EXPECT_TRUE(log.contains(c.line));
        const auto reports = http->requestsTo(ServerAddresses::gameServerBase() + "/diashoporvel3.php");
        ASSERT_EQ(reports.size(), c.reports);
        // 10300 is 10000 plus the 300 of "pack_300". The ampersands on both sides keep a longer
        // number such as 103001 from matching.
        EXPECT_NE(reports[0].body.find("&code=10300&"), std::string::npos) << reports[0].body;
    }
    EXPECT_EQ(store().getString("savkeptcoupon", ""), "");
    EXPECT_EQ(store().getString("savkeptresults", ""), "") << "the report answered is let go of";
}

TEST_F(Facade, WhileBannedNoCouponRestoreTimeOrMailListGoesOut) {
    // A true success together with info 0 is the reply that bans, so the test gets its ban the
    // same way the game does.
    reply(R"({"success": true, "info": 0})");
    facade()->GetBanUserFromOrvel();
    deliver();
    // Without the ban the calls below would go out and the final list would say nothing about
    // banning, so the test stops here if it isn't set.
    ASSERT_TRUE(facade()->bannedUser);
    facade()->ConfirmCouponFromOrvel("SPRING");
    facade()->GetDataFromOrvel(false);
    facade()->GetCurrentServerTime();
    facade()->GetItemFromOrvel();
    facade()->SendItemToOrvel("Mira", "b12", "hi", "d1");
    // The ban check and a delete still go.
    facade()->deleteItem("m-1");
    facade()->GetBanUserFromOrvel();
    // The first entry is the check that caused the ban. The five calls made right after it left no
    // entry at all.
    EXPECT_EQ(sentFunctions(), (std::vector<std::string>{"getBannedUser", "deleteMail", "getBannedUser"}));
}

// ----- the ban status

struct BanCase {
    const char* name;
    bool townUp;
    bool hubUp;
    const char* json;   // the sealed reply; null: the status below without a body
    // Read only when json is null: 0 stands for a reply that was lost, any other value for an HTTP
    // status. Rows with a json carry 200, which the test doesn't use.
    long status;
    // Chosen so that a change would show. Rows that lift a ban start banned, and rows that ban
    // start free.
    bool bannedBefore;
    bool bannedAfter;
    bool notice;
};

class BanReplies : public Facade, public ::testing::WithParamInterface<BanCase> {};

// Both receivers exist in each row, but only those marked as up are registered. The other one is
// still checked, so a notice sent to a scene that isn't up would be caught.
TEST_P(BanReplies, RaiseTheNoticeOfEachLobbySceneThatIsUp) {
    const BanCase& c = GetParam();
    engine::RefPtr<LobbyReceiver> town = makeReceiver<LobbyReceiver>();
    engine::RefPtr<LobbyReceiver> hub = makeReceiver<LobbyReceiver>();
    GameManager* manager = GameManager::getInstance();
    if (c.townUp) manager->liveMainScene = town.get();
    if (c.hubUp) manager->liveGuildScene = hub.get();
    facade()->bannedUser = c.bannedBefore;
    if (c.json != nullptr) {
        reply(c.json);
    } else {
        replyWith(c.status == 0 ? Reply::failure() : Reply::withStatus(c.status));
    }
    facade()->GetBanUserFromOrvel();
    deliver();
    EXPECT_EQ(facade()->bannedUser, c.bannedAfter);
    // The conditional binds looser than &&, so this reads as (notice and town up) ? 1 : 0. The
    // exact 1 also catches a notice raised twice.
    EXPECT_EQ(town->bannedNoticePending, c.notice && c.townUp ? 1 : 0);
    EXPECT_EQ(hub->bannedNoticePending, c.notice && c.hubUp ? 1 : 0);
}

// Only a true success with info 0 bans. A readable object that says anything else, or lacks either
// member, lifts an earlier ban. A reply that can't be read as an object, a status 500 and a lost
// reply are no statement about the user, so the flag stays as it was.
const BanCase kBans[] = {
    {"townAlone", true, false, R"({"success": true, "info": 0})", 200, false, true, true},
    {"hubAlone", false, true, R"({"success": true, "info": 0})", 200, false, true, true},
    {"both", true, true, R"({"success": true, "info": 0})", 200, false, true, true},
    {"info1", true, true, R"({"success": true, "info": 1})", 200, true, false, false},
    {"noInfo", true, true, R"({"success": true})", 200, true, false, false},
    {"successFalse", true, true, R"({"success": false, "info": 0})", 200, true, false, false},
    {"noSuccess", true, true, R"({"info": 0})", 200, true, false, false},
    {"status500KeepsTheBan", true, true, nullptr, 500, true, true, false},
    {"lostReplyKeepsNoBan", true, true, nullptr, 0, false, false, false},
    {"notAnObjectKeepsTheBan", true, true, "[0]", 200, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Replies, BanReplies, ::testing::ValuesIn(kBans),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- server time and restore

TEST_F(Facade, AServerTimeReplyWithOrWithoutItsTimeConnects) {
    // The time is missing, so it is logged as 0, yet the reply still counts as a connection. The
    // client's own time varies from run to run, so the compared text ends before it.
    reply(R"({"success": true})");
    facade()->GetCurrentServerTime();
    deliver();
    EXPECT_TRUE(facade()->internetConnected);
    EXPECT_TRUE(log.contains("server time:0  client time : "));

    resetPlatformClient();
    // The reply gives milliseconds and the log shows whole seconds: 1700000123456 becomes
    // 1700000123, with the remaining 456 dropped.
    reply(R"({"success": true, "currentTime": 1700000123456})");
    facade()->GetCurrentServerTime();
    deliver();
    EXPECT_TRUE(facade()->isInternetConnected());
    EXPECT_TRUE(log.contains("server time:1700000123  client time : "));

    resetPlatformClient();
    // Far beyond what an int can hold, even after the division by 1000; the logged value stops at
    // 2147483647.
    reply(R"({"success": true, "currentTime": 1e300})");
    facade()->GetCurrentServerTime();
    deliver();
    EXPECT_TRUE(log.contains("server time:2147483647  client time : "));

    resetPlatformClient();
    replyWith(Reply::withStatus(503));
    facade()->GetCurrentServerTime();
    deliver();
    EXPECT_FALSE(facade()->internetConnected);
    EXPECT_TRUE(log.contains("response fail"));
}

TEST_F(Facade, ARestoreChangesNoStateOfTheDevice) {
    // Taken before any request, so that an entry added or removed by either restore shows up in
    // the comparison below.
    const std::vector<std::string> before = store().keys();
    // The argument picks between two reply handlers, told apart by the two log lines below, one
    // with an F at the end of its name and one without.
    for (bool withPopup : {true, false}) {
        reply(R"({"success": true, "info": 0, "detail": "saved-progress-blob-0042"})");
        facade()->GetDataFromOrvel(withPopup);
        deliver();
    }
    EXPECT_EQ(store().keys(), before);
    // Unlike a server time reply, a successful restore reply doesn't mark the facade as connected.
    EXPECT_FALSE(facade()->internetConnected);
    EXPECT_FALSE(facade()->bannedUser);
    EXPECT_TRUE(log.contains("onGetDataFromOrvelF success: 1 info: 0 (24 bytes of data)"));
    EXPECT_TRUE(log.contains("onGetDataFromOrvel success: 1 info: 0 (24 bytes of data)"));
    // The log may give the size of the saved data, 24 bytes for "saved-progress-blob-0042", but
    // never its content.
    EXPECT_FALSE(log.contains("saved-progress-blob"));
}

}  // namespace
