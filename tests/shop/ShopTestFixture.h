#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/config/DeploymentSettings.h"
#include "lobby/LobbyTestFixture.h"
#include "net/ZelOrvelRest.h"
#include "support/PlatformReset.h"
#include "support/PlatformWire.h"
#include "shop/DiaOkPopup.h"
#include "shop/PurchaseNatives.h"
#include "shop/PurchaseVerification.h"
#include "ui/AlarmKind.h"

// The purchase popup as a player and the store meet it: the town's world (settings store, texts
// that read as their keys, the scripted game server, the recording host activity at 1/59 s),
// the purchase natives, an activity whose store consumes and re-checks when asked, and the
// publisher platform answered by the scripted transport with envelopes sealed under a test key.
// Pictures are sized by the shop's own manifest (the panel is 636 x 500). At the end no log line
// may hold a purchase token, a receipt, a record or the access token the test handed over.
class ShopTestFixture : public LobbyTestFixture {
public:
    static constexpr const char* kPurchaseItem = "(ILjava/lang/String;)Ljava/lang/String;";
    static constexpr const char* kTextResult = "()Ljava/lang/String;";
    static constexpr int kPanelWidth = 636;
    static constexpr int kPanelHeight = 500;
    static constexpr const char* kPlatformKey = "shop test key 36";
    static constexpr const char* kPlatform = "https://platform.test/shop";
    using SentCall = platform_wire::SentCall;

    void SetUp() override {
        LobbyTestFixture::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths({std::string(THORNVEIL_FIXTURES) + "/shop/res", "res"});
        files.addSearchPath(std::string(THORNVEIL_FIXTURES) + "/ui/res");
        files.purgeCachedEntries();
        PurchaseNatives::define();
        engine::DeploymentSettings& settings = engine::DeploymentSettings::getInstance();
        settings.set("ORVEL_CRYPTO_KEY", kPlatformKey);
        settings.set(std::string(Orvel::ZelOrvelRest::kRequestUrlSetting), kPlatform);
        resetPlatformClient();

        GameManager* manager = GameManager::getInstance();
        // The gear packs' lines are formats.
        for (int key = 1708; key <= 1712; ++key) {
            manager->textTable["globalstr" + std::to_string(key)]["en"] = "pack" + std::to_string(key) + " %d/%d";
        }
        manager->textTable["globalstr1713"]["en"] = "name %d";
        manager->textTable["globalstr1705"]["en"] = "notice %d";
        manager->liveDiaOkPopup = nullptr;
        manager->promoOpenedPurchasePopup = 0;
        manager->purchaseRecoveryPending = 0;
        manager->storePurchaseSending = 0;
        manager->purchaseToken.clear();
        manager->promoProductId.clear();
        manager->consumePurchasePending = 0;
        manager->videoRewardsEnabled = 1;
        manager->videoAdContext = 0;
        manager->loadingOverlayShown = 0;
        manager->packBoughtPending = 0;
        manager->promoConsumeDone = 1;
        manager->promoGrantRunning = 0;
        manager->accessIndex = 42;
        manager->currentUserIndex = 42;
        save.setrealphoneservercnt(1);

        for (const char* method : {"consumeIAPWithoutGivingDiaAway", "oneStoreConsumeIAPWithoutGivingDiaAway",
                                   "promIAPWithGivingDiaAway", "showVideoAds"}) {
            activity.answer(method, "()V");
        }
        activity.answer("isVideoAvailable", "()Z", host::JavaValue(true));
        activity.answer("inappJNIFunction1", kTextResult, host::JavaValue(std::string("receipt-one")));
        activity.answer("inappJNIFunction2", kTextResult, host::JavaValue(std::string("signature-two")));
        storeRecord("nothing_data");
        storeAnswers(0);
        for (const char* secret : {"receipt-one", "signature-two", "access-secret-36"}) keepOutOfTheLog(secret);
        store().setString("savaccesstoken", "access-secret-36");
        save.setmydiavalue(1000);
        save.setplatformcnt(2);
    }

