/*
 * Shows a read-only card of the gear whose code, category and +level are in savedata. The card is
 * built in steps: makeFirstPart sets the geometry, then makeNextPart is called until it returns
 * false, and init simply runs them all in a row. Later steps use nodes and values left by earlier
 * ones, so their order matters. Once built, touches go through the shared buttons object to close
 * the card or open the passive or set popup, and a frame callback drives the back key guard.
 */
#include "gear/GearCardPopup.h"

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearCardPlacement.h"
#include "gear/GearItem.h"
#include "lobby/SetPopup.h"
#include "lobby/SpecialInformationPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupDimmer.h"
#include "ui/PressCover.h"

namespace {

// The widest a name stands from 153 of the panel, short of the passive.
constexpr float kNameWidth = 264.f;
// Labels that shrink to fit stop here, as on the equipment screen.
constexpr float kSmallestFontSize = 8.f;
// The length of kSetGroup, and so also the upper limit fillSetLines tests before it indexes the
// table.
constexpr int kLastCode = 35;

const engine::Color3B kCaption(169, 196, 239);
const engine::Color3B kSetLabel(235, 235, 235);

// The set-effect text group of codes 1 to 35; group g has the keys "globalstr" 268 + 4g to
// 271 + 4g for steps 1 to 4.
constexpr signed char kSetGroup[kLastCode] = {0, 1, 3, 2, 4, 0, 1, 3, 5, 5, 0, 1, 3, 4, 5, 5, 4, 3,
                                              2, 4, 5, 4, 3, 5, 4, 5, 4, 3, 6, 5, 4, 5, 3, 6, 5};
constexpr int kFirstSetKey = 268;

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// The label starts empty and gets its text later; x and y are in the parent's space.
engine::Label* label(engine::Node* parent, int z, float x, float y, float size, const engine::Vec2& anchor,
                     const char* name) {
    engine::Label* made = engine::Label::createWithTTF("", font(), size);
    made->setAnchorPoint(anchor);
    made->setPosition(x, y);
    made->setName(name);
    parent->addChild(made, z);
    return made;
}

// An empty picture name makes a sprite without a texture, for the frame, star and picture that
// finishCard fills. The anchor is the lower-left corner until a caller changes it.
engine::Sprite* sprite(engine::Node* parent, int z, const std::string& picture, float x, float y, const char* name) {
    engine::Sprite* made = picture.empty() ? engine::Sprite::create() : engine::Sprite::create(picture);
    made->setAnchorPoint(engine::Vec2(0.f, 0.f));
    made->setPosition(x, y);
    made->setName(name);
    parent->addChild(made, z);
    return made;
}

void fit(engine::Label* target, const std::string& text, float size, float width) {
    LabelFit::fitToWidth(target, text, font(), size, width, kSmallestFontSize);
}

}  // namespace

GearCardPopup::~GearCardPopup() = default;

// The loop body is empty because makeNextPart does the work and reports whether more is left. If
// the first part fails, no further part is made.
bool GearCardPopup::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

// Resets the step counter and fixes the panel's corner, which buildFrame, buildCaptions and
// fillHeading all build on. With a layout offset of 0 the corner is (345, 136).
bool GearCardPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    panelY = 136;
    panelX = 345 + layoutOffset();
    partsMade = 0;
    return true;
}

// In the order the card was always made in; each part about a fifth of the whole, the texts'
// fits being most of it.
bool GearCardPopup::makeNextPart() {
    // The counter rises before the step runs, so four calls return true and the fifth falls
    // through to the final step and returns false. Do not call again after false: the default
    // branch would run the finishing steps a second time.
    switch (partsMade++) {
        case 0:
            LayerListeners::keys(this);
            LayerListeners::touches(this, true);
            buildFrame();
            return true;
        case 1: buildCaptions(); return true;
        case 2:
            // Must precede the next step, as fillPassiveLine puts passiveText into its line.
            specialFunction(savedata.getgeartouchcnt());
            fillHeading();
            return true;
        case 3:
            fillPassiveLine();
            fillSetLines(1, 2);
            return true;
        default: break;
    }
    // finishCard picks textures by star, which fillHeading has set in an earlier step.
    fillSetLines(3, 4);
    finishCard();
    finishInit();
    schedule(&GearCardPopup::scheduleFunction);
    return false;
}

