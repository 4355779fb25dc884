/*
 * Runs a gold mine whose cycle is counted on the device between server calls. init works out the
 * time left and the opening amount from SaveData, queues the build steps and starts
 * scheduleFunction, which runs the countdown, adds a minute's gold at a time and animates the
 * gain. The main button sends a start or a collect under one request code; requestKind tells
 * answered which of them came back, and a granted collect asks for the next start at once.
 * goldMakeMode 1 turns the same panel into the level view, where the countdown stands still and
 * the main button leads to the compose screen.
 */
#include "contents/GoldMakePopup.h"

#include <string>

#include "battle/ResultCardRules.h"
#include "contents/GoldMirrorEndScene.h"
#include "core/GameManager.h"
#include "core/GoldMakeLevelManager.h"
#include "core/LayerListeners.h"
#include "core/Saturate.h"
#include "core/TextFormat.h"
#include "engine/base/CreateNode.h"
#include "gear/EnhanceScene.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/actions/CallFunc.h"
#include "engine/director/actions/DelayTime.h"
#include "engine/director/actions/MoveTo.h"
#include "engine/director/actions/Sequence.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "shop/DiaOkPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/LabelTTFScroll.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kMineRequest = 15;
constexpr int kStart = 1;
constexpr int kCollect = 2;
constexpr int kLevelButtonTag = 1;
constexpr int kHelpButtonTag = 2;
constexpr int kHelpTopic = 29;
const engine::Color3B kLight(235, 235, 235);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// Whole minutes of a span of seconds, truncated toward zero.
int minutesOf(int seconds) { return seconds / 60; }

// The end of a cycle is written and read against this same clock, so the time left stays
// comparable between the two.
int serverNow(const SaveData& savedata) { return Saturate::add(savedata.getservernowtime(), savedata.getclientmovetime()); }

// The countdown texts take the padding as an argument of its own: 7 goes in as a zero and a 7, 12
// as an empty string and a 12.
std::string padOf(int value) { return value < 10 ? "0" : ""; }

void shadowed(engine::Label* label) { label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f)); }
void outlined(engine::Label* label) {
    label->enableOutline(engine::Color4B::BLACK, 1);
    shadowed(label);
}

// A boxed text of the panel (rate, level, experience): anchored at its upper left corner.
engine::Label* boxedText(engine::Node* panel, float size, const engine::Color3B& colour, float x, float y) {
    engine::Label* label = engine::Label::createWithTTF("", font(), size, engine::Size(255.f, 150.f),
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    label->setColor(colour);
    label->setLineSpacing(8.f);
    label->setAnchorPoint(at(0.f, 1.f));
    label->setPosition(at(x, y));
    panel->addChild(label, 3);
    return label;
}

bool smallTextLanguage(int language) {
    for (int n : {0, 4, 5, 7, 9, 11, 21, 23})
        if (language == n) return true;
    return false;
}
// The list above with 1 and 20 added: those two keep the 16-point text but lose the extra line
// spacing.
bool noSpacingLanguage(int language) {
    for (int n : {0, 1, 4, 5, 7, 9, 11, 20, 21, 23})
        if (language == n) return true;
    return false;
}

// The rectangle is in design coordinates but the cover is relative to the panel. For the main
// button the left edge 635 is the panel's 531 plus 104, and the bottom 157 is 136 plus 21, so
// moving the panel means changing the rectangles as well.
struct TouchArea {
    int id;
    float left, right, bottom, top;  // design coordinates less the x-offset
    const char* cover;
    float coverX, coverY;            // in the panel
};
// The areas do not overlap, so the first hit in onTouchBegan is the one meant. The ids go to act
// as they are.
constexpr TouchArea kAreas[] = {
    {1, 950.f, 1090.f, 518.f, 658.f, "ButtonCover/xcover.png", 469.f, 402.f},
    {3, 635.f, 945.f, 157.f, 232.f, "ButtonCover/enhancecover.png", 104.f, 21.f},
    {6, 272.f, 450.f, 217.f, 307.f, "ButtonCover/diaframecover.png", -267.f, 82.f},
};

}  // namespace

GoldMakePopup* GoldMakePopup::create() { return engine::createNode<GoldMakePopup>(); }

// Each text is looked up once: the countdown fills its format every second, and a start or a
// collect composes again what the opening composed.
const std::string& GoldMakePopup::textOf(const std::string& key) { return texts.of(key); }

GoldMakePopup* GoldMakePopup::createWhole() {
    GoldMakePopup* mine = create();
    if (mine) mine->build.finish();
    return mine;
}

GoldMakePopup::~GoldMakePopup() = default;

