/*
 * Builds the hall's picture once in init, then hides or shows parts of it as the stage, the VIP
 * level and the tutorial step change. A touch goes through designPoint to the cover buttons, which
 * answer a button id on release; act turns that id into a GachaHallActions call, so the rules for
 * draws, shops and leaving are not held here. The locks and the seal are pictures: act does not
 * look at them before it passes a draw on. The build steps share member pointers and the title's
 * width, so their order in init matters.
 */
#include "shop/GachaBoxScene.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "shop/GachaHallActions.h"
#include "shop/ShopLabel.h"
#include "shop/ShopPlacement.h"
#include "ui/LabelTTFScroll.h"

namespace {

// Box names, locks, draw buttons and seal texts step by this width, so changing it moves them
// together; the positions in kTutorialRows are written out and have to be changed by hand.
constexpr float kColumnStep = 183.f;

const engine::Color3B kLight(235, 235, 235);
// The box names: their frame's width, and their size at most and at least.
constexpr float kNameBox = 130.f;
constexpr float kNameSize = 19.f;
constexpr float kSmallestName = 10.f;

// A box name fitted to its frame a point smaller at a time, as the hall's other texts are: run as
// a marquee, a name wider than the frame stood cut at its edge.
LabelTTFScroll* boxName(const std::string& name, const std::string& font) {
    float size = kNameSize;
    LabelTTFScroll* label = LabelTTFScroll::create(name.c_str(), font.c_str(), size, kNameBox, kLight, true, true);
    // Starts at 19 and stops at the first size that no longer scrolls, or at 10 after nine steps;
    // a name still too wide at 10 stays a scrolling one.
    while (label->isScrolling() && size > kSmallestName) {
        size -= 1.f;
        label->initLabel(name, font, size, kLight, engine::Color4B::BLACK, 1, engine::Color4B::BLACK);
    }
    return label;
}
const char* const kSingleNames[] = {"globalstr1254", "globalstr1255", "globalstr1256", "globalstr1257",
                                    "globalstr1258"};
const char* const kTenNames[] = {"globalstr1259", "globalstr1260", "globalstr1261", "globalstr1262",
                                 "globalstr1263"};

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }

// Kinds count from 1: kind 1 starts at 362, kind 3 at 362 + 2 * 183 = 728 and kind 5 at 1094.
float columnLeft(int kind) { return 362.f + kColumnStep * static_cast<float>(kind - 1); }

// The default anchor is the bottom left corner, so a picture reaches up and right from (x, y). The
// parent holds the sprite from here on; the pointer returned is a plain one, good while the sprite
// stays in the tree.
engine::Sprite* place(engine::Node* parent, const char* picture, float x, float y, int z, float ax = 0.f,
                      float ay = 0.f) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    sprite->setAnchorPoint(at(ax, ay));
    sprite->setPosition(at(x, y));
    parent->addChild(sprite, z);
    return sprite;
}

// The tutorial's rows: where the hand and the ring stand at steps 6 to 9.
struct TutorialRow {
    engine::Vec2 hand;
    engine::Vec2 ring;
};
// Rows 0 to 2 point at the single draws of kinds 1 to 3, one column step apart, and row 3 at the
// back button. The ring stands 20 left of the hand and 25 above it in each row.
const TutorialRow kTutorialRows[] = {
    {{457.f, 357.f}, {437.f, 382.f}},
    {{640.f, 357.f}, {620.f, 382.f}},
    {{823.f, 357.f}, {803.f, 382.f}},
    {{105.f, 660.f}, {85.f, 685.f}},
};

}  // namespace

GachaBoxScene::~GachaBoxScene() = default;

bool GachaBoxScene::init() {
    if (!engine::Scene::init()) return false;
    setName("GachaBoxScene");
    GameManager* manager = GameManager::getInstance();
    // The x-offset set here is the one designPoint takes off again. The y is the window's centre
    // less 360, half of the 720 units the view is laid out in, so a centre at 360 gives 0.
    setPosition(at(static_cast<float>(manager->winWidthOffset), manager->getWindowCenterOffset().y - 360.f));
    clearAlarm();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    // buildView comes first: it makes the balance labels valueFunction writes to and measures the
    // title that places the rates button. buildLocks has to precede buildTutorial and
    // buildVipSeal, which both change the locks or their texts through the stored pointers.
    buildView();
    buildLocks();
    valueFunction();
    if (!tutorialFinished()) buildTutorial();
    buildRates();
    buildVipSeal();
    addButtons();
    schedule(&GachaBoxScene::scheduleFunction);
    return true;
}