void GearCardPopup::buildFrame() {
    const engine::Vec2 left(0.f, 0.5f);
    PopupDimmer::addTo(this, 150);
    panel = sprite(this, 1, "Popup/bookgearinformationpopup.png", static_cast<float>(panelX),
                   static_cast<float>(panelY), "panel");
    buttons.build(panel, 100);
    buttons.cover()->setName("pressCover");
    titleLabel = label(this, 3, 0.f, 0.f, 28.f, engine::Vec2(0.5f, 0.5f), "title");
    frame = sprite(panel, 2, "", 30.f, 266.f, "frame");
    starSprite = sprite(frame, 3, "", 6.f, 6.f, "star");
    picture = sprite(frame, 2, "", 5.f, 98.f, "picture");
    for (int k = 0; k < 5; ++k) {
        static const float kLineY[5] = {217.f, 176.f, 139.f, 102.f, 65.f};
        const std::string name = kLineName + std::to_string(k);
        lines[k] = label(this, 3, static_cast<float>(panelX + 30), static_cast<float>(panelY) + kLineY[k], 21.f, left,
                         name.c_str());
    }
}

void GearCardPopup::buildCaptions() {
    const engine::Vec2 left(0.f, 0.5f);
    nameLabel = label(panel, 3, 153.f, 338.f, 24.f, left, "name");
    statNameLabel = label(panel, 3, 153.f, 297.f, 24.f, left, "statName");
    statValueLabel = label(panel, 3, 160.f, 297.f, 24.f, left, "statValue");
    sprite(panel, 10, "Item/6/" + std::to_string(savedata.getgeartouchcnt()) + ".png", 469.f, 273.f, "passiveIcon");
    engine::Label* caption =
        label(panel, 3, 504.f, 355.f, 18.f, engine::Vec2(0.5f, 0.5f), "passiveCaption");
    caption->setString(textOf("globalstr236"));
    caption->setColor(kCaption);
    engine::Sprite* setButton = sprite(panel, 99, "Button/setbutton.png", 10.f, 399.f, "setButton");
    engine::Label* setLabel = label(setButton, 3, 48.f, 20.f, 18.f, engine::Vec2(0.5f, 0.5f), "setLabel");
    fit(setLabel, textOf("globalstr886"), 18.f, 95.f);
    setLabel->setColor(kSetLabel);
    setLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));

    // The rectangles of the panel picture, in the viewer's space; where close and passive overlap
    // (panel x 490 to 590, y 378 to 391) the passive button, tested later, is pressed.
    const float x = static_cast<float>(panelX);
    const float y = static_cast<float>(panelY);
    // The rectangle is in the viewer's space, but the cover's place is relative to the panel. With
    // panelX 345 and panelY 136, CLOSE covers x 835 to 975 and y 514 to 654.
    buttons.add({CLOSE, x + 490.f, x + 630.f, y + 378.f, y + 518.f, "ButtonCover/xcover.png", {541.f, 402.f}});
    buttons.add({PASSIVE, x + 423.f, x + 590.f, y + 245.f, y + 391.f, "ButtonCover/passivebongincover.png",
                 {469.f, 273.f}});
    buttons.add({SET, x - 60.f, x + 140.f, y + 359.f, y + 479.f, "ButtonCover/setbuttoncover.png", {10.f, 399.f}});
}

// Keeps the text in passiveText for fillPassiveLine; no label changes until that runs.
void GearCardPopup::specialFunction(int code) { passiveText = textOf("gearpassive" + std::to_string(code)); }

void GearCardPopup::whatnameFunction(int category, int starOfCode, int item) {
    const std::string key = GearItem::textKey(category, starOfCode, item);
    // An empty key means no name for this item, so the name is blank and no text is looked up.
    itemNameText = key.empty() ? std::string() : textOf(key);
}

// Refills a card that is already built. It does not renew passiveText, so specialFunction has to
// be called first when the code has changed.
void GearCardPopup::positionFunction() {
    fillHeading();
    setinformationFunction();
    finishCard();
}

void GearCardPopup::fillHeading() {
    // 640 is the middle of the 1280 design width; the layout offset moves it along with the panel.
    titleLabel->setPosition(static_cast<float>(layoutOffset() + 640), static_cast<float>(panelY + 417));
    fit(titleLabel, textOf("globalstr296"), 28.f, 325.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));

    const int code = savedata.getgeartouchcnt();
    const int category = savedata.getgardeptouchcnt();
    // Kept in the member because finishCard builds the frame and star picture names from it.
    star = GearItem::starOf(code);
    whatnameFunction(category, star, GearItem::itemOf(code));
    // The passive's picture and caption begin at 423 of the panel.
    fit(nameLabel, itemNameText, 24.f, kNameWidth);

    fillStat(category, code, savedata.gettempganghwacnt());
}

