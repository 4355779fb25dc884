// The gear detail popup: how it is built and filled, its value line, its passive and set lines.
#include "gear/GearInformationPopup.h"

#include <array>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"

namespace {

using Kit = GearPopupKit;

constexpr const char* kValueFont = "fonts/nanum.otf";
const engine::Color4B kCaptionColour(235, 235, 235, 255);
const engine::Color4B kBlueGrey(169, 196, 239, 255);
const engine::Color4B kGain(30, 255, 30, 255);
const engine::Color4B kSame(150, 150, 150, 255);
const engine::Color4B kLoss(255, 30, 30, 255);
const engine::Color4B kLit(0, 255, 0, 255);
const engine::Color4B kUnlit(150, 150, 150, 255);
constexpr const char* kOpen = "Button/composebutton.png";
constexpr const char* kRefused = "Button/gearbutton0.png";

// The one value of a gear by category: its name, the slot it is compared with (the index of
// serverganghwa and the equipped code), and the formula.
struct ValueRow {
    int category;
    const char* key;
    int slot;  // GearSlot 1..6
};
// Slot and category differ only for category 5, which is worn in slot 6, so its +level is read
// from serverganghwa index 5. A category without a row gets no value name and a value of 0.
constexpr ValueRow kValueRows[] = {
    {1, "globalstr297", 1}, {2, "globalstr298", 2}, {3, "globalstr299", 3}, {5, "globalstr297", 6}};

// The picture's height in the frame for codes 1..30 by category (1, 2, 3, 5).
constexpr std::array<std::array<int, 30>, 4> kIconY = {{
    {98, 98, 99, 97, 96, 96, 96, 96, 98, 96, 98, 99, 97, 96, 96, 99, 99, 99, 99, 99, 98, 98, 100, 98, 99, 100, 99, 99, 96, 99},
    {99, 100, 99, 100, 100, 98, 100, 99, 99, 99, 98, 98, 100, 98, 99, 99, 98, 98, 98, 98, 98, 98, 100, 98, 99, 99, 100, 99, 100, 100},
    {99, 101, 100, 100, 100, 99, 100, 99, 99, 99, 99, 101, 100, 98, 100, 99, 99, 98, 98, 101, 100, 100, 100, 100, 99, 101, 100, 99, 100, 101},
    {98, 98, 100, 99, 100, 99, 99, 100, 100, 99, 101, 101, 99, 100, 100, 101, 99, 100, 100, 100, 100, 100, 101, 100, 100, 101, 101, 99, 100, 100},
}};

// Gives the picture's place inside gearFrame. Category 5 uses row 3 because category 4 has no row.
// Example: category 3, code 13 gives x 4 and y 100 (row 2, index 12). Another category, or a code
// outside 1 to 30 such as 31, falls back to (5, 98), which also keeps the table index in range.
engine::Vec2 iconPlace(int category, int code) {
    int row = -1;
    switch (category) {
        case 1: row = 0; break;
        case 2: row = 1; break;
        case 3: row = 2; break;
        case 5: row = 3; break;
        default: break;
    }
    if (row < 0 || code < 1 || code > 30) return {5.f, 98.f};
    float x = 5.f;
    if (category == 3) {
        switch (code) {
            case 2: case 4: case 19: case 21: case 24: case 27: case 30: x = 3.f; break;
            case 13: case 22: x = 4.f; break;
            default: break;
        }
    }
    return {x, static_cast<float>(kIconY[static_cast<size_t>(row)][static_cast<size_t>(code - 1)])};
}

// The set family of a code: the first key of its four lines, 0 for none.
int familyFirstKey(int code) {
    struct Family {
        std::array<int, 10> codes;
        int firstKey;
    };
    static constexpr Family kFamilies[] = {
        {{1, 6, 11}, 268},
        {{2, 7, 12}, 272},
        {{4, 19}, 276},
        {{}, 280},  // every code whose remainder modulo 5 is 3
        {{5, 14, 17, 20, 22, 25, 27, 31}, 284},
        {{9, 10, 15, 16, 21, 24, 26, 30, 32, 35}, 288},
        {{29, 34}, 292},
    };
    for (const Family& family : kFamilies) {
        if (family.firstKey == 280) {
            if (code % 5 == 3) return 280;
            continue;
        }
        for (int member : family.codes) {
            // Shorter lists are filled up with zeros by the array, so a zero member is skipped;
            // otherwise code 0 would match the padding of the first family.
            if (member != 0 && member == code) return family.firstKey;
        }
    }
    return 0;
}

// The anchor at the left middle makes x the left edge of the text, so a longer text grows to the
// right and lines stay aligned. The position is in the parent's coordinates.
engine::Label* leftLabel(engine::Node* parent, const std::string& text, float size, float x, float y, int z) {
    engine::Label* label = engine::Label::createWithTTF(text, Kit::font(), size);
    label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    label->setPosition(engine::Vec2(x, y));
    parent->addChild(label, z);
    return label;
}

}  // namespace

