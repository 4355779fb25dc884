/*
 * Builds the card in one go from three hand-off values in SaveData, then only waits to be closed.
 * Construction makes empty sprites and labels first, and positionFunction fills them along one of
 * two paths, auxiliary gear or crystal, which share the value line. Each tick counts the back-key
 * guard down and, on a card opened by the book, pays a pending first-look reward; leaving the
 * scene pays it if no tick did.
 */
#include "gear/BookGearInformationPopup2.h"

#include "battle/LabelFit.h"
#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/FirstLookReward.h"
#include "gear/GearCardPlacement.h"
#include "gear/GearItem.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupPlacement.h"
#include "ui/PressCover.h"

namespace {

// Labels that shrink to fit stop here, as on the equipment screen.
constexpr float kSmallestFontSize = 8.f;
constexpr int kFirstLookReported = 1;
constexpr int kCloseButton = 1;

const engine::Color3B kCaption(169, 196, 239);

std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// Starts at 24 points and shrinks the text towards kSmallestFontSize until it fits the width.
void fit(engine::Label* target, const std::string& text, float width) {
    LabelFit::fitToWidth(target, text, font(), 24.f, width, kSmallestFontSize);
}

// Anchored at the left edge and vertical middle, so x is where the text begins, whatever its
// length.
engine::Label* label(engine::Node* parent, float x, float y, const char* name) {
    engine::Label* made = engine::Label::createWithTTF("", font(), 24.f);
    made->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    made->setPosition(x, y);
    made->setName(name);
    parent->addChild(made, 3);
    return made;
}

// Made without a texture: the sprite draws nothing until one is set, which is how a badge at level
// 0 stays unseen.
engine::Sprite* sprite(engine::Node* parent, int z, float x, float y, const char* name) {
    engine::Sprite* made = engine::Sprite::create();
    made->setPosition(x, y);
    made->setName(name);
    parent->addChild(made, z);
    return made;
}

bool isCristal(int category) { return GearItem::isCristal(category); }

}  // namespace

BookGearInformationPopup2* BookGearInformationPopup2::openOn(engine::Node* parent, const engine::Vec2& at, int tag) {
    return PopupPlacement::addTo<BookGearInformationPopup2>(parent, at, PopupPlacement::kPopupZ, tag);
}

BookGearInformationPopup2* BookGearInformationPopup2::openFromBook(engine::Node* book) {
    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    // The book lies at x 0, so the card takes the wide-screen offset in its own position.
    BookGearInformationPopup2* card = openOn(book, engine::Vec2(offset, 0.f));
    // Set after init has already run inside openOn. That is early enough, because the flag is
    // first read by the tick or by onExit; init itself must not rely on it.
    if (card) card->openedByBook = true;
    return card;
}

BookGearInformationPopup2::~BookGearInformationPopup2() = default;

bool BookGearInformationPopup2::init() {
    if (!engine::Layer::init()) return false;
    savedata.setbojogearcnt(0);
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    background = engine::Sprite::create("Popup/bookgearinformationpopup2.png");
    background->setAnchorPoint(engine::Vec2(0.f, 0.f));
    background->setPosition(static_cast<float>(kPanelX), static_cast<float>(kPanelY));
    background->setName("panel");
    addChild(background, 1);
    buttons.build(background, 100);
    buttons.cover()->setName("pressCover");
    // The close area in the 1280 design (touch x less the wide-screen offset).
    buttons.add({kCloseButton, kPanelX + 307.f, kPanelX + 447.f, kPanelY + 144.f, kPanelY + 304.f,
                 "ButtonCover/xcover.png", {358.f, 173.f}});

    titleLabel = engine::Label::createWithTTF("", font(), 28.f);
    titleLabel->setName("title");
    addChild(titleLabel, 3);
    frame = sprite(background, 2, 30.f, 34.f, "frame");
    starSprite = sprite(frame, 3, 6.f, 6.f, "star");
    picture = sprite(frame, 2, 5.f, 101.f, "picture");
    nameLabel = label(background, 153.f, 106.f, "name");
    statNameLabel = label(background, 153.f, 65.f, "statName");
    valueLabel = label(background, 160.f, 65.f, "statValue");

    // Needs every label and sprite above to exist, since it fills them through the member pointers
    // without checks.
    positionFunction();

    // The badge sits in the frame at z 130, over the picture at 2 and the star at 3. Level 0
    // leaves it without a texture.
    const int category = savedata.getgardeptouchcnt();
    const int ganghwa = savedata.gettempganghwacnt();
    engine::Sprite* badge = sprite(frame, 130, 85.f, 89.f, "badge");
    if (ganghwa >= 1) {
        badge->setTexture(GearItem::ganghwaBadgePath(ganghwa));
        badge->setScale(0.8f);
    }
    // A crystal's picture carries its own badge.
    if (isCristal(category)) badge->setVisible(false);

    schedule(&BookGearInformationPopup2::scheduleFunction);
    return true;
}

