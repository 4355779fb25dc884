/*
 * Shows the materials and gold that a rune for a skill costs, and sends and settles the request
 * for it. Opening fixes the price and up to six materials from savedata, and the layout then picks
 * one or two rows of frames. Touches go through one set of rectangles: a press shows a cover, and
 * a release on the same button closes, opens the stage that drops a material, or checks the cost
 * and starts the request. The tick watches for the reply, and a good one deducts the cost fixed at
 * opening and takes the popup off the screen.
 */
#include "battle/GaginPopup.h"

#include <algorithm>
#include <string>

#include "battle/LabelFit.h"
#include "battle/SkillScreenText.h"
#include "battle/StageTouchPopup.h"
#include "battle/TutorialRingPulse.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "engine/director/NodeReleaseQueue.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

// While the tutorial counter has any other value the rune costs no gold, and closing the popup or
// pressing a material is refused with a message.
constexpr int kTutorialDone = 999;
constexpr int kTutorialRuneStep = 14;
constexpr int kTutorialGuideStep = 15;
constexpr int kMessageZ = 99999;
// Written to backbuttoncnt when the back key is taken; the key is ignored while that counter is
// not 0.
constexpr int kBackKeyHold = 3;
// The opening hint appears until four material presses have led to a stage popup.
constexpr int kHintsShown = 4;
constexpr int kRuneFilled = 77;
// A request to refresh the counts arrives as this value in realtempvalue16. The tick answers by
// writing kCountsReread, so one request gives one reread.
constexpr int kSweepShown = 9;
constexpr int kCountsReread = 8;
// The drop stage of a material's item number within its chapter (item 0 read as 5).
constexpr int kDropStage[6] = {10, 1, 3, 5, 7, 10};

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string font() { return SkillScreenText::font(); }

const engine::Color3B kGreen(0, 255, 0);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color4B kBlack(0, 0, 0, 255);

// Material codes run from 1 to 35, five to a star: 1 to 5 are star 1, 6 is star 2, 35 is star 7.
int starOf(int code) { return (code + 4) / 5; }
// The fifth item of a star has remainder 0 and is read as 5, so code 7 is item 2 and code 10 is
// item 5.
int itemOf(int code) { return code % 5 == 0 ? 5 : code % 5; }

}  // namespace

GaginPopup::~GaginPopup() = default;

