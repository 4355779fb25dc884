// The reply side shared by every endpoint: the completion pattern's success and failure steps,
// the reply logger with its delay statistics, its slices and the credential mask.
#include <gtest/gtest.h>

#include "NetTestFixture.h"
#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/network/HttpResponse.h"
#include "net/CredentialMask.h"
#include "net/ReturnpostApi.h"

namespace {

// Two ways lead into the code under test. Some tests script a reply with answer(), send a request
// and let deliver() run its completion; others hand a ready-made response straight to logText(),
// which reaches the logger without the request and completion steps.
class ReturnpostApiReply : public NetTestFixture {
protected:
    // GoogleTest builds a new fixture object for each test, so a sendTime set in one test does not
    // carry over into the next.
    std::shared_ptr<ReturnpostApi> api = ReturnpostApi::create();

    // Builds a finished reply with no transport behind it. Both objects start with a reference
    // held by their creator; release() drops it only after a RefPtr has taken its own, since
    // dropping it first would destroy the object. The caller gets the reference that keeps the
    // response alive, and a temporary passed on with .get() lives until the end of that full
    // expression.
    static engine::RefPtr<engine::HttpResponse> response(long status, std::string body) {
        engine::RefPtr<engine::HttpRequest> request(new engine::HttpRequest());
        request->release();
        auto* made = new engine::HttpResponse(request.get(), engine::HttpOutcome::reply(status, std::move(body)));
        engine::RefPtr<engine::HttpResponse> held(made);
        made->release();
        return held;
    }

