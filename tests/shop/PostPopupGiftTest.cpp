// The platform's gift items in the mailbox: granted on the device at a press, reported to the
// game server, deleted at the platform and shown on the reward overlay; a claimed row gives
// nothing more; a list that never comes leaves the rest of the mailbox working.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "PostPopupFixture.h"
#include "engine/ui/Button.h"
#include "engine/storage/SettingsStore.h"
#include "net/ReloadPopup.h"
#include "net/ServerHelper.h"
#include "shop/PostBoxInfoPopup.h"
#include "testing/ScreenQueries.h"
#include "support/ReloadRetry.h"
#include "ui/AlarmKind.h"

namespace {

class MailGift : public PostPopupFixture {
public:
    // The mailbox with one server post (slot 98) and these gifts above it, their list in.
    PostPopup* openWithGifts(const std::vector<std::pair<std::string, std::string>>& gifts, std::size_t firstId = 0) {
        posts({{10, 0, 3600, 1}});
        platformAnswers(mailList(gifts, firstId));
        PostPopup* popup = open();
        settlePlatform();
        return popup;
    }
    engine::Node* overlay() const { return h().findByName("rewardOverlay"); }
    std::string overlayCount() const {
        auto* label = dynamic_cast<engine::Label*>(h().findByName("rewardCount"));
        return label ? label->getString() : "<none>";
    }
    std::string overlayIcon() const { return picture(dynamic_cast<engine::Sprite*>(h().findByName("rewardIcon"))); }
    // The mailbox opened over the town, with one server post and this gift, its list in (the
    // mails' ids from `firstId` on).
    PostPopup* openOverTown(MainScene* lobby, const std::string& item, std::size_t firstId = 0) {
        posts({{10, 0, 3600, 1}});
        platformAnswers(mailList({{item, "A gift"}}, firstId));
        PostPopup* popup = PostPopup::create();
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(0.f, 0.f));
        lobby->addChild(popup, 99999);
        h().step();
        settlePlatform();
        return popup;
    }
    // The player claims a slot's gift and closes its reward; the platform fails the delete, so no
    // list is read again.
    void claimFailingTheDelete(PostPopup* popup, int slot) {
        platformAnswers(R"({"success": false})");
        tapSlot(slot);
        popup->onOkRewardClick();
        ASSERT_TRUE(settleReport());
    }
};

// A platform list that comes in is counted in its own frame and its rows dressed on the next one:
// a touch in between claims nothing.
TEST_F(MailGift, AListThatComesInIsCountedInItsFrameAndItsRowsDressedOnTheNext) {
    posts({{10, 0, 3600, 1}});
    platformAnswers(mailList({{"d100", "A gift"}}));
    save.setmydiavalue(500);
    PostPopup* popup = open();
    ASSERT_TRUE(h().stepUntil([popup] { return popup->getCountLabel()->getString() == "rows 2"; }, 20));
    EXPECT_EQ(popup->giftRows(), 0);
    EXPECT_EQ(popup->slotFrame(97), nullptr);
    tapSlot(97);
    EXPECT_EQ(save.getmydiavalue(), 500);
    EXPECT_EQ(overlay(), nullptr);
    h().step();
    EXPECT_EQ(popup->giftRows(), 1);
    EXPECT_EQ(popup->getCountLabel()->getString(), "rows 2");
    EXPECT_EQ(text(popup->titleOf(97)), "A gift");
    EXPECT_EQ(popup->amountOf(97)->getString(), "100");
    platformAnswers(R"({"success": false})");
    tapSlot(97);
    EXPECT_EQ(save.getmydiavalue(), 600);
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(MailGift, AGiftIsGrantedReportedDeletedAndShown) {
    struct Case {
        const char* item;
        int diamonds;
        int tickets;
        const char* page;
        const char* field;
        const char* reported;
        int rewardCode;
        const char* icon;
        const char* row;
        const char* count;
    };
    const Case cases[] = {
        {"d100", 600, 10, "csdia", "cs_dia", "100", 1, "Popup/postdia.png", "100", "100"},
        {"x5", 500, 15, "diashoporvel3", "code", "20005", 2, "Popup/postticket.png", "5", "5"},
        {"d1500", 2000, 10, "csdia", "cs_dia", "1500", 1, "Popup/postdia.png", "1500", "1,500"},
        {"t", 500, 10, "diashoporvel3", "code", "20000", 2, "Popup/postticket.png", "0", "0"},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.item);
        save.setmydiavalue(500);
        save.setmyticketvalue(10, false);
        http->clearRequests();
        // Each a mail of its own: a claimed one whose delete failed is never listed as a gift again.
        PostPopup* popup = openWithGifts({{c.item, "A gift"}}, n);
        EXPECT_EQ(popup->amountOf(97)->getString(), c.row);
        platformAnswers(R"({"success": false})");
        tapSlot(97);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_EQ(save.getmyticketvalue(), c.tickets);
        EXPECT_EQ(save.getrealtempvalue17(), c.rewardCode);
        EXPECT_EQ(save.getmainvaluenew(), 9);
        EXPECT_EQ(overlayIcon(), c.icon);
        EXPECT_EQ(overlayCount(), c.count);
        ASSERT_NE(overlay(), nullptr);
        EXPECT_EQ(overlay()->getParent(), popup);
        EXPECT_EQ(overlay()->getLocalZOrder(), 999999);
        h().step(3);
        EXPECT_EQ(fieldSent(c.page, c.field), (std::vector<std::string>{c.reported}));
        const std::vector<SentCall> calls = platformCalls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[1].function, "deleteMail");
        EXPECT_EQ(calls[1].json, R"({"mailId":"m)" + std::to_string(n) + R"("})");
        EXPECT_EQ(sent("postbox"), 0u) << "the mailbox does not wait on the report";
        popup->removeFromParent();
        ServerWait::clear();
        resetPlatformClient();
    }
}

