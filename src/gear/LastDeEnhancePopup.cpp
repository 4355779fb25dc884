/*
 * Asks one last time before a gear is split, sends the request and acts on the server's answer.
 * init builds the panel, the two button areas and the warning texts, and touches then go through
 * the shared button helper, which names a button only when the touch ends. The right button merely
 * starts the request; the answer is picked up by the per-frame function, which hands it to
 * finishDeEnhance. A refusal leaves the popup standing, while the left button and the back key
 * remove it.
 */
#include "gear/LastDeEnhancePopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "gear/DeEnhanceCardScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/DeEnhancePopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/PressCover.h"
#include "ui/ScreenRequests.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kRed(255, 0, 0, 255);
constexpr int kDeEnhanced = 1;
constexpr int kRefused = 10000;

// The reveal of the two gears the split gave (the reply left them in bobcard 0 and 1).
void openReveal() {
    // A reveal that could not be made leaves the running scene in place, with only a log line.
    if (DeEnhanceCardScene* reveal = DeEnhanceCardScene::createScene()) {
        engine::Director::getInstance()->replaceScene(reveal);
    } else {
        engine::log("!!!! LastDeEnhancePopup: the reveal could not be built");
    }
}

// The label starts empty: positionFunction gives it its text, colour, outline and place, so it has
// to run after both labels are made.
engine::Label* warningLabel(engine::Node* parent, float size) {
    engine::Label* label = engine::Label::createWithTTF("", Kit::font(), size);
    parent->addChild(label, 3);
    return label;
}

}  // namespace

LastDeEnhancePopup::~LastDeEnhancePopup() = default;

bool LastDeEnhancePopup::init() {
    if (!engine::Layer::init()) return false;
    popupx = 322;
    popupy = 120;
    buttontouchcnt = NONE;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    panel = Kit::picture("Popup/okpopup.png");
    addChild(panel, 1);
    // These places are measured inside the panel, so the captions move with it, unlike the two
    // warnings, which are children of the layer.
    const std::pair<const char*, Vec2> captions[2] = {{"globalstr463", {198.f, 64.f}}, {"globalstr464", {438.f, 64.f}}};
    for (const auto& [key, at] : captions) {
        engine::Label* caption = engine::Label::createWithTTF(Kit::text(key), Kit::font(), 27.f);
        caption->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
        caption->setPosition(at);
        panel->addChild(caption, 3);
    }
    buttons.build(this, 100);
    // The button areas are worked out once, here. With popupx 322 and popupy 120 the right one
    // spans x 660 to 880 and y 130 to 243; a later positionFunction moves the panel and the
    // warnings but not these areas.
    const float x = static_cast<float>(popupx);
    const float y = static_cast<float>(popupy);
    buttons.add({LEFT, 400.f, 620.f, y + 10.f, y + 123.f, "ButtonCover/buttoncover1.png", Vec2(x + 97.f, y + 28.f)},
                Vec2(0.f, 0.f), y + 153.f);
    buttons.add({RIGHT, x + 338.f, 880.f, y + 10.f, y + 123.f, "ButtonCover/buttoncover1.png", Vec2(x + 337.f, y + 28.f)});
    titlelabel = warningLabel(this, 28.f);
    bodylabel = warningLabel(this, 22.f);
    gearframe = DeEnhancePopup::addGearFrame(panel, Vec2(240.f, 205.f));
    positionFunction();
    schedule(&LastDeEnhancePopup::scheduleFunction);
    return true;
}

void LastDeEnhancePopup::whatnameFunction(int category, int star, int item) {
    namefontsize = 18;
    nametext = Kit::text(GearItem::textKey(category, star, item));
}

// The second number of each text is its height above popupy: with 120 the title stands at y 572
// and the body at 290, both centred on x 640.
void LastDeEnhancePopup::positionFunction() {
    panel->setPosition(Vec2(static_cast<float>(popupx), static_cast<float>(popupy)));
    const std::pair<engine::Label*, std::pair<const char*, float>> texts[2] = {
        {titlelabel, {"globalstr766", 452.f}}, {bodylabel, {"globalstr767", 170.f}}};
    for (const auto& [label, text] : texts) {
        label->setString(Kit::text(text.first));
        label->setTextColor(kRed);
        label->enableOutline(kBlack, 1);
        label->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
        label->setPosition(Vec2(640.f, static_cast<float>(popupy) + text.second));
    }
}

bool LastDeEnhancePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(PressCover::designPoint(touch));
    buttontouchcnt = buttons.pressed();
    return true;
}

void LastDeEnhancePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    buttons.moved(PressCover::designPoint(touch));
}

void LastDeEnhancePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int acting = buttons.ended(PressCover::designPoint(touch));
    // Reset before either branch, because the left one may end this popup's life: nothing of it
    // may be used after removeFromParent, which is also why the sound comes first.
    buttontouchcnt = NONE;
    if (acting == RIGHT) {
        sound.normalbuttonsound();
        return ScreenRequests::start(this, kDeEnhanceCode, 1);
    }
    if (acting == LEFT) {
        sound.normalbuttonsound();
        removeFromParent();
    }
}

void LastDeEnhancePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A key the guard does not take is ignored; one it takes cancels like the left button, but
    // without the sound.
    if (!BackKeyGuard::take(key)) return;
    removeFromParent();
}

void LastDeEnhancePopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    // Checked last in the frame, since a success replaces the running scene.
    if (ScreenRequests::isDone(kDeEnhanceCode)) finishDeEnhance();
}

void LastDeEnhancePopup::finishDeEnhance() {
    // The wait ends before the verdict is looked at, so the refusals, which return early, also
    // leave the popup usable.
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == kRefused) return Kit::message(this, 191);
    // Only the server's success is a split: any other answer (an unreadable one too) is refused.
    if (verdict != kDeEnhanced) return Kit::message(this, 70);
    openReveal();
}
