/*
 * Runs the lucky bag popup, from showing the day's remaining draws to requesting a draw and
 * handling its answer. init computes the draws left and builds the panel; touches go through the
 * cover buttons to drawLuckyBag, help or close. A draw only starts a request and sets a waiting
 * flag; scheduleFunction polls for its end and calls answered, which alone counts the draw as
 * used. The daily count lives in SaveData, and the popup keeps its own copy for the labels.
 */
#include "shop/ShopPopup.h"

#include "core/ContentsType.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "shop/DiaPopup.h"
#include "shop/GachaLinks.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// This request number is used both to start the draw and to test whether it is done, so the two
// must agree.
constexpr int kLuckyBag = 2;
// Verdicts of the server: any value other than these two is shown as a general failure.
constexpr int kGranted = 1;
constexpr int kRefused = 10000;
constexpr int kLuckyBagHelp = 10;
constexpr int kPopupZ = 99999;

const engine::Color3B kLight(235, 235, 235);
const engine::Color3B kRed(255, 20, 20);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

engine::Label* boxed(engine::Node* panel, const std::string& key, float size, float x, float y, float ax, float ay,
                     const engine::Color3B& colour, float spacing) {
    engine::Label* label = ShopLabel::make(ShopLabel::text(key), size);
    label->setColor(colour);
    label->setLineSpacing(spacing);
    ShopLabel::place(panel, label, x, y, 3, ax, ay);
    return label;
}

engine::Label* captionOf(engine::Node* panel, const std::string& key, float size, float y) {
    engine::Label* label = ShopLabel::make("", size);
    // The label starts empty because the fitting sets the text, here within a width of 300.
    ShopLabel::fit(label, ShopLabel::text(key), size, 300.f);
    label->setColor(kLight);
    ShopLabel::shadow(label);
    ShopLabel::place(panel, label, 259.f, y, 3);
    return label;
}

}  // namespace

ShopPopup::~ShopPopup() = default;

bool ShopPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("ShopPopup");
    GameManager* manager = GameManager::getInstance();
    const float offset = static_cast<float>(manager->winWidthOffset);
    originX = offset + 381.f;
    manager->blackSpriteCreate(this, 150);

    panel = engine::Sprite::create("Popup/shoppopup.png");
    ShopLabel::place(this, panel, originX, originY, 1, 0.f, 0.f);
    engine::Label* title = ShopLabel::make(ShopLabel::text("globalstr895"), 26.f);
    ShopLabel::darkEdge(title);
    ShopLabel::place(this, title, offset + 640.f, 553.f, 3);

    const bool chinese = manager->language == 1 || manager->language == 20;
    const float spacing = chinese ? 0.f : 8.f;
    engine::Label* description = boxed(panel, "globalstr896", 24.f, 240.f, 377.f, 0.f, 1.f,
                                       engine::Color3B(169, 196, 239), spacing);
    // The label was made at full size; this fits the same text to a width of 275.
    ShopLabel::fit(description, description->getString(), 24.f, 275.f);
    boxed(panel, "globalstr897", 21.f, 362.f, 240.f, 0.5f, 1.f, kRed, spacing);
    engine::Label* notice = boxed(panel, "globalstr898", 21.f, 365.f, 205.f, 0.5f, 1.f, kRed, spacing);
    ShopLabel::fit(notice, notice->getString(), 21.f, 275.f);

    countLabel = ShopLabel::make("", 21.f);
    countLabel->setName("countLabel");
    ShopLabel::place(panel, countLabel, 363.f, 151.f, 3);
    captionLabel = captionOf(panel, "globalstr1352", 25.f, 58.f);
    captionLabel->setName("drawCaption");
    // The two refusal lines share the button with the draw caption, at heights 72 and 42 around
    // its 58. whatpopupFunction shows either the caption or this pair.
    refusal1 = captionOf(panel, "globalstr1368", 19.f, 72.f);
    refusal1->setName("refusalCaption1");
    refusal2 = captionOf(panel, "globalstr1369", 20.f, 42.f);
    refusal2->setName("refusalCaption2");
    buttons.build(panel, 100);
    // Press areas are in panel coordinates, matching panelPoint. The help area starts at x -25,
    // left of the panel's edge.
    buttons.add({CLOSE, 419.f, 559.f, 382.f, 522.f, "ButtonCover/xcover.png", at(469.f, 402.f)});
    buttons.add({DRAW, 104.f, 414.f, 21.f, 96.f, "ButtonCover/enhancecover.png", at(104.f, 21.f)});
    buttons.add({HELP, -25.f, 71.f, 390.f, 500.f, "ButtonCover/mulumcover.png", at(15.f, 396.f)});

    // The VIP level is worked out from the points first, since the daily allowance depends on it.
    // With 5 draws allowed and 3 used, 2 are left.
    const int vip = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    m_allowance = valuedata.vipaddbuycnt(vip, CONTENTS_SHOP_BUY);
    m_drawsLeft = m_allowance - savedata.gettodaycontentsuse(CONTENTS_SHOP_BUY);
    // Needs the labels and both counts, so it comes after them.
    whatpopupFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    schedule(&ShopPopup::scheduleFunction);
    return true;
}

