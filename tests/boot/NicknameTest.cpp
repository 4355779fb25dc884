// Nicknames: the device's checks of a typed name, what the entry popup sends for it, and what
// the confirmation does with each answer of the server.
#include <gtest/gtest.h>

#include "BootTestFixture.h"
#include "boot/IdChangePopup.h"
#include "boot/LastIdChangePopup.h"
#include "boot/NicknameCheck.h"
#include "net/ReloadPopup.h"
#include "engine/scene/Label.h"
#include "testing/WidgetDrivers.h"
#include "ui/AlarmPopup.h"

namespace {

using boot_test::BootTest;

// ----- The checks -----------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    const char* typed;
    int diamonds;
    NicknameCheck::Result result;
    // What check leaves in its output argument. It is filled on refusals too, so "dark word" is
    // refused and still comes back as "darkword".
    const char* sent;
};

// Serves the parameterized test and the plain TEST_F below. The plain one runs without a
// parameter, so it must not call GetParam.
class NicknameChecks : public BootTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(NicknameChecks, RefuseOrPassTheNameThatWouldBeSent) {
    const CheckCase& c = GetParam();
    std::string name;
    EXPECT_EQ(NicknameCheck::check(c.typed, c.diamonds, true, name), c.result);
    EXPECT_EQ(name, c.sent);
}

// The cases fix the order of the tests: diamonds first, then forbidden words, then special
// characters. "Boss." with 10 diamonds breaks all three rules and yields DIAMONDS; "Boss!" with
// 300 yields FORBIDDEN_WORD. The balance limit is inclusive, 300 passing and 299 failing. Word
// matching is case-sensitive, and a space is removed while a tab stays.
INSTANTIATE_TEST_SUITE_P(
    Names, NicknameChecks,
    ::testing::Values(
        CheckCase{"space_in_the_middle", "Thorn ling", 300, NicknameCheck::PASSED, "Thornling"},
        CheckCase{"tab_stays", "Thorn\tling", 300, NicknameCheck::PASSED, "Thorn\tling"},
        CheckCase{"underscore_and_hyphen", "a_b-c", 300, NicknameCheck::PASSED, "a_b-c"},
        CheckCase{"empty", "", 300, NicknameCheck::PASSED, ""},
        CheckCase{"full_stop", "a.b", 300, NicknameCheck::SPECIAL_CHARACTER, "a.b"},
        CheckCase{"bracket", "[x]", 5000, NicknameCheck::SPECIAL_CHARACTER, "[x]"},
        CheckCase{"quote", "say\"hi", 300, NicknameCheck::SPECIAL_CHARACTER, "say\"hi"},
        CheckCase{"backslash", "a\\b", 300, NicknameCheck::SPECIAL_CHARACTER, "a\\b"},
        CheckCase{"forbidden_word", "thedarkword", 300, NicknameCheck::FORBIDDEN_WORD, "thedarkword"},
        // The word is looked for in the name as sent: spaces cannot hide it.
        CheckCase{"forbidden_word_spaced_out", "dark word", 300, NicknameCheck::FORBIDDEN_WORD, "darkword"},
        CheckCase{"forbidden_word_other_case", "boss", 300, NicknameCheck::PASSED, "boss"},
        CheckCase{"forbidden_word_outranks_special", "Boss!", 300, NicknameCheck::FORBIDDEN_WORD, "Boss!"},
        CheckCase{"too_few_diamonds", "Thorn", 299, NicknameCheck::DIAMONDS, "Thorn"},
        CheckCase{"diamonds_outrank_everything", "Boss.", 10, NicknameCheck::DIAMONDS, "Boss."},
        CheckCase{"word_of_another_list", "notice-only", 300, NicknameCheck::PASSED, "notice-only"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NicknameChecks, AMissingOrBrokenWordListSkipsTheWordTest) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Leaves out the boot fixtures, which hold the word list. The narrowed paths do not reach
    // later tests, because BootResources sets all three again in each SetUp.
    files.setSearchPaths({boot_test::fixtures() + "/core/res"});
    files.purgeCachedEntries();
    EXPECT_TRUE(NicknameCheck::forbiddenWords().empty());
    std::string name;
    // The table above refuses this same word when the list is found, so a pass here comes from the
    // empty list and not from the name.
    EXPECT_EQ(NicknameCheck::check("darkword", 300, true, name), NicknameCheck::PASSED);
    EXPECT_EQ(NicknameCheck::forbiddenWords().size(), 0u);
}

// ----- The entry popup ------------------------------------------------------------------------

class NicknameEntry : public BootTest {
protected:
    // The base SetUp has to come first, since it creates the harness that h() dereferences. The
    // player starts as one who pays for a change: idmakeonoff is 1 and the 1000 diamonds cover the
    // price of 300.
    void SetUp() override {
        BootTest::SetUp();
        h().run(engine::Scene::create());
        data.setmydiavalue(1000);
        data.setidmakeonoff(1);
        popup = IdChangePopup::create();
        h().scene()->addChild(popup, 99999);
        h().step(1);
    }

    // Types the text and presses the entry popup's change button, then runs a frame. A failed
    // ASSERT here returns from this helper alone; the calling test goes on to its own
    // expectations.
    void typeAndChange(const std::string& text) {
        ASSERT_TRUE(engine::testkit::typeInto(h(), popup->getNameField(), text));
        h().touch(640.f, 215.f);
        h().step(1);
    }

    // Stops at the first frame that shows the text and gives up after 15 frames, about a quarter
    // of a second at 1/59 s each.
    bool bannerShows(const char* text) {
        return h().stepUntil([&] { return h().showsText(text); }, 15);
    }

    // Valid while the popup is on the scene. Tests that expect it to close look it up with find
    // instead of following this pointer.
    IdChangePopup* popup = nullptr;
};

TEST_F(NicknameEntry, APassedNameIsStoredWithoutSpacesAndSentFormEncoded) {
    answer("uservalue", Reply::ok("[{\"return\":1}]"));
    typeAndChange("가+나 다=1");
    // The device keeps the plain name with just the space gone; percent-encoding is applied to the
    // request body alone.
    EXPECT_EQ(store().getString("savlastidchange"), "가+나다=1");
    ASSERT_EQ(http->requestsTo(page("uservalue")).size(), 1u);
    const std::string body = lastBodyTo("uservalue");
    // The plus and equals signs must travel as %2B and %3D. In a form body a bare plus is read as
    // a space and a bare equals sign separates a key from its value.
    EXPECT_NE(body.find("code=10&changeid=%EA%B0%80%2B%EB%82%98%EB%8B%A4%3D1"), std::string::npos) << body;
    EXPECT_EQ(body.find("&1"), std::string::npos) << body;
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LastIdChangePopup>() != nullptr; }, 10));
    EXPECT_EQ(h().find<LastIdChangePopup>()->getNameLabel()->getString(), "가+나다=1");
}