bool GoldMakePopup::init() {
    if (!engine::Layer::init()) return false;
    build.begin(this, {1});
    setName("GoldMakePopup");
    GameManager* manager = GameManager::getInstance();
    // A refresh or a level view left over from an earlier opening must not carry over; with the
    // mode at 1 the countdown would not run.
    manager->goldMakeRefresh = 0;
    manager->goldMakeMode = 0;
    // Gold per main level for a whole cycle: 2000 plus 10 for each mine level, so a mine level of
    // 5 gives 2050.
    goldRate = Saturate::add(Saturate::multiply(10, manager->goldMakeLevel), 2000);
    cycleSeconds = kCycleSeconds;
    panelX = 531 + manager->winWidthOffset;
    panelY = 136;
    const int level = savedata.getmainlv();
    // Spreads the yield over 720 minutes: a rate of 2050 at main level 72 gives 147600 / 720 = 205
    // a minute. The product is formed as a double, so it cannot overflow an int.
    goldPerMinute = static_cast<float>(static_cast<double>(goldRate) * level / 720.0);
    savedata.setrealtempvalue4(0);
    bonusDays = savedata.getmongoldbuyonoff();
    bonusOn = bonusDays >= 1 ? 1 : 0;
    // Fills runningValue and remainSeconds, which the opening amount below is worked out from.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    // The opening amount: s the stored cycle state, E the seconds of the cycle passed.
    const int s = runningValue;
    // With no cycle running remainSeconds is 0, so this equals a whole cycle. The tests on s keep
    // that from counting as yield.
    const int passed = cycleSeconds - remainSeconds;
    // Multiplied in 64 bits, as rate times level may pass the int range.
    const float wholeYield = static_cast<float>(static_cast<int64_t>(goldRate) * level);
    finishedFlag = 0;
    // A cycle begun here is stored as 1 and counts from its beginning: the whole minutes passed,
    // or the whole yield once no time is left.
    if (s == 1 || (s != 0 && s < kEarliestCollect)) {
        if (remainSeconds < 1) {
            finishedFlag = 1;
            goldAmount = wholeYield;
        } else {
            goldAmount = goldPerMinute * static_cast<float>(minutesOf(passed));
        }
    } else if (s >= kEarliestCollect) {
        if (remainSeconds >= 1) {
            // From kEarliestCollect up, s is the second of the cycle from which gold counts. The
            // added 20 seconds let a minute that is almost full count: with 7190 seconds passed
            // and an s of 3600 this is 3610 / 60 = 60 minutes, where 3590 would give 59.
            goldAmount = goldPerMinute * static_cast<float>(minutesOf(Saturate::subtract(Saturate::add(passed, 20), s)));
        } else {
            finishedFlag = 1;
            // A cycle that has run out pays the minutes from s to its end and not the whole yield.
            goldAmount = goldPerMinute * static_cast<float>(minutesOf(kCycleSeconds - s));
        }
    }
    // An s later than the time passed gives negative minutes, which are shown as nothing earned.
    if (goldAmount < 0.f) goldAmount = 0.f;

    // What it shows is made on the frames after, from the values read now, a part a frame; it
    // shows whole with the package sheet.
    build.add(this, [this] { makePanel(); });
    // The steps depend on their order: they add to the panel made by the first one, and
    // goldinappPrice needs the packageSheet that goldinappPopup leaves behind.
    build.add(this, [this] { makeTexts(); });
    build.add(this, [this] { makeBoxes(); });
    build.add(this, [this] { makeAmounts(); });
    build.add(this, [this] { goldinappPopup(); });
    build.add(this, [this] { goldinappPrice(); });
    // The frame that first draws the whole mine makes nothing.
    build.add(this, [] {});
    schedule(&GoldMakePopup::scheduleFunction);
    return true;
}

// The panel with its press cover and its level and help buttons.
void GoldMakePopup::makePanel() {
    panel = engine::Sprite::create("Popup/goldmakepopup.png");
    panel->setAnchorPoint(at(0.f, 0.f));
    panel->setPosition(at(static_cast<float>(panelX), static_cast<float>(panelY)));
    addChild(panel, 2);
    const engine::Size size = panel->getContentSize();
    // Made without a picture, because onTouchBegan gives it the one of the area pressed. Its
    // z-order of 200 puts it above the menu at 100.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(at(0.f, 0.f));
    pressCover->setVisible(false);
    panel->addChild(pressCover, 200);

    RQMenuItem* levelButton = RQMenuItem::create("Button/setbutton.png", "Button/setbutton_c.png",
                                                 [this](engine::Ref* sender) { onClickButton(sender); });
    levelButton->setTag(kLevelButtonTag);
    levelButton->setAnchorPoint(at(0.f, 1.f));
    levelButton->setPosition(at(10.f, size.height - 10.f));
    engine::Label* levelCaption = engine::Label::createWithTTF("", font(), 20.f);
    ResultCardRules::fitLabel(levelCaption, textOf("globalstr1839"), font(), 20.f, levelButton->getContentSize().width);
    outlined(levelCaption);
    levelCaption->setPosition(at(levelButton->getContentSize().width / 2.f, levelButton->getContentSize().height / 2.f));
    levelButton->addChild(levelCaption, 3);
    RQMenuItem* helpButton = RQMenuItem::create("Button/mulumbutton.png", "Button/mulumbutton.png",
                                                [this](engine::Ref* sender) { onClickButton(sender); });
    helpButton->setTag(kHelpButtonTag);
    helpButton->setAnchorPoint(at(0.f, 1.f));
    // Lies hidden at the level button's place; changeGangwhaView hides the one and shows the
    // other.
    helpButton->setPosition(at(10.f, size.height - 10.f));
    helpButton->setVisible(false);
    // The null ends the variable argument list and has to stay last.
    menu = RQMenu::create(levelButton, helpButton, nullptr);
    menu->setTag(kMenuTag);
    menu->setPosition(at(0.f, 0.f));
    panel->addChild(menu, 100);
}