// A gift claimed in the mailbox over the town, its report refused by the server (it granted
// nothing): the mailbox's own grant is taken back, so that the stored balance and the town's bar
// once the mailbox closes show what the server holds. A report it took without naming a balance
// keeps the grant.
struct RefusedGiftReport {
    const char* name;
    const char* item;
    const char* page;
    const char* reply;
    int diamonds;  // after the reply, from 500
    int tickets;   // after the reply, from 10
};

void PrintTo(const RefusedGiftReport& c, std::ostream* out) { *out << c.name; }

class MailGiftReport : public MailGift, public ::testing::WithParamInterface<RefusedGiftReport> {
public:
    static bool isUnder(const engine::Node* node, const engine::Node* above) {
        for (; node && above; node = node->getParent()) {
            if (node == above) return true;
        }
        return false;
    }
};

TEST_P(MailGiftReport, RefusedTakesTheGiftBackOnTheDeviceAndTheTown) {
    const RefusedGiftReport& c = GetParam();
    answerWithStoredReplies();
    save.setmydiavalue(500);
    save.setmyticketvalue(10, false);
    MainScene* lobby = openTown();
    ASSERT_TRUE(finishWaits());
    PostPopup* popup = openOverTown(lobby, c.item);
    platformAnswers(R"({"success": false})");
    // Answered half a second on: the town's bar has shown the gift meanwhile.
    answer(c.page, Reply::ok(c.reply).after(30), 1);
    tapSlot(97);
    // The town's bar under the mailbox within two frames of the answer, and once the mailbox has
    // closed.
    const auto expectTownShows = [&](const char* when, const engine::Node* mailboxShown) {
        SCOPED_TRACE(when);
        std::vector<std::string> texts;
        for (engine::Label* label : h().findAllOf<engine::Label>(lobby)) {
            if (!isUnder(label, mailboxShown)) texts.push_back(label->getString());
        }
        const auto shows = [&texts](const std::string& text) { return std::ranges::count(texts, text); };
        EXPECT_GE(shows(std::to_string(c.diamonds)), 1) << "the town's bar shows the diamonds held";
        EXPECT_EQ(shows(c.diamonds == 500 ? "600" : "500"), 0);
    };
    ASSERT_TRUE(settleReport());
    h().step(2);
    EXPECT_EQ(save.getmydiavalue(), c.diamonds);
    EXPECT_EQ(save.getmyticketvalue(), c.tickets);
    EXPECT_EQ(save.getwhatserverloading(), 0) << "the report's answer was left to no screen";
    ASSERT_EQ(mailbox(), popup);
    expectTownShows("under the mailbox", popup);
    popup->onOkRewardClick();
    h().step(4);
    h().backKey();
    ASSERT_EQ(mailbox(), nullptr);
    h().step(60);
    expectTownShows("the mailbox closed", nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, MailGiftReport,
    ::testing::Values(RefusedGiftReport{"DiamondsRefused", "d100", "csdia", R"([{"return":0}])", 500, 10},
                      RefusedGiftReport{"DiamondsRefusedAnotherVerdict", "d100", "csdia", R"([{"return":100}])", 500, 10},
                      RefusedGiftReport{"DiamondsTakenNoBalanceNamed", "d100", "csdia", R"([{"return":1}])", 600, 10},
                      RefusedGiftReport{"TicketsRefused", "x5", "diashoporvel3", R"([{"return":100}])", 500, 10},
                      RefusedGiftReport{"TicketsTaken", "x5", "diashoporvel3", R"([{"return":1}])", 500, 15}),
    [](const ::testing::TestParamInfo<RefusedGiftReport>& info) { return std::string(info.param.name); });

// A gift claimed in the mailbox over the town, its report answered: the mailbox takes the answer,
// so no wait is left once it closes, and the town's own request that waits until no request
// holds the values (the day's quest reset) goes out.
TEST_F(MailGift, AGiftsAnsweredReportLeavesNoWaitForTheTownBeneath) {
    answerWithStoredReplies();
    answer("dayquestinit", Reply::ok(R"([{"return":1}])"));
    save.setmydiavalue(500);
    MainScene* lobby = openTown();
    ASSERT_TRUE(finishWaits());
    PostPopup* popup = openOverTown(lobby, "d100");
    platformAnswers(R"({"success": false})");
    answer("csdia", Reply::ok(R"([{"return":1,"result_dia":600}])"), 1);
    tapSlot(97);
    ASSERT_TRUE(settleReport());
    h().step(2);
    EXPECT_EQ(save.getmydiavalue(), 600);
    EXPECT_EQ(save.getwhatserverloading(), 0) << "the report's answer was left to no screen";
    popup->onOkRewardClick();
    h().step(4);
    h().backKey();
    ASSERT_EQ(mailbox(), nullptr);
    save.setdayquestinitcnt(0);
    EXPECT_TRUE(h().stepUntil([this] { return sent("dayquestinit") == 1; }, 60));
}

// A gift's report over the town: taken, the device holds the balance the server names; refused
// (the server holds no such gift), the diamonds the mailbox granted before it reported them go,
// and the town's bar beneath shows the balance the device holds, under the mailbox and after it.
TEST_F(MailGift, AGiftsReportSettlesTheDiamondsTheTownShows) {
    struct Case {
        const char* answer;
        int diamonds;
        const char* shown;
    };
    const Case cases[] = {
        {R"([{"return":1,"result_dia":800}])", 800, "800"},
        {R"([{"return":0}])", 700, "700"},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.answer);
        answerWithStoredReplies();
        MainScene* lobby = openTown();
        ASSERT_TRUE(finishWaits());
        save.setmydiavalue(700);
        // Each a mail of its own: a claimed one is never granted again.
        PostPopup* popup = openOverTown(lobby, "d100", n);
        // The platform fails the gift's delete, so no list is read again.
        platformAnswers(R"({"success": false})");
        answer("csdia", Reply::ok(c.answer), 1);
        tapSlot(97);
        EXPECT_EQ(save.getmydiavalue(), 800) << "granted at the press";
        ASSERT_TRUE(settleReport());
        h().step(2);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_NE(engine::testkit::findLabel(h(), c.shown, lobby), nullptr) << "the town's bar under the mailbox";
        popup->onOkRewardClick();
        h().step(4);
        h().backKey();
        ASSERT_EQ(mailbox(), nullptr);
        h().step(4);
        EXPECT_NE(engine::testkit::findLabel(h(), c.shown, lobby), nullptr) << "the town's bar";
        ServerWait::clear();
        resetPlatformClient();
    }
}