struct RefusedCase {
    const char* name;
    const char* typed;
    int diamonds;
    const char* banner;
};

class NicknameRefusals : public NicknameEntry, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(NicknameRefusals, ShowTheirMessageAndSendNothing) {
    const RefusedCase& c = GetParam();
    // A known earlier value makes a wrongly stored name visible: a refusal has to leave it as it
    // was.
    store().setString("savlastidchange", "Before");
    // Set after SetUp has already created the popup, so the 299 case also shows that the balance
    // is read at the press and not when the popup opens.
    data.setmydiavalue(c.diamonds);
    typeAndChange(c.typed);
    EXPECT_TRUE(bannerShows(c.banner)) << c.banner;
    EXPECT_TRUE(http->requests().empty());
    EXPECT_EQ(store().getString("savlastidchange"), "Before");
    // The field keeps the text exactly as typed, including the space in "dark word", so the player
    // can correct it.
    EXPECT_EQ(popup->getNameField()->getText(), c.typed);
}

// These banners are the ones the confirmation shows for the server's answers 4, 3 and 5, so a
// refusal reads the same from the device and from the server.
INSTANTIATE_TEST_SUITE_P(Refusals, NicknameRefusals,
                         ::testing::Values(RefusedCase{"special_character", "Bad.Name", 1000, "text 83"},
                                           RefusedCase{"forbidden_word", "dark word", 1000, "text 76"},
                                           RefusedCase{"under_300_diamonds", "Fine", 299, "text 3"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NicknameEntry, ATakenNameShowsItsMessageAndThePopupStays) {
    answer("uservalue", Reply::ok("[{\"return\":2}]"));
    typeAndChange("Taken");
    EXPECT_TRUE(bannerShows("text 79"));
    EXPECT_EQ(h().find<LastIdChangePopup>(), nullptr);
    EXPECT_EQ(h().find<IdChangePopup>(), popup);
}

TEST_F(NicknameEntry, TheFieldTakesTenCharactersAtMost) {
    // Twelve letters are typed; the last two, k and l, are dropped.
    ASSERT_TRUE(engine::testkit::typeInto(h(), popup->getNameField(), "abcdefghijkl"));
    EXPECT_EQ(popup->getNameField()->getText(), "abcdefghij");
}

TEST_F(NicknameEntry, AChangeEndsWithTheNewNicknameAndThePriceAndBothPopupsClose) {
    // Both requests go to the same page, so single-use answers are queued in sending order: 1 lets
    // the name through to the confirmation, 55 completes the change.
    answer("uservalue", Reply::ok("[{\"return\":1}]"), 1);
    answer("uservalue", Reply::ok("[{\"return\":55}]"), 1);
    typeAndChange("New Name");
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LastIdChangePopup>() != nullptr; }, 10));
    h().touch(770.f, 170.f);
    ASSERT_TRUE(h().stepUntil([&] { return h().find<IdChangePopup>() == nullptr; }, 10));
    EXPECT_EQ(h().find<LastIdChangePopup>(), nullptr);
    const auto sent = http->requestsTo(page("uservalue"));
    ASSERT_EQ(sent.size(), 2u);
    // The first request, sent by the entry popup, carries code=10; the confirmation's carries
    // code=9 with the same space-free name.
    EXPECT_NE(sent[1].body.find("code=9&changeid=NewName"), std::string::npos) << sent[1].body;
    EXPECT_EQ(store().getString("savsetmyidchar"), "NewName");
    // 1000 less the price of 300.
    EXPECT_EQ(data.getmydiavalue(), 700);
    EXPECT_EQ(data.getrealtempvalue18(), 1);
    EXPECT_EQ(data.getmainvaluenew(), 3);
}