    // The body lines the logger wrote between its start and end lines.
    std::vector<std::string> bodyLines() const {
        // The flag opens on the start mark and closes on the end mark, and neither mark is kept. A
        // line telling that the body was cut falls between them and so counts as a body line. A
        // reply that logs no start mark gives an empty vector.
        std::vector<std::string> out;
        bool inside = false;
        for (const std::string& line : log.lines()) {
            if (line.find("response Str Start") != std::string::npos) {
                inside = true;
            } else if (line.find("response Str End") != std::string::npos) {
                inside = false;
            } else if (inside) {
                out.push_back(line);
            }
        }
        return out;
    }
};

// One starting reload value and one reply, with the two wait values expected afterwards. The
// loading count starts at 3 in every case, so 4 means the reply was counted, 0 means the failure
// step reset the wait, and 3 means the failure left it alone.
struct WaitCase {
    const char* name;
    int reloadBefore;
    long status;
    const char* body;
    int nowAfter;
    int reloadAfter;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CompletionPattern : public ReturnpostApiReply, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CompletionPattern, MovesTheWaitValues) {
    const WaitCase& c = GetParam();
    data.setnowloadingcnt(3);
    data.setreloadonoff(c.reloadBefore);
    // A value no scripted reply carries, so a result that was left untouched can be told from one
    // that was written.
    data.setserverreturnvalue(-7);
    answer("uservalue", Reply::withStatus(c.status, c.body));
    api->uservaluepostRequest(1, "x");
    // The request is only under way until here; its completion, which changes the values checked
    // below, runs inside deliver().
    deliver();
    EXPECT_EQ(data.getnowloadingcnt(), c.nowAfter);
    EXPECT_EQ(data.getreloadonoff(), c.reloadAfter);
    // Only a good reply changes the stored result.
    EXPECT_EQ(data.getserverreturnvalue(), c.nowAfter == 4 ? 42 : -7);
}

// A failure found with a reload value up to 989 sets the count to 0 and the value to 999; from 990
// on both stay, so 989 gives 0 and 999 while 990 gives 3 and 990. Success adds one and leaves the
// reload value, even at 999. Any status but 200 is a failure, and so is a 200 whose body is not
// one complete JSON array with nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionPattern,
    ::testing::Values(WaitCase{"SuccessCounts", 0, 200, R"([{"return":42}])", 4, 0},
                      WaitCase{"SuccessCountsWhileFailed", 999, 200, R"([{"return":42}])", 4, 999},
                      WaitCase{"FailureWhileNormal", 0, 500, "", 0, 999},
                      WaitCase{"FailureAtTheCeiling", 989, 500, "", 0, 999},
                      WaitCase{"FailureAboveTheCeiling", 990, 500, "", 3, 990},
                      WaitCase{"FailureWhileFailed", 999, 500, "", 3, 999},
                      WaitCase{"FailureAfterGivingUp", 998, 404, "", 3, 998},
                      WaitCase{"FailureWhilePopupShown", 997, 500, "", 3, 997},
                      WaitCase{"FailureAfterOwnRetry", 1000, 500, "", 3, 1000},
                      WaitCase{"StatusOtherThan200", 0, 204, R"([{"return":42}])", 0, 999},
                      WaitCase{"BodyNotJson", 0, 200, "<html>maintenance</html>", 0, 999},
                      WaitCase{"BodyEmpty", 0, 200, "", 0, 999},
                      WaitCase{"BodyAnObject", 0, 200, R"({"return":42})", 0, 999},
                      WaitCase{"BodyTruncated", 0, 200, R"([{"return":42)", 0, 999},
                      WaitCase{"BodyWithTrailingGarbage", 0, 200, R"([{"return":42}] x)", 0, 999}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// With no HTTP answer at all the logged status is 0, and the transport's own error text is the
// only account of the cause.
TEST_F(ReturnpostApiReply, TransportFailureTakesTheFailureStepAndLogsWhy) {
    answer("uservalue", Reply::failure("SSL certificate problem: self-signed certificate"));
    api->uservaluepostRequest(1, "x");
    deliver();
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_TRUE(log.contains("!!!!! response code : 0"));
    EXPECT_TRUE(log.contains("!!!!! response error : SSL certificate problem: self-signed certificate"));
}

// A reply past the HTTP client's limit never reaches a reader: the request fails and is retried.
TEST_F(ReturnpostApiReply, AReplyPastTheBodyLimitIsAFailure) {
    engine::HttpClient& client = engine::HttpClient::getInstance();
    client.setMaxBodyBytes(1000);
    // The padding makes the body 1024 bytes: 21 before it, 1000 of it and 3 after. It is valid
    // JSON with a good result, so only its length can make the request fail.
    answer("uservalue", Reply::ok(R"([{"return":42,"pad":")" + std::string(1000, 'p') + R"("}])"));
    api->uservaluepostRequest(1, "x");
    deliver();
    // The client is a singleton, so the small limit would carry over into later tests. It is put
    // back only after deliver(), once the reply has been handled under it.
    client.setMaxBodyBytes(engine::HttpClient::kDefaultMaxBodyBytes);
    EXPECT_EQ(data.getreloadonoff(), 999);
    EXPECT_EQ(data.getserverreturnvalue(), 0);
    EXPECT_TRUE(log.contains("!!!!! response error : the reply body is longer than 1000 bytes"));
}

// A reply of any length costs the log a bounded prefix and one line with its length.
TEST_F(ReturnpostApiReply, AHugeReplyIsLoggedAsAPrefixAndItsLength) {
    // Four bytes of brackets and quotes around 3145728 letters give the 3145732 bytes named in the
    // cut line.
    const std::string body = "[\"" + std::string(3 * 1024 * 1024, 'a') + "\"]";
    api->logText(response(200, body).get());
    const std::vector<std::string> lines = bodyLines();
    // Sixteen slices of 1000 characters make up the logged 16000, and the seventeenth line tells
    // the cut. The assertion stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 17u);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(lines[i].size(), 1000u);
    EXPECT_EQ(lines[16], "!!!!! response Str cut : 16000 of 3145732 bytes logged");
    // Broken UTF-8 (a run of continuation bytes) is no way around the bound: at most four bytes
    // make a character.
    log.clear();
    api->logText(response(200, std::string(200000, '\x80')).get());
    std::size_t bytes = 0;
    for (const std::string& line : bodyLines()) bytes += line.size();
    // 16000 characters of at most four bytes are 64000 bytes, and the extra 100 leave room for the
    // cut line. The body has 200000 bytes, so logging it whole would fail here.
    EXPECT_LE(bytes, 4 * 16000u + 100u);
}

TEST_F(ReturnpostApiReply, DelayStatisticsCountTwoHundredRepliesIntoTheAverage) {
    GameManager* manager = GameManager::getInstance();
    store().setInt("pingDelayMax", 50);
    store().setInt("pingDelayMin", 20);
    // One reply short of the 200 that the average is taken over, with a sum as if each had taken
    // 10 ms, so the next reply completes the sample.
    manager->pingSampleCount = 199;
    manager->pingDelaySum = 199 * 10;

    // The send time is moved back instead of sleeping. It is in nanoseconds, while the delay
    // figures are in milliseconds. Time keeps running until the logger reads the clock, so the
    // delay is 210 or a little more and the checks use bounds.
    api->sendTime = engine::Clock::nowNanos() - 210 * 1000000LL;
    api->logText(response(200, "[]").get());
    EXPECT_EQ(manager->pingSampleCount, 200);
    const int average = store().getInt("pingDelayAvg");
    // In whole numbers both bounds come to 11: 2200 / 200 is 11 and 2250 / 200 is cut to 11. A
    // slow machine therefore has some slack before the average changes.
    EXPECT_GE(average, (1990 + 210) / 200);
    EXPECT_LE(average, (1990 + 260) / 200);
    EXPECT_GE(store().getInt("pingDelayMax"), 210);
    // 210 is above the stored minimum of 20, so only the maximum moves.
    EXPECT_EQ(store().getInt("pingDelayMin"), 20);

    // The 201st reply moves minimum and maximum but not the average, and logs an average of 0.
    api->sendTime = engine::Clock::nowNanos() - 5000 * 1000000LL;
    api->logText(response(200, "[]").get());
    EXPECT_EQ(manager->pingSampleCount, 200);
    EXPECT_EQ(store().getInt("pingDelayAvg"), average);
    EXPECT_GE(store().getInt("pingDelayMax"), 5000);
    EXPECT_TRUE(log.contains("pingDelayAvg : 0,"));

    // A delay near zero falls below the stored 20 and so must lower the minimum; the 5 ms allow
    // for the time between the two clock readings.
    api->sendTime = engine::Clock::nowNanos();
    api->logText(response(200, "[]").get());
    EXPECT_LE(store().getInt("pingDelayMin"), 5);
}

// A reply's frame lines whole: the delay figures, then the body between its start and end
// lines, as the game's log has always had them (figures past 200 replies log an average of 0).
TEST_F(ReturnpostApiReply, ReplyLinesAreTheDelayFiguresAndTheBodyBetweenItsMarks) {
    struct FigureCase {
        int storedMax;
        int storedMin;
        const char* line;
    };
    // The stored figures lie beyond what a fresh delay near zero can move: it is below 70000 and
    // above -3. The lines can therefore be compared whole. The second row holds the limits of int,
    // with the lowest written as a subtraction because 2147483648 does not fit an int.
    const FigureCase cases[] = {
        {70000, -3, "!!!! pingDelayMax : 70000 ,  pingDelayAvg : 0,  pingDelayMin : -3 "},
        {2147483647, -2147483647 - 1,
         "!!!! pingDelayMax : 2147483647 ,  pingDelayAvg : 0,  pingDelayMin : -2147483648 "},
    };
    GameManager::getInstance()->pingSampleCount = 200;
    for (const FigureCase& c : cases) {
        store().setInt("pingDelayMax", c.storedMax);
        store().setInt("pingDelayMin", c.storedMin);
        api->sendTime = engine::Clock::nowNanos();
        // Drops the lines of the previous round, so that exactly four are left to count.
        log.clear();
        api->logText(response(200, R"([{"a":1}])").get());
        const std::vector<std::string> lines = log.lines();
        ASSERT_EQ(lines.size(), 4u) << c.line;
        EXPECT_EQ(lines[0], c.line);
        // The newlines belong to the marks themselves: the log keeps one entry per logged text and
        // does not split it at a newline.
        EXPECT_EQ(lines[1], "!!!!! response Str Start : \n");
        EXPECT_EQ(lines[2], R"([{"a":1}])");
        EXPECT_EQ(lines[3], "\n!!!!! response Str End! ");
    }
}

TEST_F(ReturnpostApiReply, MinimumNeverSetStaysZero) {
    api->sendTime = engine::Clock::nowNanos() - 100 * 1000000LL;
    api->logText(response(200, "[]").get());
    // An absent minimum counts as 0, and a delay of 100 is not below that. Reading with a default
    // of -1 shows that a 0 was really stored, since a missing key would give -1.
    EXPECT_EQ(store().getInt("pingDelayMin", -1), 0);
}

TEST_F(ReturnpostApiReply, SessionReplyResetsTheStatisticsButNotTheSamples) {
    GameManager* manager = GameManager::getInstance();
    store().setInt("pingDelayMax", 400);
    answer("session", Reply::ok(R"([{"access_token":"t","index":9}])"));
    api->sessionpostRequest("device", 1);
    deliver();
    // The reset comes after the reply's own delay has been logged, for otherwise that delay would
    // already have lowered the 999999. So high a start lets the next ordinary reply set the
    // minimum.
    EXPECT_EQ(store().getInt("pingDelayMin"), 999999);
    EXPECT_EQ(store().getInt("pingDelayMax"), 0);
    EXPECT_EQ(store().getInt("pingDelayAvg"), 0);
    // The session reply itself is the one sample, which the reset leaves counted.
    EXPECT_EQ(manager->pingSampleCount, 1);
}

// A runner that gave up, or a scene that was replaced, is gone when its reply comes: the
// client stays alive for the completion, which still counts; the owner's callbacks are dropped.
TEST_F(ReturnpostApiReply, ClientOutlivesItsOwnerUntilItsRepliesHaveRun) {
    answer("uservalue", Reply::ok(R"([{"return":5}])"));
    answer("servercheck", Reply::ok(R"([{"hackuser":2}])"));
    bool ownerCalled = false;
    // A weak pointer watches the client without keeping it alive, so expiry shows when the last
    // real owner has let go.
    std::weak_ptr<ReturnpostApi> client;
    {
        ReturnpostApi::Holder owner;
        client = owner.shared();
        owner->uservaluepostRequest(1, "x");
        owner->cyclicCheck([&ownerCalled](bool) { ownerCalled = true; });
    }
    // The holder is gone, so what keeps the client alive now is the requests still waiting for
    // their replies.
    EXPECT_FALSE(client.expired());
    deliver();
    EXPECT_TRUE(client.expired());
    EXPECT_EQ(data.getnowloadingcnt(), 1);
    EXPECT_EQ(data.getserverreturnvalue(), 5);
    // The check's completion did run and stored the reply's value, so the callback stayed silent
    // because its owner was gone and not because no reply came.
    EXPECT_EQ(data.getrechackusercnt(), 2);
    EXPECT_FALSE(ownerCalled);
}

// The length counts the whole body, including the four characters of brackets and quotes. It must
// be at least 4, because the test subtracts them from an unsigned number.
struct SliceCase {
    const char* name;
    std::size_t characters;
    std::vector<std::size_t> lines;  // characters per logged line
};

class ReplySlices : public ReturnpostApiReply, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(ReplySlices, LongBodiesAreLoggedInSlicesOf1000Characters) {
    const SliceCase& c = GetParam();
    std::string body = "[\"";
    body += std::string(c.characters - 4, 'a');
    body += "\"]";
    api->logText(response(200, body).get());
    const std::vector<std::string> lines = bodyLines();
    ASSERT_EQ(lines.size(), c.lines.size());
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].size(), c.lines[i]);
        joined += lines[i];
    }
    // Joining the slices must give the body back, which shows that nothing is lost, repeated or
    // added at a cut.
    EXPECT_EQ(joined, body);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ReplySlices,
                         ::testing::Values(SliceCase{"Exactly1000", 1000, {1000}}, SliceCase{"Of1001", 1001, {1000, 1}},
                                           SliceCase{"Of2500", 2500, {1000, 1000, 500}}),
                         [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

// The body has 1003 characters but 3001 bytes. The first slice takes the bracket, the quote and
// 998 syllables; the last syllable and the two closing characters form the second. Cutting at 1000
// bytes would give four lines and split a syllable.
TEST_F(ReturnpostApiReply, SlicesCountCharactersNotBytes) {
    std::string body = "[\"";
    for (int i = 0; i < 999; ++i) body += "\xEA\xB0\x80";  // one Hangul syllable each
    body += "\"]";                                          // 1003 characters
    api->logText(response(200, body).get());
    const std::vector<std::string> lines = bodyLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "\xEA\xB0\x80\"]");
}

