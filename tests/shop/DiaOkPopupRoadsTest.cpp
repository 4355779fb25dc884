// Every road of the purchase popup, one scenario each, at 1/59 s: the recording host activity
// plays the store and the video client, the scripted transport the game server. A scenario
// says what the player has and does, and what the player, the store and the server see after.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ShopTestFixture.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "net/ReloadPopup.h"
#include "net/ServerHelper.h"

namespace {

// Builds a table of scenarios and runs each through one parameterized test. A road's arrange
// scripts the answers, its act plays the player and the store, and the shared test then compares
// balance, message, popup, pages, store calls and platform calls with the road's fields before its
// own check runs. The closures are made before any fixture exists, so they get the fixture as an
// argument and capture plain values. The expected lists count only from the moment the popup is
// open, because earlier calls are cleared.
class PurchaseRoads;

struct Road {
    // Every road needs a name, which becomes part of the test's name; the other fields start at
    // the most common outcome and a road changes only what differs.
    explicit Road(std::string roadName) : name(std::move(roadName)) {}

    std::string name;
    int index = 2;
    int market = 1;
    bool onTown = false;  // the popup over the town rather than an empty scene
    std::function<void(PurchaseRoads&)> arrange;
    // What the player and the store do once the popup is open; the buy button when empty.
    std::function<void(PurchaseRoads&)> act;
    // ---- afterwards
    int diamonds = 1000;   // the balance (1000 before)
    int message = 0;       // SaveData alarmcnt left for the screen beneath (0 none)
    bool closed = true;    // the popup is gone
    std::vector<std::string> pages;  // game-server pages asked, in order
    std::vector<std::string> store;     // what the activity was asked, in order
    std::vector<std::string> platform;  // the publisher platform's functions called, in order
    std::function<void(PurchaseRoads&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Road.
// Failures then print the name instead of the object's raw bytes.
void PrintTo(const Road& road, std::ostream* out) { *out << road.name; }

// Turns a URL ending in /diashop.php into diashop. Without a slash rfind gives npos, and npos + 1
// wraps to 0, so the whole text is kept.
std::string pageName(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    std::string name = url.substr(slash + 1);
    const std::size_t dot = name.rfind(".php");
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The shared fixture is an ordinary one, so the parameter comes in through WithParamInterface.
class PurchaseRoads : public ShopTestFixture, public testing::WithParamInterface<Road> {
public:
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> out;
        for (const engine::HttpExchange& exchange : http->requests()) {
            // Platform requests have their own list in a road, and ticketallvalue is left out so
            // that roads needn't name it.
            if (exchange.url == kPlatform) continue;
            const std::string name = pageName(exchange.url);
            if (name != "ticketallvalue") out.push_back(name);
        }
        return out;
    }
};

// The purchaseToken in this record is what the grant request must carry later.
const char* const kGooglePlayRecord =
    R"({"orderId":"GPA.55","productId":"[1200dia]","purchaseTime":1700000000123,"purchaseToken":"gp-token-5"})";
// Here the token and the order id differ on purpose: the grant must send ONE-77, not one-token.
const char* const kOneStoreRecord = R"({"orderId":"ONE-77","productId":"pack2","purchaseTime":1700000000123,)"
                                    R"("purchaseId":"REAL-77","developerPayload":"dev-payload-7","purchaseToken":"one-token"})";

// The calls that follow once the store reports a payment, whatever the record then turns out to
// hold.
const char* const kReceipts[] = {"inappJNIFunction1()", "inappJNIFunction2()", "getIAP_Buy()"};

// The store counts from 0 and the popup from 1, so paidThen(5, ...) starts with purchaseItem(4,
// ""). The empty second argument fits Google Play; a ONE store road has to write its list out,
// since it passes a payload there.
std::vector<std::string> paidThen(int index, std::vector<std::string> more) {
    std::vector<std::string> calls = {"purchaseItem(" + std::to_string(index - 1) + ", \"\")"};
    calls.insert(calls.end(), std::begin(kReceipts), std::end(kReceipts));
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

std::vector<Road> roads() {
    std::vector<Road> out;

    // ---- the video road
    {
        Road r{"VideoDiamondsAfterAWatchedVideo"};
        r.index = 1;
        r.act = [](PurchaseRoads& t) {
            t.answer("diashop", PurchaseRoads::Reply::ok(R"([{"return":1}])"));
            t.tapBuy();
            EXPECT_EQ(GameManager::getInstance()->videoAdContext, 0);
            EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 1);
            EXPECT_TRUE(t.popupOpen()) << "the popup waits for the video";
            // A failed ASSERT leaves this lambda only; the shared checks of the test still run.
            ASSERT_TRUE(t.activity.callNative("onVideoDone", "()V"));
            t.h().step();
            ASSERT_TRUE(t.popupOpen());
            // One step after the video the request is still on its way, so the popup must stand,
            // dimmed and holding input, until the reply is in.
            EXPECT_TRUE(t.popup()->getDimCover()->isVisible());
            EXPECT_EQ(t.save.getbackbuttoninapponoff(), 1) << "no touch or back key during the grant";
            t.settle();
        };
        r.diamonds = 1050;
        r.message = 32;
        // The free diamonds use a page of their own; paid products ask diashoporvel3.
        r.pages = {"diashop"};
        r.store = {"showVideoAds()", "consumeIAPWithoutGivingDiaAway()"};
        r.check = [](PurchaseRoads& t) {
            // The body must end right after the equals sign: no store took part, so the token is
            // empty.
            EXPECT_TRUE(t.lastBody("diashop").ends_with("&code=1&inapp1=a&inapp2=a&platformcnt=2&purchaseToken="))
                << t.lastBody("diashop");
            EXPECT_EQ(t.save.getquestvalue(20), 1);
            EXPECT_EQ(t.save.getdiabuyonoff(1), 1);
            EXPECT_EQ(t.save.getmainvaluenew(), 3);
            EXPECT_EQ(t.save.getbackbuttoninapponoff(), 0);
            EXPECT_EQ(t.save.getdiapopuprefrash(), 1);
            EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
        };
        out.push_back(r);
    }
    {
        Road r{"VideoDiamondsWithoutAVideoAvailable"};
        r.index = 1;
        // No act is set, so the test taps buy itself. With no video to be had, neither
        // showVideoAds nor any page may follow, and the balance stays at 1000.
        r.arrange = [](PurchaseRoads& t) { t.activity.answer("isVideoAvailable", "()Z", host::JavaValue(false)); };
        r.closed = false;
        r.check = [](PurchaseRoads& t) {
            t.h().step();
            EXPECT_TRUE(t.showsKind(119));
            EXPECT_NE(t.h().find<AlarmPopup>(t.popup()), nullptr) << "the banner stands over the popup";
        };
        out.push_back(r);
    }
    // Two separate reasons to skip the video, a bought pass or videos switched off, must lead to
    // the same result: the grant is asked at once and showVideoAds isn't called.
    for (const bool superPass : {true, false}) {
        Road r{superPass ? "VideoDiamondsWithTheSuperPassNeedNoVideo" : "VideoDiamondsWhenVideosAreNotOffered"};
        r.index = 1;
        r.arrange = [superPass](PurchaseRoads& t) {
            t.answer("diashop", PurchaseRoads::Reply::ok(R"([{"return":1}])"));
            if (superPass) {
                DailyRewardManager::getInstance()->setBuySpecial();
            } else {
                GameManager::getInstance()->videoRewardsEnabled = 0;
            }
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            t.settle();
        };
        r.diamonds = 1050;
        r.message = 32;
        r.pages = {"diashop"};
        r.store = {"consumeIAPWithoutGivingDiaAway()"};
        r.check = [](PurchaseRoads& t) { EXPECT_EQ(t.save.getquestvalue(20), 1); };
        out.push_back(r);
    }

    // ---- the reservation road
    {
        Road r{"AReservedPackIsCheckedThenGrantedWithTheReserveToken"};
        r.index = 23;
        r.arrange = [](PurchaseRoads& t) {
            t.save.setsendvspuregear(11, 6, 1);
            // A 1 here lets the popup go on to the grant, whose answer is scripted next. The store
            // takes no part, so there is no purchaseItem and the token is the fixed word reserve.
            t.answer("packagecheck", PurchaseRoads::Reply::ok(R"([{"return":1,"pack_5_2":0}])"));
            t.grantAnswers(R"([{"return":1,"category":2,"realstar":5,"realcode0":22,"realcode1":23}])");
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            EXPECT_EQ(t.save.getwhatrankcnt(), 23);
            // Two requests follow each other, the check and then the grant, hence two rounds of
            // settling.
            t.settle();
            t.settle();
            // The reveal is made over the frames after the grant.
            t.h().stepUntil(
                [] {
                    // Compared by type name, as the scene's header isn't among this file's
                    // includes.
                    return std::string(engine::Director::getInstance()->getRunningScene()->getTypeName()) ==
                           "PackGearResultPopup";
                },
                4);
        };
        r.diamonds = 3800;
        r.pages = {"packagecheck", "diashoporvel3"};
        r.store = {"consumeIAPWithoutGivingDiaAway()"};
        r.check = [](PurchaseRoads& t) {
            EXPECT_NE(t.lastBody("packagecheck").find("code=23"), std::string::npos);
            EXPECT_NE(t.lastBody("diashoporvel3").find("code=23&inapp1=a&inapp2=a&platformcnt=2&purchaseToken=reserve"),
                      std::string::npos);
            EXPECT_EQ(t.save.getdiapopuprefrash(), 1);
            EXPECT_EQ(t.save.getsendenhance(0), 22);
            t.h().step();
            EXPECT_STREQ(engine::Director::getInstance()->getRunningScene()->getTypeName(), "PackGearResultPopup");
        };
        out.push_back(r);
    }
    // 10000 has a message of its own and 0 stands for any other answer. In both cases the grant
    // page must not be asked, the popup stays open and the loading flag goes back to 0.
    for (const int refusal : {10000, 0}) {
        Road r{refusal == 10000 ? "ARefusedReservationSays191AndStaysOpen" : "AnyOtherReservationAnswerSays70"};
        r.index = 23;
        r.arrange = [refusal](PurchaseRoads& t) {
            t.save.setsendvspuregear(11, 6, 1);
            t.answer("packagecheck", PurchaseRoads::Reply::ok("[{\"return\":" + std::to_string(refusal) + "}]"));
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            t.settle();
            t.h().step();
        };
        r.closed = false;
        r.pages = {"packagecheck"};
        r.check = [refusal](PurchaseRoads& t) {
            EXPECT_TRUE(t.showsKind(refusal == 10000 ? 191 : 70));
            EXPECT_EQ(t.save.getwhatserverloading(), 0);
        };
        out.push_back(r);
    }

    // ---- the store road on Google Play: what the store says
    struct Failure {
        int code;
        int kind;
    };
    for (const Failure f : {Failure{99, 81}, Failure{98, 195}, Failure{97, 196}, Failure{96, 197}}) {
        // The first of two roads for each code. On Google Play a failure isn't told at once: the
        // popup closes with no message, the code is kept in inapponoff and the store is asked to
        // look for a payment that did go through.
        Road r{"GooglePlayFailure" + std::to_string(f.code) + "IsAskedAgainFirst"};
        r.act = [f](PurchaseRoads& t) {
            t.tapBuy();
            EXPECT_NE(t.h().findByName("loading", t.popup()), nullptr) << "the store's dialog is up";
            // The report is sent by hand after the tap, which leaves time to see the overlay
            // above; storeAnswers would script it beforehand.
            t.storeReports(f.code);
            t.h().step();
        };
        r.store = {"purchaseItem(1, \"\")", "promIAPWithGivingDiaAway()"};
        r.check = [f](PurchaseRoads& t) {
            EXPECT_EQ(t.save.getinapponoff(), f.code) << "left for the promotion path";
            EXPECT_EQ(GameManager::getInstance()->purchaseRecoveryPending, 1);
            EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
            EXPECT_EQ(GameManager::getInstance()->loadingOverlayShown, 0);
        };
        out.push_back(r);

        // The second road starts with the re-check already marked as pending, so the same code now
        // gives its message, and promIAPWithGivingDiaAway must not be called again.
        Road again{"GooglePlayFailure" + std::to_string(f.code) + "AfterTheRecheckSays" + std::to_string(f.kind)};
        again.arrange = [f](PurchaseRoads& t) { t.storeAnswers(f.code); };
        again.act = [](PurchaseRoads& t) {
            // The popup opened after the re-check clears the flag: this one comes from an open popup.
            GameManager::getInstance()->purchaseRecoveryPending = 1;
            t.tapBuy();
            t.h().step(2);
        };
        again.message = f.kind;
        again.store = {"purchaseItem(1, \"\")"};
        again.check = [](PurchaseRoads& t) {
            EXPECT_EQ(t.save.getinapponoff(), 0);
            EXPECT_EQ(t.save.getbackbuttoninapponoff(), 0);
        };
        out.push_back(again);
    }
    for (const char* record : {"nothing_data", "BUY_FAIL"}) {
        Road r{std::string("AStoreRecord_") + record + "_LeavesThePopupUsable"};
        r.arrange = [record](PurchaseRoads& t) {
            t.storeAnswers(1);
            t.storeRecord(record);
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            t.h().step(2);
            EXPECT_EQ(t.h().findByName("loading", t.popup()), nullptr);
            // The second tap is the real test: it reaches the store only if the first round took
            // down its overlay and released the purchase.
            t.tapBuy();
            t.h().step(2);
        };
        r.closed = false;
        // paidThen covers the first tap, and the four calls listed after it are the same round
        // once more.
        r.store = paidThen(2, {"purchaseItem(1, \"\")", "inappJNIFunction1()", "inappJNIFunction2()", "getIAP_Buy()"});
        r.check = [](PurchaseRoads&) {
            // The receipt and signature are kept in the settings even though the record names no
            // purchase.
            EXPECT_EQ(engine::SettingsStore::getInstance().getString("savandroidinapp1", ""), "receipt-one");
            EXPECT_EQ(engine::SettingsStore::getInstance().getString("savandroidinapp2", ""), "signature-two");
        };
        out.push_back(r);
    }

    // ---- purchases that could never report end on the failure road
    for (const int code : {5, 0, -1}) {
        // A GoogleTest parameter name may hold only letters, digits and underscores, so -1 has to
        // become Minus1.
        Road r{"AStoreCode" + std::string(code < 0 ? "Minus" : "") + std::to_string(code < 0 ? -code : code) +
               "NobodyActsOnEndsWith81"};
        r.act = [code](PurchaseRoads& t) {
            // With the re-check marked as done, the failure goes straight to its message;
            // otherwise the popup would close silently and ask the store again.
            GameManager::getInstance()->purchaseRecoveryPending = 1;
            t.tapBuy();
            t.storeReports(code);
            t.h().step();
        };
        r.message = 81;
        r.store = {"purchaseItem(1, \"\")"};
        r.check = [](PurchaseRoads&) { EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0); };
        out.push_back(r);
    }
    {
        Road r{"AStoreTheActivityLacksEndsWith81"};
        // With the method gone the call can't reach the activity, so no store call is recorded,
        // and no report would ever come to end the purchase.
        r.arrange = [](PurchaseRoads& t) { t.activity.forget("purchaseItem", ShopTestFixture::kPurchaseItem); };
        r.act = [](PurchaseRoads& t) {
            GameManager::getInstance()->purchaseRecoveryPending = 1;
            t.tapBuy();
            t.h().step();
        };
        r.message = 81;
        out.push_back(r);
    }
    {
        Road r{"ARecordThatIsNoJsonObjectIsNotVerifiedAndEndsWith81"};
        r.arrange = [](PurchaseRoads& t) {
            t.storeAnswers(1);
            // The text begins like an object, but closes its brace early and goes on after it.
            // Looking at the first character alone would let it through.
            t.storeRecord(R"({"productId":"120dia"},"price":1)");
        };
        r.act = [](PurchaseRoads& t) {
            GameManager::getInstance()->purchaseRecoveryPending = 1;
            t.tapBuy();
            t.h().step(2);
        };
        r.message = 81;
        // The receipts are still read, as the record is judged only after getIAP_Buy; the platform
        // list stays empty.
        r.store = paidThen(2, {});
        r.check = [](PurchaseRoads& t) { EXPECT_FALSE(t.h().logContains("VerifyGooglePlayFromOrvel")); };
        out.push_back(r);
    }

    // ---- the store road, verified and granted
    {
        Road r{"GooglePlayPurchaseIsVerifiedGrantedAndConsumed"};
        r.index = 5;
        r.arrange = [](PurchaseRoads& t) {
            t.storeAnswers(1);
            t.storeRecord(kGooglePlayRecord);
            // The verification and the grant are answered by different servers: this reply goes to
            // the platform, the next one to the game server.
            t.platformAnswers(R"({"success":true})");
            t.grantAnswers(R"([{"return":1}])");
            t.keepOutOfTheLog("gp-token-5");
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            EXPECT_TRUE(t.untilClosed());
        };
        r.diamonds = 4000;
        r.message = 12;
        r.pages = {"diashoporvel3"};
        // Consuming comes last, after the grant. Done earlier, a failed grant would leave the
        // player with neither the goods nor a purchase to recover.
        r.store = paidThen(5, {"consumeIAPWithoutGivingDiaAway()"});
        r.platform = {"verifyGooglePurchase"};
        r.check = [](PurchaseRoads& t) {
            // The record goes in as a nested object, character for character, not as a quoted
            // string.
            EXPECT_EQ(t.platformCalls().front().json,
                      std::string(R"({"userId":"a42","itemId":5,"price":33000,"purchaseData":)") + kGooglePlayRecord + "}");
            EXPECT_NE(t.lastBody("diashoporvel3").find("code=5&inapp1=a&inapp2=a&platformcnt=2&purchaseToken=gp-token-5"),
                      std::string::npos);
            EXPECT_EQ(t.save.getdiabuyonoff(5), 1);
            EXPECT_EQ(t.save.getmainvaluenew(), 3);
            EXPECT_EQ(t.save.getdiapopuprefrash(), 1);
            EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
            EXPECT_EQ(GameManager::getInstance()->loadingOverlayShown, 0);
        };
        out.push_back(r);
    }
    {
        Road r{"OneStorePurchaseCarriesThePlatformsPayload"};
        r.index = 10;
        r.market = 2;
        r.arrange = [](PurchaseRoads& t) {
            t.storeAnswers(1);
            t.storeRecord(kOneStoreRecord);
            // The platform's replies are used in order: the first gives the payload, which must be
            // there before the store opens, and the second confirms the receipt.
            t.platformAnswers(R"({"developerPayLoad":"dev-payload-7"})");
            t.platformAnswers(R"({"success":true})");
            t.grantAnswers(R"([{"return":1}])");
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            EXPECT_TRUE(t.untilClosed());
        };
        r.diamonds = 1800;
        r.message = 98;
        r.pages = {"diashoporvel3"};
        r.store = {"purchaseItem(9, \"dev-payload-7\")", "inappJNIFunction1()", "inappJNIFunction2()", "getIAP_Buy()",
                   "oneStoreConsumeIAPWithoutGivingDiaAway()"};
        r.platform = {"getGooglePayLoad", "inputOneStorePayLoad"};
        r.check = [](PurchaseRoads& t) {
            const std::vector<PurchaseRoads::SentCall> calls = t.platformCalls();
            EXPECT_EQ(calls[0].json, R"({"userId":"a42", "itemId":10, "price":11000})");
            // The numbers of the first call are sent as strings here, and the one purchaseTime of
            // the record fills both create_time and verify_time.
            EXPECT_EQ(calls[1].json,
                      R"({"purchaseData":{"item_id":"10","price":"11000","user_id":"a42","developerPayLoad":"dev-payload-7",)"
                      R"("create_time":"1700000000123","verify_time":"1700000000123","order_id":"ONE-77","purchaseType":"Real",)"
                      R"("product_id":"pack2"}})");
            EXPECT_NE(t.lastBody("diashoporvel3").find("purchaseToken=ONE-77"), std::string::npos)
                << "the order id: " << t.lastBody("diashoporvel3");
            EXPECT_EQ(t.save.getmyticketvalue(), 100);
        };
        out.push_back(r);
    }
    for (const Failure f : {Failure{99, 81}, Failure{98, 195}, Failure{97, 196}, Failure{96, 197}}) {
        Road r{"OneStoreFailure" + std::to_string(f.code) + "Says" + std::to_string(f.kind) + "AtOnce"};
        r.market = 2;
        r.arrange = [](PurchaseRoads& t) { t.platformAnswers(R"({"developerPayLoad":"p"})"); };
        r.act = [f](PurchaseRoads& t) {
            t.tapBuy();
            // The payload has to arrive before purchaseItem is called, so the store can report
            // only after this step.
            t.h().step();
            t.storeReports(f.code);
            t.h().step();
        };
        // Unlike on Google Play, the message is left at the first failure, with no flag set
        // beforehand and no code kept.
        r.message = f.kind;
        r.store = {"purchaseItem(1, \"p\")"};
        r.platform = {"getGooglePayLoad"};
        r.check = [](PurchaseRoads& t) {
            EXPECT_EQ(t.save.getinapponoff(), 0);
            EXPECT_EQ(GameManager::getInstance()->purchaseRecoveryPending, 0) << "no re-check on the ONE store";
        };
        out.push_back(r);
    }

    // ---- the platform's answers that would leave the purchase waiting
    struct Silent {
        const char* name;
        int market;
        std::function<void(PurchaseRoads&)> arrange;
        std::vector<std::string> store;
        std::vector<std::string> platform;
    };
    // The ONE store rows fail before the store is asked, so their store list is empty. The Google
    // Play rows fail after payment, so theirs holds the purchase and the three receipt calls.
    const Silent silents[] = {
        {"APayloadRequestThatFailsEndsWith81", 2, [](PurchaseRoads& t) { t.platformFails(); }, {},
         {"getGooglePayLoad"}},
        {"AnUnreadablePayloadReplyEndsWith81", 2, [](PurchaseRoads& t) { t.platformAnswers("[1]"); }, {},
         {"getGooglePayLoad"}},
        {"AReceiptThePlatformRefusesEndsWith81", 1,
         [](PurchaseRoads& t) {
             t.storeAnswers(1);
             t.storeRecord(kGooglePlayRecord);
             t.platformAnswers(R"({"success":false,"detail":3})");
         },
         paidThen(5, {}), {"verifyGooglePurchase"}},
        {"AVerificationLostInTransportEndsWith81", 1,
         [](PurchaseRoads& t) {
             t.storeAnswers(1);
             t.storeRecord(kGooglePlayRecord);
             t.platformFails();
         },
         paidThen(5, {}), {"verifyGooglePurchase"}},
        {"AVerificationDroppedForAnotherOpenOneEndsWith81", 1,
         [](PurchaseRoads& t) {
             t.storeAnswers(1);
             t.storeRecord(kGooglePlayRecord);
             // Another verification is on its way; its refusal comes long after.
             t.platformAnswers(R"({"success":false})", 300);
             // Keeps a verification open, so the popup's own is dropped. This one is sent before
             // the request log is cleared, which is why the row expects no platform call at all.
             ServerHelper::getInstance()->VerifyGooglePlayFromOrvel("{}");
         },
         paidThen(5, {}), {}},
    };
    for (const Silent& s : silents) {
        Road r{s.name};
        r.index = 5;
        r.market = s.market;
        r.arrange = s.arrange;
        r.act = [](PurchaseRoads& t) {
            // Lets the Google Play rows end on 81 directly; the road after this loop goes through
            // the re-check itself.
            GameManager::getInstance()->purchaseRecoveryPending = 1;
            t.tapBuy();
            t.h().step(3);
        };
        r.message = 81;
        r.store = s.store;
        r.platform = s.platform;
        r.check = [](PurchaseRoads& t) {
            EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0);
            EXPECT_EQ(GameManager::getInstance()->loadingOverlayShown, 0);
            // An unverified purchase must not reach the grant page.
            EXPECT_EQ(t.sent("diashoporvel3"), 0u);
        };
        out.push_back(r);
    }
    {
        Road r{"OnGooglePlayARefusedReceiptEndsWith81AfterTheOneRecheck"};
        r.index = 5;
        // The re-check needs the screen beneath to go on after the popup has closed, so an empty
        // scene wouldn't do.
        r.onTown = true;
        r.arrange = [](PurchaseRoads& t) {
            t.storeAnswers(1);
            t.storeRecord(kGooglePlayRecord);
            t.platformAnswers(R"({"success":false,"detail":3})");
            // The store, asked again, finds nothing and says so.
            t.activity.answerWith("promIAPWithGivingDiaAway", "()V", [&t](const host::JavaArgs&) {
                // Reports back from inside the call itself, before promIAPWithGivingDiaAway has
                // returned. The empty text stands for nothing found.
                t.activity.callNative("promDiaFunction", "(Ljava/lang/String;)V", {host::JavaValue("")});
                return host::JavaValue();
            });
        };
        r.act = [](PurchaseRoads& t) {
            t.tapBuy();
            t.h().step(4);
        };
        r.message = 81;
        // One promIAPWithGivingDiaAway and no more: the failure left after it must end in the
        // message, not in another round.
        r.store = paidThen(5, {"promIAPWithGivingDiaAway()"});
        r.platform = {"verifyGooglePurchase"};
        r.check = [](PurchaseRoads& t) {
            // Both marks have to be cleared, or the next purchase would start as if a re-check
            // were still open.
            EXPECT_EQ(t.save.getinapponoff(), 0);
            EXPECT_EQ(GameManager::getInstance()->purchaseRecoveryPending, 0);
        };
        out.push_back(r);
    }