// The order matters: serverFunction fills materialcode before the frames choose their pictures,
// and whatpopupFunction needs the labels and sprites to exist. The tutorial nodes come after that,
// because their place depends on basey, which the layout sets.
bool GaginPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GaginPopup");
    GameManager* manager = GameManager::getInstance();
    basex = manager->winWidthOffset + 361;
    touchbutton = 0;
    showcnt = 0;
    ringscale = 0.8f;
    handdx = handdy = ringphase = 0;
    // Cleared so that a value left from before does not start a reread on the first tick.
    savedata.setrealtempvalue16(0);
    savedata.settrainingxxxonoff(0);
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    background = engine::Sprite::create("Popup/gaginpopup1.png");
    background->setAnchorPoint(at(0.f, 0.f));
    addChild(background, 1, std::string("background"));
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(at(0.f, 0.f));
    pressCover->setVisible(false);
    background->addChild(pressCover, 100, std::string("pressCover"));
    // All six frames are made, hidden, even for empty slots, so a slot number can index the arrays
    // directly; whatpopupFunction shows the ones in use.
    for (int i = 0; i < 6; ++i) {
        materialFrame[i] = engine::Sprite::create("Gear/gearframe.png");
        materialFrame[i]->setAnchorPoint(at(0.f, 0.f));
        materialFrame[i]->setVisible(false);
        background->addChild(materialFrame[i], 3, "material" + std::to_string(i));
        engine::Sprite* plate = engine::Sprite::create("Gear/gearnumbercover.png");
        plate->setAnchorPoint(at(0.f, 0.f));
        materialFrame[i]->addChild(plate, 1);
        const int code = materialcode[i];
        if (code != 0) {
            // Code 7 gives Item/5/2-2.png, code 10 gives Item/5/2-5.png.
            engine::Sprite* picture = engine::Sprite::create("Item/5/" + std::to_string(starOf(code)) + "-" +
                                                             std::to_string(itemOf(code)) + ".png");
            picture->setAnchorPoint(at(0.f, 0.f));
            materialFrame[i]->addChild(picture, 2, std::string("materialPicture"));
        }
        materialName[i] = engine::Label::createWithTTF("", font(), 18.f);
        materialName[i]->setPosition(at(77.f, 18.f));
        materialFrame[i]->addChild(materialName[i], 2, std::string("materialName"));
        materialCount[i] = engine::Label::createWithTTF("", font(), 18.f);
        materialCount[i]->setAnchorPoint(at(1.f, 0.5f));
        materialCount[i]->setPosition(at(147.f, 157.f));
        materialFrame[i]->addChild(materialCount[i], 2, std::string("materialCount"));
    }
    title = engine::Label::createWithTTF("", font(), 28.f);
    background->addChild(title, 3, std::string("title"));
    subtitle = engine::Label::createWithTTF("", font(), 18.f);
    background->addChild(subtitle, 3, std::string("subtitle"));
    runePicture = engine::Sprite::create("Popup/lun" + std::to_string(savedata.gettouchwhatskillLv()) + "-" +
                                         std::to_string(savedata.getwhatluncnt()) + ".png");
    // If there is no picture for this rune, an empty sprite takes its place, so the calls below
    // and in the layout have a node to work on.
    if (!runePicture) runePicture = engine::Sprite::create();
    runePicture->setAnchorPoint(at(0.f, 0.5f));
    background->addChild(runePicture, 5, std::string("runePicture"));
    goldPicture = engine::Sprite::create("Popup/upgradegold.png");
    goldPicture->setAnchorPoint(at(0.f, 0.f));
    background->addChild(goldPicture, 3, std::string("goldPicture"));
    goldCaption = engine::Label::createWithTTF("", font(), 23.f);
    LabelFit::fitToWidth(goldCaption, SkillScreenText::of(manager->language == 0 ? 464 : 1652), font(), 23.f, 60.f);
    goldCaption->enableShadow(kBlack, engine::Size(2.f, -2.f));
    goldCaption->setColor(engine::Color3B(235, 235, 235));
    goldCaption->setAnchorPoint(at(1.f, 0.5f));
    goldCaption->setPosition(at(45.f, 15.f));
    goldPicture->addChild(goldCaption, 3, std::string("goldCaption"));
    priceLabel = engine::Label::createWithTTF("", font(), 23.f);
    priceLabel->setAnchorPoint(at(0.f, 0.5f));
    background->addChild(priceLabel, 3, std::string("price"));

    whatpopupFunction();
    if (savedata.gettutorialcnt() != kTutorialDone) {
        tutorialHand = engine::Sprite::create("Tutorial/tutorialhand.png");
        addChild(tutorialHand, 102, std::string("tutorialHand"));
        tutorialRing = engine::Sprite::create("Tutorial/tutorialone1.png");
        tutorialRing->setScale(0.8f);
        addChild(tutorialRing, 101, std::string("tutorialRing"));
        placeTutorial();
    }
    if (savedata.getskilljeryucnt() < kHintsShown && savedata.gettutorialcnt() == kTutorialDone) showMessage(94);
    schedule(&GaginPopup::scheduleFunction);
    return true;
}