// The title and the description; then the rate, level and experience boxes and the note.
void GoldMakePopup::makeTexts() {
    const engine::Size size = panel->getContentSize();
    const int language = GameManager::getInstance()->language;
    const float spacing = noSpacingLanguage(language) ? 0.f : 8.f;
    titleLabel = engine::Label::createWithTTF(textOf("globalstr606"), font(), 28.f);
    outlined(titleLabel);
    titleLabel->setPosition(at(size.width / 2.f, 417.f));
    panel->addChild(titleLabel, 3);
    descriptionLabel = engine::Label::createWithTTF("", font(), 20.f);
    ResultCardRules::fitLabel(descriptionLabel, textOf("globalstr607"), font(), 20.f, 260.f);
    descriptionLabel->setColor(engine::Color3B(169, 196, 239));
    descriptionLabel->setLineSpacing(spacing);
    descriptionLabel->setAnchorPoint(at(0.f, 1.f));
    descriptionLabel->setPosition(at(240.f, 377.f));
    panel->addChild(descriptionLabel, 3);
}

void GoldMakePopup::makeBoxes() {
    const int language = GameManager::getInstance()->language;
    const float spacing = noSpacingLanguage(language) ? 0.f : 8.f;
    levelTextSize = smallTextLanguage(language) ? 13.f : 16.f;
    rateLabel = boxedText(panel, levelTextSize, engine::Color3B(255, 20, 20), 242.f, 245.f);
    rateLabel->setString(TextFormat::fill(textOf("globalstr608"), {goldRate}));
    rateLabel->setLineSpacing(spacing);
    // This and the experience text stay empty until redrawLevelTexts fills them.
    levelLabel = boxedText(panel, levelTextSize, engine::Color3B(255, 255, 0), 242.f, 170.f);
    expLabel = boxedText(panel, levelTextSize, engine::Color3B(255, 0, 0), 242.f, 140.f);
    noteLabel = engine::Label::createWithTTF("", font(), 17.f);
    ResultCardRules::fitLabel(noteLabel, textOf("globalstr1726"), font(), 17.f, 260.f);
    noteLabel->setColor(engine::Color3B(255, 255, 0));
    noteLabel->setLineSpacing(8.f);
    noteLabel->setAnchorPoint(at(0.f, 1.f));
    noteLabel->setPosition(at(240.f, 278.f));
    panel->addChild(noteLabel, 3);
}

// The amount, the bonus, the caption, the countdown, the gain a minute and its float.
void GoldMakePopup::makeAmounts() {
    amountLabel = engine::Label::createWithTTF("", font(), 21.f);
    shadowed(amountLabel);
    amountLabel->setPosition(at(123.f, 155.f));
    panel->addChild(amountLabel, 3);
    bonusLabel = engine::Label::createWithTTF("", font(), 21.f);
    shadowed(bonusLabel);
    bonusLabel->setTextColor(engine::Color4B(255, 255, 25, 255));
    bonusLabel->setPosition(at(123.f, 128.f));
    // The label is made even without the bonus, so that changeGangwhaView can hide it without a
    // null check.
    bonusLabel->setVisible(bonusOn != 0);
    panel->addChild(bonusLabel, 3);
    captionLabel = engine::Label::createWithTTF("", font(), 25.f);
    shadowed(captionLabel);
    captionLabel->setTextColor(engine::Color4B(235, 235, 235, 255));
    captionLabel->setPosition(at(260.f, 57.f));
    panel->addChild(captionLabel, 3);
    // A cycle that has ended says so.
    setCaption(finishedFlag ? "globalstr1282" : "globalstr1281");
    countdownLabel = engine::Label::createWithTTF("", font(), 21.f);
    shadowed(countdownLabel);
    countdownLabel->setPosition(at(259.f, 59.f));
    panel->addChild(countdownLabel, 4);
    perMinuteLabel = engine::Label::createWithTTF("", font(), 20.f);
    outlined(perMinuteLabel);
    perMinuteLabel->setPosition(at(368.f, 133.f));
    perMinuteLabel->setVisible(false);
    panel->addChild(perMinuteLabel, 3);

    gainLabel = engine::Label::createWithTTF(TextFormat::fill(textOf("globalstr609"), {static_cast<double>(goldPerMinute)}),
                                             font(), 23.f);
    gainLabel->setColor(engine::Color3B(255, 220, 35));
    outlined(gainLabel);
    // Invisible until timevalueFunction completes a minute and sets the float going.
    gainLabel->setOpacity(0);
    gainLabel->setPosition(at(123.f, 265.f));
    panel->addChild(gainLabel, 50);

    // Both calls write to labels made above, so they come last: the first starts the clock and
    // hides the caption while a cycle runs, the second writes the amounts.
    firsttimevalueFunction();
    whatpopupFunction();
}