GearInformationPopup::~GearInformationPopup() = default;

// The order of steps matters: serverFunction supplies the worn and preset flags that the buttons
// read, layoutYOffset must stand before buildLayout places anything, specialFunction must fill
// passiveText before positionFunction writes the passive line, and positionFunction must set star
// before the cover's caption is chosen.
bool GearInformationPopup::init() {
    if (!engine::Layer::init()) return false;
    pressedButton = NONE;
    tutorialHandDx = 0;
    tutorialHandDy = 0;
    equipArmed = true;
    originX = 345;
    originY = 128;
    tutorialTextScale = 0.8f;
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager::getInstance()->blackSpriteCreate(this, 150);

    const int code = savedata.getgeartouchcnt();
    // Codes 26 to 30 use the taller layout. The background is set 60 lower (128 - 97 = 31 instead
    // of 128 - 37 = 91) and its children are raised by layoutYOffset 60, so the two shifts cancel:
    // the caption at 508 comes to 31 + 60 + 508 = 599, just as 91 + 508 does.
    const bool sixStar = code >= 26 && code <= 30;
    layoutYOffset = sixStar ? 60 : 0;
    gradeRowShown = sixStar;
    background = Kit::picture(sixStar ? "Popup/gearinformationpopup3.png" : "Popup/gearinformationpopup.png");
    background->setPosition(engine::Vec2(static_cast<float>(originX), static_cast<float>(originY - (sixStar ? 97 : 37))));
    addChild(background, 1);

    buildLayout();
    specialFunction(code);
    positionFunction();

    const float y = static_cast<float>(layoutYOffset);
    if (GameManager::getInstance()->testServer) {
        engine::Label* uid = engine::Label::createWithTTF(std::to_string(GameManager::getInstance()->selectedGearUid),
                                                          Kit::font(), 20.f);
        uid->setTextColor(engine::Color4B(55, 222, 55, 255));
        uid->enableOutline(engine::Color4B::BLACK, 1);
        uid->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        uid->setPosition(engine::Vec2(82.f, y + 343.f));
        background->addChild(uid, 33);
    }
    if (Kit::tutorialRunning()) buildTutorial();

    const int level = savedata.gettempganghwacnt();
    // At level 0 an empty sprite takes the badge's place, so levelBadge is still created and added
    // to the frame like a real badge.
    levelBadge = level > 0 ? engine::Sprite::create(GearItem::ganghwaBadgePath(level)) : engine::Sprite::create();
    if (level > 0) {
        levelBadge->setScale(0.8f);
        // A gear with any +level gets a refused picture over the compose button: z 12 against the
        // button's 10. The button beneath keeps its own picture and caption from fillButtons, so
        // both must be considered when the compose look changes.
        composeCover = Kit::picture(kRefused);
        composeCover->setPosition(engine::Vec2(212.f, y + 31.f));
        background->addChild(composeCover, 12);
        Kit::caption(composeCover, star == 7 ? "globalstr1132" : "globalstr1134");
    }
    levelBadge->setPosition(engine::Vec2(85.f, 89.f));
    gearFrame->addChild(levelBadge, 130);

    // Scheduled last, when the nodes and the values that init sets are all in place.
    schedule(&GearInformationPopup::scheduleFunction);
    return true;
}