TEST_F(MailGift, AClaimedGiftCannotBeClaimedAgainWhetherOrNotItsDeletionWorks) {
    PostPopup* popup = openWithGifts({{"d100", "Gift"}, {"d7", "Other"}});
    platformAnswers(R"({"success": false, "detail": 2})");
    tapSlot(96);
    EXPECT_EQ(save.getmydiavalue(), 600);
    EXPECT_FALSE(popup->claimCaptionOf(96)->isVisible()) << "marked claimed at once";
    EXPECT_TRUE(popup->claimCaptionOf(97)->isVisible());
    popup->onOkRewardClick();
    h().step(4);
    // The deletion failed: no new list, the row stays, claimed.
    EXPECT_EQ(platformFunctions(), (std::vector<std::string>{"getMailList", "deleteMail"}));
    EXPECT_EQ(text(popup->titleOf(96)), "Gift");
    ASSERT_TRUE(settleReport());
    tapSlot(96);
    h().step(4);
    EXPECT_EQ(save.getmydiavalue(), 600);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(sent("csdia"), 1u);
    EXPECT_EQ(platformFunctions().size(), 2u);
    // A rebuild for a server claim keeps the mark with the item.
    popup->serverFunction();
    popup->positionFunction();
    popup->addOrvelPost();
    EXPECT_FALSE(popup->claimCaptionOf(96)->isVisible());
    // The other gift still gives.
    tapSlot(97);
    EXPECT_EQ(save.getmydiavalue(), 607);
}