// A change whose every sending failed: the confirmation, under its request's reload popup or
// right after the player asked for the retry, is closed with Cancel or the back key. It stays
// for its request's answer: the retry's answer (the server renamed the player and took 300
// diamonds) is taken, the device holds what the server holds, and no wait is left.
struct ClosedUnderItsRequest {
    const char* name;
    bool backKey;        // else Cancel
    bool afterTheRetry;  // in the same moment as the retry's press, else while the reload popup stands
};

class NicknameClosedUnderItsRequest : public NicknameEntry,
                                      public ::testing::WithParamInterface<ClosedUnderItsRequest> {};

TEST_P(NicknameClosedUnderItsRequest, TheConfirmationStaysForTheRetrysAnswer) {
    const ClosedUnderItsRequest& c = GetParam();
    answer("uservalue", Reply::ok("[{\"return\":1}]"), 1);
    // The change's first sending and its four re-sends fail; the retry's is answered.
    answer("uservalue", Reply::failure(), 5);
    answer("uservalue", Reply::ok("[{\"return\":55}]"), 1);
    typeAndChange("New Name");
    ASSERT_TRUE(h().stepUntil([&] { return h().find<LastIdChangePopup>() != nullptr; }, 10));
    h().touch(770.f, 170.f);
    // Allows 59 * 20 = 1180 frames, 20 seconds of game time, for the failed sendings to run out
    // before the reload popup appears.
    ASSERT_TRUE(h().stepUntil([&] { return h().find<ReloadPopup>() != nullptr; }, 59 * 20));
    // One request for the name check, the change's first sending and its four re-sends.
    ASSERT_EQ(http->requestsTo(page("uservalue")).size(), 6u);
    h().step(3);
    // Closes the confirmation in the way the case asks for. The touch at x 510 is Cancel; the one
    // at x 770 above confirms.
    const auto close = [&] {
        if (c.backKey) {
            // Let down however the key's hold stands: the confirmation must not go either way.
            data.setbackbuttoncnt(0);
            h().backKey();
        } else {
            h().touch(510.f, 170.f);
        }
    };
    ReloadPopup* reload = h().find<ReloadPopup>();
    engine::Sprite* retry = reload->rightButton();
    // A position is relative to the parent, so the parent converts it to world space for the
    // touch. Half the height is added to move the point up from the sprite's position into the
    // button. It is worked out once, before either branch closes anything.
    const engine::Vec2 retryAt = retry->getParent()->convertToWorldSpace(
        retry->getPosition() + engine::Vec2(0.f, retry->getContentSize().height * 0.5f));
    if (c.afterTheRetry) {
        // No frames are stepped between the two presses, so the close request arrives before the
        // retry can be answered.
        h().touch(retryAt);
        close();
    } else {
        close();
        // Gives a close time to take effect, so that finding the confirmation afterwards means it
        // really stayed.
        h().step(3);
        ASSERT_NE(h().find<LastIdChangePopup>(), nullptr) << "closed under its request's reload popup";
        h().touch(retryAt);
    }
    ASSERT_TRUE(h().stepUntil([&] { return h().find<IdChangePopup>() == nullptr; }, 120))
        << "the retry's answer was taken by no screen";
    EXPECT_EQ(h().find<LastIdChangePopup>(), nullptr);
    // The six earlier requests plus the single retry.
    EXPECT_EQ(http->requestsTo(page("uservalue")).size(), 7u);
    EXPECT_EQ(store().getString("savsetmyidchar"), "NewName");
    // Charged once, 1000 - 300, although the change was sent six times.
    EXPECT_EQ(data.getmydiavalue(), 700);
    EXPECT_EQ(data.getwhatserverloading(), 0);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
}

