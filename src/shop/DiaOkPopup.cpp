// The purchase popup's life and its input: opening, the two buttons and the back key, the
// roads the buy button starts, the store call and the grant request.
#include "shop/DiaOkPopup.h"

#include <new>

#include "core/DailyRewardManager.h"
#include "core/GameManager.h"
#include "core/GameSharing.h"
#include "core/HostActivity.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "host/JavaBridge.h"
#include "net/SERVER_STATE.h"
#include "shop/IapCatalogue.h"
#include "shop/VIDEO_AD_CONTEXT.h"
#include "ui/AlarmPopup.h"
#include "ui/ScreenRequests.h"

namespace {

// The buy area and both press covers are measured from this corner: with 322 and 110, buy spans x
// 660 to 880 and y 120 to 233. The close area takes only its height from here, as its x range of
// 400 to 620 is fixed.
constexpr int kPanelX = 322;
constexpr int kPanelY = 110;
constexpr int kClose = 1;
constexpr int kBuy = 2;
constexpr int kBackKeyBlockFrames = 3;
constexpr int kNoVideoKind = 119;
constexpr int kVideoQuest = 20;
constexpr int kVideoQuestGoal = 10;
constexpr int kQuestMenu = 3;
constexpr const char* kPressPicture = "ButtonCover/buttoncover1.png";
constexpr const char* kPurchaseSignature = "(ILjava/lang/String;)Ljava/lang/String;";

host::JavaBridge& bridge() { return host::JavaBridge::getInstance(); }

GameManager* manager() { return GameManager::getInstance(); }

}  // namespace

DiaOkPopup* DiaOkPopup::openFor(engine::Node* parent, int iapIndex, int tag) {
    if (!parent) return nullptr;
    SaveData data;
    // Both values must be written before create(), because init() reads them back from SaveData to
    // learn which product it is built for.
    data.setpopuptouchcnt(iapIndex);
    data.setpopuptouchcnt2(data.getdiabuyonoff(iapIndex));
    DiaOkPopup* popup = create();
    if (!popup) return nullptr;
    popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
    const float offset = static_cast<float>(manager()->winWidthOffset);
    // Converting a window point into the parent's space cancels the parent's own position. With an
    // offset of 50 and an unscaled parent at x 100, the popup gets local x -50 and still appears
    // at 50.
    popup->setPosition(parent->convertToNodeSpace(engine::Vec2(offset, 0.f)));
    if (tag == -1) {
        parent->addChild(popup, kZOrder);
    } else {
        parent->addChild(popup, kZOrder, tag);
    }
    return popup;
}

DiaOkPopup* DiaOkPopup::create() {
    DiaOkPopup* popup = new (std::nothrow) DiaOkPopup();
    if (popup && popup->init()) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

DiaOkPopup::DiaOkPopup() = default;

DiaOkPopup::~DiaOkPopup() {
    GameManager* gm = manager();
    gm->promoOpenedPurchasePopup = 0;
    // A newer popup may already have registered itself in its own init(), so only the popup that
    // still holds the pointer clears it.
    if (gm->liveDiaOkPopup == this) gm->liveDiaOkPopup = nullptr;
}

bool DiaOkPopup::init() {
    if (!engine::Layer::init()) return false;
    GameManager* gm = manager();
    pressedButton = 0;
    baseX = kPanelX;
    baseY = kPanelY;
    grantDiamonds = 0;
    gm->liveDiaOkPopup = this;
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    store.setInt("KEY_IAP_INDEX", savedata.getpopuptouchcnt());
    // Clears result codes left by an earlier purchase, so that the new popup doesn't start on an
    // old failure.
    savedata.setinapponoff(0);
    savedata.setbackbuttoninapponoff(0);
    store.setString("savandroidinapp1", "a");
    store.setString("savandroidinapp2", "a");
    gm->purchaseRecoveryPending = 0;
    // The flag is used up here and lives on in bConsumInapp. Since initPopup() is skipped,
    // pressCover stays null, showPressCover() returns before it arms a button, and touches do
    // nothing in this mode.
    if (gm->promoOpenedPurchasePopup) {
        // Grant-only: the promotion check found a paid purchase; nothing shows and nothing is
        // touched until the grant closes the popup.
        bConsumInapp = true;
        gm->promoOpenedPurchasePopup = 0;
        grantDiamonds = IapCatalogue::grantDiamondsOf(savedata.getpopuptouchcnt(), savedata.getpopuptouchcnt2());
    } else {
        initPopup();
    }
    schedule(&DiaOkPopup::scheduleFunction);
    return true;
}

// ---- buttons --------------------------------------------------------------------------------

namespace {

// Turns a window position into design coordinates, the reverse of the shift made in openFor().
// With an offset of 100, a touch at x 760 becomes 660, the left edge of the buy button.
engine::Vec2 designPoint(const engine::Touch* touch) {
    engine::Vec2 at = touch->getLocation();
    at.x -= static_cast<float>(manager()->winWidthOffset);
    return at;
}

bool inside(const engine::Vec2& at, float left, float bottom, float right, float top) {
    return at.x >= left && at.x <= right && at.y >= bottom && at.y <= top;
}

}  // namespace

// Both buttons release inside x .. x + 220, from baseY + 10 up to baseY + 123; the close
// button also takes a press up to baseY + 153.
bool DiaOkPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // While this flag is set the touch is still claimed, but no button is armed, so its release
    // does nothing either.
    if (savedata.getbackbuttoninapponoff() != 0) return true;
    const engine::Vec2 at = designPoint(touch);
    const float bottom = static_cast<float>(baseY + 10);
    if (inside(at, static_cast<float>(baseX + 338), bottom, static_cast<float>(baseX + 558),
               static_cast<float>(baseY + 123))) {
        showPressCover(kBuy);
    } else if (inside(at, 400.f, bottom, 620.f, static_cast<float>(baseY + 153))) {
        showPressCover(kClose);
    }
    return true;
}