bool GachaBoxScene::tutorialFinished() const { return GachaHallActions::tutorialFinished(); }

// Asked anew at each call and not stored, which is how scheduleFunction notices a level gained
// while the hall is on screen.
int GachaBoxScene::vipLevel() const { return GachaHallActions::vipLevel(); }

void GachaBoxScene::clearAlarm() { ShopPlacement::clearMessage(); }

void GachaBoxScene::buildView() {
    GameManager* manager = GameManager::getInstance();
    const std::string font = ShopLabel::font();
    // The scene is itself shifted right by winWidthOffset; the negative x undoes that, so the
    // background starts at the window's left edge.
    place(this, "MainScene/tempbackground.png", -static_cast<float>(manager->winWidthOffset), 0.f, 0);
    place(this, "Popup/scenecover.png", 0.f, 720.f, 1, 0.f, 1.f);
    engine::Sprite* panel = place(this, "Popup/gachaboxpopup.png", 0.f, 0.f, 1);
    panel->setName("hallPanel");
    for (int kind = 1; kind <= kKinds; ++kind) {
        const float x = 373.f + kColumnStep * static_cast<float>(kind - 1);
        for (int row = 0; row < 2; ++row) {
            const std::string name = ShopLabel::text(row == 0 ? kSingleNames[kind - 1] : kTenNames[kind - 1]);
            LabelTTFScroll* label = boxName(name, font);
            label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f), 0);
            label->setPosition(at(x, row == 0 ? 584.f : 275.f));
            panel->addChild(label, 3);
        }
    }
    light = place(this, "Popup/gachaboxlightpopup.png", 0.f, 0.f, 2);
    light->setName("hallLight");

    titleLabel = ShopLabel::make("", 28.f);
    ShopLabel::fit(titleLabel, ShopLabel::text("globalstr542"), 28.f, 230.f);
    ShopLabel::darkEdge(titleLabel);
    ShopLabel::place(this, titleLabel, 164.f, 683.f, 3, 0.f, 0.5f);
    // Has to be read after the fit, since ratesLeft builds on it. A title 200 wide runs from 164
    // to 364 and puts the rates button at 390, a gap of 26 whatever the length.
    titleWidth = titleLabel->getContentSize().width;

    place(this, "Button/backbutton.png", 16.f, 716.f, 100, 0.f, 1.f);
    place(this, "Popup/girl.png", 0.f, 0.f, 100);
    girlLight = place(this, "Popup/girllight.png", 0.f, 0.f, 100);
    girlLight->setName("girlLight");
    buttons.build(this, 301);
    place(this, "Popup/golddiaframe.png", 772.f, 653.f, 10);

    goldLabel = ShopLabel::make("", 27.f, "fonts/nanum.otf");
    goldLabel->setName("goldLabel");
    // Anchored at the right edge, so a longer balance grows to the left and keeps its last digit
    // in place. Both balance labels stay empty until valueFunction runs.
    ShopLabel::place(this, goldLabel, 995.f, 684.f, 11, 1.f, 0.5f);
    diaLabel = ShopLabel::make("", 27.f, "fonts/nanum.otf");
    diaLabel->setName("diaLabel");
    ShopLabel::place(this, diaLabel, 1218.f, 684.f, 11, 1.f, 0.5f);
}

// Makes a lock and a dark cover for each of the ten draw buttons and then hides the pairs whose
// gate is already passed. Hidden ones are kept, because the tutorial shows some of them again.
void GachaBoxScene::buildLocks() {
    const int stage = savedata.getnowstage();
    const bool vip = vipLevel() >= 1;
    for (int kind = 1; kind <= kKinds; ++kind) {
        for (int row = 0; row < 2; ++row) {
            const float x = columnLeft(kind);
            const float y = row == 0 ? 350.f : 41.f;
            engine::Sprite* lock = place(this, "ButtonCover/gachabongin1-10.png", x, y, 5);
            lock->setName("lock" + std::to_string(kind) + "-" + std::to_string(row));
            engine::Label* text = ShopLabel::make("", 22.f);
            ShopLabel::fit(text, ShopLabel::text(kind == 5 ? "globalstr1161" : "globalstr1160"), 22.f, 100.f);
            text->setColor(kLight);
            ShopLabel::shadow(text);
            ShopLabel::place(lock, text, 88.f, 29.f, 2);
            lockTexts[row][kind - 1] = text;
            engine::Sprite* cover = place(this, "ButtonCover/gachabuttoncover2.png", x, y, 7);
            cover->setOpacity(180);
            locks[row][kind - 1] = lock;
            lockCovers[row][kind - 1] = cover;

            // Locked unless one of the rules below opens it. At stage 11 without VIP the singles
            // of kinds 1 to 4 are open and their tens locked; kind 5 waits for stage 26 in both
            // rows and does not look at the VIP level here.
            bool open = false;
            // The free draws come before stage 11, so an unfinished tutorial opens these three at
            // any stage; applyTutorialStep locks each again once it is drawn.
            if (kind <= 3 && row == 0 && !tutorialFinished()) open = true;
            if (kind <= 4 && row == 0 && stage >= 11) open = true;
            if (kind <= 4 && row == 1 && stage >= 11 && vip) open = true;
            if (kind == 5 && stage >= 26) open = true;
            if (open) {
                lock->setVisible(false);
                cover->setVisible(false);
            }
        }
    }
}

