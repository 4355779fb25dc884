// The notice editor and viewer over the board: what a send checks and in which order, what
// reaches the server, the verdicts of a write and a change, the character counts, and the back
// key while the editor's request runs.
#include <gtest/gtest.h>

#include "GuildNoticeTestFixture.h"
#include "testing/WidgetDrivers.h"

using namespace guild_manage_test;
using engine::testkit::closeKeyboard;
using engine::testkit::typeInto;

namespace {

// Opens the editor the way a player does, through the board's write control, so the tests also
// cover the state the board keeps while its popup is up. The board pointer stays valid for checks
// made after the editor has closed.
class NoticeEditor : public GuildNoticeTest {
protected:
    // Pushes a board holding one notice, which is below the limit, so the tap gives an editor and
    // not the limit banner. A missing editor is reported here, but the null is still returned to
    // the caller.
    GuildNoticeWritePopup* openEditor() {
        board = openBoard({{2, "t2"}});
        tapNamed("noticeWrite");
        EXPECT_NE(editor(), nullptr);
        return editor();
    }
    // Typed text is added to what the box already holds: " new" typed on "t2" gives "t2 new". An
    // empty text skips the typing, yet the keyboard is still closed and a frame run, so empty and
    // filled boxes reach the next tap in the same state.
    void type(engine::ui::EditBox* box, const std::string& text) {
        if (!text.empty()) {
            EXPECT_TRUE(typeInto(h(), box, text, false));
        }
        closeKeyboard();
        h().step();
    }
    // Fills the title, then the body, then taps the write button. It does not wait for a reply, so
    // tests that need the verdict call settle() afterwards.
    void send(const std::string& title, const std::string& body) {
        type(editor()->titleField(), title);
        type(editor()->bodyField(), body);
        tapNode(editor()->writeButton());
    }
    GuildNoticeScene* board = nullptr;
};

// One send and its single outcome: a message, a banner or a request. The fields of the outcomes
// that do not apply are 0 or nullptr, and the test body skips their checks.
struct SendCase {
    const char* name;
    std::string title;
    std::string body;
    int alarm;                 // a message kind, or 0
    const char* banner;        // a banner text, or nullptr
    const char* sentTitle;     // the title sent, or nullptr when nothing is sent
};

class NoticeChecks : public NoticeEditor, public ::testing::WithParamInterface<SendCase> {};

// The order shows in the rows where two checks could fail. "the admin says" with an empty body
// gives message 75 and not banner 1489, so the word list runs before the empty checks; two empty
// boxes give 1490 and not 1489, so the title is looked at before the body.
TEST_P(NoticeChecks, TheWordListComesFirstThenTheEmptyTitleThenTheEmptyBody) {
    const SendCase& c = GetParam();
    openEditor();
    send(c.title, c.body);
    h().step();
    if (c.alarm) {
        EXPECT_TRUE(showsAlarm(c.alarm));
    }
    if (c.banner) {
        EXPECT_TRUE(showsBanner(c.banner));
        // One banner only: the first failing check ends the send, so two empty boxes do not also
        // report the body.
        EXPECT_EQ(bannerTexts().size(), 1u);
    }
    if (c.sentTitle) {
        ASSERT_EQ(sent("guild_addnotice"), 1u);
        // The title is compared with its own expected text because its line breaks go out as
        // spaces, while the body must arrive exactly as typed, breaks included.
        EXPECT_EQ(formValue(lastBodyOf("guild_addnotice"), "notice_title"), c.sentTitle);
        EXPECT_EQ(formValue(lastBodyOf("guild_addnotice"), "notice_body"), c.body);
        EXPECT_EQ(formValue(lastBodyOf("guild_addnotice"), "guild_index"), "7");
    } else {
        EXPECT_EQ(sent("guild_addnotice"), 0u);
        EXPECT_NE(editor(), nullptr);
        // The typed texts stay handed over as typed (line breaks of the title as spaces).
        EXPECT_EQ(gm()->selectedTexts[1], c.body);
    }
}

// The word match is case sensitive: "admin" is stopped, but "Admin" and "ADMIN" pass. A title of
// two line breaks counts as filled and goes out as two spaces. "a&b=c" and "100% + more" hold
// characters with a meaning in form data, so they come back whole only if they were escaped.
INSTANTIATE_TEST_SUITE_P(
    Editor, NoticeChecks,
    ::testing::Values(SendCase{"BothEmpty", "", "", 0, "globalstr1490", nullptr},
                      SendCase{"EmptyBody", "Raid", "", 0, "globalstr1489", nullptr},
                      SendCase{"ForbiddenTitleEmptyBody", "the admin says", "", 75, nullptr, nullptr},
                      SendCase{"ForbiddenHangulInBody", "Raid", "운영자 공지", 75, nullptr, nullptr},
                      SendCase{"CaseDiffers", "Admin", "ADMIN here", 0, nullptr, "Admin"},
                      SendCase{"TitleOfLineBreaks", "\n\n", "x", 0, nullptr, "  "},
                      SendCase{"LineBreakInTitle", "Raid\nat nine", "bring\npotions", 0, nullptr, "Raid at nine"},
                      SendCase{"FormCharacters", "a&b=c", "100% + more", 0, nullptr, "a&b=c"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty string is contained in every text, so one empty entry in the list blocks "Raid" and
// "tonight" although neither holds "zzz".
TEST_F(NoticeEditor, AnEmptyWordOfTheListStopsEveryNotice) {
    resource("filter.json", R"({"text":{"guildNoticeTextFilter":["zzz",""]}})");
    openEditor();
    send("Raid", "tonight");
    EXPECT_TRUE(showsAlarm(75));
    EXPECT_EQ(sent("guild_addnotice"), 0u);
}

// A returnvalue of 0 leads to a fresh list request, the banner and a closed editor.
TEST_F(NoticeEditor, AnAcceptedWriteShowsTheBannerOnTheBoardAndRebuildsItThenCloses) {
    answer("guild_addnotice", R"([{"returnvalue":0}])");
    answer("guild_getnotice", listReply({{2, "t2"}, {3, "t3"}}));
    // What an earlier guild reply left does not decide this write.
    gm()->guildReplyValue = 1004;
    openEditor();
    send("t3", "meet at the tower");
    EXPECT_TRUE(settle());
    h().step();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(board->popupOpen);
    // openBoard fills the list directly without a request, so the one counted here is the reload
    // after the write.
    EXPECT_EQ(sent("guild_getnotice"), 1u);
    EXPECT_TRUE(showsBanner("globalstr1526"));
    EXPECT_EQ(rowTitles(board), (std::vector<std::string>{"t3", "t2"}));
}

// A returnvalue other than 0 gives message 70. The editor keeps the typed texts so the player can
// try again, and no list is requested because nothing changed on the server.
TEST_F(NoticeEditor, ARefusedWriteShowsItsMessageAndTheEditorStaysWithItsTexts) {
    answer("guild_addnotice", R"([{"returnvalue":2}])");
    openEditor();
    send("t3", "meet at the tower");
    EXPECT_TRUE(settle());
    EXPECT_TRUE(showsAlarm(70));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->bodyField()->getText(), "meet at the tower");
    EXPECT_EQ(sent("guild_getnotice"), 0u);
}

// The editor starts from the chosen notice, so the count is right before anything is typed. Only
// the title is edited here, yet the request must carry the notice's index and the untouched body
// as well.
TEST_F(NoticeEditor, ModifyOpensWithTheNoticeAndItsCountAndSendsTheChange) {
    answer("guild_modifynotice", R"([{"returnvalue":0}])");
    answer("guild_getnotice", listReply({{2, "t2 new", "장비 정비"}}));
    board = openBoard({{2, "t2", "장비 점검\n내일"}});
    tapNamed("noticeModify");
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->kind(), GuildNoticeWritePopup::MODIFY);
    EXPECT_EQ(editor()->titleField()->getText(), "t2");
    EXPECT_EQ(editor()->bodyField()->getText(), "장비 점검\n내일");
    // 2 + 1 + 2 syllables, a line break and 2 more: 8.
    EXPECT_EQ(editor()->countText()->getString(), "globalstr1488 : 8/300");
    EXPECT_EQ(editor()->captionText()->getString(), "globalstr1523");
    type(editor()->titleField(), " new");
    tapNode(editor()->writeButton());
    EXPECT_TRUE(settle());
    const std::string body = lastBodyOf("guild_modifynotice");
    EXPECT_EQ(formValue(body, "notice_index"), "2");
    EXPECT_EQ(formValue(body, "notice_title"), "t2 new");
    EXPECT_EQ(formValue(body, "notice_body"), "장비 점검\n내일");
    h().step();
    EXPECT_TRUE(showsBanner("globalstr1525"));
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(rowTitles(board), std::vector<std::string>{"t2 new"});
}

// The five Hangul syllables take 15 bytes in UTF-8; a count of 5 shows that characters are counted
// and not bytes.
TEST_F(NoticeEditor, WriteModeCountsFromZeroInCodePoints) {
    openEditor();
    EXPECT_EQ(editor()->countText()->getString(), "globalstr1488 : 0/300");
    EXPECT_EQ(editor()->captionText()->getString(), "globalstr1487");
    type(editor()->bodyField(), "가나다라마");
    EXPECT_EQ(editor()->countText()->getString(), "globalstr1488 : 5/300");
    // Typing in the title changes no count.
    type(editor()->titleField(), "제목");
    EXPECT_EQ(editor()->countText()->getString(), "globalstr1488 : 5/300");
}

// The limits are counted in characters too: 20 syllables are 60 bytes, and neither the boxes nor
// the request may cut them short. The 21st and the 301st character are dropped.
TEST_F(NoticeEditor, TextsAtTheLimitsInThreeByteCharactersReachTheServerWhole) {
    answer("guild_addnotice", R"([{"returnvalue":0}])");
    answer("guild_getnotice", listReply({}));
    openEditor();
    std::string title;
    for (int i = 0; i < 20; ++i) title += "공";
    std::string body;
    // A break falls at i = 49, 99 and so on up to 299, which makes 6 breaks and 294 syllables. In
    // bytes that is 294 * 3 + 6 = 888, the size checked at the end.
    for (int i = 0; i < 300; ++i) body += (i % 50 == 49) ? "\n" : "한";
    // Typed beyond the limits: the boxes keep 20 and 300 characters.
    send(title + "지", body + "글");
    EXPECT_TRUE(settle());
    const std::string sentBody = lastBodyOf("guild_addnotice");
    EXPECT_EQ(formValue(sentBody, "notice_title"), title);
    EXPECT_EQ(formValue(sentBody, "notice_body"), body);
    EXPECT_EQ(formValue(sentBody, "notice_body").size(), 294u * 3u + 6u);
}

TEST_F(NoticeEditor, TheBackKeyWaitsForTheEditorsRequestThenClosesOnlyTheEditor) {
    // The reply is held back for 30 so that the back key, pressed a few frames after the send,
    // meets a request that is still running.
    http->on(engine::HttpMethod::POST, page("guild_addnotice"), Reply::ok(R"([{"returnvalue":2}])").after(30));
    openEditor();
    send("t3", "body");
    h().step(3);
    // This press must do nothing: closing now would remove the editor before its verdict arrives.
    h().backKey();
    h().step();
    EXPECT_NE(editor(), nullptr);
    EXPECT_NE(h().find<GuildNoticeScene>(), nullptr);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(showsAlarm(70));
    h().step(4);
    // With the refusal in, the key closes the editor alone. The board is still the running scene,
    // and it takes a further press to return to the screen below.
    h().backKey();
    h().step();
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(board->popupOpen);
    EXPECT_EQ(h().scene(), board);
    h().step(4);
    h().backKey();
    h().step(2);
    EXPECT_EQ(h().scene(), below);
}

// The body's trailing line break is counted, giving 5 + 1 = 6 of 300.
TEST_F(NoticeEditor, TheViewerCountsTheBodyAndShowsItsTopFirst) {
    openBoard({{4, "t4", "다섯글자요\n"}});
    tapNode(openArea(4));
    ASSERT_NE(viewer(), nullptr);
    // Five syllables and a line break.
    EXPECT_EQ(viewer()->countText()->getString(), "globalstr1488 : 6/300");
    // The container is one line taller than the body's lines, its top edge at the view's top.
    const float height = viewer()->bodyContainer()->getContentSize().height;
    // The offset is 338 minus the container's height, so a container 400 high would start at -62,
    // with its first line in view.
    EXPECT_FLOAT_EQ(viewer()->bodyView()->getContentOffset().y + height, 338.f);
    // The back key closes only the viewer; the board stays.
    h().step(4);
    h().backKey();
    h().step();
    EXPECT_EQ(viewer(), nullptr);
    EXPECT_NE(h().find<GuildNoticeScene>(), nullptr);
}

}  // namespace