namespace {

bool insideRelease(const engine::Vec2& at, int button, int baseX, int baseY) {
    const float left = button == 2 ? static_cast<float>(baseX + 338) : 400.f;
    return inside(at, left, static_cast<float>(baseY + 10), left + 220.f, static_cast<float>(baseY + 123));
}

}  // namespace

// Only the cover follows the finger. pressedButton is kept, so sliding off the button hides the
// cover and sliding back shows it again.
void DiaOkPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == 0 || !pressCover) return;
    pressCover->setVisible(insideRelease(designPoint(touch), pressedButton, baseX, baseY));
}

void DiaOkPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (pressCover) pressCover->setVisible(false);
    // The press is taken and reset before anything else happens, so a release outside the button
    // also disarms it.
    const int pressed = pressedButton;
    pressedButton = 0;
    if (pressed == 0 || !insideRelease(designPoint(touch), pressed, baseX, baseY)) return;
    // Closing removes the popup from its parent, so nothing after this may touch a member.
    if (pressed == kClose) return closeWithSound();
    sound.normalbuttonsound();
    buyAction();
}

void DiaOkPopup::showPressCover(int button) {
    if (!pressCover) return;
    pressCover->setTexture(kPressPicture);
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    const int x = button == kBuy ? baseX + 337 : baseX + 97;
    pressCover->setPosition(static_cast<float>(x), static_cast<float>(baseY + 28));
    pressCover->setVisible(true);
    // Armed only here, after the null check, so a button can be pressed only when there is a cover
    // to show for it.
    pressedButton = button;
}

void DiaOkPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) return;
    // The key is ignored while an earlier back press is still counted or a purchase step blocks
    // it. The loading overlay check below also keeps the popup open during a store call.
    if (savedata.getbackbuttoncnt() != 0 || savedata.getbackbuttoninapponoff() != 0) return;
    if (manager()->loadingOverlayShown) return;
    savedata.setbackbuttoncnt(kBackKeyBlockFrames);
    closeWithSound();
}

void DiaOkPopup::closeWithSound() {
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Must stay last: savedata and sound are members, and removal may end the popup's life.
    removeFromParent();
}

