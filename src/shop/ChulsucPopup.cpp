/*
 * Grants the attendance gift and shows its amounts in a popup. The grant comes first, in
 * makeFirstPart, and leaves the amounts in gold and tickets and its outcome in granted;
 * makeNextPart then lays the popup out in two steps, the second of which puts those members into
 * the labels. init runs the steps back to back, while openOverFrames hands the same steps to the
 * frame builder. Touches are turned into design coordinates before the button set sees them, and
 * both OK and an accepted back key remove the popup.
 */
#include "shop/ChulsucPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "core/Saturate.h"
#include "engine/Engine.h"
#include "engine/director/NodeBuild.h"
#include "shop/ShopLabel.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr int kOk = 2;
constexpr int kAccepted = 1;

// Added to x when content is placed and taken off again in designPoint, so the two must stay in
// step.
float offsetX() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

engine::Label* caption(const std::string& text, float size, const std::string& font = "") {
    engine::Label* label = ShopLabel::make(text, size, font);
    ShopLabel::darkEdge(label);
    return label;
}

}  // namespace

ChulsucPopup::~ChulsucPopup() = default;

std::string ChulsucPopup::numbercommaFunction(int n) { return NumberComma::text(n); }

bool ChulsucPopup::init() {
    if (!makeFirstPart()) return false;
    // The work is in the condition: makeNextPart answers true after the panel and false after the
    // amounts, so the body runs once and the call is made twice.
    while (makeNextPart()) {
    }
    return true;
}

void ChulsucPopup::openOverFrames(std::function<void(ChulsucPopup*)> show) {
    engine::buildNodeOverFrames<ChulsucPopup>([](ChulsucPopup* gift) { return gift->makeFirstPart(); },
                                              [](ChulsucPopup* gift) { return gift->makeNextPart(); }, std::move(show));
}

// The grant goes with the opener's frame, before anything is laid out (the layout reads no
// balance), so that the stored values change where they always did.
bool ChulsucPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    sound.warning2sound();
    granted = serverFunction();
    partsMade = 0;
    return true;
}

bool ChulsucPopup::makeNextPart() {
    const float x = offsetX();
    // The count picks the step: the first call sees 0 and lays out the panel, the next sees 1 and
    // falls through to the rest. Its false answer ends the building; a further call would add the
    // labels and the button again.
    if (partsMade++ == 0) {
        LayerListeners::keys(this);
        LayerListeners::touches(this, true);

        auto* cover = engine::ui::Button::create("Popup/popupblackcover.png");
        cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cover->setPosition(engine::Vec2(-300.f, 0.f));
        cover->setOpacity(150);
        cover->setScale(2.f);
        addChild(cover, -1);

        panel = engine::Sprite::create("Popup/chulsucpopup.png");
        ShopLabel::place(this, panel, x + 322.f, static_cast<float>(panely), 1, 0.f, 0.f);

        titlelabel = caption(ShopLabel::text("globalstr462"), 28.f);
        ShopLabel::place(this, titlelabel, x + 640.f, 572.f, 3);
        ShopLabel::place(this, caption(ShopLabel::text("globalstr460"), 22.f), x + 545.f, 459.f, 3, 0.5f, 0.f);
        ShopLabel::place(this, caption(ShopLabel::text("globalstr461"), 22.f), x + 728.f, 459.f, 3, 0.5f, 0.f);
        return true;
    }
    // Both amount labels start empty and are filled by positionFunction below, which uses them
    // without a null check and so must run after they exist.
    goldlabel = caption("", 22.f, "fonts/nanum.otf");
    ShopLabel::place(this, goldlabel, x + 545.f, 333.f, 3, 0.5f, 0.f);
    ticketlabel = caption("", 22.f, "fonts/nanum.otf");
    ShopLabel::place(this, ticketlabel, x + 728.f, 333.f, 3, 0.5f, 0.f);
    engine::Label* ok = ShopLabel::make(ShopLabel::text("globalstr464"), 26.f);
    ok->setTextColor(engine::Color4B(235, 235, 235, 255));
    ShopLabel::shadow(ok);
    ShopLabel::place(this, ok, x + 640.f, 185.f, 3);

    buttons.build(this, 100);
    // The press area is in design x, 540 to 740, because designPoint has removed the offset; the
    // cover picture is placed on screen and so carries it. With panely 120 the area runs from y
    // 150 to 223.
    buttons.add({kOk, 540.f, 740.f, static_cast<float>(panely + 30), static_cast<float>(panely + 103),
                 "ButtonCover/buttoncover1.png", engine::Vec2(x + 539.f, 148.f)});

    positionFunction();
    schedule(&ChulsucPopup::scheduleFunction);
    return false;
}

// Each call made while the stored reply is still 1 adds the gift again, so it belongs to the
// build's first part alone.
bool ChulsucPopup::serverFunction() {
    if (savedata.getserverreturnvalue() != kAccepted) {
        engine::log("!!!! attendance not accepted (%d): no gift", savedata.getserverreturnvalue());
        return false;
    }
    const int vip = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
    gold = valuedata.getGoldChulsucValue(vip);
    tickets = valuedata.getSotangChulsucValue(vip);
    savedata.setmygoldvalue(savedata.getmygoldvalue() + gold);
    savedata.setmysotangvalue(Saturate::add(savedata.getmysotangvalue(), tickets));
    savedata.setmainvaluenew(2);
    return true;
}

// A refused attendance shows "0" in both places. This only writes texts, so it can be called again
// without touching the balances.
void ChulsucPopup::positionFunction() {
    goldlabel->setString(granted ? numbercommaFunction(gold) : "0");
    ticketlabel->setString(granted ? numbercommaFunction(tickets) : "0");
}

void ChulsucPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}

// With an offset of 100, a touch at x 700 becomes 600, which lies inside OK's 540 to 740.
engine::Vec2 ChulsucPopup::designPoint(const engine::Touch* touch) const {
    engine::Vec2 at = touch->getLocation();
    at.x -= offsetX();
    return at;
}

bool ChulsucPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(designPoint(touch));
    return true;
}

void ChulsucPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(designPoint(touch)); }

void ChulsucPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Only a release that the button set reports as OK closes the popup; other touches end here
    // without effect.
    if (buttons.ended(designPoint(touch)) != kOk) return;
    sound.normalbuttonsound();
    // Last on purpose: the removal can destroy the popup, and sound is one of its members.
    removeFromParent();
}

void ChulsucPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}