// A claimed gift whose delete failed is listed again at the next opening: it is kept on the
// device as granted, so it is neither shown nor granted again, and its delete is sent again.
TEST_F(MailGift, AGiftWhoseDeleteFailedIsNeverGrantedAgainAtTheNextOpening) {
    PostPopup* first = openWithGifts({{"d100", "Gift"}, {"d7", "Other"}});
    platformAnswers(R"({"success": false, "detail": 2})");
    tapSlot(96);
    EXPECT_EQ(save.getmydiavalue(), 600);
    first->onOkRewardClick();
    ASSERT_TRUE(settleReport());
    first->removeFromParent();
    ServerWait::clear();
    h().step();

    // The platform still lists it; the second opening's list asks for its delete again.
    http->clearRequests();
    platformAnswers(mailList({{"d100", "Gift"}, {"d7", "Other"}}));
    platformAnswers(R"({"success": false})");
    PostPopup* second = open();
    settlePlatform();
    EXPECT_EQ(second->giftRows(), 1) << "only the gift not yet claimed";
    EXPECT_EQ(text(second->titleOf(97)), "Other");
    const std::vector<SentCall> calls = platformCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].function, "deleteMail");
    EXPECT_EQ(calls[1].json, R"({"mailId":"m0"})");
    tapSlot(96);
    h().step(4);
    EXPECT_EQ(save.getmydiavalue(), 600) << "nothing granted twice";
    EXPECT_EQ(sent("csdia"), 0u);
    second->removeFromParent();
    h().step();

    // A third opening: the delete goes through, the list read after it no longer holds the mail
    // and the device lets it go.
    http->clearRequests();
    platformAnswers(mailList({{"d100", "Gift"}, {"d7", "Other"}}));
    platformAnswers(R"({"success": true})");
    platformAnswers(R"({"success": true, "result": [{"mailId": "m1", "item": "d7", "message": "Other"}]})");
    PostPopup* third = open();
    settlePlatform();
    h().step(4);
    EXPECT_EQ(platformFunctions(), (std::vector<std::string>{"getMailList", "deleteMail", "getMailList"}));
    EXPECT_EQ(third->giftRows(), 1);
    EXPECT_EQ(engine::SettingsStore::getInstance().getInt("savorvelclaimedcount"), 0);
    tapSlot(97);
    EXPECT_EQ(save.getmydiavalue(), 607) << "the other gift gives once";
}