// Reads the cycle state and the time left. Despite its name, goldmakestarttime holds the end of
// the cycle: answered stores the current time plus kCycleSeconds in it.
void GoldMakePopup::serverFunction() {
    runningValue = savedata.getgoldmakestartlv();
    remainSeconds = 0;
    const int now = serverNow(savedata);
    const int end = savedata.getgoldmakestarttime();
    // The bounds keep the time left within one cycle, even if the stored end lies further ahead.
    // With no cycle, or an end already reached, it stays 0.
    if (runningValue != 0 && now < end) remainSeconds = Saturate::subtract(end, now, 0, kCycleSeconds);
}

void GoldMakePopup::setCaption(const char* key) {
    ResultCardRules::fitLabel(captionLabel, textOf(key), font(), 25.f, 300.f);
}

void GoldMakePopup::showCountdown(const char* key) {
    countdownLabel->initWithTTF(TextFormat::fill(textOf(key), {padOf(clockHours), clockHours, padOf(clockMinutes),
                                                               clockMinutes, padOf(clockSeconds), clockSeconds}),
                                font(), 21.f);
    shadowed(countdownLabel);
}

// Splits the time left into the clock fields that timevalueFunction then counts down: 3725 gives 1
// hour, 2 minutes and 5 seconds. With no time left it returns at once and the caption stays on
// show; otherwise the countdown takes the caption's place in the button.
void GoldMakePopup::firsttimevalueFunction() {
    if (remainSeconds < 1) return;
    perMinuteLabel->setVisible(true);
    captionLabel->setVisible(false);
    const int t = remainSeconds;
    if (t >= 3600) {
        clockHours = t / 3600;
        clockMinutes = (t % 3600) / 60;
        clockSeconds = t % 60;
    } else if (t >= 60) {
        clockMinutes = t / 60;
        clockSeconds = t % 60;
    } else {
        clockSeconds = t;
    }
    showCountdown("globalstr610");
    countdownLabel->setVisible(true);
    perMinuteLabel->initWithTTF(TextFormat::fill(textOf("globalstr611"), {static_cast<double>(goldPerMinute)}), font(),
                                20.f);
    outlined(perMinuteLabel);
}

// The fraction is cut off for display while goldAmount keeps it: 12345.6 is shown as 12,345. The
// bonus line repeats the same amount, since the bonus doubles what pressMain claims.
void GoldMakePopup::whatpopupFunction() {
    const std::string amount =
        GameManager::getInstance()->insert_separator(std::to_string(static_cast<int>(goldAmount)), ',', 3);
    ResultCardRules::fitLabel(amountLabel, TextFormat::fill(textOf("globalstr614"), {amount}), font(), 21.f, 225.f);
    if (bonusOn) ResultCardRules::fitLabel(bonusLabel, textOf("globalstr1212") + " : " + amount, font(), 21.f, 225.f);
}