void GearCardPopup::finishCard() {
    lines[0]->setColor(kCaption);
    colourSetLines();

    const int code = savedata.getgeartouchcnt();
    const int category = savedata.getgardeptouchcnt();
    frame->setTexture("Gear/gearingframe" + std::to_string(star) + ".png");
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    starSprite->setTexture("Gear/star" + std::to_string(star) + ".png");
    starSprite->setScale(0.66f);
    starSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    picture->setTexture(GearItem::imagePath(category, code));
    picture->setScale(0.66f);
    // The upper-left anchor fits the points of GearCardPlacement, which are upper-left corners;
    // the sprite was made with a lower-left one.
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    picture->setPosition(GearCardPlacement::gearPictureAt(category, code));
}

// Categories 1 and 5 share a caption but read their values from different tables.
void GearCardPopup::fillStat(int category, int code, int ganghwa) {
    const char* key = nullptr;
    int value = 0;
    switch (category) {
        case 1: key = "globalstr297"; value = valuedata.gearvaule1(code, ganghwa); break;
        case 2: key = "globalstr298"; value = valuedata.gearvaule2(code, ganghwa); break;
        case 3: key = "globalstr299"; value = valuedata.gearvaule3(code, ganghwa); break;
        case 5: key = "globalstr297"; value = valuedata.gearvaule5(code, ganghwa); break;
        default: return;  // no card of this category: the stat line stays empty
    }
    statNameLabel->initWithTTF(textOf(key), font(), 24.f);
    statNameLabel->setColor(kCaption);
    statValueLabel->initWithTTF(GameManager::getInstance()->insert_separator(std::to_string(value), ',', 3),
                                "fonts/nanum.otf", 24.f);
    // Needs the caption's final text, as the value follows its width: a caption 80 wide puts the
    // value at x 240, 7 points after the caption's end at 153 + 80.
    statValueLabel->setPosition(statNameLabel->getContentSize().width + 160.f, 297.f);
}

// Fills in one go what the step-by-step build spreads over three steps.
void GearCardPopup::setinformationFunction() {
    fillPassiveLine();
    fillSetLines(1, 4);
}

void GearCardPopup::fillPassiveLine() {
    // Translated texts with placeholders are filled, never used as formats.
    fit(lines[0], TextFormat::fill(textOf("globalstr267"), {passiveText}), 24.f, 540.f);
}

void GearCardPopup::fillSetLines(int first, int last) {
    const int code = savedata.getgeartouchcnt();
    if (code < 1 || code > kLastCode) return;
    // Code 3 is in group 3, so its keys start at 268 + 12 = 280 and step 4 reads "globalstr283".
    const int firstKey = kFirstSetKey + 4 * kSetGroup[code - 1];
    for (int step = first; step <= last; ++step) {
        const std::string text = textOf("globalstr" + std::to_string(firstKey + step - 1));
        fit(lines[step], TextFormat::fill(text, {valuedata.specialvalue(code, step)}), 21.f, 540.f);
    }
}

void GearCardPopup::scheduleFunction(float) {
    tickStart();
    BackKeyGuard::countDown();
}

engine::Vec2 GearCardPopup::designPoint(const engine::Touch* touch) const {
    // The button rectangles contain layoutOffset through panelX, so it is added to the design
    // point to compare both in the same space.
    return PressCover::designPoint(touch) + engine::Vec2(static_cast<float>(layoutOffset()), 0.f);
}

bool GearCardPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(designPoint(touch));
    // The touch is claimed wherever it lands, also beside the panel, so the card gets its move and
    // end.
    return true;
}

void GearCardPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(designPoint(touch)); }

void GearCardPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    switch (buttons.ended(designPoint(touch))) {
        case PASSIVE: openPassive(); break;
        case SET: openSet(); break;
        case CLOSE:
            sound.normalbuttonsound();
            // Removal comes last because it can free the card; nothing of it may be used
            // afterwards.
            removeFromParent();
            break;
        default: break;
    }
}

// Both land on the window as their openers expect: the passive box at world (x-offset, -44),
// the set at world (0, 0).
void GearCardPopup::openPassive() {
    sound.normalbuttonsound();
    SpecialInformationPopup::openOn(this, engine::Vec2(static_cast<float>(layoutOffset()), -44.f));
}

void GearCardPopup::openSet() {
    sound.normalbuttonsound();
    const int offset = GameManager::getInstance()->winWidthOffset;
    // When both offsets are equal they cancel and x is 0.
    SetPopup::openOn(this, engine::Vec2(static_cast<float>(layoutOffset() - offset), 0.f));
}

void GearCardPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The guard decides whether this key counts, and the card closes only when it says yes.
    if (BackKeyGuard::take(key)) removeFromParent();
}
