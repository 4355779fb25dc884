// The auxiliary gear and crystal detail popup: how it is built and filled.
#include "gear/GearInformationPopup2.h"

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"

namespace {

using Kit = GearPopupKit;

// Font of the value label alone; the other labels built here take Kit::font().
constexpr const char* kValueFont = "fonts/nanum.otf";
const engine::Color4B kBlueGrey(169, 196, 239, 255);
// These two pictures show whether an action is open or refused. They are display only: the touch
// code never looks at the texture, and the action itself checks again and answers with a reason.
constexpr const char* kOpen = "Button/composebutton.png";
constexpr const char* kRefused = "Button/gearbutton0.png";

// Where an auxiliary gear's picture stands in its frame; every other code at (5, 101).
engine::Vec2 auxiliaryIconPlace(int code) {
    // The points are the picture's top left corner, because itemSprite is anchored at (0, 1).
    // Codes without a case, such as 6 or 26, take the default.
    switch (code) {
        case 1: case 7: case 12: case 17: case 19: case 24: case 27: return {5.f, 97.f};
        case 2: return {5.f, 95.f};
        case 3: return {5.f, 103.f};
        case 4: return {4.f, 98.f};
        case 5: case 10: case 22: case 28: case 29: return {5.f, 99.f};
        case 8: return {5.f, 102.f};
        case 9: return {4.f, 99.f};
        case 13: return {5.f, 104.f};
        case 14: case 15: case 20: case 23: case 25: return {5.f, 100.f};
        case 30: return {3.f, 99.f};
        default: return {5.f, 101.f};
    }
}

// Anchored at the middle of its left edge, so the text grows to the right from x whatever its
// length. The string stays empty until one of the fill functions sets it.
engine::Label* leftLabel(engine::Node* parent, const std::string& font, float x, float y) {
    engine::Label* label = engine::Label::createWithTTF("", font, 24.f);
    label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    label->setPosition(engine::Vec2(x, y));
    parent->addChild(label, 3);
    return label;
}

}  // namespace

GearInformationPopup2::~GearInformationPopup2() = default;

// Read from the save data on each call and not cached, so gardeptouchcnt has to keep its value for
// as long as the popup is open.
bool GearInformationPopup2::isCristal() const { return GearItem::isCristal(savedata.getgardeptouchcnt()); }

// Maps categories 6 to 10 onto kinds 1 to 5, so category 8 gives 3. Auxiliary gear gives 0, which
// must not be used as an index.
int GearInformationPopup2::kind() const { return isCristal() ? savedata.getgardeptouchcnt() - 5 : 0; }

// The order matters: serverFunction() comes before buildLayout(), which picks the equip button's
// picture and caption from isEquipped, and layoutYOffset is set before anything is placed.
// positionFunction() fills what buildLayout() created and sets star, which the compose cover below
// reads.
bool GearInformationPopup2::init() {
    if (!engine::Layer::init()) return false;
    pressedButton = NONE;
    equipArmed = true;
    originX = 343;
    originY = 195;
    // equip() sets this to 1 to ask the equipment screen for the slot chooser; clearing it here
    // starts the popup without such a request.
    savedata.setbojogearcnt(0);
    serverFunction();

    const int code = savedata.getgeartouchcnt();
    const bool cristal = isCristal();
    // The whole condition selects 60 or 0: a crystal or a code from 26 to 30 gets the tall panel
    // with room for a lower row, another code the short one. gradeRowShown then tells the two tall
    // cases apart, since the lower row has different buttons for gear and for crystals.
    layoutYOffset = cristal || (code >= 26 && code <= 30) ? 60 : 0;
    gradeRowShown = !cristal && layoutYOffset == 60;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    buildPanel();
    buildLayout();
    positionFunction();

    const float y = static_cast<float>(layoutYOffset);
    const int level = savedata.gettempganghwacnt();
    // Auxiliary gear with a +level cannot be composed or de-enhanced, so a refused picture with
    // its own caption is laid at z 12 over the compose button at z 10. A touch there still reaches
    // compose(), which tells the reason.
    if (!cristal && level > 0) {
        composeCover = Kit::picture(kRefused);
        composeCover->setPosition(engine::Vec2(212.f, y + 31.f));
        background->addChild(composeCover, 12);
        Kit::caption(composeCover, star == 7 ? "globalstr1132" : "globalstr1134");
    }
    // On a test server the uid of the selected item is printed on the panel.
    if (GameManager::getInstance()->testServer) {
        engine::Label* uid = engine::Label::createWithTTF(std::to_string(GameManager::getInstance()->selectedGearUid),
                                                          Kit::font(), 20.f);
        uid->setTextColor(engine::Color4B(55, 222, 55, 255));
        uid->enableOutline(engine::Color4B::BLACK, 1);
        uid->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        uid->setPosition(engine::Vec2(82.f, y + 132.f));
        background->addChild(uid, 33);
    }
    // The tick picks up finished requests. Without it an equip would be sent but its answer never
    // handled.
    schedule(&GearInformationPopup2::scheduleFunction);
    return true;
}