// Brings the counter and captions in line with the draws left; call it after each change of that
// number.
void ShopPopup::whatpopupFunction() {
    const std::string count =
        TextFormat::fill(ShopLabel::text("globalstr899"), {m_drawsLeft, m_allowance});
    ShopLabel::fit(countLabel, count, 21.f, 275.f);
    ShopLabel::darkEdge(countLabel);
    const bool left = m_drawsLeft > 0;
    captionLabel->setVisible(left);
    refusal1->setVisible(!left);
    refusal2->setVisible(!left);
}

engine::Vec2 ShopPopup::panelPoint(const engine::Touch* touch) const {
    // The panel's lower left corner stands at the origin, so subtracting it is enough: with
    // originX 381, a touch at x 500 is panel x 119.
    return touch->getLocation() - at(originX, originY);
}

bool ShopPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(panelPoint(touch));
    // Claims touches outside the buttons too, so their moves and release also arrive here.
    return true;
}

void ShopPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(panelPoint(touch)); }

void ShopPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    switch (buttons.ended(panelPoint(touch))) {
        case DRAW: return drawLuckyBag();
        case HELP:
            sound.normalbuttonsound();
            InformationPopup::openOn(this, kLuckyBagHelp);
            return;
        // Closing may destroy the popup, so nothing follows it here.
        case CLOSE: return close();
        default: return;
    }
}

// With draws left it sends the request and leaves the count alone until the answer. At exactly 0
// it opens the diamond popup instead, after clearing the old message.
void ShopPopup::drawLuckyBag() {
    if (m_drawsLeft > 0) {
        // The sound waits for the server's answer.
        waiting = true;
        ScreenRequests::start(this, kLuckyBag, 1);
    } else if (m_drawsLeft == 0) {
        sound.normalbuttonsound();
        savedata.setpopuptouchcnt(1);
        ShopPlacement::clearMessage();
        DiaPopup::openOn(this);
    }
    whatpopupFunction();
}

void ShopPopup::close() {
    sound.normalbuttonsound();
    ShopPlacement::clearMessage();
    // This can release the popup's last reference, so it must stay the last step.
    removeFromParent();
}

void ShopPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A counter other than 0 means a back press was handled just before, and this one is ignored.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // Set before closing, so that other screens checking the same counter ignore this press.
    savedata.setbackbuttoncnt(3);
    close();
}

void ShopPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    // A reload is considered only when no retry was asked for in this frame.
    if (!ScreenRequests::retryWhenAsked(this)) ScreenRequests::reloadWhenGivenUp(this);
    // The waiting flag ties the finished request to a draw started here and lets it be answered
    // once.
    if (waiting && ScreenRequests::isDone(kLuckyBag)) answered();
}

void ShopPopup::answered() {
    // Cleared first, so the next frame does not handle the same answer again, whatever the
    // verdict.
    waiting = false;
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict != kGranted) {
        // Only a granted draw uses one of the day's draws and has cards to show.
        ScreenRequests::showAlarm(this, verdict == kRefused ? 191 : 70, kPopupZ);
        return;
    }
    sound.normalbuttonsound();
    // The popup's copy and the saved use change together: 2 left and 3 used become 1 left and 4
    // used, still 5 in all.
    --m_drawsLeft;
    savedata.settodaycontentsuse(CONTENTS_SHOP_BUY, savedata.gettodaycontentsuse(CONTENTS_SHOP_BUY) + 1);
    ShopPlacement::clearMessage();
    GachaLinks::pushLuckyBagResult();
    // Refreshes the popup, so it shows the new count when the player returns from the result.
    whatpopupFunction();
}