// The materials are fixed at opening and stored at once as the rune request's parameters.
void GaginPopup::serverFunction() {
    // A copy of the bag, with code c at index c - 1. The counts shown, the check before the
    // request and the payment all go by this copy until the tick rereads it.
    for (int i = 0; i < 35; ++i) havevalue[i] = savedata.getbagvalue(i);
    // The choice of skill, grade, rune and tier comes through savedata, so the screen that opens
    // this popup must have stored it before init runs.
    const int skill = savedata.getrealtempvalue2();
    const int grade = savedata.gettouchwhatskillLv();
    const int tier = savedata.getskillupcnt();
    upgradeprice = valuedata.getSkillUpgradePrice(static_cast<SkillGrade>(grade), tier);
    if (savedata.gettutorialcnt() != kTutorialDone) upgradeprice = 0;
    const ValueData::sLunValue need = valuedata.lunvalue(static_cast<SkillType>(skill), static_cast<SkillGrade>(grade),
                                                         savedata.getwhatluncnt(), tier);
    for (int i = 0; i < 6; ++i) {
        // A kind outside 1 to 35 becomes an empty slot with code and need 0. Later code can
        // therefore use code - 1 as a bag index once it has ruled out 0.
        materialcode[i] = need.kind[i] >= 1 && need.kind[i] <= 35 ? need.kind[i] : 0;
        materialneed[i] = materialcode[i] != 0 ? need.count[i] : 0;
        savedata.setsendskilllun(0, i, materialcode[i]);
        savedata.setsendskilllun(1, i, materialneed[i]);
    }
}

// Runs at opening and again after each reread of the bag, so it starts its count from 0 and sets
// every text and position anew.
void GaginPopup::whatpopupFunction() {
    showcnt = 0;
    for (int i = 0; i < 6; ++i) {
        const int code = materialcode[i];
        if (code == 0) continue;
        ++showcnt;
        materialFrame[i]->setVisible(true);
        const int held = havevalue[code - 1];
        // Sets the name and puts namefontsize back to 18, so it has to come before the fit:
        // otherwise a long name would also shrink the next slot's.
        whatnameFunction(starOf(code), code % 5);
        namefontsize = static_cast<int>(
            LabelFit::fitToWidth(materialName[i], nametext, font(), static_cast<float>(namefontsize), 140.f));
        materialCount[i]->setString(std::to_string(held) + "/" + std::to_string(materialneed[i]));
        materialCount[i]->setColor(held >= materialneed[i] ? kGreen : kRed);
    }
    // Up to three materials fit in one row at 147; from four on, slots 0 to 2 rise to 331 and
    // slots 3 to 5 take 147. This counts on the used slots coming first, since areaOf accepts no
    // slot from 3 up while there is one row.
    const float topRow = showcnt < 4 ? 147.f : 331.f;
    rowcnt = showcnt < 4 ? 1 : 2;
    basey = rowcnt == 1 ? 142 : 38;
    // The new picture is loaded before anchor and position are set, so these hold for the
    // background that is finally shown.
    background->initWithFile(rowcnt == 1 ? "Popup/gaginpopup1.png" : "Popup/gaginpopup2.png");
    background->setAnchorPoint(at(0.f, 0.f));
    background->setPosition(at(static_cast<float>(basex), static_cast<float>(basey)));
    for (int i = 0; i < 6; ++i) {
        // Three columns 166 apart: slot 4 is in column 1, at x 201.
        const float x = 35.f + 166.f * static_cast<float>(i % 3);
        materialFrame[i]->setPosition(at(x, i < 3 ? topRow : 147.f));
    }

    title->setString(SkillScreenText::of(545));
    title->enableOutline(kBlack, 1);
    title->enableShadow(kBlack, engine::Size(2.f, -2.f));
    title->setPosition(at(278.f, rowcnt == 1 ? 404.f : 585.f));
    subtitle->setString(SkillScreenText::of(546));
    subtitle->setColor(engine::Color3B(169, 196, 239));
    subtitle->setPosition(at(278.f, rowcnt == 1 ? 341.f : 525.f));

    numbercommaFunction(upgradeprice);
    priceLabel->setString(pricetext);
    priceLabel->enableOutline(kBlack, 1);
    priceLabel->enableShadow(kBlack, engine::Size(2.f, -2.f));
    priceLabel->setColor(savedata.getmygoldvalue() < upgradeprice ? kRed : kWhite);
    // Centres rune, gold picture and price as one group on the upgrade button. The price text has
    // to be set first, since its width counts: at 60 wide, (308 - 242) / 2 + 125 gives 158, so the
    // rune lands at 144, the gold at 232 and the price at 326.
    const int c = static_cast<int>((308.f - (priceLabel->getContentSize().width + 182.f)) * 0.5f + 125.f);
    runePicture->setPosition(at(static_cast<float>(c - 14), 68.f));
    goldPicture->setPosition(at(static_cast<float>(c + 74), 50.f));
    priceLabel->setPosition(at(static_cast<float>(c + 168), 65.f));
}

