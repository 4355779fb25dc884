// Store promotions with a recording host activity: the check the town asks for, the product the
// activity reports, its grant by the server and the notice; the failure paths that must not hold
// the town; the purchase left pending.
#include "LobbyTestFixture.h"
#include "guild/GuildOKPopup.h"
#include "shop/DiaOkPopup.h"
#include "net/ZelOrvelRest.h"
#include "ui/AlarmKind.h"

namespace {

// The JNI signature of a method that takes one Java string and returns nothing. It serves in both
// directions here: for the native promDiaFunction the activity calls with a product, and for the
// Java method startPurchaseProm the town calls with one.
constexpr const char* kProductSignature = "(Ljava/lang/String;)V";
// The purchase record the scripted getIAP_Buy answers unless a test scripts another. It is one
// complete JSON object, so the verification goes out, and its token is the one a test looks for in
// purchaseToken and in the log.
constexpr const char* kRecord = R"({"orderId":"GPA.1","purchaseToken":"token-1"})";

// The tests reach the town's purchase state through the GameManager singleton, so a flag left by
// one test could change the next. SetUp therefore puts the promotion and purchase flags back after
// the base fixture has run, and scripts the activity's methods before a town opens.
class TownPromotions : public LobbyTestFixture {
public:
    void SetUp() override {
        LobbyTestFixture::SetUp();
        activity.answer("promIAPWithGivingDiaAway", "()V");
        activity.answer("consumeIAPWithGivingDiaAway", "()V");
        // With "NO" from the activity, a report is followed up only if promoInProgress is set. A
        // test that wants the grant must therefore set that flag, go through promotionWaits, or
        // script "YES" instead.
        activity.answer("getPromotionCheck", "()Ljava/lang/String;", host::JavaValue(std::string("NO")));
        activity.answer("getIAP_Buy", "()Ljava/lang/String;", host::JavaValue(std::string(kRecord)));
        GameManager* manager = GameManager::getInstance();
        // This flag keeps the consume call to one per process. Left at 1, it would make a later
        // test count no call at all.
        manager->promoConsumeDone = 0;
        manager->promoGrantRunning = 0;
        manager->purchaseRecoveryPending = 0;
        manager->storePurchaseSending = 0;
        manager->promoProductId.clear();
    }
    // The activity reports a store promotion, as after a check the town asked for.
    void redeem(const std::string& product) {
        // A failed ASSERT leaves only this helper and not the test that called it, so the test's
        // own checks still run after it. The step gives the town a frame to act on the report.
        ASSERT_TRUE(activity.callNative("promDiaFunction", kProductSignature, {host::JavaValue(product)}));
        h().step();
    }
    // The activity tells the town a promotion waits, and the town asks for it.
    void promotionWaits() {
        ASSERT_TRUE(activity.callNative("promCheck", "()V"));
        // The town does not ask in the frame of the call. After these 2.2 seconds the tests expect
        // promIAPWithGivingDiaAway to have been called and promoInProgress to be 1.
        h().stepSeconds(2.2f);
    }
    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }
    // The guild notice of a promotion result on the town (type and body text), at z 20000.
    bool notice(int type, const std::string& text = "") const {
        for (GuildOKPopup* popup : h().findAllOf<GuildOKPopup>(town)) {
            // Another popup of the same class may be open, so a wrong type or z order moves on to
            // the next one and does not end the search.
            if (popup->getPopupType() != type || popup->getLocalZOrder() != 20000) continue;
            // Without a text the type alone decides, as for the promotion-only products. With one,
            // the body label must match it exactly.
            if (text.empty() || popup->getBodyLabel()->getString() == text) return true;
        }
        return false;
    }
    bool anyNotice() const { return !h().findAllOf<GuildOKPopup>(town).empty(); }
    // The purchase verifications the town sent to the publisher platform.
    std::size_t verificationsSent() const {
        std::size_t count = 0;
        // Requests for other functions may go to the same address, so the body decides. The
        // ampersands on both sides keep a longer function name from being counted.
        for (const auto& request : http->requestsTo(Orvel::ZelOrvelRest::requestUrl())) {
            if (request.body.find("&function=verifyGooglePurchase&") != std::string::npos) ++count;
        }
        return count;
    }
};