// Needs layoutYOffset, and creates background, the parent of nearly all that buildLayout() adds.
void GearInformationPopup2::buildPanel() {
    GameManager* manager = GameManager::getInstance();
    const bool tall = layoutYOffset == 60;
    // The inner rectangle leaves borders of 50 on the left and 35 on the right (635 - 600), which
    // keep their size while the middle stretches to the content size set next.
    background = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                              engine::Rect(50.f, 50.f, 550.f, 380.f));
    background->setContentSize(engine::Size(590.f, tall ? 388.f : 328.f));
    background->setAnchorPoint(engine::Vec2(0.f, 0.f));
    // The tall panel is 60 higher and starts 60 lower, so the top edge stays put: 195 + 328 = 523
    // and 135 + 388 = 523. Children placed at layoutYOffset + n therefore keep the same screen
    // height in both layouts.
    background->setPosition(engine::Vec2(static_cast<float>(originX), static_cast<float>(originY - layoutYOffset)));
    addChild(background, 1);
    engine::Sprite* divider = engine::Sprite::create("MainScene/line.png");
    divider->setScale(0.6f);
    // The two offsets differ by 30, half of the 60 that the tall panel gains in height.
    manager->addChild_LayerCenterOffset(background, divider, 1, 0, tall ? -10 : -40);

    // The popup stands on the equipment screen, which is already shifted by the wide-screen
    // offset: the close button takes no offset of its own, so that it is touched where it shows.
    engine::ui::Button* close = Kit::tintedButton("Button/xBtn2.png");
    close->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { onClickCloseBtn(sender, type); });
    const int halfHeight = static_cast<int>(background->getContentSize().height / 2.f);
    manager->addChild_LayerRightOffset(background, close, 106, 15, halfHeight - 15, 1.f, 0.5f);
    close->addChild(Kit::picture("Button/xBtn2.png"), 12);
    closeButton = close;
}