void GoldMakePopup::goldinappPopup() {
    GameManager* manager = GameManager::getInstance();
    const float xo = static_cast<float>(manager->winWidthOffset);
    engine::Sprite* sheet = engine::Sprite::create("Popup/ticketmonthpopup.png");
    sheet->setAnchorPoint(at(0.f, 0.f));
    sheet->setPosition(at(220.f + xo, 173.f));
    addChild(sheet, 1);
    engine::Label* heading = engine::Label::createWithTTF("", font(), 20.f);
    ResultCardRules::fitLabel(heading, textOf("globalstr1974"), font(), 20.f, 290.f);
    heading->setColor(engine::Color3B(255, 0, 0));
    outlined(heading);
    heading->setPosition(at(350.f + xo, 150.f));
    addChild(heading, 3);
    // The days are read once, in init, so this text does not follow a package bought while the
    // mine is open.
    bonusDaysLabel = engine::Label::createWithTTF(TextFormat::fill("%d%s", {bonusDays, textOf("globalstr1605")}), font(), 19.f);
    outlined(bonusDaysLabel);
    bonusDaysLabel->setVisible(bonusOn != 0);
    manager->addChild_LayerCenterOffset(sheet, bonusDaysLabel, 1, 0, -165);
    engine::Sprite* icon = engine::Sprite::create("Popup/goldpackageIcon.png");
    icon->setScale(0.7f);
    icon->setAnchorPoint(at(0.f, 0.f));
    icon->setPosition(at(75.f, 125.f));
    sheet->addChild(icon, 11);
    struct Line {
        const char* key;
        float size, width, y;
        bool outline;
    };
    for (const Line& line : {Line{"globalstr1365", 27.f, 250.f, 357.f, true}, Line{"globalstr1703", 21.f, 190.f, 116.f, false}}) {
        engine::Label* label = engine::Label::createWithTTF("", font(), line.size);
        ResultCardRules::fitLabel(label, textOf(line.key), font(), line.size, line.width);
        label->setColor(kLight);
        if (line.outline) outlined(label);
        else shadowed(label);
        label->setPosition(at(131.f, line.y));
        sheet->addChild(label, 3);
    }
    // Kept for goldinappPrice, which runs as the next build step.
    packageSheet = sheet;
}

// The package's price and the strip over the sheet.
void GoldMakePopup::goldinappPrice() {
    GameManager* manager = GameManager::getInstance();
    engine::Sprite* sheet = packageSheet;
    priceLabel = engine::Label::createWithTTF("", font(), 23.f);
    // The price list is asked with one less than the product number that DiaOkPopup::openFor gets
    // in act.
    ResultCardRules::fitLabel(priceLabel, manager->getIAPPrice(kPackageProduct - 1), font(), 23.f, 170.f);
    priceLabel->setTextColor(engine::Color4B(205, 240, 255, 255));
    priceLabel->enableOutline(engine::Color4B(0, 48, 111, 255), 2);
    priceLabel->setPosition(at(131.f, 69.f));
    sheet->addChild(priceLabel, 3);
    engine::Sprite* strip = engine::Sprite::create("Popup/diaddi0.png");
    strip->setAnchorPoint(at(0.f, 0.f));
    strip->setPosition(at(32.f, 260.f));
    sheet->addChild(strip, 12);
    const std::string stripText = textOf("globalstr1704");
    if (LabelTTFScroll* scroll = LabelTTFScroll::create(stripText.c_str(), font().c_str(), 17.f, 184.f,
                                                        engine::Color3B::WHITE, true, true)) {
        scroll->initLabel(stripText, font(), 17.f, engine::Color3B::WHITE, engine::Color4B(99, 86, 36, 255), 2,
                          engine::Color4B(20, 13, 7, 255));
        scroll->setPosition(at(10.f, 3.f));
        strip->addChild(scroll, 3);
    }
}

// Each text starts from the size the one before it was fitted to, so the sizes do not grow from
// line to line: if the rate line shrinks from 28 to 24, the level line begins at 24.
void GoldMakePopup::redrawLevelTexts() {
    GameManager* manager = GameManager::getInstance();
    GoldMakeLevelManager* levels = GoldMakeLevelManager::getInstance();
    rateLabel->setColor(engine::Color3B::WHITE);
    const float rateSize = ResultCardRules::fitLabel(rateLabel, textOf("globalstr1913"), font(), 28.f, 255.f);
    levelLabel->setColor(engine::Color3B(255, 255, 0));
    const float levelSize = ResultCardRules::fitLabel(
        levelLabel, TextFormat::fill(textOf("globalstr1914"), {manager->goldMakeLevel}), font(), rateSize, 255.f);
    expLabel->setColor(engine::Color3B(255, 0, 0));
    // Shows what is still missing for the next level: a need of 500 with 120 gathered reads 380.
    // At the top level a fixed text takes its place.
    const std::string exp =
        levels->bCheckMaxLevel()
            ? textOf("globalstr1920")
            : TextFormat::fill(textOf("globalstr1915"), {Saturate::subtract(levels->getNeedExp(), manager->goldMakeExp)});
    ResultCardRules::fitLabel(expLabel, exp, font(), levelSize, 255.f);
}

