// The natives the host activity calls for purchases and videos: where each result goes, what
// is kept of a purchase paid but not granted, and that a call from the store's own thread
// reaches the game on the main thread at the next frame.
#include <thread>

#include "ShopTestFixture.h"

namespace {

// Each test sets up GameManager and the save, calls a native by its Java name and signature, lets
// a frame pass, then reads what the native left: fields of GameManager, the save, the open popup
// or the requests sent. The frame matters because a native's work waits for the main thread, so a
// check made straight after the call would still see the old state. Both helpers below therefore
// step once themselves.
class PurchaseNativesTest : public ShopTestFixture {
public:
    void video(const char* native) {
        ASSERT_TRUE(activity.callNative(native, "()V"));
        h().step();
    }
    // The argument carries only the product. The token comes from the store's record, so a test
    // that expects one calls storeRecord() first.
    void pendingPurchase(const std::string& product) {
        ASSERT_TRUE(activity.callNative("givediaForStartConsumeFunction", "(Ljava/lang/String;)V",
                                        {host::JavaValue(product)}));
        h().step();
    }
};

TEST_F(PurchaseNativesTest, AWatchedVideoGoesToTheScreenThatStartedIt) {
    struct Case {
        int context;
        bool town;
        bool popup;
        const char* page;  // the reward asked, or null
    };
    // A reward is asked only when the context meets its own screen: 0 needs the popup, 1 and 3
    // need the town. The wrong screen drops the video, and 2, 4 and 9 drop it even with both
    // screens open.
    const Case cases[] = {{0, false, true, "diashop"}, {0, true, false, nullptr},  {1, true, false, "adsgift"},
                          {1, false, true, nullptr},   {3, true, false, "equip_ad2"}, {3, false, true, nullptr},
                          {2, true, true, nullptr},    {4, true, true, nullptr},    {9, true, true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "context " << c.context << (c.town ? ", town" : "") << (c.popup ? ", popup" : ""));
        // Reset for each case, so the 1 or 0 read at the end comes from this video alone.
        save.setquestvalue(20, 0);
        if (c.town) {
            openTown();
        } else {
            openWindow();
        }
        if (c.popup) {
            DiaOkPopup::openFor(h().scene(), 1);
            h().step();
        }
        // Cleared once the screens are open, so that only requests made after the video are
        // counted.
        http->clearRequests();
        // The gear video's reply names its verdict in its second element.
        answer("equip_ad2", Reply::ok(R"([{"realcode0":3,"category":1},{"returnvalue":0}])"), 1);
        GameManager::getInstance()->videoAdContext = c.context;
        video("onVideoDone");
        h().step(3);
        for (const char* page : {"diashop", "adsgift", "equip_ad2"}) {
            // All three pages are checked in every case: context 1 in the town must send adsgift
            // once, and diashop and equip_ad2 not at all. The null test stands first because a
            // std::string can't be made from null.
            EXPECT_EQ(sent(page), c.page && std::string(c.page) == page ? 1u : 0u) << page;
        }
        EXPECT_EQ(save.getquestvalue(20), c.page ? 1 : 0) << "a dropped video counts for no quest";
    }
}

TEST_F(PurchaseNativesTest, AFailedVideoClosesThePurchasePopupOnlyForItsOwnVideo) {
    for (const int context : {0, 1, 3}) {
        SCOPED_TRACE(context);
        openWindow();
        DiaOkPopup* popup = DiaOkPopup::openFor(h().scene(), 1);
        h().step();
        // The overlay and the purchase flag are both raised before the failure, so the zeros
        // checked for context 0 show that the native cleared them.
        GameManager::getInstance()->showLoading(popup, false);
        GameManager::getInstance()->videoAdContext = context;
        GameManager::getInstance()->purchaseInProgress = 1;
        video("onVideoFail");
        EXPECT_EQ(popupOpen(), context != 0);
        if (context == 0) {
            EXPECT_EQ(GameManager::getInstance()->loadingOverlayShown, 0);
            EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0) << "nothing will clear it otherwise";
            EXPECT_EQ(sent("diashop"), 0u);
        }
    }
}

