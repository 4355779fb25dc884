/*
 * Builds the month-ticket and ticket-pack popup and runs it by touch, back key and a scheduled
 * tick. A touch picks one of six numbered boxes, a release inside the same box sends that number
 * to act, and act opens the purchase popup, shows a banner or removes this one. The bought product
 * comes back through shared values: openPurchase stores its index in popuptouchcnt, and the tick
 * turns a raised packBoughtPending into a digit of serverpackonoff and redraws the sold marks.
 * Touch boxes and pictures are separate numbers, so they must be moved together.
 */
#include "shop/PackBuyPopup.h"

#include <new>
#include <vector>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/DiaOkPopup.h"
#include "shop/IAP_INDEX.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kClose = 1;
constexpr int kSwitch = 2;
constexpr int kMonthTicket = 6;
constexpr int kSoldOutKind = 96;
constexpr int kTicketRunningKind = 104;
constexpr int kBackKeyBlockFrames = 3;

// The weight of a pack's digit in the flags.
int digitOf(int pack) { return pack == 9 ? 100 : pack == 10 ? 10 : 1; }

}  // namespace

// Reads the decimal digits from the right and stops at the first one above 1: 1011 passes, 120
// fails at its 2. Zero passes without entering the loop and means that no pack is sold.
bool PackBuyPopup::meaningful(int flags) {
    if (flags < 0 || flags > 1111) return false;
    for (int rest = flags; rest > 0; rest /= 10) {
        if (rest % 10 > 1) return false;
    }
    return true;
}

// Brings the pack's digit into the ones place: with flags 110, pack 10 gives 110 / 10 = 11 and 11
// % 10 = 1, sold, while pack 11 gives 110 % 10 = 0. Flags that are not meaningful count as not
// sold. Pass only 9, 10 or 11, since digitOf gives other numbers the weight of pack 11.
bool PackBuyPopup::packSold(int flags, int pack) {
    return meaningful(flags) && (flags / digitOf(pack)) % 10 == 1;
}