// Creates the nodes, many of them still empty; positionFunction then gives them their texts,
// textures and colours. Children of the background add layoutYOffset to their height, whereas
// children of the layer count from originX and originY and must not add it.
void GearInformationPopup::buildLayout() {
    const float y = static_cast<float>(layoutYOffset);
    auto centredCaption = [this](const char* key, float size, float width, float x, float at) {
        engine::Label* label = Kit::fitted(Kit::text(key), size, width);
        label->setTextColor(kCaptionColour);
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
        label->setPosition(engine::Vec2(x, at));
        background->addChild(label, 3);
    };
    centredCaption("globalstr886", 21.f, 100.f, 68.f, y + 508.f);
    centredCaption("globalstr1142", 28.f, 145.f, 111.f, y + 65.f);

    // Hidden at first and at z 100, above the buttons (1, 10 and 12) and the labels (up to 33), so
    // that whatever it shows lies over them.
    pressCover = Kit::holder(background, engine::Vec2(0.f, 0.f), 100, engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);

    titleLabel = engine::Label::createWithTTF("", Kit::font(), 28.f);
    addChild(titleLabel, 3);

    gearFrame = Kit::holder(background, engine::Vec2(30.f, y + 355.f), 2, engine::Vec2(0.f, 0.f));
    starSprite = Kit::holder(gearFrame, engine::Vec2(6.f, 6.f), 3, engine::Vec2(0.f, 0.f));
    itemSprite = Kit::holder(gearFrame, engine::Vec2(0.f, 0.f), 2, engine::Vec2(0.f, 1.f));

    const float lineY[5] = {269.f, 228.f, 191.f, 154.f, 117.f};
    for (int i = 0; i < 5; ++i) {
        // These five lines belong to the layer, not to the background, so their height is the same
        // in both layouts: the passive line stands at 128 + 269 = 397 whichever picture is used.
        effectLabels[i] = leftLabel(this, "", i == 0 ? 24.f : 21.f, static_cast<float>(originX) + 30.f,
                                    static_cast<float>(originY) + lineY[i], 3);
    }
    nameLabel = leftLabel(background, "", 24.f, 150.f, y + 427.f, 3);
    valueNameLabel = leftLabel(background, "", 24.f, 150.f, y + 386.f, 3);
    valueNameLabel->setTextColor(kBlueGrey);
    valueLabel = engine::Label::createWithTTF("", kValueFont, 24.f);
    valueLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    background->addChild(valueLabel, 3);

    equipButton = addButton(395.f, y + 31.f, isEquipped == 1, isEquipped == 1 ? "globalstr1143" : "globalstr1144", 1);
    // Made without a caption, because caption and picture depend on star, which is not known until
    // positionFunction has run; fillButtons completes it.
    composeButton = Kit::picture(kOpen);
    composeButton->setPosition(engine::Vec2(212.f, y + 31.f));
    background->addChild(composeButton, 10);

    passiveIcon = Kit::picture("Item/6/" + std::to_string(savedata.getgeartouchcnt()) + ".png");
    passiveIcon->setPosition(engine::Vec2(469.f, y + 362.f));
    background->addChild(passiveIcon, 10);
    passiveCaption = engine::Label::createWithTTF(Kit::text("globalstr236"), Kit::font(), 18.f);
    passiveCaption->setTextColor(kBlueGrey);
    passiveCaption->setPosition(engine::Vec2(504.f, y + 444.f));
    background->addChild(passiveCaption, 3);
}

// The refused flag chooses the picture here and nothing else. The caller passes y with
// layoutYOffset already added, since the button is a child of the background.
engine::Sprite* GearInformationPopup::addButton(float x, float y, bool refused, const std::string& captionKey, int z) {
    engine::Sprite* button = Kit::picture(refused ? kRefused : kOpen);
    button->setPosition(engine::Vec2(x, y));
    background->addChild(button, z);
    Kit::caption(button, captionKey);
    return button;
}

// Both pictures are children of the layer at z 101 and 102, above the background at z 1 with
// everything on it, and the hand lies over the text. The hand starts at (842, 133) while its two
// offsets are 0.
void GearInformationPopup::buildTutorial() {
    tutorialHand = engine::Sprite::create("Tutorial/tutorialhand.png");
    tutorialHand->setPosition(engine::Vec2(static_cast<float>(originX + 497 + tutorialHandDx),
                                           static_cast<float>(originY + 5 + tutorialHandDy)));
    addChild(tutorialHand, 102);
    tutorialText = engine::Sprite::create("Tutorial/tutorialone1.png");
    tutorialText->setPosition(engine::Vec2(static_cast<float>(originX + 477), static_cast<float>(originY + 30)));
    tutorialText->setScale(tutorialTextScale);
    addChild(tutorialText, 101);
}