// Turns star and item back into the material code for the language key; item 0 counts as 5. Star 2
// with item 0 gives 10, so the key is material10.
void GaginPopup::whatnameFunction(int star, int item) {
    namefontsize = 18;
    nametext = GameManager::getInstance()->getLanguageString("material" + std::to_string(5 * star + (item == 0 ? 5 : item) - 5));
}

void GaginPopup::numbercommaFunction(int value) { pricetext = NumberComma::text(value); }

// Chapter and stage also go to realtempvalue8 and 9, where pressMaterial may change them for its
// message. dropstage numbers the stages straight through, ten to a chapter: chapter 3, item 2 is
// stage 3 and gives 23.
void GaginPopup::whatstageFunction(int chapter, int item) {
    const int stage = kDropStage[item >= 0 && item <= 5 ? item : 0];
    savedata.setrealtempvalue8(chapter);
    savedata.setrealtempvalue9(stage);
    dropstage = (chapter - 1) * 10 + stage;
}

// ---- touches -------------------------------------------------------------------------------

bool GaginPopup::areaOf(int button, Area& area) const {
    // The rectangles are in screen coordinates, counted from the background's corner, and repeat
    // the offsets used in whatpopupFunction. Moving a frame or button there means changing it
    // here, and the cover's place in onTouchBegan, as well.
    const float x = static_cast<float>(basex);
    const float y = static_cast<float>(basey);
    if (button == kClose) {
        const float bottom = rowcnt == 1 ? 365.f : 546.f;
        area = {x + 468.f, x + 608.f, y + bottom, y + bottom + 140.f};
        return true;
    }
    if (button == kUpgrade) {
        area = {x + 124.f, x + 434.f, y + 28.f, y + 103.f};
        return true;
    }
    const int slot = button - kFirstMaterial;
    // The range test stands before the array access, because the caller may pass a number that
    // belongs to no slot. Empty slots have no area, so pressMaterial gets a slot with a real code.
    if (slot < 0 || slot > 5 || materialcode[slot] == 0) return false;
    if (slot >= 3 && rowcnt == 1) return false;
    const float left = x + 35.f + 166.f * static_cast<float>(slot % 3);
    const float bottom = slot < 3 && rowcnt == 2 ? 331.f : 147.f;
    area = {left, left + 156.f, y + bottom, y + bottom + 174.f};
    return true;
}

bool GaginPopup::inside(int button, const engine::Vec2& point) const {
    Area a{};
    if (!areaOf(button, a)) return false;
    return point.x >= a.left && point.x <= a.right && point.y >= a.bottom && point.y <= a.top;
}