float PackBuyPopup::offset() const { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

PackBuyPopup* PackBuyPopup::create() {
    auto* popup = new (std::nothrow) PackBuyPopup();
    if (popup && popup->init()) {
        popup->autorelease();
        return popup;
    }
    // Reached when init failed, before autorelease, so the object is still owned here; deleting a
    // null pointer does nothing.
    delete popup;
    return nullptr;
}

PackBuyPopup* PackBuyPopup::openOn(engine::Node* parent) {
    if (!parent) return nullptr;
    ShopPlacement::clearMessage();
    PackBuyPopup* popup = create();
    if (popup) ShopPlacement::addAt(parent, popup, 0.f, kZOrder);
    return popup;
}

bool PackBuyPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("PackBuyPopup");
    GameManager* manager = GameManager::getInstance();
    // A pack granted while no package popup was open (the lobby's roads) left the flag raised:
    // the sold marks come from the flags, not from whatever popuptouchcnt holds now.
    manager->packBoughtPending = 0;
    panelBaseY = 130;
    touchedButton = 0;
    savedata.setwhatsendtouchcnt(2);
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    const float ox = offset();
    const float b = static_cast<float>(panelBaseY);
    const engine::Color3B light(235, 235, 235);
    packPanel = engine::Sprite::create("Popup/ticketpackpopup.png");
    ShopLabel::place(this, packPanel, ox + 479.f, b, 1, 0.f, 0.f);
    // One empty sprite serves all six buttons: onTouchBegan gives it the picture and place of the
    // button pressed.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    addChild(pressCover, 100);
    titleLabel = ShopLabel::make(ShopLabel::text("globalstr802"), 28.f);
    ShopLabel::darkEdge(titleLabel);
    ShopLabel::place(this, titleLabel, ox + 797.f, b + 452.f, 3);
    engine::Label* notice = ShopLabel::make("", 20.f);
    ShopLabel::fit(notice, ShopLabel::text("globalstr1974"), 20.f, 290.f);
    notice->setColor(engine::Color3B(255, 0, 0));
    ShopLabel::darkEdge(notice);
    ShopLabel::place(this, notice, ox + 300.f, 150.f, 3);

    // Mark i belongs to pack 9 + i, the order getSoldOutCover counts on. The marks stand 201
    // apart, at 599, 800 and 1001 before the offset.
    for (int i = 0; i < 3; ++i) {
        auto* mark = engine::Sprite::create("ButtonCover/soldoutcover_c.png");
        ShopLabel::place(this, mark, ox + 599.f + 201.f * static_cast<float>(i), b + 220.f, 99999);
        engine::Label* sold = ShopLabel::make("", 26.f);
        sold->setRotation(-12.f);
        sold->setColor(engine::Color3B(255, 30, 30));
        ShopLabel::shadow(sold);
        ShopLabel::fit(sold, ShopLabel::text("globalstr1176"), 26.f, 130.f);
        sold->enableOutline(engine::Color4B::BLACK, 2);
        const engine::Size size = mark->getContentSize();
        ShopLabel::place(mark, sold, size.width / 2.f, size.height / 2.f, 3);
        soldOutCover[static_cast<std::size_t>(i)] = mark;
    }
    setsoldout();

    auto* month = engine::Sprite::create("Popup/ticketmonthpopup.png");
    ShopLabel::place(this, month, ox + 172.f, 173.f, 10, 0.f, 0.f);
    auto* icon = engine::Sprite::create("Popup/packageIcon.png");
    icon->setScale(0.85f);
    ShopLabel::place(month, icon, 65.f, 120.f, 11, 0.f, 0.f);

    // The labels of the two panels: the text (or the store price of a slot), place, size and
    // width, and the look: tinted (235, 235, 235) or in a text colour of its own.
    struct Line {
        engine::Node* panel;
        const char* key;  // null: the store price of `slot`
        int slot;
        float x, y, size, width;
        bool outline, price;
        const engine::Color4B* textColour;  // null: tinted
    };
    const engine::Color4B paleText(235, 235, 235, 255);
    const engine::Color4B redText(255, 20, 20, 255);
    std::vector<Line> lines = {
        {month, "globalstr1365", 0, 131.f, 357.f, 27.f, 250.f, true, false, nullptr},
        {month, "globalstr1249", 0, 131.f, 116.f, 21.f, 190.f, false, false, nullptr},
        {month, nullptr, 10, 131.f, 69.f, 23.f, 170.f, false, true, nullptr},
        {packPanel, "globalstr1094", 0, 81.f, 454.f, 21.f, 127.f, false, false, &paleText},
        {packPanel, "globalstr1248", 0, 318.f, 405.f, 19.f, 600.f, false, false, &redText},
    };
    const char* const names[3][3] = {{"globalstr1242", "globalstr1236", "globalstr1390"},
                                     {"globalstr1243", "globalstr1237", "globalstr1391"},
                                     {"globalstr1244", "globalstr1239", "globalstr1392"}};
    const float rows[3] = {364.f, 219.f, 105.f};
    // Three text rows and a price for each pack. Pack 0 has px 117 in the panel, which starts at
    // 479, so its column stands at 596, the middle of button 3's box from 508 to 684. Price slot 7
    // + pack is the product index less 2: slot 7 for pack 9.
    for (int pack = 0; pack < 3; ++pack) {
        const float px = 117.f + 201.f * static_cast<float>(pack);
        for (int row = 0; row < 3; ++row) {
            lines.push_back({packPanel, names[pack][row], 0, px, rows[row], 21.f, 185.f, false, false, nullptr});
        }
        lines.push_back({packPanel, nullptr, 7 + pack, px, 57.f, 23.f, 170.f, false, true, nullptr});
    }
    for (const Line& line : lines) {
        engine::Label* label = ShopLabel::make("", line.size);
        if (line.textColour) {
            label->setTextColor(*line.textColour);
        } else {
            label->setColor(light);
        }
        if (line.price) {
            ShopLabel::priceLook(label);
        } else {
            ShopLabel::shadow(label);
        }
        if (line.outline) label->enableOutline(engine::Color4B::BLACK, 1);
        const std::string text =
            line.key ? ShopLabel::text(line.key) : GameManager::getInstance()->getIAPPrice(line.slot);
        ShopLabel::fit(label, text, line.size, line.width);
        ShopLabel::place(line.panel, label, line.x, line.y, 3);
    }

    band.build(this, ox + 203.f, 433.f, "1");
    diaddiFunction();
    schedule(&PackBuyPopup::scheduleFunction);
    return true;
}

// Flags that are not meaningful leave the marks as they are.
void PackBuyPopup::setsoldout() {
    const int flags = savedata.getserverpackonoff();
    if (!meaningful(flags)) return;
    for (int pack = 9; pack <= 11; ++pack) getSoldOutCover(pack)->setVisible(packSold(flags, pack));
}

void PackBuyPopup::diaddiFunction() { band.redraw("globalstr803", "globalstr804"); }

void PackBuyPopup::scheduleFunction(float) {
    if (savedata.getdiapopuprefrash() == 1) {
        diaddiFunction();
        savedata.setdiapopuprefrash(0);
    }
    BackKeyGuard::countDown();
    GameManager* manager = GameManager::getInstance();
    if (manager->packBoughtPending) {
        manager->packBoughtPending = 0;
        const int pack = savedata.getpopuptouchcnt();
        int flags = savedata.getserverpackonoff();
        // The digit is added only when it is still 0: flags 1010 with pack 9 become 1110, but a
        // second addition would make the digit 2 and the whole value meaningless. Any other
        // product, such as the month ticket, leaves the flags as they were.
        if (pack >= IAP_TICKET_PACK_FIRST && pack <= IAP_TICKET_PACK_LAST && meaningful(flags) && !packSold(flags, pack)) {
            flags += digitOf(pack);
        }
        savedata.setserverpackonoff(flags);
        setsoldout();
    }
    const int kind = savedata.getalarmcnt();
    if (kind != 0 && kind != 9999) showKind(kind, kBannerTag);
}