TEST_F(ReturnpostApiReply, FailedReplyLogsItsStatusAndNoBody) {
    api->logText(response(503, "secret page").get());
    EXPECT_TRUE(log.contains("!!!!! response code : 503"));
    EXPECT_FALSE(log.contains("secret page"));
}

// Every credential of the protocol, sent and received, never reaches a log line.
TEST_F(ReturnpostApiReply, CredentialsAreMaskedInEveryLogLine) {
    const std::string phoneKey = "PHONE-7f3a9c";
    const std::string token = "TOKEN-19ab77";
    const std::string uid = "GUID-55aa11";
    // The three replies and requests cover both directions: the token is only received, while the
    // phone key and the uid are sent and also come back. The uid's reply has a space after the
    // colon, so that spelling is covered too.
    answer("session", Reply::ok(R"([{"access_token":")" + token + R"(","index":12}])"));
    answer("user5", Reply::ok(R"([{"return":1,"phone_key":")" + phoneKey + R"("}])"));
    answer("googleloginserver", Reply::ok(R"([{"uservalue0":1,"uservalue1":"nick","googleloginuid": ")" + uid +
                                          R"("}])"));
    api->sessionpostRequest(phoneKey, 1);
    api->usermakepostRequest(phoneKey);
    api->googleloginpostRequest(uid, 1, 0);
    deliver();
    // Masking touches the log text only; the token the game keeps must still be the real one.
    ASSERT_EQ(store().getString("savaccesstoken"), token);
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find(phoneKey), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(uid), std::string::npos) << line;
    }
    // The mask must be present as well, in form and in JSON style, or the loop above would also
    // pass on a log that held none of these texts.
    EXPECT_TRUE(log.contains("phone_key=" + std::string(CredentialMask::kMask)));
    EXPECT_TRUE(log.contains("\"access_token\":\"" + std::string(CredentialMask::kMask) + "\""));
}