// Turns the mine into the level view. Nothing in this class turns it back while the popup stays
// open; closing it puts the mode at 0 again.
void GoldMakePopup::changeGangwhaView() {
    GameManager::getInstance()->goldMakeMode = 1;
    if (engine::Node* item = menu->getChildByTag(kLevelButtonTag)) item->setVisible(false);
    if (engine::Node* item = menu->getChildByTag(kHelpButtonTag)) item->setVisible(true);
    titleLabel->initWithTTF(textOf("globalstr1843"), font(), 28.f);
    outlined(titleLabel);
    ResultCardRules::fitLabel(descriptionLabel, textOf("globalstr1840"), font(), 28.f, 260.f);
    redrawLevelTexts();
    for (engine::Label* label : {noteLabel, perMinuteLabel, amountLabel, bonusLabel, captionLabel}) label->setVisible(false);
    // The countdown label is reused as the button's text here. That works because
    // timevalueFunction returns early in this mode and so does not write the clock over it.
    ResultCardRules::fitLabel(countdownLabel, textOf("globalstr1842"), font(), 21.f, 255.f);
    shadowed(countdownLabel);
    countdownLabel->setVisible(true);
}

void GoldMakePopup::onClickButton(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    if (!item) return;
    if (item->getTag() == kHelpButtonTag) {
        sound.normalbuttonsound();
        InformationPopup::openOn(this, kHelpTopic);
        return;
    }
    // Once the level view is on, a further press of the level button does nothing.
    if (item->getTag() != kLevelButtonTag || GameManager::getInstance()->goldMakeMode != 0) return;
    sound.normalbuttonsound();
    // The place is noted before the slide, so the panel comes back to where it stood. The texts
    // are exchanged in the callback between the two moves, and goldMakeMode becomes 1 there and
    // not at the press.
    const engine::Vec2 from = panel->getPosition();
    panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.05f, at(panel->getContentSize().width + 2.f * static_cast<float>(panelX), from.y)),
        engine::DelayTime::create(0.1f), engine::CallFunc::create([this] { changeGangwhaView(); }),
        engine::DelayTime::create(0.05f), engine::MoveTo::create(0.05f, from), nullptr));
}

// Takes the x-offset off the touch before comparing, edges included: with an offset of 100, a
// touch at x 735 becomes 635 and still hits the main button's left edge. An unknown id is outside.
bool GoldMakePopup::inside(int area, const engine::Vec2& point) const {
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    for (const TouchArea& a : kAreas)
        if (a.id == area) return x >= a.left && x <= a.right && point.y >= a.bottom && point.y <= a.top;
    return false;
}

bool GoldMakePopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A press reads the texts of the cycle just started.
    if (startTextsPending) showStartedCycle();
    const engine::Vec2 point = touch->getLocation();
    for (const TouchArea& a : kAreas) {
        if (!inside(a.id, point)) continue;
        pressCover->setTexture(a.cover);
        pressCover->setAnchorPoint(at(0.f, 0.f));
        pressCover->setPosition(at(a.coverX, a.coverY));
        pressCover->setVisible(true);
        // Remembers where the press began. onTouchMoved hides and shows the cover by this area
        // alone, so sliding onto another button does not press that one.
        touchState = a.id;
        break;
    }
    return true;
}

void GoldMakePopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchState == NONE) return;
    pressCover->setVisible(inside(touchState, touch->getLocation()));
}

void GoldMakePopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    // The state is cleared before act runs, because act may remove the popup or bring up another
    // screen.
    const int area = touchState;
    touchState = NONE;
    if (area != NONE && inside(area, touch->getLocation())) act(area);
}

void GoldMakePopup::act(int area) {
    GameManager* manager = GameManager::getInstance();
    switch (area) {
        case CLOSE:
            sound.normalbuttonsound();
            close();
            break;
        case MAIN:
            // The level view leaves through its own break, so the button neither starts nor
            // collects there. At the top level an alarm takes the place of the compose screen.
            if (manager->goldMakeMode == 1) {
                sound.normalbuttonsound();
                if (GoldMakeLevelManager::getInstance()->bCheckMaxLevel()) {
                    showAlarm(179);
                } else {
                    // Both fields are set before the screen is opened, since the call that opens
                    // it passes no arguments.
                    savedata.setenhancestartouchcnt(1);
                    savedata.setgeardeptouchcnt(101);
                    pushEnhanceScene();
                }
                break;
            }
            pressMain();
            whatpopupFunction();
            break;
        case PACKAGE:
            sound.normalbuttonsound();
            DiaOkPopup::openFor(this, kPackageProduct);
            break;
        default: break;
    }
}

// Too early in a cycle shows an alarm, gold to claim sends a collect, and no cycle sends a start.
// With no cycle remainSeconds is 0, so the time passed equals a whole cycle and the first test
// lets the press through; the amount of 0 then leads on to the start.
void GoldMakePopup::pressMain() {
    if (cycleSeconds - remainSeconds < kEarliestCollect && !finishedFlag) {
        showAlarm(27);
    } else if (goldAmount > 0.f || finishedFlag) {
        // The amount is the device's count (server-trusted), doubled with the monthly bonus.
        const double amount = static_cast<double>(goldAmount) * (bonusOn ? 2.0 : 1.0);
        // The gold owned is noted before the collect goes out, while it does not yet contain the
        // claim.
        GameManager::getInstance()->goldBeforeCollect = savedata.getmygoldvalue();
        // The claim travels in realtempvalue, so it has to be set before the request starts. An
        // amount of 12300 with the bonus goes out as 24600, and the bounds keep a larger one
        // within the int range.
        savedata.setrealtempvalue(static_cast<int>(Saturate::intoReal(amount, 0.0, 2147483647.0)));
        sendRequest(kCollect);
    } else if (runningValue == 0) {
        sound.normalbuttonsound();
        // A start claims no gold.
        savedata.setrealtempvalue(0);
        sendRequest(kStart);
    }
}

