/*
 * Builds the dialog that asks whether to take a gear's +level back, then carries a confirmed
 * answer through two server requests in a row. Confirm only starts request 58; the tick set up by
 * init watches for the answer, applies it to the save data and starts request 29, whose completion
 * leaves the screen. The gear shown, the refund shown and the refund credited are read from the
 * same save fields, so the selected category, code and +level must not change while the dialog is
 * open.
 */
#include "gear/GanghwaMinusPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "gear/GearScene.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/PressCover.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
// These two answers to request 58 have their own branches in finishLowering; every other value
// falls through to message 70.
constexpr int kLowered = 1;
constexpr int kNoBalance = 10000;

engine::Label* outlinedLabel(engine::Node* parent, const std::string& text, float size, const Vec2& at) {
    engine::Label* label = engine::Label::createWithTTF(text, Kit::font(), size);
    label->enableOutline(kBlack, 1);
    label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    label->setPosition(at);
    parent->addChild(label, 3);
    return label;
}

}  // namespace

GanghwaMinusPopup::~GanghwaMinusPopup() = default;

// Worked out anew on each call instead of being stored. The amount printed by init and the amount
// credited by finishLowering agree because both come from here with the same selected code and
// +level.
int GanghwaMinusPopup::refund() const {
    return valuedata.ganghwaminusdiavalue(GearItem::starOf(savedata.getgeartouchcnt()), savedata.gettempganghwacnt());
}

bool GanghwaMinusPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    starcnt = GearItem::starOf(code);

    dialog = Kit::picture("Popup/okpopup.png");
    dialog->setPosition(Vec2(static_cast<float>(dialogx), static_cast<float>(dialogy)));
    addChild(dialog, 1);
    // The positions are relative to the dialog at (322, 110), so the captions land at (520, 174)
    // and (760, 174). That puts globalstr463 inside the CANCEL range of x 400 to 620 and
    // globalstr464 inside the CONFIRM range of 660 to 880; moving the dialog means moving the
    // press ranges too.
    const std::pair<const char*, Vec2> captions[2] = {{"globalstr463", {198.f, 64.f}}, {"globalstr464", {438.f, 64.f}}};
    for (const auto& [key, at] : captions) {
        engine::Label* caption = engine::Label::createWithTTF(Kit::text(key), Kit::font(), 27.f);
        caption->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
        caption->setPosition(at);
        dialog->addChild(caption, 3);
    }

    engine::Sprite* frame = Kit::picture("Gear/gearframe.png");
    frame->setPosition(Vec2(239.f, 215.f));
    dialog->addChild(frame, 5);
    engine::Sprite* picture = Kit::holder(frame, Vec2(4.f, 170.f), 10, Vec2(0.f, 1.f));
    picture->setTexture(GearItem::imagePath(category, code));
    picture->setAnchorPoint(Vec2(0.f, 1.f));
    // Has to run before the refit below, because it sets nametext and puts namefontsize back to
    // 18, the size from which the name is fitted into 140 points.
    whatnameFunction(category, starcnt, GearItem::itemOf(code));
    engine::Label* name = engine::Label::createWithTTF("", Kit::font(), 18.f);
    namefontsize = static_cast<int>(Kit::refit(name, nametext, static_cast<float>(namefontsize), 140.f));
    name->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    name->setPosition(Vec2(77.f, 18.f));
    frame->addChild(name, 11);
    Kit::holder(frame, Vec2(77.f, 52.f), 13)->setTexture(GearItem::starPath(code));
    Kit::holder(frame, Vec2(133.f, 155.f), 20)->setTexture(GearItem::ganghwaBadgePath(level));

    titlelabel = outlinedLabel(this, Kit::text("globalstr589"), 28.f, Vec2(640.f, 562.f));
    explanationlabel = outlinedLabel(this, Kit::text("globalstr590"), 22.f, Vec2(640.f, 297.f));
    // Leaves the formatted amount in numbertext, which the next line fills into the text, so the
    // two lines must stay in this order.
    numbercommaFunction(refund());
    refundlabel = outlinedLabel(this, TextFormat::fill(Kit::text("globalstr591"), {numbertext}), 20.f, Vec2(640.f, 265.f));
    refundlabel->setTextColor(engine::Color4B(30, 255, 30, 255));

    buttons.build(this, 100);
    buttons.add({CONFIRM, 660.f, 880.f, 120.f, 233.f, "ButtonCover/buttoncover1.png", Vec2(659.f, 138.f)});
    buttons.add({CANCEL, 400.f, 620.f, 120.f, 233.f, "ButtonCover/buttoncover1.png", Vec2(419.f, 138.f)}, Vec2(0.f, 0.f),
                263.f);
    schedule(&GanghwaMinusPopup::scheduleFunction);
    return true;
}