struct MaskCase {
    const char* name;
    const char* text;
    const char* masked;
};

class CredentialMasking : public ::testing::TestWithParam<MaskCase> {};

TEST_P(CredentialMasking, HidesValuesAndKeepsKeys) {
    EXPECT_EQ(CredentialMask::apply(GetParam().text), GetParam().masked);
}

// A key counts only as a whole word in its exact letter case, followed by = or a quoted name's
// colon. The mask has a fixed length, so "abc" and 12345 both become eight stars; quotes stay, and
// an empty value stays empty. An escaped quote does not end a JSON text, and a text cut short is
// masked to its end.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CredentialMasking,
    ::testing::Values(
        MaskCase{"FormMiddle", "a=1&phone_key=abc&b=2", "a=1&phone_key=********&b=2"},
        MaskCase{"FormLast", "inapp1=x%26y&inapp2=zz", "inapp1=********&inapp2=********"},
        MaskCase{"FormEmptyValue", "phone_key=&b=2", "phone_key=&b=2"},
        MaskCase{"JsonText", R"([{"access_token":"abc","index":3}])", R"([{"access_token":"********","index":3}])"},
        MaskCase{"JsonSpacesAndEscapes", R"({"purchaseToken" : "a\"b", "x":1})", R"({"purchaseToken" : "********", "x":1})"},
        MaskCase{"JsonNumber", R"({"googleloginuid":12345})", R"({"googleloginuid":********})"},
        MaskCase{"LongerKeyNotACredential", "savandroidinapp1=abc&myphone_key=1", "savandroidinapp1=abc&myphone_key=1"},
        MaskCase{"KeyAsPlainWord", "no phone_key here", "no phone_key here"},
        MaskCase{"TruncatedJsonValue", R"({"access_token":"abc)", R"({"access_token":"********)"},
        MaskCase{"LoginStampSent", "server_dist=1&user_index=7&uniid=123456&code=1",
                 "server_dist=1&user_index=7&uniid=********&code=1"},
        MaskCase{"LoginStampReceived", R"([{"hack":0},{"unitime":123456}])", R"([{"hack":0},{"unitime":********}])"},
        MaskCase{"AdminAccountKey", R"([{"return":69},{"googlekey":"g-key-9"}])",
                 R"([{"return":69},{"googlekey":"********"}])"},
        // Keys sharing their first letter with others, each found whichever comes first.
        MaskCase{"KeysOfOneLetter", "googlekey=k&googleloginuid=u&unitime=t&uniid=i&purchaseToken=p",
                 "googlekey=********&googleloginuid=********&unitime=********&uniid=********&purchaseToken=********"},
        MaskCase{"AfterAnUnderscoreOrALetterNoKey", "my_uniid=1&Xaccess_token=2&Phone_key=3",
                 "my_uniid=1&Xaccess_token=2&Phone_key=3"},
        // A byte of non-ASCII text is no letter of a word: the key after it is one.
        MaskCase{"AfterANonAsciiByte", "\xC3\xA9phone_key=9", "\xC3\xA9phone_key=********"},
        MaskCase{"KeyStartLetterAlone", "a=p&g=i&u", "a=p&g=i&u"}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return std::string(info.param.name); });

}  // namespace
