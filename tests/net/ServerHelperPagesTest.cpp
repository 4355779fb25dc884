// The facade's older page-server layer: form posts to the publisher's pages, the answers' log
// and the "SETTING" document.
#include <cstdio>
#include <functional>

#include "PlatformTestFixture.h"
#include "engine/app/MessageBox.h"
#include "engine/base/Clock.h"

namespace {

// Ends in a slash because page names are appended to it directly.
constexpr const char* kPages = "https://pages.test/zabob/";

class PageLayer : public PlatformTest {
protected:
    // The order matters. The default has to be registered before the setting is changed, and the
    // old instance is dropped so that the next use of the facade starts with the test's address.
    void SetUp() override {
        PlatformTest::SetUp();
        (void)ServerHelper::getInstance();  // registers the page address's default
        ServerHelper::destroyInstance();
        setSetting(std::string(ServerHelper::kPageServerSetting), kPages);
        // A fixed clock makes the temp and g_date fields predictable; each of them reads
        // 1700000000 in the expected bodies.
        engine::Clock::setWallOverride(1700000000);
        engine::MessageBox::clear();
    }
    // The clock override and the recorded boxes are static and would leak into later tests, so
    // both are undone before the base fixture is torn down.
    void TearDown() override {
        engine::Clock::setWallOverride(std::nullopt);
        engine::MessageBox::clear();
        PlatformTest::TearDown();
    }
    // The star matches whatever page follows the address, so a post to an unexpected page is
    // counted too.
    std::size_t pagePosts() const { return http->requestsTo(std::string(kPages) + "*").size(); }
};

struct PageCase {
    const char* name;
    std::function<void(ServerHelper*)> call;
    const char* page;
    // Compared as exact text, so the order of the fields counts.
    const char* body;
    // Tells which call an answer belongs to. "result" and "result2" post the same body to the same
    // page and differ in nothing but this tag.
    const char* tag;
};

// Values are form-encoded, so "A&b=c d" goes out as A%26b%3Dc+d and its ampersand can't start a
// second field. An empty support name drops its field altogether. The boolean of
// GetEnemmyFromServer picks the page, not a field, and InsertUserData sends its time as g_date
// where the others use temp.
const PageCase kPageCases[] = {
    {"insert", [](ServerHelper* f) { f->InsertUserData(); }, "InsertData.php", "gameid=a7&g_date=1700000000",
     "INSERT_DATA"},
    {"nameAlone", [](ServerHelper* f) { f->CheckName("Mira", ""); }, "NameChk.php", "name=Mira&temp=1700000000",
     "CHK_NAME"},
    {"nameWithSupport", [](ServerHelper* f) { f->CheckName("Mira", "Sol"); }, "NameChk.php",
     "name=Mira&support_name=Sol&temp=1700000000", "CHK_NAME"},
    {"nameIsOneValue", [](ServerHelper* f) { f->CheckName("A&b=c d", ""); }, "NameChk.php",
     "name=A%26b%3Dc+d&temp=1700000000", "CHK_NAME"},
    {"friend", [](ServerHelper* f) { f->GetEnemmyFromServer(2, 30, true); }, "GetEnemyFriend.php",
     "race=2&level=30&gameid=a7&temp=1700000000", "GET_ENEMY"},
    {"enemy", [](ServerHelper* f) { f->GetEnemmyFromServer(2, 30, false); }, "GetEnemy.php",
     "race=2&level=30&gameid=a7&temp=1700000000", "GET_ENEMY"},
    {"time", [](ServerHelper* f) { f->GetRaceWarTimeAndDestroy(); }, "GetTime.php", "temp=1700000000", "GET_TIME"},
    {"warResult", [](ServerHelper* f) { f->InsertRaceWarResult(1, 5); }, "InsertWarResult.php",
     "userid=a7&race=1&destroy=5&temp=1700000000", "INSERT_RACE"},
    {"reward", [](ServerHelper* f) { f->GetRewardFromRaceWar(9); }, "GetReward.php",
     "userid=a7&warid=9&temp=1700000000", "GET_REWARD"},
    {"result", [](ServerHelper* f) { f->GetResultFromRaceWar(9); }, "GetResult.php",
     "userid=a7&warid=9&temp=1700000000", "GET_RESULT"},
    {"result2", [](ServerHelper* f) { f->GetResultFromRaceWar2(9); }, "GetResult.php",
     "userid=a7&warid=9&temp=1700000000", "GET_RESULT2"},
    {"deleteTemp", [](ServerHelper* f) { f->DeleteTempIdData("t-1"); }, "DeleteTempData.php",
     "tempid=t-1&temp=1700000000", "DELETE_TEMP"},
};

class PagePosts : public PageLayer, public ::testing::WithParamInterface<PageCase> {};

// Makes the same call three times: not connected, connected but banned, then connected and free.
// Only the third may post, which is why the count is still 0 after two calls and exactly 1 at the
// end.
TEST_P(PagePosts, GoOnlyWhileConnectedAndNotBanned) {
    const PageCase& c = GetParam();
    c.call(facade());
    facade()->internetConnected = true;
    facade()->bannedUser = true;
    c.call(facade());
    EXPECT_EQ(pagePosts(), 0u);
    facade()->bannedUser = false;
    c.call(facade());
    ASSERT_EQ(pagePosts(), 1u);
    const engine::HttpExchange& sent = http->requests().back();
    EXPECT_EQ(sent.method, engine::HttpMethod::POST);
    EXPECT_EQ(sent.url, std::string(kPages) + c.page);
    EXPECT_EQ(sent.body, c.body);
    EXPECT_EQ(sent.tag, c.tag);
}

INSTANTIATE_TEST_SUITE_P(Pages, PagePosts, ::testing::ValuesIn(kPageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The markers are logged along the way, so the last one shows where the call stopped. 112 appears
// even for a banned user and 113 once the ban is lifted. 114 is never reached, because this test
// leaves the facade unconnected.
TEST_F(PageLayer, CheckNameMarksHowFarItGot) {
    facade()->bannedUser = true;
    facade()->CheckName("Mira", "");
    EXPECT_TRUE(log.contains("FFFF112"));
    EXPECT_FALSE(log.contains("FFFF113"));
    facade()->bannedUser = false;
    facade()->CheckName("Mira", "");
    EXPECT_TRUE(log.contains("FFFF113"));
    EXPECT_FALSE(log.contains("FFFF114"));
}

TEST_F(PageLayer, ASettingsAnswerThatIsNoXmlShowsTheBoxAndStillConnects) {
    // The document breaks off with its elements still open, so it can't be parsed although the
    // request itself succeeded.
    http->on(engine::HttpMethod::POST, std::string(kPages) + "Settings.php", Reply::ok("<zabob><items>"), 1);
    facade()->RequestServer(std::string(kPages) + "Settings.php", "", "SETTING");
    deliver();
    // The flag says that the server answered, not that the answer was usable.
    EXPECT_TRUE(facade()->internetConnected);
    const std::vector<engine::MessageBox::Shown> shown = engine::MessageBox::shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Can't load xml data");
    EXPECT_EQ(shown[0].title, "Error");
    EXPECT_FALSE(log.contains("lunar_event"));
}

TEST_F(PageLayer, ASettingsDocumentLogsEachItemsCouponSwitch) {
    // Hands the answer straight to the handler, without a request. The switch is true only for the
    // value 1: the 2 and the missing client_coupon both log false. The element that is no item is
    // passed over.
    facade()->ControllServerData("SETTING", 200,
                                 "<zabob><items>"
                                 "<item><ios_offerwall>spring</ios_offerwall><client_coupon>1</client_coupon></item>"
                                 "<item><ios_offerwall>summer</ios_offerwall><client_coupon>2</client_coupon></item>"
                                 "<other/>"
                                 "<item><ios_offerwall>autumn</ios_offerwall></item>"
                                 "</items></zabob>");
    EXPECT_TRUE(facade()->internetConnected);
    EXPECT_TRUE(engine::MessageBox::shown().empty());
    std::vector<std::string> read;
    for (const std::string& line : log.lines()) {
        // rfind with position 0 is a starts-with test. It keeps only the two kinds of line
        // compared here, so other log output can't disturb the order check.
        if (line.rfind("lunar_event: ", 0) == 0 || line.rfind("coupon ", 0) == 0) read.push_back(line);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"lunar_event: spring", "coupon true", "lunar_event: summer",
                                              "coupon false", "lunar_event: autumn", "coupon false"}));
}

TEST_F(PageLayer, EveryAnswerIsLoggedWhateverItsStatus) {
    // Without this the post would not go out at all and there would be no answer to log.
    facade()->internetConnected = true;
    http->on(engine::HttpMethod::POST, std::string(kPages) + "InsertData.php", Reply::withStatus(404, "no page"), 1);
    facade()->InsertUserData();
    deliver();
    EXPECT_TRUE(log.contains("SERVER: INSERT_DATA completed"));
    EXPECT_TRUE(log.contains("SERVER: statusCode - 404"));
    EXPECT_TRUE(log.contains("INSERT_DATA: no page"));
    EXPECT_FALSE(facade()->bannedUser);
}

TEST(PageLayerCallback, TheWriteCallbackWritesWholeItems) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    char bytes[] = "abcdef";
    // Like fwrite, the result counts items and not bytes: size 2 with 3 items returns 3, while the
    // file position moves by 6. A null file writes nothing and returns 0.
    EXPECT_EQ(curlCallback(bytes, 2, 3, file), 3u);
    EXPECT_EQ(std::ftell(file), 6);
    EXPECT_EQ(curlCallback(bytes, 2, 3, nullptr), 0u);
    std::fclose(file);
}

}  // namespace