// Stores the kind and shows its banner. With a tag other than -1 the banner that already has it
// goes first, so repeated messages do not pile up; -1 skips this removal.
void PackBuyPopup::showKind(int kind, int tag) {
    if (tag != -1) {
        if (engine::Node* old = getChildByTag(tag)) old->removeFromParent();
    }
    savedata.setalarmcnt(kind);
    ShopPlacement::showBanner(this, 99999, tag);
}

// ---- touches --------------------------------------------------------------------------------

PackBuyPopup::Button PackBuyPopup::buttonOf(int number) const {
    // Boxes and cover positions leave out the window's x-offset, so callers take it off the touch
    // and add it to the picture. The boxes of 1 to 5 follow panelBaseY, with button 1 from 560 to
    // 700 at base 130; the month ticket's has fixed heights. The default case is button 6, so
    // other numbers would get its box too.
    const float b = static_cast<float>(panelBaseY);
    switch (number) {
        case 1: return {1039.f, 1179.f, b + 430.f, b + 570.f, "ButtonCover/xcover.png", 1068.f, b + 437.f};
        case 2: return {493.f, 630.f, b + 410.f, b + 500.f, "ButtonCover/packcover.png", 493.f, b + 432.f};
        case 3: return {508.f, 684.f, b + 30.f, b + 95.f, "ButtonCover/diaframecover.png", 507.f, b + 31.f};
        case 4: return {709.f, 885.f, b + 30.f, b + 95.f, "ButtonCover/diaframecover.png", 708.f, b + 31.f};
        case 5: return {910.f, 1086.f, b + 30.f, b + 95.f, "ButtonCover/diaframecover.png", 909.f, b + 31.f};
        default: return {214.f, 392.f, 217.f, 307.f, "ButtonCover/diaframecover.png", 215.f, 217.f};
    }
}

bool PackBuyPopup::holds(int number, float x, float y) const {
    const Button b = buttonOf(number);
    return x >= b.left && x <= b.right && y >= b.bottom && y <= b.top;
}

bool PackBuyPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    for (int number = 1; number <= 6; ++number) {
        if (!holds(number, at.x - offset(), at.y)) continue;
        const Button b = buttonOf(number);
        pressCover->setVisible(true);
        pressCover->setTexture(b.cover);
        pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        pressCover->setPosition(engine::Vec2(b.coverX + offset(), b.coverY));
        touchedButton = number;
    }
    // Taking the touch even outside the boxes keeps the move and end events coming here.
    return true;
}

// The cover goes when the finger leaves the pressed button's box and comes back when it returns;
// touchedButton stays, so sliding onto another button does not press that one.
void PackBuyPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchedButton == 0) return;
    const engine::Vec2 at = touch->getLocation();
    pressCover->setVisible(holds(touchedButton, at.x - offset(), at.y));
}

void PackBuyPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const engine::Vec2 at = touch->getLocation();
    // Copied and cleared before act, which may remove this popup.
    const int pressed = touchedButton;
    touchedButton = 0;
    if (pressed != 0 && holds(pressed, at.x - offset(), at.y)) act(pressed);
}

void PackBuyPopup::act(int number) {
    if (number == kMonthTicket) {
        if (savedata.getmonthticketcnt() != 0) return showKind(kTicketRunningKind, -1);
        sound.normalbuttonsound();
        return openPurchase(IAP_MONTH_TICKET);
    }
    if (number >= 3 && number <= 5) {
        const int pack = number + 6;
        // The banner has its own tag, so tapping a sold pack again replaces the banner and does
        // not stack a second one.
        if (packSold(savedata.getserverpackonoff(), pack)) return showKind(kSoldOutKind, kSoldOutTag);
        sound.normalbuttonsound();
        return openPurchase(pack);
    }
    if (number == kSwitch) {
        ShopPlacement::clearMessage();
        sound.normalbuttonsound();
        savedata.setticketpackcnt(2);
        // Removal comes last, since it can free this object.
        removeFromParent();
        return;
    }
    if (number == kClose) close(false);
}

// The stored index outlives the purchase popup: scheduleFunction reads it to find the pack whose
// digit to raise.
void PackBuyPopup::openPurchase(int index) {
    // Only the product is handed over: the packs have no bought-before value of their own.
    savedata.setpopuptouchcnt(index);
    if (DiaOkPopup* popup = DiaOkPopup::create()) ShopPlacement::addAt(this, popup, offset(), 99999);
}

void PackBuyPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A nonzero backbuttoncnt means the key was just used. close(true) sets it to 3, so the same
    // press does not also close another popup that makes this test.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    close(true);
}

void PackBuyPopup::close(bool byBackKey) {
    sound.normalbuttonsound();
    ShopPlacement::clearMessage();
    if (byBackKey) savedata.setbackbuttoncnt(kBackKeyBlockFrames);
    removeFromParent();
}