void BookGearInformationPopup2::positionFunction() {
    const int category = savedata.getgardeptouchcnt();
    // 640 is the middle of the 1280 design width, and the height comes to 250 + 188 = 438.
    titleLabel->setPosition(640.f, static_cast<float>(kPanelY + 188));
    if (isCristal(category)) {
        showCristal(category, savedata.getgeartouchcnt(), savedata.gettempganghwacnt());
    } else {
        showAuxiliary(savedata.getgeartouchcnt(), savedata.gettempganghwacnt());
    }
    // Outline and shadow go on last, when either path has settled the title's text and font size.
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

void BookGearInformationPopup2::whatnameFunction(int category, int starOfCode, int item) {
    const std::string key = GearItem::textKey(category, starOfCode, item);
    // A code without a text key gives an empty name instead of a lookup with an empty key. Callers
    // read the result from itemNameText.
    itemNameText = key.empty() ? std::string() : textOf(key);
}

// Star and item number both come from the code: the star picks the frame and star pictures, the
// item picks the stat, so item 1 reads globalstr297 and item 5 globalstr451.
void BookGearInformationPopup2::showAuxiliary(int code, int ganghwa) {
    static const char* const kStatKeys[5] = {"globalstr297", "globalstr298", "globalstr299", "globalstr450",
                                             "globalstr451"};
    starSprite->setVisible(true);
    LabelFit::fitToWidth(titleLabel, textOf("globalstr296"), font(), 28.f, 305.f, kSmallestFontSize);
    star = GearItem::starOf(code);
    const int item = GearItem::itemOf(code);
    whatnameFunction(savedata.getgardeptouchcnt(), star, item);
    fit(nameLabel, itemNameText, 235.f);
    // An item number outside 1 to 5 comes only from a code outside the table: no stat name.
    fit(statNameLabel, item >= 1 && item <= 5 ? textOf(kStatKeys[item - 1]) : std::string(), 170.f);
    statNameLabel->setColor(kCaption);
    // Must follow the fitting of the stat name, whose final width decides where the value starts.
    showValue(valuedata.gearvaule4(code, ganghwa));

    frame->setTexture("Gear/gearingframe" + std::to_string(star) + ".png");
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    starSprite->setTexture("Gear/star" + std::to_string(star) + ".png");
    starSprite->setScale(0.66f);
    starSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    picture->setTexture(GearItem::imagePath(GEAR_CATEGORY_AUXILIARY, code));
    picture->setScale(0.66f);
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    picture->setPosition(GearCardPlacement::auxiliaryPictureAt(code));
}

// Category 6 becomes kind 1 and stat key 0, category 10 becomes kind 5 and stat key 4. The index
// has no check here, so the method may be called only for crystal categories. It leaves the star
// member at 0, since the frame takes its star straight from the step.
void BookGearInformationPopup2::showCristal(int category, int step, int level) {
    static const char* const kStatKeys[5] = {"globalstr297", "globalstr298", "globalstr299", "globalstr1853",
                                             "globalstr1854"};
    CristalManager* cristals = CristalManager::getInstance();
    const auto kind = static_cast<CRISTAL_KIND>(category - 5);
    LabelFit::fitToWidth(titleLabel, textOf("globalstr1788"), font(), 28.f, 325.f, kSmallestFontSize);
    itemNameText = cristals->getItemString(kind);
    // Written at a fixed 24 points, without the shrinking that an auxiliary gear's name gets.
    nameLabel->initWithTTF(itemNameText, font(), 24.f);
    fit(statNameLabel, textOf(kStatKeys[category - 6]), 325.f);
    statNameLabel->setColor(kCaption);
    showValue(cristals->getIncreaseData(kind, step, level));

    frame->setTexture(cristals->getFrameName(cristals->getStarData(step)));
    frame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    starSprite->setVisible(false);
    cristals->setImageSprite(picture, kind, step, level, false, 0, false, true);
    picture->setScale(0.66f);
    picture->setAnchorPoint(engine::Vec2(0.f, 1.f));
    // The star and level badges are children of the picture and shrink with it: 1.5 times 0.66
    // brings them to 0.99, nearly full size. The shift of 10 points likewise counts as 6.6 in the
    // frame. Either child may be absent, hence the checks.
    if (engine::Node* starBadge = picture->getChildByTag(CristalManager::kStarTag)) {
        starBadge->setPosition(starBadge->getPosition() + engine::Vec2(0.f, -10.f));
        starBadge->setScale(1.5f);
    }
    if (engine::Node* levelBadge = picture->getChildByTag(CristalManager::kBadgeTag)) {
        levelBadge->setPosition(levelBadge->getPosition() + engine::Vec2(5.f, 20.f));
        levelBadge->setScale(1.5f);
    }
}

void BookGearInformationPopup2::showValue(int value) {
    const std::string number = GameManager::getInstance()->insert_separator(std::to_string(value), ',', 3);
    valueLabel->initWithTTF("+" + number + "%", "fonts/nanum.otf", 24.f);
    // The stat name starts at x 153, so a name 100 points wide ends at 253 and the value starts at
    // 260, a gap of 7.
    valueLabel->setPosition(statNameLabel->getContentSize().width + 160.f, 65.f);
}

void BookGearInformationPopup2::scheduleFunction(float) {
    // Without openedByBook, a 1 left in the shared value by another screen would pay a reward
    // here. Unlike the card built over frames, this one is complete before its first tick and
    // needs no intermediate mark of 2.
    if (openedByBook && savedata.getrealtempvalue17() == kFirstLookReported) FirstLookReward::pay(this);
    BackKeyGuard::countDown();
}

void BookGearInformationPopup2::onExit() {
    // Runs before the base class's exit and covers a card that is removed before it ever ticked.
    if (openedByBook && savedata.getrealtempvalue17() == kFirstLookReported) FirstLookReward::payLeaving();
    engine::Layer::onExit();
}

bool BookGearInformationPopup2::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(PressCover::designPoint(touch));
    return true;
}

void BookGearInformationPopup2::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(PressCover::designPoint(touch)); }

void BookGearInformationPopup2::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The close area spans x 436 + 307 = 743 to 436 + 447 = 883 and y 394 to 554 in design points.
    // Any other result leaves the card open.
    if (buttons.ended(PressCover::designPoint(touch)) != kCloseButton) return;
    sound.normalbuttonsound();
    removeFromParent();
}

void BookGearInformationPopup2::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (BackKeyGuard::take(key)) removeFromParent();
}