TEST_F(TownPromotions, ARedeemedPromotionPackIsVerifiedGrantedAndAnnounced) {
    // Tickets at the cap of level 30, so that the ticket clock leaves them as they are.
    save.setmyticketvalue(34, false);
    save.setmydiavalue(10);
    save.setticketstarttime(100000);
    openTown();
    promotionWaits();
    EXPECT_EQ(activity.count("promIAPWithGivingDiaAway"), 1u);
    EXPECT_EQ(GameManager::getInstance()->promoInProgress, 1);

    h().clearLog();
    redeem("[pack1]");
    // The two flags end at different times: promoInProgress drops as soon as the report is
    // handled, while promoGrantRunning stays 1 until the server's reply has been dealt with in
    // finishWaits.
    EXPECT_EQ(GameManager::getInstance()->promoInProgress, 0);
    EXPECT_EQ(activity.count("consumeIAPWithGivingDiaAway"), 1u);
    EXPECT_EQ(save.getpopuptouchcnt(), 13);
    EXPECT_EQ(GameManager::getInstance()->promoGrantRunning, 1);
    EXPECT_EQ(GameManager::getInstance()->purchaseToken, "token-1");
    EXPECT_EQ(verificationsSent(), 1u);
    EXPECT_FALSE(h().logContains("token-1")) << "the purchase record is not logged";

    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("diashoporvel3"), 1u);
    // The pack adds 40 tickets and 400 diamonds to what was there: 34 + 40 = 74 and 10 + 400 =
    // 410. The tickets may go above the cap.
    EXPECT_EQ(save.getmyticketvalue(), 74);
    EXPECT_EQ(save.getmydiavalue(), 410);
    // The ticket clock's time moves back by 600 seconds for each granted ticket: 40 x 600 = 24000.
    // Without this the clock would not agree with the new count.
    EXPECT_EQ(save.getticketstarttime(), 100000 - 24000);
    EXPECT_EQ(GameManager::getInstance()->promoGrantRunning, 0);
    EXPECT_TRUE(notice(6, "globalstr665"));
}