void GoldMakePopup::sendRequest(int kind) {
    // Start and collect share the request code 15, so answered can tell them apart only by this
    // field.
    requestKind = kind;
    ScreenRequests::start(this, kMineRequest, 1);
}

void GoldMakePopup::showAlarm(int kind) { ScreenRequests::showAlarm(this, kind, 99999); }

void GoldMakePopup::close() {
    // The mode lives in GameManager and outlasts this popup, so both ways of closing put it back.
    GameManager::getInstance()->goldMakeMode = 0;
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    removeFromParent();
}

void GoldMakePopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Does what close does and also sets the back counter to 3; while that counter is not 0, this
    // handler ignores the key.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    GameManager::getInstance()->goldMakeMode = 0;
    sound.normalbuttonsound();
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setbackbuttoncnt(3);
    removeFromParent();
}

// Counts calls and not the time passed in: 59 calls just raise frameCount and the 60th takes one
// second off, which is a second at 60 frames a second. It rests in the level view and when no time
// is left.
void GoldMakePopup::timevalueFunction() {
    if (GameManager::getInstance()->goldMakeMode != 0 || remainSeconds <= 0) return;
    const int before = frameCount++;
    if (before <= 58) return;
    remainSeconds -= 1;
    frameCount = 0;
    // Taken before the second is subtracted, because 0 has to borrow from the minutes and they
    // from the hours: 1:00:00 becomes 0:59:59.
    const bool wasZero = clockSeconds == 0;
    clockSeconds -= 1;
    if (wasZero) {
        clockSeconds = 59;
        if (clockMinutes > 0 || clockHours > 0) clockMinutes -= 1;
        if (clockMinutes == -1) {
            clockMinutes = 59;
            if (clockHours > 0) clockHours -= 1;
        }
    } else if (clockSeconds == 0) {
        // The clock has just reached a full minute, as from 5:01 to 5:00. That pays one minute's
        // gold, restarts the floating text from scale 0 and sets off the pulse of the amount.
        gainOn = 1;
        gainScale = 0.f;
        gainFrames = 0;
        gainOpacity = 255;
        gainLabel->setOpacity(255);
        gainLabel->setScale(0.f);
        goldAmount += goldPerMinute;
        whatpopupFunction();
        pulseOn = 1;
    }
    showCountdown("globalstr613");
    if (remainSeconds < 1) {
        perMinuteLabel->setVisible(false);
        // From here on pressMain collects even if the amount shown is 0.
        finishedFlag = 1;
        setCaption("globalstr1282");
        captionLabel->setVisible(true);
        countdownLabel->setVisible(false);
        if (runningValue != 0) {
            whatpopupFunction();
            pulseOn = 1;
        }
    }
}

void GoldMakePopup::scheduleFunction(float) {
    GameManager* manager = GameManager::getInstance();
    // Comes before the countdown, so that the clock fields of a new cycle are set before a second
    // is taken off them.
    if (startTextsPending) showStartedCycle();
    BackKeyGuard::countDown();
    if (manager->goldMakeRefresh) {
        manager->goldMakeRefresh = 0;
        // Changes the rate for later use only: goldPerMinute stays as it is, so a running cycle
        // goes on at its old pace until answered works it out anew at the next start.
        goldRate = Saturate::add(Saturate::multiply(10, manager->goldMakeLevel), 2000);
        redrawLevelTexts();
    }
    if (gainOn) {
        // Grows by 0.13 a tick and is held at 1, which it reaches on the eighth tick, as 7 * 0.13
        // is still 0.91.
        if (gainScale < 1.f) {
            gainScale += 0.13f;
            if (gainScale >= 1.f) gainScale = 1.f;
        }
        const int before = gainFrames++;
        if (before > 98) {
            // The fade begins on the 100th tick. From 255, twelve steps of 20 leave 15, and the
            // next tick sets 0 and ends the float. Testing for less than 20 first keeps the value
            // from going below 0 before its cast to uint8_t.
            if (gainOpacity < 20) {
                gainOpacity = 0;
                gainOn = 0;
            } else {
                gainOpacity -= 20;
                if (gainOpacity <= 0) {
                    gainOpacity = 0;
                    gainOn = 0;
                }
            }
        }
        gainLabel->setPosition(at(123.f, 266.f + static_cast<float>(before)));
        gainLabel->setOpacity(static_cast<uint8_t>(gainOpacity));
        gainLabel->setScale(gainScale);
    }
    if (pulseOn) {
        // Swells the amount in steps of 0.04 to about 1.2 and back. The end sets exactly 1, so
        // rounding errors do not add up from pulse to pulse.
        if (pulseFalling == 0) {
            if (pulseScale < 1.2f) pulseScale += 0.04f;
            if (pulseScale >= 1.2f) pulseFalling = 1;
        } else {
            if (pulseScale > 1.f) pulseScale -= 0.04f;
            if (pulseScale <= 1.f) {
                pulseScale = 1.f;
                pulseOn = 0;
                pulseFalling = 0;
            }
        }
        amountLabel->setScale(pulseScale);
        if (bonusOn) bonusLabel->setScale(pulseScale);
    }
    timevalueFunction();
    // Retry and reload are handled just while the mine's own request is the one loading, which
    // leaves other requests to their screens.
    if (savedata.getwhatserverloading() == kMineRequest) {
        ScreenRequests::retryWhenAsked(this);
        ScreenRequests::reloadWhenGivenUp(this);
    }
    if (ScreenRequests::isDone(kMineRequest)) answered();
}

