#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/director/FreedAtOnce.h"
#include "engine/scene/Layer.h"
#include "net/PurchasePopupTarget.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The purchase popup of one product (the IAP_INDEX in SaveData popuptouchcnt) and the state
// machine of one purchase, from the buy button to the goods in the player's balance:
//
//   video road       index 1: a rewarded video (none with the super pass, or when videos are not
//                    offered), then the video diamonds from the server (request 50);
//   reservation road a gear pack the last package check reported reserved: the reservation
//                    check (141), then the grant (61) with the token "reserve";
//   store road       the loading overlay, a developer payload from the publisher platform on
//                    the ONE store, the store ("purchaseItem"), its result through the native
//                    givediaFunction, the verification (startVerifying) by the platform, and the
//                    grant (61).
//
// After the grant reply the purchase is consumed at the store, the product's goods are added
// (addProductGoods), the product's message is left in alarmcnt for the screen beneath, and the
// popup closes. A purchase that fails, or that can never report, ends on the failure road
// (inappfalFunction, then tick step "store failure"): overlay removed, message 81 (195 to 197
// for the store's own codes), popup closed; on Google Play the store is first asked once more.
//
// The lobby re-enters the popup to grant a purchase the store reports as paid but not granted
// (openFor, then requestDiaFromServer), and, in grant-only mode (GameManager
// promoOpenedPurchasePopup), to verify and grant a purchase its promotion check found.
//
// The open popup is GameManager::liveDiaOkPopup; the natives and the platform client reach it
// there and only there.
class DiaOkPopup final : public engine::Layer, public PurchasePopupTarget {
public:
    static constexpr int kZOrder = 99999;
    // The tag of the popup that the diamond shop (and the lobby in its stead) keeps one of.
    static constexpr int kShopTag = 1234;
    // The store's result codes (SaveData inapponoff holds a failure until the tick ends it):
    // 1 paid; 99 failed, 98, 97 and 96 the store's other failures.
    static constexpr int kStorePaid = 1;
    static constexpr int kStoreFailure = 99;
    static constexpr int kStoreFailureLowest = 96;

    // The one way in for a screen that sells a product: hands the product and its bought-before
    // value over as the popup reads them, builds the popup and adds it to `parent` at z-order
    // 99999 (with `tag` unless -1), placed so that its design origin lies at the wide-screen
    // x-offset of the window. Null (nothing added) when the popup cannot be built.
    static DiaOkPopup* openFor(engine::Node* parent, int iapIndex, int tag = -1);
    // Built from what the opener left in SaveData (popuptouchcnt, popuptouchcnt2) and in
    // GameManager (promoOpenedPurchasePopup); not added anywhere. Null when init fails.
    static DiaOkPopup* create();

    DiaOkPopup();
    ~DiaOkPopup() override;
    DiaOkPopup(const DiaOkPopup&) = delete;
    DiaOkPopup& operator=(const DiaOkPopup&) = delete;

    bool init() override;
    // The product's view (title, picture, description, product lines, the two hidden covers).
    void initPopup();

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    // ---- the purchase, as the natives, the platform client and the lobby drive it
    // The store purchase of the current product with the platform's developer payload.
    void startPurchase(const std::string& payload) override;
    // The verification step: reads the store's purchase record and sends it to the publisher
    // platform. Needs no popup (the loading overlay of the open one, when there is one).
    static void startVerifying();
    // The grant request (61) for the current product and GameManager::purchaseToken.
    void requestDiaFromServer() override;
    // The purchase can never report (a refused payload or receipt, a dropped verification, a
    // store code nobody acts on, a store call the activity lacks): the failure road.
    void inappfalFunction() override;
    // The platform's payload or verification failed: nothing more will come of this purchase.
    void platformCallFailed() override { inappfalFunction(); }
    void onVideoDone();
    void onVideoFail();
    // The two receipt texts of a successful store purchase, kept under "savandroidinapp1" and
    // "savandroidinapp2".
    static void inappJNIFunction1();
    static void inappJNIFunction2();

    // ---- what the product view set up
    int getGrantDiamonds() const { return grantDiamonds; }
    bool isGrantOnly() const { return bConsumInapp; }
    engine::Sprite* getPanel() const { return panel; }
    engine::Sprite* getPressCover() const { return pressCover; }
    engine::Sprite* getDimCover() const { return dimCover; }
    engine::Label* getTitleLabel() const { return titleLabel; }
    engine::Label* getDescLabel() const { return descLabel; }

private:
    // ---- the product view
    engine::Label* makeLabel(const std::string& text, float size) const;
    engine::Label* addPanelLine(const std::string& text, float x, float y, float size);
    void buildFixedNodes();
    void buildProduct(int index, engine::Sprite* picture, engine::Sprite* badge, engine::Label* amount);
    void addSubscriptionBlock(engine::Label* note);

    // ---- buttons
    void buyAction();
    void closeWithSound();
    void showPressCover(int button);

    // ---- requests
    void runRequest(int code);
    void followOwnRequest();
    void onReservationReply();
    // Answers whether the tick ends here for this frame.
    bool onGrantReply();
    bool onStoreFailure();
    // Adds what the catalogue lists for the product; answers false when the product leaves by
    // a road of its own (a gear pack's result scene, the gold mine closing with the popup).
    bool addProductGoods(int index);
    void addTickets(int tickets);
    // The end of every road that closes the popup.
    void closePopup();

    // ---- the publisher platform (answers false when the request cannot go out)
    static bool askPlatformForPayload(int index, int price);
    static bool sendVerification(const std::string& text, int marketCode);

    // ---- screens of other areas that a grant hands on to
    bool showPackGearResult();
    void closeWithGoldMine();

    SaveData savedata;
    Sound sound;

    int baseX = 0;
    int baseY = 0;
    int pressedButton = 0;  // 0 nothing, 1 close, 2 buy
    int grantDiamonds = 0;
    bool videoDone = false;
    bool bConsumInapp = false;
    // The request this popup started and follows (50, 61 or 141), 0 when none.
    int ownRequestCode = 0;

    engine::Sprite* panel = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* dimCover = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* descLabel = nullptr;
    // Its destructor does more than free memory: it runs in the frame the scene goes, never later.
    engine::FreedAtOnce freedAtOnce{this};
};