    // ---- the grant's verdicts: only the server's 1 credits the goods; 100 and 10000 end the
    // purchase at the store; any other shows 70 and keeps it there for the recovery road
    struct Verdict {
        int verdict;
        int diamonds;
        int message;
        int shown;
        bool closed;
        bool consumed;
    };
    // `message`: left for the screen beneath; `shown`: a banner on the popup.
    const Verdict verdicts[] = {
        {1, 1300, 12, 0, true, true},     {100, 1000, 0, 0, true, true},   {10000, 1000, 0, 0, true, true},
        {0, 1000, 0, 70, false, false},   {2, 1000, 0, 70, false, false},  {11000, 1000, 0, 70, false, false},
    };
    for (const Verdict& v : verdicts) {
        Road r{"AGrantAnswered" + std::to_string(v.verdict)};
        r.arrange = [v](PurchaseRoads& t) {
            // A later element without a verdict does not turn a refusal into a grant.
            t.grantAnswers("[{\"return\":" + std::to_string(v.verdict) + "},{\"category\":0}]");
            // The store is skipped here, so the token it would have given is set by hand.
            GameManager::getInstance()->purchaseToken = "paid-token";
        };
        r.act = [](PurchaseRoads& t) {
            t.popup()->requestDiaFromServer();
            t.settle();
        };
        r.diamonds = v.diamonds;
        r.message = v.message;
        r.closed = v.closed;
        r.pages = {"diashoporvel3"};
        if (v.consumed) r.store = {"consumeIAPWithoutGivingDiaAway()"};
        r.check = [v](PurchaseRoads& t) {
            // The mark of purchase may appear with the credit alone; set on a refusal, it would
            // lower the player's next first-time amount from 300 to 264.
            EXPECT_EQ(t.save.getdiabuyonoff(2), v.verdict == 1 ? 1 : 0);
            EXPECT_EQ(t.save.getdiapopuprefrash(), v.verdict == 1 ? 1 : 0);
            EXPECT_EQ(t.save.getbackbuttoninapponoff(), 0);
            if (v.shown != 0) {
                EXPECT_TRUE(t.showsKind(v.shown));
                // Counted under the popup, so a second banner or one placed on the scene fails.
                EXPECT_EQ(t.h().findAllOf<AlarmPopup>(t.popup()).size(), 1u) << "shown on the popup";
                EXPECT_TRUE(t.h().logContains("not a grant, nothing credited, the purchase kept"));
            }
        };
        out.push_back(r);
    }
    {
        Road r{"AGrantReplyWithoutAVerdictIsAFailedRequest"};
        r.arrange = [](PurchaseRoads& t) { t.grantAnswers(R"([{"category":0}])"); };
        r.act = [](PurchaseRoads& t) {
            t.popup()->requestDiaFromServer();
            // Long enough for all five sendings to be made and given up, since a reply without a
            // verdict is sent again like a lost one.
            t.h().stepSeconds(12.f);
        };
        r.closed = false;
        r.pages = std::vector<std::string>(5, "diashoporvel3");  // the first sending and four re-sends
        r.check = [](PurchaseRoads& t) {
            EXPECT_EQ(t.save.getdiabuyonoff(2), 0);
            // Not consumed, so the store still holds the purchase when the player asks for a
            // reload.
            EXPECT_EQ(t.activity.count("consumeIAPWithoutGivingDiaAway"), 0u);
            EXPECT_NE(t.h().find<ReloadPopup>(), nullptr) << "the reload road once the runner gives up";
        };
        out.push_back(r);
    }
    return out;
}

TEST_P(PurchaseRoads, EndsAsItShould) {
    const Road& road = GetParam();
    // The market and the road's answers must be in place before the popup opens, as opening may
    // already depend on them.
    GameManager::getInstance()->marketCode = road.market;
    if (road.arrange) road.arrange(*this);
    save.setpopuptouchcnt(road.index);
    if (road.onTown) {
        ASSERT_NE(openOnTown(road.index), nullptr);
    } else {
        openWindow();
        ASSERT_NE(open(road.index), nullptr);
    }
    // Whatever arranging and opening called is dropped here, so the road's lists hold only what
    // came from its act.
    activity.clearCalls();
    http->clearRequests();
    if (road.act) {
        road.act(*this);
    } else {
        // The default act suits roads where one tap and two steps reach the end.
        tapBuy();
        h().step(2);
    }
    EXPECT_EQ(save.getmydiavalue(), road.diamonds);
    EXPECT_EQ(save.getalarmcnt(), road.message);
    EXPECT_EQ(!popupOpen(), road.closed);
    if (road.closed) {
        // A pointer left behind would let a late store or video report reach a popup that is gone.
        EXPECT_EQ(GameManager::getInstance()->liveDiaOkPopup, nullptr);
    }
    EXPECT_EQ(pagesAsked(), road.pages);
    EXPECT_EQ(storeCalls(), road.store);
    EXPECT_EQ(platformFunctions(), road.platform);
    // Runs last because some checks step further frames, which could change the values compared
    // above.
    if (road.check) road.check(*this);
}

// The names must be unique within the suite, so roads built in a loop put their code or case into
// the name.
INSTANTIATE_TEST_SUITE_P(Shop, PurchaseRoads, testing::ValuesIn(roads()),
                         [](const testing::TestParamInfo<Road>& info) { return info.param.name; });

}  // namespace