    void TearDown() override {
        while (engine::MainThreadQueue::instance().drain() > 0) {
        }
        resetPlatformClient();
        if (hasWindow()) {
            for (const std::string& line : h().logLines()) {
                for (const std::string& secret : m_secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
        }
        engine::DeploymentSettings::getInstance().reset();
        GameManager::getInstance()->accessIndex = -1;
        LobbyTestFixture::TearDown();
    }

    // ---- the store
    // What "getIAP_Buy" hands over from now on.
    void storeRecord(const std::string& record) {
        const PurchaseVerification::Record parsed = PurchaseVerification::Record::read(record);
        if (parsed.isObject) keepOutOfTheLog(record);
        keepOutOfTheLog(parsed.textOf("purchaseToken"));
        keepOutOfTheLog(parsed.textOf("orderId"));
        activity.answer("getIAP_Buy", kTextResult, host::JavaValue(record));
    }
    // A text that must never reach the log.
    void keepOutOfTheLog(const std::string& secret) {
        if (secret.size() >= 5) m_secrets.insert(secret);
    }
    // "purchaseItem" answers, and then the store reports `code` through givediaFunction as a
    // device's store does; 0 reports nothing.
    void storeAnswers(int code) {
        activity.answerWith("purchaseItem", kPurchaseItem, [this, code](const host::JavaArgs&) {
            if (code != 0) activity.callNative("givediaFunction", "(I)V", {host::JavaValue(code)});
            return host::JavaValue(std::string());
        });
    }
    // The activity calls the library's store result itself.
    void storeReports(int code) {
        ASSERT_TRUE(activity.callNative("givediaFunction", "(I)V", {host::JavaValue(code)}));
        h().step();
    }
    std::vector<std::string> storeCalls() const {
        std::vector<std::string> out;
        for (const std::string& line : activity.callLines()) {
            if (line.rfind("isVideoAvailable", 0) == 0 || line.rfind("getPriceList", 0) == 0) continue;
            out.push_back(line);
        }
        return out;
    }

    // ---- the popup
    // The popup for a product, opened as a shop opens it, over an empty scene unless the town
    // is up; one frame has run.
    DiaOkPopup* open(int index) {
        if (!m_sceneUp) openWindow();
        m_sceneUp = true;
        DiaOkPopup* popup = DiaOkPopup::openFor(h().scene(), index);
        h().step();
        return popup;
    }
    DiaOkPopup* openOnTown(int index) {
        openTown();
        m_sceneUp = true;
        DiaOkPopup* popup = DiaOkPopup::openFor(town, index);
        h().step();
        return popup;
    }
    DiaOkPopup* popup() const { return h().find<DiaOkPopup>(); }
    bool popupOpen() const { return popup() != nullptr; }

    // The two buttons, pressed and released in their middle.
    void tapBuy() { tapDesign(770.f, 175.f); }
    void tapClose() { tapDesign(510.f, 175.f); }
    void tapDesign(float x, float y) {
        h().touch(x + static_cast<float>(GameManager::getInstance()->winWidthOffset), y);
        h().step();
    }

    // ---- the publisher platform
    // The next platform call is answered with this JSON text, sealed; or fails in transport.
    void platformAnswers(const std::string& json, int delayFrames = 0) {
        http->on(engine::HttpMethod::POST, kPlatform,
                 Reply::ok(platform_wire::seal(json, kPlatformKey)).after(delayFrames), 1);
    }
    void platformFails() { http->on(engine::HttpMethod::POST, kPlatform, Reply::failure(), 1); }
    std::vector<SentCall> platformCalls() const {
        return platform_wire::openedCalls(http->requestsTo(kPlatform), kPlatformKey);
    }
    std::vector<std::string> platformFunctions() const { return platform_wire::functionsOf(platformCalls()); }

    // ---- the game server
    void grantAnswers(const std::string& body) { answer("diashoporvel3", Reply::ok(body)); }
    // Steps until the popup's requests are answered (or the limit runs out).
    bool settle(int limit = 240) {
        h().step();
        return h().stepUntil([] { return SaveData().getwhatserverloading() == 0; }, limit);
    }
    // Steps until the popup has gone (or the limit runs out).
    bool untilClosed(int limit = 240) {
        return h().stepUntil([this] { return !popupOpen(); }, limit);
    }
    std::string lastBody(const std::string& path) const {
        const auto sentTo = http->requestsTo(page(path));
        return sentTo.empty() ? std::string() : sentTo.back().body;
    }

    bool showsKind(int kind) const { return showsBanner(AlarmKind::keyOf(kind)); }

private:
    bool m_sceneUp = false;
    std::set<std::string> m_secrets;
};
