/*
 * Lays out a confirmation over a dark backdrop and routes its touches through CoverButtons. The
 * selected gear is not passed in: category and code are read from savedata whenever they are
 * needed, so the selection must stay unchanged while the popup is open. init creates the panel and
 * empty labels, then positionFunction fills and places them. Lifting on the confirm button leads
 * to confirm, which either shows a refusal or stacks LastDeEnhancePopup on this layer; the close
 * button and the back key remove the popup.
 */
#include "gear/DeEnhancePopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "gear/LastDeEnhancePopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupPlacement.h"
#include "ui/PressCover.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color3B kStarYellow(255, 244, 78);
const engine::Color3B kStarPurple(190, 50, 255);
constexpr int kKorean = 8;
constexpr int kAuxiliary = 4;
// Compared with std::string::size, which counts bytes, not characters: in UTF-8, 27 Hangul
// syllables of three bytes each already reach 81.
constexpr int kLongBody = 81;

// Both ends are included, so 2 to 6 colours five letters. A position with no letter sprite is
// skipped, which also makes an empty label harmless.
void tintLetters(engine::Label* label, int first, int last, const engine::Color3B& colour) {
    for (int i = first; i <= last; ++i) {
        if (engine::Sprite* letter = label->getLetter(i)) letter->setColor(colour);
    }
}

}  // namespace

DeEnhancePopup::~DeEnhancePopup() = default;

// Static, so that another popup can use it without a DeEnhancePopup; it therefore reads the
// selection through a SaveData of its own instead of the member.
engine::Sprite* DeEnhancePopup::addGearFrame(engine::Node* panel, const Vec2& at) {
    const SaveData savedata;
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const int star = GearItem::starOf(code);
    const int item = GearItem::itemOf(code);
    engine::Sprite* frame = Kit::picture("Gear/gearframe.png");
    frame->setPosition(at);
    panel->addChild(frame, 1);
    Kit::holder(frame, Vec2(77.f, 54.f), 3)->setTexture("Gear/star" + std::to_string(star) + ".png");
    engine::Label* name = engine::Label::createWithTTF("", Kit::font(), 18.f);
    Kit::refit(name, Kit::text(GearItem::textKey(category, star, item)), 18.f, 140.f);
    name->setPosition(Vec2(77.f, 18.f));
    frame->addChild(name, 3);
    // No language variant of the picture here.
    const int folder = category == 5 ? 8 : category;
    engine::Sprite* picture = Kit::holder(frame, Vec2(4.f, 170.f), 2, Vec2(0.f, 1.f));
    // Category 5 takes its pictures from folder 8: star 6, item 2 gives "Item/8/2-6.png". Other
    // categories use their own number as the folder.
    picture->setTexture("Item/" + std::to_string(folder) + "/" + std::to_string(item) + "-" + std::to_string(star) + ".png");
    // With the anchor at the top left, the picture hangs from (4, 170) in the frame whatever its
    // size.
    picture->setAnchorPoint(Vec2(0.f, 1.f));
    return frame;
}

bool DeEnhancePopup::init() {
    if (!engine::Layer::init()) return false;
    popupy = 120;
    buttontouchcnt = NONE;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);
    starcnt = GearItem::starOf(savedata.getgeartouchcnt());

    panel = Kit::picture("Popup/deenhancepopup.png");
    addChild(panel, 1);
    engine::Label* caption = Kit::fitted(Kit::text("globalstr1323"), 25.f, 190.f);
    caption->setTextColor(engine::Color4B(235, 235, 235, 255));
    caption->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    caption->setPosition(Vec2(319.f, 64.f));
    panel->addChild(caption, 3);
    buttons.build(this, 100);
    buttons.add({CLOSE, 862.f, 1002.f, 530.f, 670.f, "ButtonCover/xcover.png", Vec2(911.f, 557.f)});
    // The button areas and cover positions are fixed numbers, while positionFunction places the
    // panel and labels from popupy. Changing popupy means moving these by the same amount.
    buttons.add({CONFIRM, 540.f, 740.f, 150.f, 223.f, "ButtonCover/buttoncover1.png", Vec2(539.f, 148.f)});
    // The labels are created empty here because positionFunction sets their text through
    // initWithTTF; they and the panel must exist before it is called.
    for (engine::Label** label : {&titlelabel, &bodylabel, &warninglabel}) {
        *label = engine::Label::createWithTTF("", Kit::font(), 21.f);
        addChild(*label, 3);
    }
    gearframe = addGearFrame(panel, Vec2(240.f, 218.f));
    positionFunction();
    schedule(&DeEnhancePopup::scheduleFunction);
    return true;
}

