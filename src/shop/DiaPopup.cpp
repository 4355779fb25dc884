// The diamond shop's life and input: opening with its reason, the frame tick, the twelve
// buttons, the back key and the hand-off of a product to the purchase popup.
#include "shop/DiaPopup.h"

#include <new>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaOkPopup.h"
#include "shop/ShopPlacement.h"
#include "ui/BackKeyGuard.h"

namespace {

// Button ids are places in kButtons counted from 1, so ids and table rows must be changed
// together. Ids 2 to 9 are the cards for products 1 to 8.
constexpr int kClose = 1;
constexpr int kFirstCard = 2;
constexpr int kLastCard = 9;
constexpr int kPageSwitch = 10;
constexpr int kPrevious = 11;
constexpr int kNext = 12;
// Stored when the back key closes the shop; onKeyReleased ignores the key for as long as the
// stored count is not 0.
constexpr int kBackKeyBlockFrames = 3;

// Both the rectangle and the cover's position leave out the window offset: the touch handlers
// subtract it from the touch, and press adds it to the cover.
struct Button {
    float left, right, bottom, top;
    const char* cover;
    float coverX, coverY;
};

// The rectangles on the 1280-wide design (bounds included) and where their covers go.
const Button kButtons[] = {
    {976.f, 1156.f, 597.f, 716.f, "ButtonCover/xcover.png", 1026.f, 606.f},
    {236.f, 414.f, 298.f, 388.f, "ButtonCover/diaframecover.png", 236.f, 318.f},
    {446.f, 624.f, 298.f, 388.f, "ButtonCover/diaframecover.png", 446.f, 318.f},
    {656.f, 834.f, 298.f, 388.f, "ButtonCover/diaframecover.png", 655.f, 318.f},
    {866.f, 1044.f, 298.f, 388.f, "ButtonCover/diaframecover.png", 865.f, 318.f},
    {236.f, 414.f, 15.f, 105.f, "ButtonCover/diaframecover.png", 236.f, 35.f},
    {446.f, 624.f, 15.f, 105.f, "ButtonCover/diaframecover.png", 446.f, 35.f},
    {656.f, 834.f, 15.f, 105.f, "ButtonCover/diaframecover.png", 655.f, 35.f},
    {866.f, 1044.f, 15.f, 105.f, "ButtonCover/diaframecover.png", 865.f, 35.f},
    {134.f, 364.f, 601.f, 722.f, "ButtonCover/vipbuttoncover.png", 218.f, 601.f},
    {204.f, 330.f, 229.f, 344.f, "ButtonCover/vipseebuttoncover.png", 238.f, 249.f},
    {949.f, 1075.f, 229.f, 344.f, "ButtonCover/vipseebuttoncover.png", 969.f, 249.f},
};

// Valid for ids 1 to 12 only. pressedButton is 0 when nothing is held, so callers rule that out
// before they look a button up.
const Button& buttonOf(int id) { return kButtons[id - 1]; }

float offsetX() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

}  // namespace

// A popup whose init fails is deleted here and null is returned, so callers test the result before
// adding it anywhere.
DiaPopup* DiaPopup::create() {
    DiaPopup* popup = new (std::nothrow) DiaPopup();
    if (popup && popup->init()) {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

DiaPopup* DiaPopup::openOn(engine::Node* parent, int tag) {
    if (!parent) return nullptr;
    DiaPopup* popup = create();
    // Placed at x 0 because the shop adds the window offset to its own nodes; the purchase popup,
    // in contrast, is handed offsetX() when it is added.
    if (popup) ShopPlacement::addAt(parent, popup, 0.f, kZOrder, tag);
    return popup;
}

bool DiaPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("DiaPopup");
    GameManager* manager = GameManager::getInstance();
    originX = 204.f + offsetX();
    originY = 2.f;
    // 1 is the VIP page, 0 the cards. The opener asks for the VIP page by storing 1 in the field
    // that otherwise carries the product index, which is why close resets it.
    pageMode = savedata.getpopuptouchcnt() == 1 ? 1 : 0;
    serverFunction();
    // Left at another value, this flag would make onKeyReleased ignore the back key.
    savedata.setbackbuttoninapponoff(0);

    LayerListeners::keys(this);
    manager->blackSpriteCreate(this, 150);
    savedata.setplatformcnt(2);

    frame = engine::Sprite::create();
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    frame->setPosition(engine::Vec2(originX, originY));
    addChild(frame, 1);
    if (manager->totalCash <= 0) buildSideNotice();
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100);
    buildCards();
    buildHeader();
    buildVipPage();
    // The touches reach the shop through its benefit view's container, without swallowing.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // The listener takes its priority from benefitContainer's place in the scene, so the container
    // has to be set by this point.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, benefitContainer);

    firstFunction();
    vipseeFunction();
    const int reason = savedata.getrealtempvalue5();
    // Reasons 2 and 1 both lead to the VIP page with a message. The number stored here is picked
    // up by scheduleFunction, which shows the banner on a later frame.
    if (reason == 2) {
        savedata.setalarmcnt(87);
        // vipseeFunction has already run for the page chosen at opening, so it is repeated only
        // when the page changes.
        if (pageMode == 0) {
            pageMode = 1;
            vipseeFunction();
        }
        firstFunction();
    }
    if (savedata.getrealtempvalue5() == 1) {
        savedata.setalarmcnt(30);
        if (pageMode == 0) {
            pageMode = 1;
            vipseeFunction();
        }
        firstFunction();
        // Cleared so that the next opening does not repeat this message.
        savedata.setrealtempvalue5(0);
    }
    schedule(&DiaPopup::scheduleFunction);
    return true;
}