// Creates the nodes with their places but mostly without content; the fill functions set texts and
// textures later. Heights are written as y + n so that the rows match the fixed touch rectangles
// on either panel.
void GearInformationPopup2::buildLayout() {
    const float y = static_cast<float>(layoutYOffset);
    // Has no picture until showFeedback() gives it one and moves it over the pressed button. Its z
    // of 100 puts it above the compose, equip and lower-row buttons.
    pressCover = Kit::holder(background, engine::Vec2(0.f, 0.f), 100, engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);

    titleLabel = engine::Label::createWithTTF("", Kit::font(), 28.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    // The title is a child of the layer and not of the panel, so its height counts from originY
    // and needs no layoutYOffset: 195 + 297 = 492 in both layouts.
    titleLabel->setPosition(engine::Vec2(640.f, static_cast<float>(originY + 297)));
    addChild(titleLabel, 3);

    gearFrame = Kit::holder(background, engine::Vec2(30.f, y + 146.f), 2, engine::Vec2(0.f, 0.f));
    starSprite = Kit::holder(gearFrame, engine::Vec2(6.f, 6.f), 3, engine::Vec2(0.f, 0.f));
    starSprite->setScale(0.66f);
    itemSprite = Kit::holder(gearFrame, engine::Vec2(5.f, 101.f), 2, engine::Vec2(0.f, 1.f));

    nameLabel = leftLabel(background, Kit::font(), 153.f, y + 218.f);
    valueNameLabel = leftLabel(background, Kit::font(), 153.f, y + 177.f);
    valueNameLabel->setTextColor(kBlueGrey);
    // The x here is provisional; the fill functions move the label behind the stat's name once its
    // width is known.
    valueLabel = leftLabel(background, kValueFont, 160.f, y + 177.f);

    equipButton = addButton(395.f, y + 31.f, isEquipped == 1, isEquipped == 1 ? "globalstr1143" : "globalstr1144", 1);
    // Gets no caption yet, because the text depends on the star or on the item being a crystal.
    composeButton = Kit::picture(kOpen);
    composeButton->setPosition(engine::Vec2(212.f, y + 31.f));
    background->addChild(composeButton, 10);

    // The badge exists even at level 0, then as an empty sprite, so the path is asked for only
    // with a level above 0. It is hidden for a crystal, whose picture brings a badge of its own in
    // fillCristal().
    const int level = savedata.gettempganghwacnt();
    levelBadge = level > 0 ? engine::Sprite::create(GearItem::ganghwaBadgePath(level)) : engine::Sprite::create();
    if (level > 0) levelBadge->setScale(0.8f);
    levelBadge->setPosition(engine::Vec2(85.f, 89.f));
    levelBadge->setVisible(!isCristal());
    gearFrame->addChild(levelBadge, 130);

    enhanceButton = Kit::picture(kOpen);
    enhanceButton->setPosition(engine::Vec2(29.f, y + 31.f));
    background->addChild(enhanceButton, 111);
    enhanceLabel = Kit::caption(enhanceButton, "globalstr1142");
}

// The refused flag chooses the picture and nothing else; the button stays touchable. The
// coordinates are relative to the panel.
engine::Sprite* GearInformationPopup2::addButton(float x, float y, bool refused, const std::string& captionKey, int z) {
    engine::Sprite* button = Kit::picture(refused ? kRefused : kOpen);
    button->setPosition(engine::Vec2(x, y));
    background->addChild(button, z);
    Kit::caption(button, captionKey);
    return button;
}

// Runs once, from init(). Both fill functions add new nodes to the panel, such as the lower row,
// so a second call would stack another set on the first.
void GearInformationPopup2::positionFunction() {
    const int code = savedata.getgeartouchcnt();
    const int level = savedata.gettempganghwacnt();
    Kit::refit(titleLabel, Kit::text(isCristal() ? "globalstr1788" : "globalstr296"), 28.f, 325.f);
    if (isCristal()) {
        fillCristal(code, level);
    } else {
        fillAuxiliary(code, level);
    }
}

void GearInformationPopup2::fillAuxiliary(int code, int level) {
    const float y = static_cast<float>(layoutYOffset);
    const int category = savedata.getgardeptouchcnt();
    starSprite->setVisible(true);
    star = GearItem::starOf(code);
    // This field is shared: compose() writes the star again before it opens the enhance scene, and
    // separate() stores a crystal's step in it.
    savedata.setenhancestartouchcnt(star);
    const int item = GearItem::itemOf(code);
    // Sets nameText and also starImagePath, which the star picture below needs.
    whatnameFunction(category, star, item);
    nameLabel->setString(nameText);

    static constexpr const char* kStatKeys[] = {"globalstr297", "globalstr298", "globalstr299", "globalstr450",
                                                "globalstr451"};
    // item has to lie between 1 and 5, as it indexes the five keys with item - 1.
    Kit::refit(valueNameLabel, Kit::text(kStatKeys[item - 1]), 24.f, 325.f);
    numbercommaFunction(valuedata.gearvaule4(code, level));
    valueLabel->setString("+" + commaText + "%");
    // The stat's name starts at 153, so 160 plus its width leaves a gap of 7: a name 100 wide ends
    // at 253 and the value starts at 260. The name must be set before this.
    valueLabel->setPosition(engine::Vec2(valueNameLabel->getContentSize().width + 160.f, y + 177.f));

    gearFrame->setTexture("Gear/gearingframe" + std::to_string(star) + ".png");
    gearFrame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    starSprite->setTexture(starImagePath);
    starSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    itemSprite->setPosition(auxiliaryIconPlace(code));
    // The file name is item, then star: item 3 with star 6 loads Item/4/3-6.png.
    itemSprite->setTexture("Item/4/" + std::to_string(item) + "-" + std::to_string(star) + ".png");
    itemSprite->setScale(0.66f);
    itemSprite->setAnchorPoint(engine::Vec2(0.f, 1.f));

    Kit::caption(composeButton, star == 7 ? "globalstr1132" : "globalstr1131", 160.f);
    // The lower row's pictures go by star 6, its touch areas by gradeRowShown, which init()
    // derives from codes 26 to 30. Both must describe the same gear, or a button would show
    // without answering.
    if (star != 6) return;
    const bool held = isEquipped == 1 || inPreset;
    deEnhanceButton = addButton(29.f, y - 44.f, held, "globalstr1132", 10);
    // The 5 has to match kUpgradeLevel, which upgrade() tests when the button is pressed.
    upgradeButton = addButton(212.f, y - 44.f, level < 5 || held, "globalstr1367", 10);
}

// For a crystal geartouchcnt holds the step and not a gear code. The crystal needs three text
// lines where gear has two, so this function places the lines again.
void GearInformationPopup2::fillCristal(int step, int level) {
    const float y = static_cast<float>(layoutYOffset);
    const auto cristalKind = static_cast<CRISTAL_KIND>(kind());
    CristalManager* cristals = CristalManager::getInstance();
    nameText = cristals->getItemString(cristalKind);
    star = cristals->getStarData(step);
    nameLabel->setString(nameText);

    static constexpr const char* kStatKeys[] = {"globalstr297", "globalstr298", "globalstr299", "globalstr1853",
                                                "globalstr1854"};
    Kit::refit(valueNameLabel, Kit::text(kStatKeys[kind() - 1]), 24.f, 325.f);
    numbercommaFunction(cristals->getIncreaseData(cristalKind, step, level));
    valueLabel->setString("+" + commaText + "%");

    // The name moves up by 10 and each further line hangs below the one before it by that line's
    // height plus 10. With y = 60 and texts 30 high the lines stand at 288, 248 and 208. The
    // heights come from the texts, so the strings have to be set first.
    nameLabel->setPosition(engine::Vec2(153.f, y + 228.f));
    const float valueY = nameLabel->getPositionY() - nameLabel->getContentSize().height - 10.f;
    valueNameLabel->setPositionY(valueY);
    valueLabel->setPosition(engine::Vec2(valueNameLabel->getContentSize().width + 160.f, valueY));
    const std::string maximum =
        TextFormat::fill(Kit::text("globalstr1787"), {cristals->getMaxGangwha(cristalKind, step)});
    maximumLabel = Kit::fitted(maximum, 24.f, 325.f);
    maximumLabel->setTextColor(kBlueGrey);
    maximumLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    maximumLabel->setPosition(engine::Vec2(153.f, valueY - valueLabel->getContentSize().height - 10.f));
    background->addChild(maximumLabel, 3);

    gearFrame->setTexture(cristals->getFrameName(star));
    gearFrame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    starSprite->setVisible(false);
    // Draws the crystal and may add a star number and a badge as children, hence the null checks
    // below. The separate star picture is hidden for that reason.
    cristals->setImageSprite(itemSprite, cristalKind, step, level, false, 0, false, true);
    itemSprite->setScale(0.66f);
    itemSprite->setAnchorPoint(engine::Vec2(0.f, 1.f));
    if (engine::Node* number = itemSprite->getChildByTag(CristalManager::kStarTag)) {
        number->setPositionY(number->getPositionY() - 10.f);
        // Children inherit the picture's scale of 0.66, so 1.5 brings the number back to about
        // full size (0.99). The badge gets the same factor.
        number->setScale(1.5f);
    }
    if (engine::Node* badge = itemSprite->getChildByTag(CristalManager::kBadgeTag)) {
        badge->setPosition(badge->getPosition() + engine::Vec2(5.f, 20.f));
        badge->setScale(1.5f);
    }

    // The same test makes enhance() answer with message 168.
    if (!cristals->checkGangwha(cristalKind, step, level)) enhanceButton->setTexture(kRefused);
    const bool refinable = cristals->checkSegong(cristalKind, step, level) && isEquipped != 1;
    composeButton->setTexture(refinable ? kOpen : kRefused);
    Kit::caption(composeButton, "globalstr1762", 160.f);
    // Stands where six-star gear has its de-enhance button. The two never meet, because
    // gradeRowShown is false for a crystal.
    separateButton = addButton(29.f, y - 44.f, isEquipped == 1 || inPreset || level > 0, "globalstr1132", 10);
}

// The result stays in commaText until the next call, so it has to be read right after.
void GearInformationPopup2::numbercommaFunction(int n) { commaText = GearPopupKit::numbercomma(n); }

void GearInformationPopup2::whatnameFunction(int category, int starOfCode, int item) {
    nameText = GameManager::getInstance()->getLanguageString(GearItem::textKey(category, starOfCode, item));
    starImagePath = "Gear/star" + std::to_string(starOfCode) + ".png";
}

// Sends no request: it takes a snapshot of the worn and preset state when the popup opens.
// gearingonoff and selectedGearUid must be set by then.
void GearInformationPopup2::serverFunction() {
    isEquipped = savedata.getgearingonoff();
    inPreset = GearPopupKit::inPreset(GameManager::getInstance()->selectedGearUid);
}