// Lays out the texts that answered put off by a frame. The flag is cleared first, so the tick and
// a touch do not both do it. The gain text is written again because the start may have changed
// goldPerMinute.
void GoldMakePopup::showStartedCycle() {
    startTextsPending = false;
    gainLabel->initWithTTF(TextFormat::fill(textOf("globalstr609"), {static_cast<double>(goldPerMinute)}), font(), 23.f);
    gainLabel->enableOutline(engine::Color4B::BLACK, 1);
    firsttimevalueFunction();
    whatpopupFunction();
}

// Verdict 0 shows an alarm and leaves the cycle as it was, 1 carries out the start or the collect,
// and others are turned into a failed request.
void GoldMakePopup::answered() {
    ServerWait::clear();
    const int verdict = savedata.getserverreturnvalue();
    if (verdict == 0) {
        showAlarm(159);
        return;
    }
    if (verdict != 1) {
        // A verdict this screen does not know leaves no way on but to ask again.
        ServerWait::failAnswered(kMineRequest, 1);
        return;
    }
    // Read again here, as the main level may have risen since the mine was opened.
    const int level = savedata.getmainlv();
    finishedFlag = 0;
    if (requestKind == kStart) {
        showAlarm(28);
        // Stores the end of the cycle, which serverFunction reads at the next opening to find the
        // time left.
        savedata.setgoldmakestarttime(Saturate::add(serverNow(savedata), kCycleSeconds));
        remainSeconds = kCycleSeconds;
        runningValue = 1;
        savedata.setgoldmakestartlv(1);
        goldPerMinute = static_cast<float>(static_cast<double>(goldRate) * level / 720.0);
        // The time left was just set to a whole cycle, so this comes to 0 minutes and an amount of
        // 0.
        goldAmount = goldPerMinute * static_cast<float>(minutesOf(kCycleSeconds - remainSeconds));
        // The answer's frame already makes the banner: the texts are laid out on the next one.
        startTextsPending = true;
        return;
    } else if (requestKind == kCollect) {
        savedata.setmainvaluenew(2);
        savedata.setrealtempvalue4(Saturate::multiply(goldRate, level));
        setCaption("globalstr1281");
        // The cycle is cleared on the screen and in SaveData before the next start is asked for.
        // If that start is refused, the state of 0 and the amount of 0 make the main button send a
        // start again.
        runningValue = 0;
        savedata.setgoldmakestartlv(0);
        remainSeconds = 0;
        // The collected gold is paid: nothing is left to collect, even if the restart fails.
        goldAmount = 0.f;
        savedata.setrealtempvalue(0);
        // Sets requestKind to kStart, so the next answer takes the branch above and not this one.
        // realtempvalue has to be 0 by now, as a start claims no gold.
        sendRequest(kStart);
        savedata.setwhatcontentcnt(7);
        // The result scene is pushed and does not replace the running one, so the mine stays
        // beneath it and can still meet the answer to the start.
        if (engine::Scene* result = GoldMirrorEndScene::createScene()) engine::Director::getInstance()->pushScene(result);
    }
    // Reached after a collect, to show the emptied amount; a start has returned above because its
    // texts are drawn a frame later.
    whatpopupFunction();
}

// The compose screen in gold-make mode (goldMakeMode is 1 here); it raises goldMakeRefresh after
// a level-up, which the tick reads once the mine shows again.
void GoldMakePopup::pushEnhanceScene() { EnhanceScene::openForGoldMine(); }