void GanghwaMinusPopup::whatnameFunction(int category, int star, int item) {
    namefontsize = 18;
    nametext = Kit::text(GearItem::textKey(category, star, item));
}

void GanghwaMinusPopup::numbercommaFunction(int n) { numbertext = Kit::numbercomma(n); }

// Returning true claims the touch, which is what makes the engine deliver its moved and ended
// events here.
bool GanghwaMinusPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(PressCover::designPoint(touch));
    buttontouchcnt = buttons.pressed();
    return true;
}

void GanghwaMinusPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    buttons.moved(PressCover::designPoint(touch));
}

void GanghwaMinusPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int acting = buttons.ended(PressCover::designPoint(touch));
    // Reset before the branches, since Confirm returns early and Cancel removes the dialog.
    buttontouchcnt = NONE;
    if (acting == CONFIRM) return ScreenRequests::start(this, kLowerCode, 1);
    if (acting == CANCEL) {
        savedata.setalarmcnt(9999);
        savedata.setalarmnew(0);
        sound.normalbuttonsound();
        // Comes last because removal may destroy this object together with its savedata and sound
        // members.
        removeFromParent();
    }
}

void GanghwaMinusPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}

// The answer to 58 is handled before 29 is looked at, as handling it is what starts 29. A finished
// list returns at once, because finishList replaces the running scene and nothing more should be
// done for this one.
void GanghwaMinusPopup::scheduleFunction(float) {
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kLowerCode)) finishLowering();
    if (ScreenRequests::isDone(kListCode)) return finishList();
    BackKeyGuard::countDown();
}

// The wait is cleared before the answer is judged, so the refusals that return early clear it as
// well and the dialog can be used again.
void GanghwaMinusPopup::finishLowering() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kNoBalance) return Kit::message(this, 191);
    if (verdict != kLowered) return Kit::message(this, 70);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // refund() still sees the old +level here: it reads tempganghwacnt, which this method does not
    // write. The 0 written below goes to the field of the worn slot.
    savedata.setmydiavalue(Saturate::add(savedata.getmydiavalue(), refund()));
    const int category = savedata.getgardeptouchcnt();
    const int wearing = savedata.getrecgearingcnt();
    // GearSlot 1, 2, 3, 4 and 6 of categories 1 to 5; the second auxiliary slot is GearSlot 5.
    int index = -1;
    // Worn in the category's own slot, category 3 gives index 2, while category 5 gives 5 because
    // index 4 belongs to the second auxiliary slot. A gear that is not worn keeps -1, and no slot
    // is written.
    if (wearing == 1 && category >= 1 && category <= 5) index = category == 5 ? 5 : category - 1;
    if (wearing == 2 && category == 4) index = 4;
    if (index >= 0) savedata.setserverganghwa(index, 0);
    savedata.setfirstgeardep(category);
    ScreenRequests::start(this, kListCode, 1);
}

// The message number and the back button flag are stored before the scene change, so that the new
// equipment screen can find them.
void GanghwaMinusPopup::finishList() {
    ServerWait::clear();
    savedata.setalarmcnt(113);
    savedata.setgearbackbuttononoff(1);
    GearScene::returnOverFrames();
}