TEST_F(TownPromotions, EachPromotionOnlyProductHasItsGrant) {
    struct Case {
        const char* product;
        int index;
        int tickets;
        int diamonds;
        int notice;
    };
    // A product counts with or without its brackets. Its index, 13 to 15, goes into popuptouchcnt,
    // and the type of its notice, 6 to 8, goes up with it.
    const Case cases[] = {{"pack1", 13, 40, 400, 6}, {"[pack3]", 14, 200, 4000, 7}, {"500dia", 15, 0, 500, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // The save is shared by the rounds, so the balances are set anew each time; otherwise the
        // second pack would be added to the first.
        save.setmyticketvalue(34, false);
        save.setmydiavalue(0);
        // A grant still marked as running makes the town ignore the next report, so each round
        // starts with the mark cleared.
        GameManager::getInstance()->promoGrantRunning = 0;
        openTown();
        // Setting the flag by hand stands for the poll and its wait, which have their own test.
        GameManager::getInstance()->promoInProgress = 1;
        h().clearLog();
        redeem(c.product);
        EXPECT_EQ(save.getpopuptouchcnt(), c.index);
        EXPECT_TRUE(finishWaits());
        EXPECT_EQ(save.getmyticketvalue(), 34 + c.tickets);
        EXPECT_EQ(save.getmydiavalue(), c.diamonds);
        EXPECT_TRUE(notice(c.notice));
    }
}

TEST_F(TownPromotions, TheDiamondPromotionAnsweredZeroGrantsNothingAndEndsTheFrame) {
    answer("diashoporvel3", Reply::ok(R"([{"return":0}])"));
    openTown();
    GameManager::getInstance()->promoInProgress = 1;
    save.setmydiavalue(7);
    redeem("500dia");
    // The log is cleared after the report and before the frames in which the reply is read, so the
    // line found below comes from reading the reply.
    h().clearLog();
    h().step(3);
    // A reply of 0 is a refusal: the 7 diamonds set after the town opened stay 7, where a grant
    // would have made them 507.
    EXPECT_EQ(save.getmydiavalue(), 7);
    EXPECT_FALSE(anyNotice());
    EXPECT_TRUE(h().logContains("!!!!! returnValue : 0"));
}

TEST_F(TownPromotions, ASecondReportWhileTheGrantRunsSendsNothing) {
    // The delayed reply keeps the first grant running while the second report comes in.
    answer("diashoporvel3", Reply::ok(R"([{"return":1}])").after(30));
    openTown();
    GameManager::getInstance()->promoInProgress = 1;
    redeem("[pack3]");
    // The first report has cleared this flag. Without setting it again the second one would stop
    // for want of a pending promotion, and the running grant would not be what held it back.
    GameManager::getInstance()->promoInProgress = 1;
    redeem("[pack3]");
    EXPECT_TRUE(finishWaits());
    EXPECT_EQ(sent("diashoporvel3"), 1u);
}

TEST_F(TownPromotions, WithoutAPendingPromotionTheReportStopsBeforeTheProduct) {
    openTown();
    // Here promoInProgress is not set and the activity says "NO", so neither a product index nor a
    // request of the town may appear.
    redeem("[pack1]");
    EXPECT_EQ(save.getpopuptouchcnt(), 0);
    EXPECT_EQ(town->getOwnRequest(), 0);
    // The activity's own word is enough.
    activity.answer("getPromotionCheck", "()Ljava/lang/String;", host::JavaValue(std::string("YES")));
    redeem("[pack1]");
    EXPECT_EQ(save.getpopuptouchcnt(), 13);
    // Two reports have come in by now, yet the consume call was made once in total.
    EXPECT_EQ(activity.count("consumeIAPWithGivingDiaAway"), 1u) << "once per process";
}

TEST_F(TownPromotions, AnActivityWithoutThePromotionMethodDoesNotHoldTheTown) {
    activity.forget("promIAPWithGivingDiaAway", "()V");
    openTown();
    promotionWaits();
    // The town must drop its flag when the call cannot be made. If it stayed 1, touches would be
    // held until the timeout, as in the next test.
    EXPECT_EQ(GameManager::getInstance()->promoInProgress, 0);
    EXPECT_EQ(GameManager::getInstance()->promoCheckPending, 0);
    tapContent(3);
    EXPECT_TRUE(opened("StageMapPopup")) << "touches work";
}

TEST_F(TownPromotions, ACheckTheActivityNeverAnswersGivesUp) {
    openTown();
    promotionWaits();
    ASSERT_EQ(GameManager::getInstance()->promoInProgress, 1);
    // The waits and touches of the town are held meanwhile.
    save.setmainvaluenew(3);
    h().step();
    EXPECT_EQ(save.getmainvaluenew(), 3);
    h().stepSeconds(MainScene::kPromoAnswerTimeout);
    EXPECT_EQ(GameManager::getInstance()->promoInProgress, 0);
    // The flag falls during the timeout, and one more frame lets the town take up the refresh
    // request that has been waiting since then.
    h().step();
    EXPECT_EQ(save.getmainvaluenew(), 0);
    tapContent(3);
    EXPECT_TRUE(opened("StageMapPopup"));
}

TEST_F(TownPromotions, OnlyTheFirstStorePollsForPromotions) {
    // The activity still reports a waiting promotion under market code 2, but the town must not
    // ask for it.
    GameManager::getInstance()->marketCode = 2;
    openTown();
    promotionWaits();
    EXPECT_EQ(activity.count("promIAPWithGivingDiaAway"), 0u);
    // The second store's pending purchase was consumed once when the town opened.
    activity.answer("oneStoreConsumeIAPWithGivingDiaAway", "()V");
    // The first openTown above may already have used up the one consume of the process, so the
    // mark is cleared. Of the two openings that follow, one makes the call.
    GameManager::getInstance()->promoConsumeDone = 0;
    openTown();
    openTown();
    EXPECT_EQ(activity.count("oneStoreConsumeIAPWithGivingDiaAway"), 1u);
}

TEST_F(TownPromotions, OtherProductsOpenThePurchaseVerification) {
    struct Case {
        const char* product;
        int index;
    };
    // Several product names share an index: [mondia] and [mondia1] both give 8, and [monthgold]
    // and [mongoldaa] both give 16. A name the lookup does not know, such as pack2, gives 0.
    const Case cases[] = {{"[120dia]", 2},       {"[4000dia]", 7},     {"[mondia]", 8},        {"[mondia1]", 8},
                          {"[monthgold]", 16},   {"[mongoldaa]", 16},  {"[monthticket]", 12},  {"[monthticket1]", 12},
                          {"[pack_6star_p]", 21}, {"[pack_4star_h]", 27}, {"superpass", 33},   {"[level_pass]", 34},
                          {"pack2", 0},          {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        GameManager* manager = GameManager::getInstance();
        manager->promoProductId = c.product;
        openTown();
        EXPECT_EQ(MainScene::getConsumIndex(GameManager::getInstance()->promoProductId), c.index);
        // Index 0 means no known product, so there is no purchase to open and only the lookup is
        // checked.
        if (c.index == 0) continue;
        h().clearLog();
        manager->promoInProgress = 1;
        // Only the indexes up to 8 get their buy flag set here, and for those popuptouchcnt2 is
        // expected to become 1. [monthticket] with index 12 leaves it at 0.
        if (c.index <= 8) save.setdiabuyonoff(c.index, 1);
        redeem(c.product);
        EXPECT_EQ(save.getpopuptouchcnt2(), c.index <= 8 ? 1 : 0);
        // The index is also written to the device's store. The purchase popup test further down
        // starts from this key alone.
        EXPECT_EQ(store().getInt("KEY_IAP_INDEX", 0), c.index);
        EXPECT_EQ(save.getpopuptouchcnt(), c.index);
        // The grant-only purchase popup took the flag and verified the purchase at once.
        EXPECT_EQ(manager->promoOpenedPurchasePopup, 0);
        EXPECT_TRUE(h().logContains("iapTag startVerifying"));
    }
}

TEST_F(TownPromotions, AFailedPurchaseWithoutAProductTellsWhyOrNothing) {
    struct Case {
        int result;
        int kind;
    };
    // Each result code has its alarm kind: 98 shows 195, 97 shows 196 and 96 shows 197. The code
    // 99 would be kind 81, which the town does not show.
    for (const Case c : {Case{98, 195}, Case{97, 196}, Case{96, 197}, Case{99, 81}}) {
        SCOPED_TRACE(c.result);
        openTown();
        // This time the pending recovery is set up and not a promotion: the report carries
        // "nothing" as its product, and the stored result tells what happened.
        GameManager::getInstance()->purchaseRecoveryPending = 1;
        save.setinapponoff(c.result);
        save.setbackbuttoninapponoff(1);
        redeem("nothing");
        h().step();
        // The result, the back button lock and the recovery flag are cleared for the silent code
        // too, so the same failure is not told again.
        EXPECT_EQ(save.getinapponoff(), 0);
        EXPECT_EQ(save.getbackbuttoninapponoff(), 0);
        EXPECT_EQ(GameManager::getInstance()->purchaseRecoveryPending, 0);
        if (c.kind == 81) {
            EXPECT_TRUE(bannerTexts().empty()) << "kind 81 is left to the purchase screens";
        } else {
            EXPECT_TRUE(showsKind(c.kind));
        }
    }
}

TEST_F(TownPromotions, WithoutAPurchaseRecordNothingIsVerified) {
    struct Case {
        const char* record;
        const char* line;
    };
    // The first two records are words the activity uses in place of JSON. In the third the object
    // is already closed before the price, so text trails behind it and the record cannot be read
    // as one value.
    const Case cases[] = {{"nothing_data", "result is nothing. so IAP failed."},
                          {"BUY_FAIL", "iap buy fail"},
                          {R"({"purchaseToken":"x"}, "price":1)", "iap purchase record unreadable"},
                          {"", "iap purchase record unreadable"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        activity.answer("getIAP_Buy", "()Ljava/lang/String;", host::JavaValue(std::string(c.record)));
        GameManager::getInstance()->promoGrantRunning = 0;
        openTown();
        GameManager::getInstance()->promoInProgress = 1;
        h().clearLog();
        redeem("pack1");
        EXPECT_TRUE(h().logContains(c.line));
        EXPECT_EQ(verificationsSent(), 0u);
        // The grant request went out before the verification all the same.
        EXPECT_EQ(town->getOwnRequest(), 61);
        // The grant is let finish before the next round opens its town, so no reply from this
        // round falls into the next.
        finishWaits();
    }
}

TEST_F(TownPromotions, TheVerificationCarriesUserProductPriceAndTheRecordAsItStands) {
    // The strings are compared whole, so the order of the fields and the missing spaces count too.
    // The first argument picks the letter before the user number: 2 with 1234 gives b1234, and 1
    // with 7 gives a7.
    EXPECT_EQ(MainScene::purchaseVerification(2, 1234, 14, kRecord),
              std::string(R"({"userId":"b1234","itemId":14,"price":55000,"purchaseData":)") + kRecord + "}");
    EXPECT_EQ(MainScene::purchaseVerification(1, 7, 13, "{}"),
              R"({"userId":"a7","itemId":13,"price":5500,"purchaseData":{}})");
    EXPECT_EQ(MainScene::purchaseVerification(1, 7, 33, "{}"),
              R"({"userId":"a7","itemId":33,"price":11000,"purchaseData":{}})");
    // Product 15 has no price of its own and is sent with 0, while 13, 14 and 33 carry 5500, 55000
    // and 11000.
    EXPECT_EQ(MainScene::purchaseVerification(1, 7, 15, "{}"),
              R"({"userId":"a7","itemId":15,"price":0,"purchaseData":{}})");
}

TEST_F(TownPromotions, TheResultNoticeDependsOnProductAndIndex) {
    struct Case {
        const char* product;
        int index;
        int type;            // -1: no notice
        const char* text;    // the notice's text
    };
    // A promotion product decides the notice by its name, even with index 0: [pack1] gives type 6.
    // The rows that differ only in the index show that it picks the text of a type 0 notice, as 4
    // gives globalstr12.
    const Case cases[] = {{"nothing", 5, -1, ""},           {"[pack1]", 0, 6, "globalstr665"},
                          {"pack3", 0, 7, "globalstr666"},   {"[500dia]", 0, 8, "globalstr1619"},
                          {"", 20, -1, ""},                  {"", 1, 0, "globalstr34"},
                          {"", 4, 0, "globalstr12"},         {"", 8, 0, "globalstr35"},
                          {"", 12, 0, "globalstr110"},       {"", 32, 0, "globalstr1829"},
                          {"", 33, 0, "globalstr2003"},      {"", 0, 0, "globalstr2003"}};
    openTown();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.product << " " << c.index);
        h().clearLog();
        GameManager::getInstance()->promoInProgress = 1;
        // One town serves all the cases, so the notice of the case before has to go first, or it
        // could be taken for the new one.
        for (GuildOKPopup* open : h().findAllOf<GuildOKPopup>(town)) open->removeFromParent();
        town->promoResultPopup(c.product, c.index);
        // The flag must also drop where no notice appears, or the town would stay held.
        EXPECT_EQ(GameManager::getInstance()->promoInProgress, 0);
        if (c.type >= 0) {
            EXPECT_TRUE(notice(c.type, c.text));
        } else {
            EXPECT_FALSE(anyNotice());
        }
    }
}

TEST_F(TownPromotions, ThePromotionLockIsThePurchaseFlag) {
    openTown();
    for (const int flag : {0, 1}) {
        GameManager::getInstance()->purchaseInProgress = static_cast<uint8_t>(flag);
        // It starts as the opposite of the expected answer, so a callback that never runs fails
        // the test.
        bool answered = !flag;
        ASSERT_TRUE(activity.callNative("getPromLock", "()Z", {},
                                        [&answered](const host::JavaValue& result) { answered = result.asBool(); }));
        // The answer is checked only after a frame, so it may come during the call or in the step.
        // The callback writes to a local variable, which is still alive here.
        h().step();
        EXPECT_EQ(answered, flag == 1);
        EXPECT_TRUE(h().logContains(flag ? "!!!! getPromLock ssssssssss  true" : "!!!! getPromLock ssssssssss  false"));
    }
}

TEST_F(TownPromotions, APurchaseReadyToBeGrantedOpensThePurchasePopup) {
    openTown();
    // The stored index is what names the product here, as no report came in. It appears again in
    // the grant request as code=9.
    store().setInt("KEY_IAP_INDEX", 9);
    GameManager::getInstance()->consumePurchasePending = 1;
    h().step();
    EXPECT_EQ(GameManager::getInstance()->consumePurchasePending, 0);
    // The diamond shop opens with the purchase popup over it.
    engine::Node* shop = town->getChildByTag(MainScene::kDiaPopupTag);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getName(), "DiaPopup");
    // The purchase popup hangs on the shop and not on the town, so it is looked up among the
    // shop's children.
    EXPECT_NE(dynamic_cast<DiaOkPopup*>(shop->getChildByTag(DiaOkPopup::kShopTag)), nullptr);
    EXPECT_TRUE(finishWaits());
    ASSERT_EQ(sent("diashoporvel3"), 1u);
    // The ampersand closes the number, so a code such as 90 would not match.
    EXPECT_NE(http->requestsTo(page("diashoporvel3")).front().body.find("code=9&"), std::string::npos);
}

TEST_F(TownPromotions, APromotedPurchaseStartsInTheStore) {
    activity.answer("startPurchaseProm", kProductSignature);
    openTown();
    town->startPurchase("[pack_super]");
    ASSERT_EQ(activity.count("startPurchaseProm"), 1u);
    // The product goes to the store with its brackets, just as it was given.
    EXPECT_EQ(activity.callsOf("startPurchaseProm").front().args.front().asString(), "[pack_super]");
}

}  // namespace