// Every pending purchase is handed to the lobby's grant; a record without a token (not JSON, or
// none in it) hands it on with an empty token, which the server then refuses.
TEST_F(PurchaseNativesTest, APurchasePaidButNotGrantedKeepsItsTokenForTheLobby) {
    struct Case {
        const char* record;
        const char* token;
    };
    // Only a token that is a text counts: the number 7 gives an empty token, just as a missing key
    // or a record that isn't JSON does.
    const Case cases[] = {{R"({"productId":"200dia","purchaseToken":"tok-77"})", "tok-77"},
                          {R"({"productId":"200dia"})", ""},
                          {R"({"productId":"200dia","purchaseToken":""})", ""},
                          {R"({"purchaseToken":7})", ""},
                          {"nothing_data", ""},
                          {"", ""}};
    openWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        GameManager* manager = GameManager::getInstance();
        // The fields start with values that no case expects. If an empty token were skipped
        // instead of written, "earlier" would remain and the check would fail.
        manager->purchaseToken = "earlier";
        manager->promoProductId = "before";
        manager->consumePurchasePending = 0;
        storeRecord(c.record);
        pendingPurchase("[200dia]");
        EXPECT_EQ(manager->consumePurchasePending, 1);
        EXPECT_EQ(manager->purchaseToken, c.token);
        // The product is kept as the native received it, brackets included, though the record
        // spells it without them.
        EXPECT_EQ(manager->promoProductId, "[200dia]");
    }
}

TEST_F(PurchaseNativesTest, TheOneStoreHandsTheTokenAsItsSecondText) {
    openWindow();
    GameManager* manager = GameManager::getInstance();
    // No record is stored here, as this native receives the token directly.
    ASSERT_TRUE(activity.callNative("givediaForStartOneStoreConsumeFunction", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    {host::JavaValue("[pack2]"), host::JavaValue("one-token")}));
    h().step();
    EXPECT_EQ(manager->purchaseToken, "one-token");
    EXPECT_EQ(manager->promoProductId, "[pack2]");
    EXPECT_EQ(manager->consumePurchasePending, 1);

    // Only the flag is reset. The token still holds "one-token", so the second call must overwrite
    // it with the empty text.
    manager->consumePurchasePending = 0;
    ASSERT_TRUE(activity.callNative("givediaForStartOneStoreConsumeFunction", "(Ljava/lang/String;Ljava/lang/String;)V",
                                    {host::JavaValue("[pack2]"), host::JavaValue("")}));
    h().step();
    EXPECT_EQ(manager->consumePurchasePending, 1) << "the grant is asked without a token";
    EXPECT_EQ(manager->purchaseToken, "");
}

TEST_F(PurchaseNativesTest, StoreCodesAreKeptAsFailuresTheTickActsOn) {
    struct Case {
        int code;
        int kept;
    };
    openWindow();
    // Codes 96 to 99 are kept as they are, and the others tried here become 99. That includes 0,
    // which would otherwise look like the save before any report.
    for (const Case c : {Case{99, 99}, Case{98, 98}, Case{97, 97}, Case{96, 96}, Case{95, 99}, Case{0, 99},
                         Case{100, 99}, Case{-3, 99}}) {
        SCOPED_TRACE(c.code);
        // Several cases in a row expect 99, so a value left from the case before would hide a
        // report that was lost.
        save.setinapponoff(0);
        GameManager::getInstance()->purchaseInProgress = 1;
        storeReports(c.code);
        EXPECT_EQ(save.getinapponoff(), c.kept);
        EXPECT_EQ(GameManager::getInstance()->purchaseInProgress, 0) << "no popup waits for it";
    }
    // The two natives the activity calls that keep nothing.
    ASSERT_TRUE(activity.callNative("getPayLoadProm", "(Ljava/lang/String;)V", {host::JavaValue("payload")}));
    ASSERT_TRUE(activity.callNative("getVerifyGooglePointData", "()V"));
    h().step();
}

TEST_F(PurchaseNativesTest, ANativeFromTheStoresThreadRunsOnTheMainThreadAtTheNextFrame) {
    open(2);
    const std::thread::id mainThread = std::this_thread::get_id();
    // A default id equals that of no running thread, so the comparison at the end also fails if
    // the callback never runs.
    std::thread::id ranOn;
    std::thread store([this, &ranOn] {
        activity.callNative("givediaFunction", "(I)V", {host::JavaValue(97)},
                            [&ranOn](const host::JavaValue&) { ranOn = std::this_thread::get_id(); });
    });
    // Joining first proves that the call has already been made when the save still reads 0. It
    // also ends the thread before the test reads ranOn.
    store.join();
    EXPECT_EQ(save.getinapponoff(), 0) << "nothing before the frame";
    EXPECT_TRUE(popupOpen());
    // One step has to do both things in order: run the waiting native, which stores 97, then tick
    // the popup, which closes on it.
    h().step();
    EXPECT_EQ(ranOn, mainThread);
    EXPECT_FALSE(popupOpen()) << "the popup's tick of the same frame took the failure";
}

}  // namespace