// Asks no server: level and next threshold are both worked out from the points in savedata, with
// the second argument choosing which of the two comes back.
void DiaPopup::serverFunction() {
    const int points = savedata.getmyvippoint();
    vipLevel = valuedata.vipcntFunction(points, 1);
    vipNextPoints = valuedata.vipcntFunction(points, 2);
    vipPoints = points;
}

void DiaPopup::scheduleFunction(float) {
    // The purchase popup raises this flag when it closes after a grant; the shop then refreshes
    // once and lowers it.
    if (savedata.getdiapopuprefrash() == 1) {
        firstFunction();
        savedata.setdiapopuprefrash(0);
    }
    BackKeyGuard::countDown();
    const int kind = savedata.getalarmcnt();
    if (kind != 0 && kind != 9999) {
        // The previous banner under this tag goes first, so messages following each other do not
        // pile up.
        if (engine::Node* old = getChildByTag(kBannerTag)) old->removeFromParent();
        savedata.setalarmnew(0);
        ShopPlacement::showBanner(this, kZOrder, kBannerTag);
    }
}

// ---- touches --------------------------------------------------------------------------------

bool DiaPopup::holds(int button, float x, float y) const {
    const Button& b = buttonOf(button);
    return x >= b.left && x <= b.right && y >= b.bottom && y <= b.top;
}

// Only shows the cover and remembers the button; the action waits for the release in onTouchEnded.
void DiaPopup::press(int button) {
    const Button& b = buttonOf(button);
    pressCover->setVisible(true);
    pressCover->setTexture(b.cover);
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setPosition(engine::Vec2(b.coverX + offsetX(), b.coverY));
    pressedButton = button;
}

bool DiaPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - offsetX();
    const float y = at.y;
    if (holds(kClose, x, y)) press(kClose);
    // The page decides which buttons count, because their rectangles overlap: the point (300, 320)
    // lies in both the first card and the previous arrow.
    if (pageMode == 0) {
        for (int id = kFirstCard; id <= kLastCard; ++id) {
            if (holds(id, x, y)) press(id);
        }
    } else {
        // These two tests keep shownVipLevel between 0 and kTopLevel. act changes it by one
        // without checking, so an arrow must not become pressed at its end of the range.
        if (shownVipLevel >= 1 && holds(kPrevious, x, y)) press(kPrevious);
        if (shownVipLevel <= kTopLevel - 1 && holds(kNext, x, y)) press(kNext);
    }
    if (holds(kPageSwitch, x, y)) press(kPageSwitch);
    // Claims the touch even when it hit no button, so that the move and end calls follow.
    return true;
}

void DiaPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == 0) return;
    const engine::Vec2 at = touch->getLocation();
    // pressedButton is kept while the finger is outside, so sliding back onto the button shows the
    // cover again and the release still counts.
    pressCover->setVisible(holds(pressedButton, at.x - offsetX(), at.y));
}

void DiaPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const engine::Vec2 at = touch->getLocation();
    const float x = at.x - offsetX();
    const float y = at.y;
    static const int kOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1};
    for (int id : kOrder) {
        // A release acts only over the button the touch began on; let go anywhere else, it does
        // nothing.
        if (id == pressedButton && holds(id, x, y)) {
            if (id == kClose) {
                // Reset before close, which takes the shop off its parent; after that the handler
                // returns without using a member.
                pressedButton = 0;
                close(false);
                return;
            }
            act(id);
            break;
        }
    }
    pressedButton = 0;
}

void DiaPopup::act(int button) {
    // Button 2 is card 1 and button 9 is card 8. Cards leave before the click sound, since
    // openPurchaseFromCard plays it only if the purchase goes ahead.
    if (button >= kFirstCard && button <= kLastCard) return openPurchaseFromCard(button - 1);
    sound.normalbuttonsound();
    if (button == kPageSwitch) {
        if (pageMode == 0) {
            pageMode = 1;
        } else {
            leftArrow->setVisible(false);
            rightArrow->setVisible(false);
            pageMode = 0;
        }
        vipseeFunction();
        return;
    }
    // Only the two arrows get this far, so whatever is not the previous arrow counts up.
    shownVipLevel += button == kPrevious ? -1 : 1;
    vipbuttonseeFunction();
}

void DiaPopup::openPurchaseFromCard(int card) {
    const int flag = savedata.getdiabuyonoff(card);
    // Card 1 opens only at flag 0. Flag 1 explains itself with message 31, and other values do
    // nothing at all.
    if (card == 1) {
        if (flag == 1) {
            savedata.setalarmcnt(31);
            return showBanner();
        }
        if (flag != 0) return;
    }
    if (card == 8 && flag != 0) {
        savedata.setalarmcnt(34);
        return showBanner();
    }
    sound.normalbuttonsound();
    // Stored before create, because the purchase popup reads its product from here while it builds
    // its view.
    savedata.setpopuptouchcnt(card);
    // The bought-before flag chooses the purchase popup's description and diamond amount, and is
    // passed on for cards 2 to 7 only.
    if (card >= 2 && card <= 7) savedata.setpopuptouchcnt2(flag);
    if (DiaOkPopup* popup = DiaOkPopup::create()) ShopPlacement::addAt(this, popup, offsetX(), kZOrder);
}

// The caller stores the message number with setalarmcnt first.
void DiaPopup::showBanner() {
    savedata.setalarmnew(0);
    ShopPlacement::showBanner(this, kZOrder);
}

void DiaPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK) return;
    // The key is ignored during the countdown left by an earlier back key and while the in-app
    // flag is raised.
    if (savedata.getbackbuttoncnt() != 0 || savedata.getbackbuttoninapponoff() != 0) return;
    if (GameManager::getInstance()->loadingOverlayShown) return;
    close(true);
}

void DiaPopup::close(bool byBackKey) {
    sound.normalbuttonsound();
    savedata.setbackbuttoninapponoff(0);
    // Otherwise a 1 left over from the first card would make the next shop open on its VIP page.
    savedata.setpopuptouchcnt(0);
    ShopPlacement::clearMessage();
    // Only the back key starts the countdown; closing with the button leaves it alone.
    if (byBackKey) savedata.setbackbuttoncnt(kBackKeyBlockFrames);
    removeFromParent();
}

// ---- the purchase hand-off ------------------------------------------------------------------

DiaOkPopup* DiaPopup::getOkPopup() const {
    // Null once the popup it names has gone.
    return okPopup && getChildByTag(DiaOkPopup::kShopTag) == okPopup ? okPopup : nullptr;
}

// Opens a product by index without the card checks, so an already bought flag does not stop it,
// and the flag is passed on for each index.
void DiaPopup::showDiaOkPopup(int index) {
    engine::log("!!!!iapTag setpopuptouchcnt");
    savedata.setpopuptouchcnt(index);
    engine::log("!!!!iapTag setpopuptouchcnt2");
    savedata.setpopuptouchcnt2(savedata.getdiabuyonoff(index));
    engine::log("!!!!iapTag setpopuptouchcnt3");
    // A purchase popup already open under this tag stays, and no second one is put over it.
    if (getChildByTag(DiaOkPopup::kShopTag)) {
        engine::log("!!!!iapTag setpopuptouchcnt54");
        return;
    }
    okPopup = DiaOkPopup::create();
    if (okPopup) ShopPlacement::addAt(this, okPopup, offsetX(), kZOrder, DiaOkPopup::kShopTag);
    engine::log("!!!!iapTag setpopuptouchcnt4");
}