void DiaOkPopup::buyAction() {
    GameManager* gm = manager();
    const int index = savedata.getpopuptouchcnt();
    if (index == IAP_VIDEO_DIAMONDS) {
        // With videos switched off the reward road goes on as if one had been watched, and the
        // quest count rises as well.
        if (!gm->videoRewardsEnabled) return onVideoDone();
        if (!GameSharing::isVideoAvailable()) {
            ScreenRequests::showAlarm(this, kNoVideoKind, kZOrder);
            return;
        }
        if (DailyRewardManager::getInstance()->getBuySpecial()) return onVideoDone();
        // Both onVideoDone() and onVideoFail() bring the music back, so one of them has to follow
        // the video.
        sound.StopBackground();
        GameSharing::showVideoAds(VIDEO_AD_PURCHASE_POPUP);
        return;
    }
    // Gear packs are looked up by their place in the pack range, so the first pack asks for slot
    // 0. A positive value sends the purchase to the reservation check, and the store is not
    // called.
    if (IapCatalogue::isGearPack(index) && savedata.getsendvspuregear(11, index - IAP_GEAR_PACK_FIRST) > 0) {
        savedata.setwhatrankcnt(index);
        runRequest(SERVER_PACKAGE_TOKEN_CHECK2);
        return;
    }
    // Shown before either store road starts, because the payload and the store's result arrive
    // later.
    gm->showLoading(this, true);
    const int price = IapCatalogue::priceOf(index);
    if (gm->marketCode == 1) {
        startPurchase("");
        return;
    }
    // A false answer means no reply will come to continue the purchase, so the failure is recorded
    // at once.
    if (!askPlatformForPayload(index, price)) inappfalFunction();
}

// ---- the store call -------------------------------------------------------------------------

void DiaOkPopup::startPurchase(const std::string& payload) {
    // Read again from SaveData because the payload can arrive well after the button was pressed.
    const int index = savedata.getpopuptouchcnt();
    if (index == IAP_VIDEO_DIAMONDS) return;
    engine::log("iapTag startPurchase %d", index);
    if (!bridge().hasStatic(HostActivity::kClassName, "purchaseItem", kPurchaseSignature)) {
        // No store will ever answer: the purchase ends now rather than under the overlay.
        engine::log("!!!! iapTag purchaseItem: the activity has no store");
        inappfalFunction();
        return;
    }
    // Set before the call, so that it already holds when the store's result comes in. The activity
    // receives the product index less one: index 5 goes out as 4.
    manager()->purchaseInProgress = 1;
    bridge().callStaticString(HostActivity::kClassName, "purchaseItem", kPurchaseSignature, index - 1, payload);
}

void DiaOkPopup::requestDiaFromServer() {
    engine::log("iapTag requestDiaFromServer");
    savedata.setinapponoff(0);
    runRequest(SERVER_IAP_ORVEL);
}

void DiaOkPopup::inappfalFunction() {
    engine::log("iapTag inappfalFunction");
    // Only the code is stored here. The tick takes down the overlay and closes the popup, so
    // callers can still use the popup when this returns.
    savedata.setinapponoff(kStoreFailure);
}

void DiaOkPopup::runRequest(int code) {
    // Noted before the request starts, so that its reply can be told apart from those of other
    // screens.
    ownRequestCode = code;
    ScreenRequests::start(this, code, 1);
}

// ---- the rewarded video ---------------------------------------------------------------------

void DiaOkPopup::onVideoDone() {
    engine::log("iapTag DiaOkPopup onVideoDone");
    videoDone = true;
    sound.backmainsound();
    const int watched = savedata.getquestvalue(kVideoQuest) + 1;
    savedata.setquestvalue(kVideoQuest, watched);
    // With 9 already stored, this call makes 10 and reaches the goal. The mark on the quest menu
    // is set only while today's entry for this quest is still 0.
    if (watched >= kVideoQuestGoal && savedata.getquesttodayonoff(kVideoQuest) == 0) {
        savedata.setnewredonoff(kQuestMenu, 1);
    }
}

void DiaOkPopup::onVideoFail() {
    engine::log("iapTag DiaOkPopup onVideoFail");
    // The overlay was shown with this popup as its owner, so it is taken down before the popup
    // leaves its parent.
    manager()->hideLoading(this);
    manager()->purchaseInProgress = 0;
    sound.backmainsound();
    removeFromParent();
}

// ---- the receipts ---------------------------------------------------------------------------

void DiaOkPopup::inappJNIFunction1() {
    // Overwrites the "a" that init() stored. Making another popup resets both texts, so they have
    // to be used before then.
    engine::SettingsStore::getInstance().setString(
        "savandroidinapp1", bridge().callStaticString(HostActivity::kClassName, "inappJNIFunction1", "()Ljava/lang/String;"));
}

void DiaOkPopup::inappJNIFunction2() {
    engine::SettingsStore::getInstance().setString(
        "savandroidinapp2", bridge().callStaticString(HostActivity::kClassName, "inappJNIFunction2", "()Ljava/lang/String;"));
}