void GachaBoxScene::buildTutorial() {
    hand = place(this, "Tutorial/tutorialhand.png", 0.f, 0.f, 502, 0.5f, 0.5f);
    hand->setName("tutorialHand");
    ring = place(this, "Tutorial/tutorialone1.png", 0.f, 0.f, 501, 0.5f, 0.5f);
    ring->setName("tutorialRing");
    ring->setScale(ringScale);
    for (int i = 0; i < 3; ++i) {
        freeMarks[i] = place(this, "Tutorial/gachatutorialfree.png", columnLeft(i + 1), 350.f, 5);
        freeMarks[i]->setName("freeMark" + std::to_string(i + 1));
    }
    // Called last, when the hand, the ring and the three marks exist: it gives the pointer its
    // first position and hides the marks of boxes drawn before this hall was built.
    applyTutorialStep();
}

// Safe to repeat, as the frame method does: it derives everything from the saved step. At step 7,
// row is 1 and drawn is 1, so the first box shows its lock and the pointer stands at the second;
// at step 9 three are locked and it points at the back button.
void GachaBoxScene::applyTutorialStep() {
    if (!hand) return;
    const int step = savedata.gettutorialcnt();
    int row = step - 6;
    // Holds the index within the four rows for steps below 6 or above 9.
    if (row < 0) row = 0;
    if (row > 3) row = 3;
    // The boxes already drawn: one more at each of steps 7, 8 and 9.
    int drawn = step - 6;
    if (drawn < 0) drawn = 0;
    if (drawn > 3) drawn = 3;
    for (int i = 0; i < 3; ++i) {
        const bool done = i < drawn;
        freeMarks[i]->setVisible(!done);
        // Locks are only shown here, never hidden: buildLocks opened them for the tutorial, and a
        // drawn box closes for as long as this hall stands.
        if (done) {
            locks[0][i]->setVisible(true);
            lockCovers[0][i]->setVisible(true);
        }
    }
    // The sway is added to the row's fixed point and not to the last position, so it cannot drift
    // over the frames.
    hand->setPosition(kTutorialRows[row].hand + at(static_cast<float>(handDx), static_cast<float>(handDy)));
    ring->setPosition(kTutorialRows[row].ring);
    ring->setScale(ringScale);
}

void GachaBoxScene::buildRates() {
    const float left = ratesLeft();
    engine::Sprite* rates = place(this, "Button/gachapersentbutton.png", left, 712.f, 200, 0.f, 1.f);
    rates->setName("ratesButton");
    const int language = GameManager::getInstance()->language;
    // These language ids take the smaller size, so that the text, wrapped at 130 wide, fits the
    // button.
    const bool narrow = language == 2 || language == 4 || language == 5 || language == 7 || language == 11 ||
                        language == 21;
    engine::Label* text = engine::Label::createWithTTF(ShopLabel::text("globalstr544"), ShopLabel::font(),
                                                       narrow ? 19.f : 23.f, engine::Size(130.f, 150.f),
                                                       engine::TextHAlignment::CENTER,
                                                       engine::TextVAlignment::CENTER);
    text->setLineSpacing(-2.f);
    text->setColor(kLight);
    ShopLabel::shadow(text);
    ShopLabel::place(rates, text, 68.f, 29.f, 3);
}

void GachaBoxScene::buildVipSeal() {
    vipSealSprite = place(this, "ButtonCover/vipbongin.png", 0.f, 0.f, 6);
    vipSealSprite->setName("vipSeal");
    if (vipLevel() >= 1) {
        vipSealSprite->setVisible(false);
        // Tells scheduleFunction that there is no unlock left to show, as the locks were already
        // built for this level.
        vipUnlocked = true;
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // One text a button: the VIP level is the gate a ten draw meets first, so its stage
        // text, drawn at the same place, waits until the seal goes.
        lockTexts[1][i]->setVisible(false);
        engine::Label* text = ShopLabel::make("", 22.f);
        ShopLabel::fit(text, ShopLabel::text("globalstr1177"), 22.f, 100.f);
        text->setColor(kLight);
        ShopLabel::shadow(text);
        ShopLabel::place(vipSealSprite, text, 450.f + kColumnStep * static_cast<float>(i), 70.f, 2);
    }
}