// Fills the nodes from the three hand-off values, so buildLayout must have run. It is written for
// one run per popup: fillValueLine adds a new compareLabel on each call, and fillButtons adds two
// more buttons for star 6.
void GearInformationPopup::positionFunction() {
    const int code = savedata.getgeartouchcnt();
    const int category = savedata.getgardeptouchcnt();
    const int level = savedata.gettempganghwacnt();

    Kit::refit(titleLabel, Kit::text("globalstr296"), 28.f, 325.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
    titleLabel->setPosition(engine::Vec2(640.f, static_cast<float>(originY + 469)));

    star = GearItem::starOf(code);
    // Stored for the compose screen, which reads enhancestartouchcnt when it is opened from here.
    savedata.setenhancestartouchcnt(star);
    whatnameFunction(category, star, GearItem::itemOf(code));
    nameLabel->setString(nameText);

    fillValueLine(category, code, level);
    setinformationFunction();

    // The worn count over the four set slots lights exactly one line.
    int d = 0;
    for (int slot : {1, 2, 3, 6}) d += Kit::wornCode(slot) == code ? 1 : 0;
    effectLabels[0]->setTextColor(kBlueGrey);
    for (int k = 1; k <= 4; ++k) effectLabels[k]->setTextColor(k == d ? kLit : kUnlit);

    fillPictures(category, code);
    fillButtons();
}

// Shows the gear's value at its own +level and, beside it, the difference from the gear worn in
// the same slot at that slot's +level. Without a row both numbers stay 0, so the line reads 0 with
// a grey difference.
void GearInformationPopup::fillValueLine(int category, int code, int level) {
    const ValueRow* row = nullptr;
    for (const ValueRow& candidate : kValueRows) {
        if (candidate.category == category) row = &candidate;
    }
    int shown = 0;
    int compared = 0;
    if (row) {
        auto value = [this, row](int c, int l) {
            switch (row->slot) {
                case 1: return valuedata.gearvaule1(c, l);
                case 2: return valuedata.gearvaule2(c, l);
                case 3: return valuedata.gearvaule3(c, l);
                default: return valuedata.gearvaule5(c, l);
            }
        };
        const int wornCode = Kit::wornCode(row->slot);
        shown = value(code, level);
        compared = value(wornCode, savedata.getserverganghwa(row->slot - 1));
        valueNameLabel->setString(Kit::text(row->key));
    }
    numbercommaFunction(shown);
    // commaText is a single shared buffer: it must reach valueLabel before the difference below
    // overwrites it.
    valueLabel->setString(commaText);

    const float y = static_cast<float>(layoutYOffset);
    const float w1 = valueNameLabel->getContentSize().width;
    valueLabel->setPosition(engine::Vec2(w1 + 157.f, y + 386.f));
    const float w2 = valueLabel->getContentSize().width;

    // The difference is computed wide: two server values far apart cannot wrap.
    const long long difference = static_cast<long long>(shown) - compared;
    // Equal values keep this text and the grey colour. Example: shown 1200 against 1500 gives
    // -300, so the text becomes a down triangle with 300 in red; the reverse gives an up triangle
    // in green.
    std::string text = "(\u25B20)";
    engine::Color4B colour = kSame;
    if (difference != 0) {
        const long long magnitude = difference > 0 ? difference : -difference;
        // numbercommaFunction takes an int, so a larger magnitude is capped at the greatest int
        // before the cast.
        numbercommaFunction(magnitude > 2147483647LL ? 2147483647 : static_cast<int>(magnitude));
        text = (difference > 0 ? "(\u25B2" : "(\u25BC") + commaText + ")";
        colour = difference > 0 ? kGain : kLoss;
    }
    compareLabel = engine::Label::createWithTTF(text, kValueFont, 24.f);
    compareLabel->setTextColor(colour);
    compareLabel->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    compareLabel->setPosition(engine::Vec2(w1 + 162.f + w2, y + 386.f));
    background->addChild(compareLabel, 33);

    const float w3 = compareLabel->getContentSize().width;
    // Widths are measured after the texts are set. With w1, w2 and w3 of 100, 100 and 110 the line
    // ends at 472, past 466, so name and value move up and the difference goes to a row of its own
    // at y + 374, centred at x 309, about the middle of the value, which spans 257 to 357.
    if ((category == 1 || category == 5) && static_cast<int>(w1 + 162.f + w2 + w3) > 466) {
        nameLabel->setPosition(engine::Vec2(150.f, y + 437.f));
        valueNameLabel->setPosition(engine::Vec2(150.f, y + 402.f));
        valueLabel->setPosition(engine::Vec2(w1 + 157.f, y + 402.f));
        compareLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        compareLabel->setPosition(engine::Vec2(w1 + 159.f + w2 / 2.f, y + 374.f));
    }
}

void GearInformationPopup::fillPictures(int category, int code) {
    gearFrame->setTexture("Gear/gearingframe" + std::to_string(star) + ".png");
    gearFrame->setAnchorPoint(engine::Vec2(0.f, 0.f));
    starSprite->setTexture("Gear/star" + std::to_string(star) + ".png");
    starSprite->setScale(0.66f);
    starSprite->setAnchorPoint(engine::Vec2(0.f, 0.f));
    itemSprite->setTexture(GearItem::imagePath(category, code));
    itemSprite->setScale(0.66f);
    itemSprite->setAnchorPoint(engine::Vec2(0.f, 1.f));
    itemSprite->setPosition(engine::Vec2(5.f, 98.f));
    itemSprite->setPosition(iconPlace(category, code));
}

void GearInformationPopup::fillButtons() {
    // Worn or part of a preset counts alike here: either one makes the compose button look refused
    // from star 6 on, and both extra buttons at star 6.
    const bool held = isEquipped == 1 || inPreset;
    const int level = savedata.gettempganghwacnt();
    composeButton->setTexture(star >= 6 && held ? kRefused : kOpen);
    Kit::caption(composeButton, star == 7 ? "globalstr1132" : "globalstr1131");
    // The two extra buttons need the tall layout: y - 44 is 16 with the offset of 60 but would be
    // -28 without it. So star 6 has to go together with the code range 26 to 30 tested in init.
    if (star != 6) return;
    const float y = static_cast<float>(layoutYOffset);
    deEnhanceButton = addButton(29.f, y - 44.f, held, "globalstr1132", 10);
    // Looks open only from +5 upwards and while the gear is neither worn nor in a preset.
    upgradeButton = addButton(212.f, y - 44.f, level < 5 || held, "globalstr1367", 10);
}

void GearInformationPopup::numbercommaFunction(int n) { commaText = GearPopupKit::numbercomma(n); }

void GearInformationPopup::whatnameFunction(int category, int starOfCode, int item) {
    nameText = GameManager::getInstance()->getLanguageString(GearItem::textKey(category, starOfCode, item));
}

void GearInformationPopup::specialFunction(int code) {
    passiveText = GameManager::getInstance()->getLanguageString("gearpassive" + std::to_string(code));
}

void GearInformationPopup::setinformationFunction() {
    auto fill = [](engine::Label* label, const std::string& text, float size) {
        // The anchor is set again after each refit, so that the line still starts at its left
        // edge; 540 is the width the text is fitted to.
        Kit::refit(label, text, size, 540.f);
        label->setAnchorPoint(engine::Vec2(0.f, 0.5f));
    };
    fill(effectLabels[0], TextFormat::fill(Kit::text("globalstr267"), {passiveText}), 24.f);
    const int code = savedata.getgeartouchcnt();
    const int first = familyFirstKey(code);
    // A code of no family leaves the four set lines empty, as buildLayout made them; the passive
    // line is already filled by then.
    if (first == 0) return;
    for (int k = 1; k <= 4; ++k) {
        // Step k uses the k-th key of the family: code 6 has first key 268, so step 3 reads
        // globalstr270 and puts specialvalue(6, 3) into it.
        const std::string format = Kit::text("globalstr" + std::to_string(first + k - 1));
        fill(effectLabels[k], TextFormat::fill(format, {valuedata.specialvalue(code, k)}), 21.f);
    }
}

void GearInformationPopup::serverFunction() {
    isEquipped = savedata.getgearingonoff();
    // The preset test goes by the uid of the selected piece, not by its code, so another piece
    // with the same code does not count.
    inPreset = GearPopupKit::inPreset(GameManager::getInstance()->selectedGearUid);
}