// Returns true even when no button is hit, so the popup keeps the touch. The first button whose
// area holds the point wins, and touchbutton remembers it until the release.
bool GaginPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const int buttons[] = {kClose, 2, 3, 4, 5, 6, 7, kUpgrade};
    for (int button : buttons) {
        if (!inside(button, point)) continue;
        const char* picture = "ButtonCover/gearframecover.png";
        // The cover is a child of the background, so its place is relative to that and leaves out
        // basex and basey.
        engine::Vec2 place;
        if (button == kClose) {
            picture = "ButtonCover/xcover.png";
            place = at(508.f, rowcnt == 1 ? 389.f : 570.f);
        } else if (button == kUpgrade) {
            picture = "ButtonCover/enhancecover.png";
            place = at(124.f, 28.f);
        } else {
            const int slot = button - kFirstMaterial;
            place = at(35.f + 166.f * static_cast<float>(slot % 3), slot < 3 && rowcnt == 2 ? 331.f : 147.f);
        }
        pressCover->initWithFile(picture);
        pressCover->setAnchorPoint(at(0.f, 0.f));
        pressCover->setPosition(place);
        pressCover->setVisible(true);
        touchbutton = button;
        break;
    }
    return true;
}

void GaginPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchbutton == 0) return;
    // Sliding off the button hides the cover and sliding back shows it again; the remembered
    // button does not change.
    pressCover->setVisible(inside(touchbutton, touch->getLocation()));
}

void GaginPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const int button = touchbutton;
    // Cleared before the action runs, because closing removes the popup. A release outside the
    // button that was pressed does nothing.
    touchbutton = 0;
    if (button == 0 || !inside(button, touch->getLocation())) return;
    if (button == kClose) return close();
    if (button == kUpgrade) return pressUpgrade();
    pressMaterial(button - kFirstMaterial);
}

// Counts slots whose need is covered. An empty slot needs 0 and holds 0, so it counts too, and 6
// means the whole cost is there however many materials the rune takes.
int GaginPopup::satisfiedSlots() const {
    int n = 0;
    for (int i = 0; i < 6; ++i) {
        const int held = materialcode[i] != 0 ? havevalue[materialcode[i] - 1] : 0;
        n += materialneed[i] <= held ? 1 : 0;
    }
    return n;
}

// Materials are checked before gold, so when both are short the message is the one for materials.
// The request starts under kRuneCode, the code the tick waits for.
void GaginPopup::pressUpgrade() {
    if (satisfiedSlots() < 6) return showMessage(11);
    if (savedata.getmygoldvalue() < upgradeprice) return showMessage(4);
    ScreenRequests::start(this, kRuneCode, 1);
}

void GaginPopup::pressMaterial(int slot) {
    if (savedata.gettutorialcnt() != kTutorialDone) return showMessage(65);
    const int code = materialcode[slot];
    whatstageFunction(starOf(code), code % 5);
    const int progress = savedata.getnowstage();
    if (dropstage > progress) {
        // The message names the stage to clear first: the one before the drop stage.
        if (savedata.getrealtempvalue9() != 1) savedata.setrealtempvalue9(savedata.getrealtempvalue9() - 1);
        // Drop stages are 1, 3, 5, 7 and 10, so after the subtraction a 1 here can only be an
        // untouched first stage. Chapter 3 stage 1 then becomes chapter 2 stage 10, while chapter
        // 3 stage 3 has already become stage 2.
        if (savedata.getrealtempvalue9() == 1) {
            savedata.setrealtempvalue8(savedata.getrealtempvalue8() - 1);
            savedata.setrealtempvalue9(10);
        }
        return showMessage(17);
    }
    savedata.setskilljeryucnt(savedata.getskilljeryucnt() + 1);
    // 0 when the drop stage is the player's current one, 1 when it lies before it.
    savedata.setrealtempvalue10(dropstage == progress ? 0 : 1);
    sound.normalbuttonsound();
    clearBanner();
    if (StageTouchPopup* stage = StageTouchPopup::create()) {
        stage->setAnchorPoint(at(0.f, 0.f));
        stage->setPosition(at(0.f, 0.f));
        addChild(stage, kMessageZ);
    }
}

void GaginPopup::close() {
    // While this popup's request stands, the press is dropped without a message, for the reason
    // given in onKeyReleased.
    if (ScreenRequests::standsFor(this)) return;
    if (savedata.gettutorialcnt() != kTutorialDone) return showMessage(65);
    sound.normalbuttonsound();
    clearBanner();
    removeFromParent();
}

void GaginPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // Set before the refusals below, so a press that is turned down also starts the hold.
    savedata.setbackbuttoncnt(kBackKeyHold);
    // Gone under its request's reload popup, the popup (or the skill screen under it, which the
    // key would reach next) would leave the retry's answer to no screen: the server would take
    // the gold and materials, and the device keep them.
    if (ScreenRequests::standsFor(this)) return;
    if (savedata.gettutorialcnt() != kTutorialDone) return showMessage(65);
    sound.normalbuttonsound();
    clearBanner();
    removeFromParent();
}

void GaginPopup::showMessage(int kind) { ScreenRequests::showAlarm(this, kind, kMessageZ); }

void GaginPopup::clearBanner() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

// ---- the tick ------------------------------------------------------------------------------

void GaginPopup::tutorialStep() {
    TutorialRingPulse::step(ringscale, ringphase, handdx, handdy);
    placeTutorial();
}

// Uses tutorialRing and tutorialHand without a test, so callers make sure both exist. The hand
// moves by handdx and handdy, while the ring keeps its place and changes its scale.
void GaginPopup::placeTutorial() {
    tutorialRing->setScale(ringscale);
    tutorialHand->setPosition(at(static_cast<float>(basex + 305 + handdx), static_cast<float>(basey + 40 + handdy)));
    tutorialRing->setPosition(at(static_cast<float>(basex + 285), static_cast<float>(basey + 65)));
}

void GaginPopup::scheduleFunction(float) {
    if (tutorialHand && tutorialRing && savedata.gettutorialcnt() != kTutorialDone) tutorialStep();
    BackKeyGuard::countDown();
    if (savedata.getrealtempvalue16() == kSweepShown) {
        for (int i = 0; i < 35; ++i) havevalue[i] = savedata.getbagvalue(i);
        whatpopupFunction();
        savedata.setrealtempvalue16(kCountsReread);
    }
    // The reply is looked at last, because a good one takes the popup off the screen and nothing
    // in the tick should work on it after that.
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (ScreenRequests::isDone(kRuneCode)) runeReply();
}

// The reply carries nothing but its verdict: the device pays what it showed.
void GaginPopup::runeReply() {
    // The loading state is cleared before the verdict is read, so a refused request also leaves
    // the screen usable.
    savedata.setreloadonoff(0);
    savedata.setwhatserverloading(0);
    savedata.setnowloadingcnt(0);
    savedata.setfullloadingcnt(0);
    // Any verdict but 1 ends here with a message; neither materials nor gold have been touched
    // yet.
    if (savedata.getserverreturnvalue() != 1) return showMessage(70);
    if (savedata.gettutorialcnt() == kTutorialRuneStep) savedata.settutorialcnt(kTutorialGuideStep);
    for (int i = 0; i < 6; ++i) {
        const int code = materialcode[i];
        // Skips empty slots and needs the copied counts do not cover.
        if (code == 0 || materialneed[i] == 0 || materialneed[i] > havevalue[code - 1]) continue;
        // Subtracts from the bag as it is now, which may differ from the copy, hence the floor at
        // 0: 12 held and 10 needed leave 2, while 8 held leave 0.
        savedata.setbagvalue(code - 1, std::max(0, savedata.getbagvalue(code - 1) - materialneed[i]));
    }
    // upgradeprice is still the value fixed at opening, so the gold taken matches the price on the
    // label, and in the tutorial it is 0.
    savedata.setmygoldvalue(savedata.getmygoldvalue() - upgradeprice);
    sound.normalbuttonsound();
    savedata.setmainvaluenew(2);
    savedata.setrealtempvalue(kRuneFilled);
    // Off the screen now; its nodes are freed over the next frames, not in the reply's.
    engine::NodeReleaseQueue::takeOffScreen(this, 1);
}