// A mail id is granted once whatever the list holds; gifts without a mail id are each their own.
// The player claims every row shown; each delete fails, so that nothing is read again.
TEST_F(MailGift, AMailIsGrantedOnceHoweverOftenTheListNamesIt) {
    struct Case {
        const char* name;
        std::string list;
        int rows;
        int diamonds;                       // from 500
        std::vector<std::string> reported;  // the diamonds each report names, in order
        std::vector<std::string> deleted;   // the mail ids the deletes name, in order
    };
    const auto mail = [](const char* id, const char* item) {
        return std::string(R"({"mailId": ")") + id + R"(", "item": ")" + item + R"(", "message": "Gift"})";
    };
    const auto list = [](const std::vector<std::string>& mails) {
        std::string out = R"({"success": true, "result": [)";
        for (std::size_t i = 0; i < mails.size(); ++i) out += (i ? ", " : "") + mails[i];
        return out + "]}";
    };
    const Case cases[] = {
        {"the same mail twice", list({mail("a0", "d200"), mail("a0", "d200")}), 1, 700, {"200"}, {"a0"}},
        {"a mail twice with another between", list({mail("b0", "d200"), mail("b1", "d5"), mail("b0", "d200")}), 2,
         705, {"200", "5"}, {"b0", "b1"}},
        {"two gifts without a mail id", list({mail("", "d100"), mail("", "d7")}), 2, 607, {"100", "7"}, {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save.setmydiavalue(500);
        http->clearRequests();
        posts({{10, 0, 3600, 1}});
        platformAnswers(c.list);
        PostPopup* popup = open();
        settlePlatform();
        ASSERT_EQ(popup->giftRows(), c.rows);
        for (int row = 0; row < c.rows; ++row) claimFailingTheDelete(popup, 98 - c.rows + row);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_EQ(fieldSent("csdia", "cs_dia"), c.reported);
        std::vector<std::string> deleted;
        for (const SentCall& call : platformCalls()) {
            if (call.function == "deleteMail") deleted.push_back(call.json);
        }
        std::vector<std::string> expected;
        for (const std::string& id : c.deleted) expected.push_back(R"({"mailId":")" + id + R"("})");
        EXPECT_EQ(deleted, expected);
        popup->removeFromParent();
        ServerWait::clear();
        resetPlatformClient();
        h().step();
    }
}

// A claimed gift without a mail id is kept as claimed by its item and place, so that it hides no
// other gift without one at the next opening.
TEST_F(MailGift, AClaimedGiftWithoutAMailIdHidesNoOtherGiftWithoutOne) {
    posts({{10, 0, 3600, 1}});
    platformAnswers(R"({"success": true, "result": [{"item": "d100", "message": "First"}]})");
    PostPopup* first = open();
    settlePlatform();
    ASSERT_EQ(first->giftRows(), 1);
    claimFailingTheDelete(first, 97);
    EXPECT_EQ(save.getmydiavalue(), 600);
    first->removeFromParent();
    ServerWait::clear();
    h().step();
    EXPECT_EQ(engine::SettingsStore::getInstance().getInt("savorvelclaimedcount"), 1);

    http->clearRequests();
    platformAnswers(R"({"success": true, "result": [{"mailId": "", "item": "d30", "message": "Second"},)"
                    R"( {"mailId": "m5", "item": "d7", "message": "Other"}]})");
    PostPopup* second = open();
    settlePlatform();
    ASSERT_EQ(second->giftRows(), 2);
    EXPECT_EQ(text(second->titleOf(96)), "Second");
    EXPECT_EQ(text(second->titleOf(97)), "Other");
    for (const int slot : {96, 97}) claimFailingTheDelete(second, slot);
    EXPECT_EQ(save.getmydiavalue(), 637);
    EXPECT_EQ(fieldSent("csdia", "cs_dia"), (std::vector<std::string>{"30", "7"}));
    // Both are kept until their delete is seen to succeed; the first gift, no longer listed in a
    // complete list, is let go of.
    EXPECT_EQ(engine::SettingsStore::getInstance().getInt("savorvelclaimedcount"), 2);
    EXPECT_EQ(engine::SettingsStore::getInstance().getString("savorvelclaimed1"), "m5");
}

// A gift without a mail id, whose delete cannot name it, is listed again at every opening: it is
// granted once, at the first, and a second such gift of the same item that comes later is its
// own. From 500 diamonds: 600 after the first claim, still 600 at the openings after, 700 once the
// second is claimed.
TEST_F(MailGift, AGiftWithoutAMailIdIsGrantedOnceHoweverManyOpeningsListIt) {
    const std::string gift = R"({"item": "d100", "message": "Gift"})";
    const std::string other = R"({"mailId": "m1", "item": "d7", "message": "Other"})";
    const auto list = [](const std::vector<std::string>& mails) {
        std::string out = R"({"success": true, "result": [)";
        for (std::size_t i = 0; i < mails.size(); ++i) out += (i ? ", " : "") + mails[i];
        return out + "]}";
    };
    posts({{10, 0, 3600, 1}});
    platformAnswers(list({gift, other}));
    PostPopup* first = open();
    settlePlatform();
    ASSERT_EQ(first->giftRows(), 2);
    ASSERT_EQ(text(first->titleOf(96)), "Gift");
    claimFailingTheDelete(first, 96);
    EXPECT_EQ(save.getmydiavalue(), 600);
    first->removeFromParent();
    ServerWait::clear();
    h().step();

    for (int opening = 2; opening <= 3; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening));
        posts({{10, 0, 3600, 1}});
        platformAnswers(list({gift, other}));
        PostPopup* again = open();
        settlePlatform();
        EXPECT_EQ(again->giftRows(), 1) << "the claimed gift is shown again";
        EXPECT_EQ(text(again->titleOf(97)), "Other");
        tapSlot(96);
        h().step(4);
        EXPECT_EQ(save.getmydiavalue(), 600);
        again->removeFromParent();
        ServerWait::clear();
        h().step();
    }
    EXPECT_EQ(fieldSent("csdia", "cs_dia"), (std::vector<std::string>{"100"}));

    posts({{10, 0, 3600, 1}});
    platformAnswers(list({gift, other, gift}));
    PostPopup* fourth = open();
    settlePlatform();
    ASSERT_EQ(fourth->giftRows(), 2);
    EXPECT_EQ(text(fourth->titleOf(96)), "Other");
    EXPECT_EQ(text(fourth->titleOf(97)), "Gift");
    claimFailingTheDelete(fourth, 97);
    EXPECT_EQ(save.getmydiavalue(), 700);
    EXPECT_EQ(fieldSent("csdia", "cs_dia"), (std::vector<std::string>{"100", "100"}));
}

TEST_F(MailGift, ASuccessfulDeletionReadsTheListAgainAndTheNewListRebuildsTheRows) {
    PostPopup* popup = openWithGifts({{"d100", "Gift"}, {"x3", "More"}});
    platformAnswers(R"({"success": true})");
    platformAnswers(mailList({{"x3", "More"}}, 1), 1);  // the mail left, "m1"
    tapSlot(96);
    popup->onOkRewardClick();
    h().step(6);
    EXPECT_EQ(platformFunctions(), (std::vector<std::string>{"getMailList", "deleteMail", "getMailList"}));
    EXPECT_EQ(popup->giftRows(), 1);
    EXPECT_EQ(text(popup->titleOf(97)), "More");
    EXPECT_TRUE(popup->claimCaptionOf(97)->isVisible());
    EXPECT_FALSE(popup->slotInUse(96));
    EXPECT_EQ(popup->getCountLabel()->getString(), "rows 2");
}

TEST_F(MailGift, APressOnAGiftWhoseListIsGoneGivesNothing) {
    PostPopup* popup = openWithGifts({{"d100", "Gift"}});
    GameManager::getInstance()->platformMail = GameManager::sPlatformMail();
    tapSlot(97);
    EXPECT_EQ(save.getmydiavalue(), 500);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(platformFunctions().size(), 1u);
    EXPECT_TRUE(popup->claimCaptionOf(97)->isVisible());
}

TEST_F(MailGift, OkOnTheOverlayRemovesOnlyTheOverlayAndTheOverlayKeepsTouchesFromTheList) {
    PostPopup* popup = openWithGifts({{"d100", "Gift"}, {"d5", "Five"}});
    tapSlot(96);
    ASSERT_NE(overlay(), nullptr);
    ASSERT_TRUE(settleReport());
    tapSlot(97);
    EXPECT_EQ(save.getmydiavalue(), 600) << "the overlay's cover took the press";
    auto* ok = dynamic_cast<engine::ui::Button*>(h().findByName("rewardOk"));
    ASSERT_NE(ok, nullptr);
    tap(ok);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(h().logContains("onOkRewardClick"));
    EXPECT_EQ(mailbox(), popup);
    EXPECT_EQ(text(popup->titleOf(97)), "Five");
    // The back key closes the mailbox with the overlay on it, once the gift's report is in: the
    // report's runner holds the key from the frame of the tap on.
    tapSlot(97);
    ASSERT_NE(overlay(), nullptr);
    h().backKey();
    EXPECT_EQ(mailbox(), popup);
    ASSERT_TRUE(settleReport());
    h().step(6);
    h().backKey();
    EXPECT_EQ(mailbox(), nullptr);
}

// A gift's report that the game server never took (every sending failed, the runner gave up):
// the back key leaves the mailbox and its reload popup standing, under the reward or not, so
// that the retry reports the diamonds granted on the device; once reported it closes again.
TEST_F(MailGift, TheBackKeyLeavesTheMailboxWhileAGiftsReportWaitsForItsRetry) {
    const struct {
        const char* name;
        bool rewardClosed;  // the player closed the reward over the reload popup first
    } cases[] = {{"the reward still up", false}, {"the reward closed", true}};
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const auto& c = cases[n];
        SCOPED_TRACE(c.name);
        save.setmydiavalue(500);
        http->clearRequests();
        PostPopup* popup = openWithGifts({{"d100", "A gift"}}, n);
        answer("csdia", Reply::failure(), 5);
        platformAnswers(R"({"success": false})");
        tapSlot(97);
        ASSERT_TRUE(h().stepUntil([this] { return h().find<ReloadPopup>() != nullptr; }, 60 * 20));
        EXPECT_EQ(sent("csdia"), 5u) << "the first sending and four re-sends";
        if (c.rewardClosed) popup->onOkRewardClick();
        // The runner's hold on the back key is over a few frames after it gave up; the reload
        // popup holds it up while it stands. Let down, the key still leaves the mailbox standing.
        h().step(10);
        EXPECT_NE(save.getbackbuttoncnt(), 0) << "the reload popup holds the back key";
        save.setbackbuttoncnt(0);
        h().backKey();
        h().step(4);
        ASSERT_EQ(mailbox(), popup);
        ReloadPopup* reload = h().find<ReloadPopup>();
        ASSERT_NE(reload, nullptr);
        if (!c.rewardClosed) popup->onOkRewardClick();
        answer("csdia", Reply::ok(R"([{"return":1,"result_dia":600}])"), 1);
        engine::Sprite* retry = reload->rightButton();
        const engine::Rect box = retry->getBoundingBox();
        h().touch(retry->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
        ASSERT_TRUE(settleReport());
        EXPECT_EQ(fieldSent("csdia", "cs_dia"), (std::vector<std::string>(6, "100")));
        EXPECT_EQ(save.getmydiavalue(), 600);
        h().step(4);
        h().backKey();
        EXPECT_EQ(mailbox(), nullptr);
        h().step(4);
    }
}

// A platform that refuses the list or a deletion ("success" false) is told to the player: the
// rows stay as the refusal leaves them. One that does not answer (no reply, an error status, a
// reply without the list or without its "success") may have done it: its list is read again, 2 s
// apart, three times, then the reload popup comes, whose retry reads it once more; a deletion
// that went unanswered goes again with the list that still names its mail.
struct PlatformFailure {
    const char* name;
    bool deletion;
    int status;        // 0: no reply at all
    const char* json;  // the sealed answer of a status 200
    bool refused;      // told at once; else read again
};

class MailGiftFailures : public MailGift, public ::testing::WithParamInterface<PlatformFailure> {
protected:
    void answerPlatform(const PlatformFailure& c, int times) {
        if (c.status == 200) platformAnswers(c.json, times);
        else http->on(engine::HttpMethod::POST, kPlatform, c.status ? Reply::withStatus(c.status) : Reply::failure(), times);
    }
};

TEST_P(MailGiftFailures, AreToldToThePlayerOrReadAgain) {
    const PlatformFailure& c = GetParam();
    const auto answerPlatform = [&] { this->answerPlatform(c, c.refused ? 1 : 4); };
    PostPopup* popup = nullptr;
    if (c.deletion) {
        popup = openWithGifts({{"d100", "A gift"}});
        EXPECT_FALSE(showsBanner(AlarmKind::keyOf(70)));
        answerPlatform();
        tapSlot(97);
        popup->onOkRewardClick();
    } else {
        posts({{10, 0, 3600, 1}});
        answerPlatform();
        popup = open();
    }
    settlePlatform();
    EXPECT_EQ(popup->giftRows(), c.deletion ? 1 : 0);
    if (c.refused) {
        EXPECT_TRUE(showsBanner(AlarmKind::keyOf(70)));
        EXPECT_TRUE(h().logContains("the player is told"));
        return;
    }
    const std::size_t before = platformFunctions().size();
    for (int n = 1; n <= 3; ++n) {
        h().stepSeconds(2.1f);
        settlePlatform();
        EXPECT_EQ(platformFunctions().size(), before + static_cast<std::size_t>(n)) << "read again";
        EXPECT_EQ(platformFunctions().back(), "getMailList");
        // The third read's failure brings the reload popup.
        EXPECT_EQ(h().find<ReloadPopup>() != nullptr, n == 3);
    }
    EXPECT_FALSE(showsBanner(AlarmKind::keyOf(70)));
    ASSERT_NE(h().find<ReloadPopup>(), nullptr);

    // The retry: the list still names a mail whose delete went unanswered, which goes again.
    platformAnswers(mailList({{"d100", "A gift"}}));
    if (c.deletion) {
        platformAnswers(R"({"success": true})");
        platformAnswers(R"({"success": true, "result": []})");
    }
    ASSERT_TRUE(tapReloadRetry(h()));
    settlePlatform();
    h().step(8);
    EXPECT_EQ(h().find<ReloadPopup>(), nullptr);
    EXPECT_EQ(save.getreloadonoff(), 0);
    const std::vector<std::string> functions = platformFunctions();
    const std::vector<std::string> last(functions.begin() + static_cast<std::ptrdiff_t>(before + 3), functions.end());
    EXPECT_EQ(last, c.deletion ? (std::vector<std::string>{"getMailList", "deleteMail", "getMailList"})
                               : (std::vector<std::string>{"getMailList"}));
    EXPECT_EQ(popup->giftRows(), c.deletion ? 0 : 1);
    EXPECT_EQ(save.getmydiavalue(), c.deletion ? 600 : 500) << "a gift granted once";
}

INSTANTIATE_TEST_SUITE_P(
    Platform, MailGiftFailures,
    ::testing::Values(PlatformFailure{"ListWithoutReply", false, 0, "", false},
                      PlatformFailure{"ListOf500", false, 500, "", false},
                      PlatformFailure{"ListWithoutItsList", false, 200, R"({"success": true})", false},
                      PlatformFailure{"ListRefused", false, 200, R"({"success": false})", true},
                      PlatformFailure{"DeletionWithoutReply", true, 0, "", false},
                      PlatformFailure{"DeletionOf500", true, 500, "", false},
                      PlatformFailure{"DeletionWithoutItsSuccess", true, 200, "{}", false},
                      PlatformFailure{"DeletionRefused", true, 200, R"({"success": false})", true}),
    [](const ::testing::TestParamInfo<PlatformFailure>& info) { return std::string(info.param.name); });

TEST_F(MailGift, WithoutAPlatformListTheServerRowsTheCloseButtonTheLegendAndTheBackKeyWork) {
    const struct {
        const char* name;
        bool banned;
    } cases[] = {{"the list fails", false}, {"the account is banned", true}};
    answer("postbox", Reply::ok(postboxReply({})));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetPlatformClient();
        ServerHelper::getInstance()->bannedUser = c.banned;
        http->clearRequests();
        posts({{10, 0, 3600, 4}});
        PostPopup* popup = open();
        h().step(10);
        EXPECT_EQ(platformFunctions().size(), c.banned ? 0u : 1u);
        EXPECT_EQ(popup->giftRows(), 0);
        tapSlot(98);
        EXPECT_EQ(sent("postboxget2"), 1u);
        ASSERT_TRUE(settle());
        for (auto* node : h().findAll([](const engine::Node* n) { return n->getName() == "BosangPopup"; })) {
            node->removeFromParent();
        }
        tap(popup->getInfoButton());
        EXPECT_NE(h().find<PostBoxInfoPopup>(), nullptr);
        h().find<PostBoxInfoPopup>()->removeFromParent();
        h().touch(closePoint());
        EXPECT_EQ(mailbox(), nullptr);
        open();
        h().backKey();
        EXPECT_EQ(mailbox(), nullptr);
        ServerWait::clear();
        h().step(4);
    }
}

}  // namespace
