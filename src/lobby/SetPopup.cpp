/*
 * Shows the selected gear code as four framed pieces that differ only in category. The popup takes
 * its input from SaveData while init runs, so the hand-off values must be stored before it is
 * created. init builds the panel and title, then buildPiece makes each frame with its cover and
 * ribbon, and markWorn finally changes those same sprites and the title when a character's
 * equipment was handed over. Touches pass through the shared button helper, and both the close
 * button and the back key end in removeFromParent.
 */
#include "lobby/SetPopup.h"

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupDimmer.h"
#include "ui/PopupPlacement.h"

namespace {

// Labels that shrink to fit stop here, as on the gear screens.
constexpr float kSmallestFontSize = 8.f;
constexpr int kCloseButton = 1;
constexpr int kWithCharacter = 1;
constexpr int kBook = 0;

// The categories of the four pieces, in display order.
constexpr int kCategories[SetPopup::kPieces] = {1, 2, 3, 5};

const engine::Color3B kRibbonText(235, 235, 235);
const engine::Color4B kRibbonOutline(80, 40, 0, 255);
const engine::Color3B kWornCount(0, 255, 0);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

engine::Sprite* picture(engine::Node* parent, int z, const std::string& file, const engine::Vec2& at,
                        const engine::Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
    return sprite;
}

}  // namespace

SetPopup* SetPopup::openOn(engine::Node* parent, const engine::Vec2& at) {
    return PopupPlacement::addTo<SetPopup>(parent, at);
}

void SetPopup::handOffPlayersSet() {
    SaveData savedata;
    savedata.settempvalue(kWithCharacter);
    savedata.setsetitemgearing1(savedata.getwhatitemgearing1());
    savedata.setsetitemgearing2(savedata.getwhatitemgearing2());
    savedata.setsetitemgearing3(savedata.getwhatitemgearing3());
    // The fourth piece has category 5 but is worn in slot 6, so the two numbers differ here on
    // purpose; markWorn compares this value with the last frame.
    savedata.setsetitemgearing5(savedata.getwhatitemgearing6());
}

SetPopup::~SetPopup() = default;