void DeEnhancePopup::whatnameFunction(int category, int star, int item) {
    namefontsize = 18;
    nametext = Kit::text(GearItem::textKey(category, star, item));
}

void DeEnhancePopup::positionFunction() {
    GameManager* manager = GameManager::getInstance();
    const int category = savedata.getgardeptouchcnt();
    const float top = static_cast<float>(popupy);
    panel->setPosition(Vec2(322.f, top));

    titlelabel->initWithTTF(Kit::text("globalstr1132"), Kit::font(), manager->language == 0 ? 23.f : 28.f);
    titlelabel->enableOutline(kBlack, 1);
    titlelabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    titlelabel->setPosition(Vec2(640.f, top + 452.f));

    // A star other than 6 or 7 never reaches this popup; its body stays empty.
    std::string body;
    // The key is a base plus the category: category 3 reads "globalstr1669" for star 7 and
    // "globalstr471" for star 6.
    if (starcnt == 7) body = Kit::text("globalstr" + std::to_string(1666 + category));
    if (starcnt == 6) body = Kit::text("globalstr" + std::to_string(468 + category));
    const bool longBody = body.size() >= kLongBody;
    // A long body gets a smaller font and its own line spacing to fit the same place on the panel.
    bodylabel->initWithTTF(body, Kit::font(), longBody ? 19.f : 21.f);
    if (longBody) bodylabel->setLineSpacing(2.f);
    bodylabel->setTextColor(engine::Color4B(169, 196, 239, 255));
    bodylabel->enableOutline(kBlack, 1);
    bodylabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    bodylabel->setPosition(Vec2(640.f, top + 190.f));
    // These letter positions are tied to the wording of the Korean text, so editing that string
    // means checking the ranges. The tint comes after initWithTTF because it colours the letters
    // of the text now set.
    if (manager->language == kKorean) {
        tintLetters(bodylabel, 2, 6, kStarYellow);
        if (category != 5) tintLetters(bodylabel, 15, 19, kStarPurple);
    }
    if (category == 5) tintLetters(bodylabel, 14, 18, kStarPurple);

    warninglabel->initWithTTF(Kit::text("globalstr474"), Kit::font(), 19.f);
    warninglabel->setTextColor(engine::Color4B(255, 0, 0, 255));
    warninglabel->enableOutline(kBlack, 1);
    warninglabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    warninglabel->setPosition(Vec2(640.f, top + 150.f));
}

bool DeEnhancePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(PressCover::designPoint(touch));
    buttontouchcnt = buttons.pressed();
    return true;
}

void DeEnhancePopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(PressCover::designPoint(touch)); }

void DeEnhancePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int acting = buttons.ended(PressCover::designPoint(touch));
    // Cleared before acting, because the close branch may destroy the popup; removeFromParent is
    // the last step there for the same reason.
    buttontouchcnt = NONE;
    if (acting == CONFIRM) return confirm();
    if (acting == CLOSE) {
        sound.normalbuttonsound();
        removeFromParent();
    }
}

void DeEnhancePopup::confirm() {
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    // The refused codes depend on the category: code 26 is stopped with message 129 in category 2
    // but passes in category 4, where 28 and 33 are stopped instead. A refusal returns before the
    // button sound and leaves this popup open.
    if (category != kAuxiliary) {
        if (code == 26) return Kit::message(this, 129);
        if (code == 31) return Kit::banner(this, Kit::text("globalstr1271"));
        if (code == 33) return Kit::banner(this, Kit::text("globalstr1270"));
    } else {
        if (code == 28) return Kit::message(this, 130);
        if (code == 33) return Kit::banner(this, Kit::text("globalstr1272"));
    }
    sound.normalbuttonsound();
    // The second popup becomes a child of this one, so this layer stays alive beneath it and
    // removing this layer takes both away.
    PopupPlacement::addTo<LastDeEnhancePopup>(this, Vec2(0.f, 0.f));
}

void DeEnhancePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    Kit::dismissMessages();
    savedata.setmainvaluenew(99);
    // Sets the count that this handler itself tests, so back-key handlers with the same test
    // ignore the key while it is not zero. It has to be stored before the popup removes itself.
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

void DeEnhancePopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}