// Both ways of closing, each at both moments.
INSTANTIATE_TEST_SUITE_P(Ways, NicknameClosedUnderItsRequest,
                         ::testing::Values(ClosedUnderItsRequest{"CancelUnderTheReloadPopup", false, false},
                                           ClosedUnderItsRequest{"BackKeyUnderTheReloadPopup", true, false},
                                           ClosedUnderItsRequest{"CancelWithTheRetry", false, true},
                                           ClosedUnderItsRequest{"BackKeyWithTheRetry", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- The confirmation's answers ----------------------------------------------------------------

struct AnswerCase {
    const char* name;
    int idmakeonoff;
    // The server's return value for the confirmation's request.
    int result;
    bool done;
    // Empty when no message is checked.
    const char* banner;
};

// Opens the confirmation directly, without the entry popup, so each test must itself store the
// name that the entry popup would have left in savlastidchange.
class NicknameAnswers : public BootTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(NicknameAnswers, FinishTheNameOrShowWhyNot) {
    const AnswerCase& c = GetParam();
    h().run(engine::Scene::create());
    data.setidmakeonoff(c.idmakeonoff);
    // Exactly the price, so a finished change must end at 0 and a charge on a refusal would show
    // as well.
    data.setmydiavalue(300);
    store().setString("savlastidchange", "Fresh");
    store().setString("savsetmyidchar", "Old");
    answer("uservalue", Reply::ok("[{\"return\":" + std::to_string(c.result) + "}]"));
    auto* popup = LastIdChangePopup::create();
    h().scene()->addChild(popup, 100000);
    h().step(1);
    h().touch(770.f, 170.f);
    h().step(4);

    EXPECT_EQ(h().find<LastIdChangePopup>() == nullptr, c.done);
    if (c.banner[0]) {
        EXPECT_TRUE(h().showsText(c.banner)) << c.banner;
    }
    // On success the pending name replaces the current one; on a refusal the old nickname stays.
    EXPECT_EQ(store().getString("savsetmyidchar"), c.done ? "Fresh" : "Old");
    if (c.idmakeonoff == 1) {
        EXPECT_EQ(data.getmydiavalue(), c.done ? 0 : 300);
        EXPECT_EQ(data.getrealtempvalue18(), c.done ? 1 : 0);
    } else {
        // A first nickname is free: the 300 diamonds remain even when it succeeds. Success is
        // flagged in realtempvalue19 instead of realtempvalue18, and idmakeonoff turns to 1, the
        // value under which a change costs diamonds.
        EXPECT_EQ(data.getmydiavalue(), 300);
        EXPECT_EQ(data.getrealtempvalue19(), c.done ? 1 : 0);
        EXPECT_EQ(data.getidmakeonoff(), c.done ? 1 : 0);
    }
}

// Among these answers 55 alone finishes the name. An answer of 1, which lets a name through in the
// entry popup, is a refusal here, and the unlisted answer 7 falls back to the message for a taken
// name, text 79.
INSTANTIATE_TEST_SUITE_P(
    Answers, NicknameAnswers,
    ::testing::Values(AnswerCase{"change_done", 1, 55, true, ""},
                      AnswerCase{"change_answered_1", 1, 1, false, "text 78"},
                      AnswerCase{"change_taken", 1, 2, false, "text 79"},
                      AnswerCase{"change_forbidden", 1, 3, false, "text 76"},
                      AnswerCase{"change_special", 1, 4, false, "text 83"},
                      AnswerCase{"change_diamonds", 1, 5, false, "text 3"},
                      AnswerCase{"change_unknown_answer", 1, 7, false, "text 79"},
                      AnswerCase{"first_nickname_done", 0, 55, true, ""},
                      AnswerCase{"first_nickname_not_now", 0, 100, false, "text 78"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