void GachaBoxScene::addButtons() {
    buttons.add({BACK, 0.f, 160.f, 620.f, 720.f, "ButtonCover/backbuttoncover.png", at(16.f, 716.f)});
    // The cover has to hang from the same corner as the picture under it, which buildView placed
    // by its top left; the rates cover below does likewise.
    buttons.setCoverAnchor(BACK, at(0.f, 1.f));
    buttons.add({GOLD, 777.f, 1045.f, 660.f, 720.f, "ButtonCover/valueframecover3.png", at(161.f, 607.f)});
    buttons.add({DIA, 1069.f, 1270.f, 660.f, 720.f, "ButtonCover/valueframecover4.png", at(161.f, 607.f)});
    for (int kind = 1; kind <= kKinds; ++kind) {
        const float left = columnLeft(kind);
        // Ids run on from the first of their row: the single draw of kind 3 is 12 and its ten draw
        // 22. act reverses this sum, so the two must change together.
        buttons.add({SINGLE_FIRST + kind - 1, left, left + 146.f, 340.f, 422.f, "ButtonCover/gachabuttoncover2.png",
                     at(left, 350.f)});
        buttons.add({TEN_FIRST + kind - 1, left, left + 146.f, 31.f, 113.f, "ButtonCover/gachabuttoncover2.png",
                     at(left, 41.f)});
    }
    const float rates = ratesLeft();
    buttons.add({RATES, rates, rates + 150.f, 650.f, 720.f, "ButtonCover/gachapersentbuttoncover.png",
                 at(rates + 1.f, 712.f)});
    buttons.setCoverAnchor(RATES, at(0.f, 1.f));
}

namespace {

// Brings a touch into the scene's own x. With an offset of 100, a touch at 462 becomes 362, the
// left edge of the first column.
engine::Vec2 designPoint(const engine::Touch* touch) {
    return touch->getLocation() - engine::Vec2(static_cast<float>(GameManager::getInstance()->winWidthOffset), 0.f);
}

}  // namespace

bool GachaBoxScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(designPoint(touch));
    // Claims the touch; without true the engine would send no moved or ended for it, and no button
    // would ever act.
    return true;
}

void GachaBoxScene::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(designPoint(touch)); }

void GachaBoxScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int button = buttons.ended(designPoint(touch));
    if (button != NONE) act(button);
}

void GachaBoxScene::act(int button) {
    switch (button) {
        case BACK:
            if (GachaHallActions::backButton(this)) leavingForTown = true;
            return;
        case GOLD: return GachaHallActions::openGoldShop(this);
        case DIA: return GachaHallActions::openDiaShop(this);
        case RATES: return GachaHallActions::openRates(this);
        default: break;
    }
    // The ten draws are tested first because their ids also pass the test for singles: 23 is the
    // ten draw of kind 4, not a single draw of kind 14.
    if (button >= TEN_FIRST) return actDraw(button - TEN_FIRST + 1, true);
    if (button >= SINGLE_FIRST) actDraw(button - SINGLE_FIRST + 1, false);
}

void GachaBoxScene::actDraw(int kind, bool ten) {
    if (GachaHallActions::draw(this, kind, ten) != GachaHallActions::Outcome::Confirm || !ten) return;
    // A ten draw let through: its locks and the VIP seal are no longer shown.
    if (kind <= 4) hideTenLocks();
    hideVipSeal();
}

void GachaBoxScene::hideVipSeal() {
    vipSealSprite->setVisible(false);
    // The stage gate is the one left to show where a lock still stands.
    for (int kind = 1; kind <= 4; ++kind) lockTexts[1][kind - 1]->setVisible(true);
}

void GachaBoxScene::hideTenLocks() {
    for (int kind = 1; kind <= 4; ++kind) {
        locks[1][kind - 1]->setVisible(false);
        lockCovers[1][kind - 1]->setVisible(false);
    }
}

void GachaBoxScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A count other than 0 means a back press was handled moments ago, here or in a popup, and
    // this one is dropped.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // The flag is handed to followWaits on each frame, which carries the leaving on from there.
    if (GachaHallActions::backKey(this)) leavingForTown = true;
}