bool SetPopup::init() {
    if (!engine::Layer::init()) return false;
    const int offset = GameManager::getInstance()->winWidthOffset;
    originX = offset + 292;
    originY = 226;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    PopupDimmer::addTo(this, 150);
    engine::Sprite* panel = picture(this, 1, "Popup/setpopup.png",
                                    engine::Vec2(static_cast<float>(originX), static_cast<float>(originY)),
                                    engine::Vec2(0.f, 0.f));
    panel->setName("panel");
    buttons.build(panel, 1);
    // The helper creates its cover in build, so build has to run before the cover can be named.
    buttons.cover()->setName("pressCover");
    const float x = static_cast<float>(originX);
    const float y = static_cast<float>(originY);
    // The rectangle includes the popup's origin, while the cover position counts from the panel's
    // corner. With a wide-screen offset of 0 the origin is (292, 226), which gives x 899 to 1039
    // and y 439 to 559.
    buttons.add({kCloseButton, x + 607.f, x + 747.f, y + 213.f, y + 333.f, "ButtonCover/xcover.png", {646.f, 222.f}});

    titleLabel = engine::Label::createWithTTF(textOf("globalstr886"), font(), 28.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    titleLabel->setPosition(static_cast<float>(offset + 640), 463.f);
    titleLabel->setName("title");
    addChild(titleLabel, 3);

    const int code = savedata.getgeartouchcnt();
    for (int i = 0; i < kPieces; ++i) {
        // Frames stand 166 apart, at x 21, 187, 353 and 519 inside the panel.
        auto* frame = picture(panel, 1, "Gear/gearframe.png", engine::Vec2(21.f + 166.f * static_cast<float>(i), 24.f),
                              engine::Vec2(0.f, 0.f));
        frame->setName("piece" + std::to_string(i));
        buildPiece(frame, i, GearItem::starOf(code), GearItem::itemOf(code));
    }
    // This must follow the loop, because markWorn uses the covers and ribbons that buildPiece
    // stores, and it replaces the title set above.
    if (savedata.gettempvalue() == kWithCharacter) markWorn();

    schedule(&SetPopup::scheduleFunction);
    return true;
}

// Leaves its results in nameText, nameFontSize and starPath, which each call overwrites, so
// buildPiece calls it first and uses them before the next piece. An empty key gives an empty name
// without a text lookup.
void SetPopup::whatnameFunction(int category, int star, int item) {
    nameFontSize = 18.f;
    const std::string key = GearItem::textKey(category, star, item);
    nameText = key.empty() ? std::string() : textOf(key);
    starPath = "Gear/star" + std::to_string(star) + ".png";
}

void SetPopup::buildPiece(engine::Node* frame, int index, int star, int item) {
    const int category = kCategories[index];
    whatnameFunction(category, star, item);

    picture(frame, 2, starPath, engine::Vec2(77.f, 52.f), engine::Vec2(0.5f, 0.5f))->setName("star");
    engine::Label* name = engine::Label::createWithTTF("", font(), nameFontSize);
    // The label starts empty and gets its text here, with 18 as the starting size, 140 as the
    // width to fit and 8 as the smallest size.
    LabelFit::fitToWidth(name, nameText, font(), nameFontSize, 140.f, kSmallestFontSize);
    name->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    name->setPosition(77.f, 18.f);
    name->setName("name");
    frame->addChild(name, 3);

    // The picture of the piece's own category with the selected star and item (GearItem: the
    // Chinese pictures of folders 1 and 8 included).
    const int code = savedata.getgeartouchcnt();
    // The anchor is the top left corner, so the picture hangs down from y 170 whatever its height.
    picture(frame, 1, GearItem::imagePath(category, code), engine::Vec2(4.f, 170.f), engine::Vec2(0.f, 1.f))
        ->setName("picture");

    covers[index] = picture(frame, 3, "ButtonCover/gearframecover.png", engine::Vec2(0.f, 0.f), engine::Vec2(0.f, 0.f));
    covers[index]->setName("cover");
    ribbons[index] = picture(frame, 3, "Gear/gearingddi.png", engine::Vec2(0.f, 0.f), engine::Vec2(0.f, 0.f));
    ribbons[index]->setName("ribbon");
    // Ribbons start hidden; markWorn shows the ones that apply.
    ribbons[index]->setVisible(false);
    engine::Label* ribbonText = engine::Label::createWithTTF("", font(), 13.f);
    LabelFit::fitToWidth(ribbonText, textOf("globalstr1143"), font(), 13.f, 50.f, kSmallestFontSize);
    ribbonText->setColor(kRibbonText);
    ribbonText->enableOutline(kRibbonOutline, 2);
    ribbonText->setRotation(-43.f);
    ribbonText->setPosition(21.f, 155.f);
    ribbons[index]->addChild(ribbonText, 3);

    // The book has no wearer and markWorn does not run for it, so the covers are taken off here.
    // For a character they stay on until a piece proves to be worn.
    if (savedata.gettempvalue() == kBook) covers[index]->setVisible(false);
}

void SetPopup::markWorn() {
    const int code = savedata.getgeartouchcnt();
    const int worn[kPieces] = {savedata.getsetitemgearing1(), savedata.getsetitemgearing2(),
                               savedata.getsetitemgearing3(), savedata.getsetitemgearing5()};
    int count = 0;
    for (int i = 0; i < kPieces; ++i) {
        // The whole code has to match. Since the star is part of the code, the same item worn with
        // another star keeps its cover and is not counted.
        if (worn[i] != code) continue;
        covers[i]->setVisible(false);
        ribbons[i]->setVisible(true);
        ++count;
    }
    // The count is filled into the translated text, never used with it as a format.
    titleLabel->initWithTTF(TextFormat::fill(textOf("globalstr887"), {count}), font(), 26.f);
    // With no match the title still shows the count 0 but is not turned green.
    if (count >= 1) titleLabel->setColor(kWornCount);
}

// Moves the shared back key guard on; onKeyReleased asks the same guard before it closes the
// popup.
void SetPopup::scheduleFunction(float) { BackKeyGuard::countDown(); }

bool SetPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(touch->getLocation());
    // Every touch is accepted, also one beside the close button, so that its moves and its release
    // are reported here too.
    return true;
}

void SetPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(touch->getLocation()); }

void SetPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Any result other than the close button's id leaves the popup open.
    if (buttons.ended(touch->getLocation()) != kCloseButton) return;
    sound.normalbuttonsound();
    removeFromParent();
}

void SetPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Unlike the close button, the back key closes the popup without the button sound.
    if (BackKeyGuard::take(key)) removeFromParent();
}
