// The HUD's view and the player's controls: its set-up, the skill buttons, the auto, pause and
// next buttons, the box pick-up by touch and the back key.
#include "battle/SkillButtonPopup.h"

#include <string>

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleNodesAhead.h"
#include "battle/FIGHT_END.h"
#include "battle/IngameStopPopup.h"
#include "battle/LabelFit.h"
#include "battle/NumberedName.h"
#include "core/GameManager.h"
#include "engine/director/actions/ProgressFromTo.h"
#include "engine/director/actions/RepeatForever.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "core/LayerListeners.h"
#include "ui/AlarmPopup.h"

namespace {

constexpr const char* kNumberFont = "fonts/nanum.otf";
const engine::Color3B kGrey(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);

// Any other value of gettutorialcnt counts as a tutorial still running: buildTutorial makes the
// hand, and the pause button and back key answer with an alarm instead of the pause popup.
constexpr int kTutorialDone = 999;
constexpr int kTutorialNextStep = 3;
constexpr int kTutorialSkillStep = 4;

// The HUD's own pictures that every battle shows the same.
constexpr const char* kStartCover = "Popup/popupblackcover.png";
constexpr const char* kSkillCover = "ButtonCover/skillbuttoncover.png";
constexpr const char* kSkillCover2 = "ButtonCover/skillbuttoncover2.png";
constexpr const char* kBox = "Ingame/box.png";
constexpr const char* kBoxLight = "Ingame/boxlight.png";
constexpr const char* kBoxFrame = "Ingame/boxframe.png";
constexpr const char* kNextButton = "Button/nextbutton.png";
constexpr const char* kLockCover = "ButtonCover/ingameskillbongin1.png";

// Each picture serves twice in its slot: as the button itself and as the picture the cooldown
// sweep uncovers.
constexpr const char* kButtonPictures[5] = {"Ingame/skillButton1.png", "Ingame/skillButton2.png",
                                            "Ingame/skillButton3.png", "Ingame/skillButton4.png",
                                            "Ingame/skillButton5.png"};

// The campaign progress above which each slot opens.
constexpr int kSlotOpensAbove[5] = {1, 3, 5, 7, 9};

float slotX(int slot) { return 273.f + 150.f * static_cast<float>(slot); }

// Uses the same left edge and step as slotX, so the two have to change together. Slot 0 covers x
// 273 to 406 and slot 1 starts at 423, so x = 410 hits neither, and a touch hits at most one slot.
bool insideSlot(int slot, int x, int y) {
    const int left = 273 + 150 * slot;
    return x >= left && x <= left + 133 && y >= 10 && y <= 143;
}
// The three areas below are wider than the buttons they serve. Pause is placed at x 1158 but taken
// from 1148, and both it and auto reach down to y 0. They do not overlap, so one touch can press
// only one of them.
bool insidePause(int x, int y) { return x >= 1148 && x <= 1250 && y >= 0 && y <= 162; }
bool insideAuto(int x, int y) { return x >= 1036 && x <= 1138 && y >= 0 && y <= 162; }
bool insideNext(int x, int y) { return x >= 1080 && y >= 300 && y <= 450; }

// With the anchor in the lower left corner, x and y are the corner of the picture, the same way
// the touch areas above are given.
void placeAt(engine::Node* node, float x, float y) {
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->setPosition(x, y);
}

}  // namespace

SkillButtonPopup::SkillButtonPopup() = default;

SkillButtonPopup::~SkillButtonPopup() = default;

// Lists a picture as many times as the HUD makes a sprite of it, in the order the sprites are
// made: 1 cover, 6 for each of 5 slots, 2 single ones and 5 locks, which is the 38 reserved. A
// sprite added to or dropped from every HUD belongs here too. Pictures that depend on language,
// skill level or battle kind are left out. The views point at constants, so they stay valid.
std::vector<std::string_view> SkillButtonPopup::picturesOfEveryHud() {
    std::vector<std::string_view> pictures;
    pictures.reserve(38);
    pictures.push_back(kStartCover);
    for (const char* button : kButtonPictures) {
        // The slot's edge, between its button and covers, follows the skill's level.
        pictures.insert(pictures.end(), {button, kSkillCover, kSkillCover2, button, kBox, kBoxLight});
    }
    pictures.insert(pictures.end(), {kBoxFrame, kNextButton});
    for (int slot = 0; slot < 5; ++slot) pictures.emplace_back(kLockCover);
    return pictures;
}

// The range is tested first, so a bad slot gives false rather than reading past the table. The
// comparison is strict: slot 0 opens at stage 2 and slot 4 at stage 10.
bool SkillButtonPopup::slotOpen(int slot) const {
    return slot >= 0 && slot < 5 && savedata.getnowstage() > kSlotOpensAbove[slot];
}

// Builds the whole HUD in one go, running the same steps that createInParts leaves to its caller.
bool SkillButtonPopup::init() {
    if (!initHead()) return false;
    while (initNextPart()) {
    }
    return true;
}

// Gives back a HUD with its head only. The caller goes on calling initNextPart until it returns
// false; the slots come with the first call, the buttons and the schedule with the second.
SkillButtonPopup* SkillButtonPopup::createInParts() {
    return engine::createNodeWith<SkillButtonPopup>([](SkillButtonPopup* hud) { return hud->initHead(); });
}

// Makes what the later parts rely on: the skill levels that name the slots' edge pictures, and
// autokind, which picks the auto button's picture.
bool SkillButtonPopup::initHead() {
    if (!Layer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    gm->backAutoPause = 0;
    boxcountscale = 1.f;
    boxlightscale = 1.f;
    startcoveropacity = 255;
    sangdeautotick = -80;
    tutorialscale = 0.8f;

    // The battle's hand-off values start clean with every HUD.
    savedata.setgameovercnt(0);
    savedata.setboxeatcnt(0);
    savedata.setrealtempvalue11(0);
    savedata.setboxvalue(0);
    savedata.setwhatfightcnt(FIGHT_END_NONE);
    savedata.setskillmovestoponoff(0);
    savedata.setactiveskillbuffonoff(0);
    savedata.settimemagicrealonoff(0);
    savedata.settimemagicrealonoff2(0);
    savedata.settimemagiconoff(0);
    savedata.settimemagiconoff2(0);
    savedata.settimeover(0);
    savedata.setactiveskillbuffonoff2(0);
    savedata.setstartmusiconoff(0);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    savedata.setautoreokonoff(0);
    savedata.setdrahellnowvalue(0.0);
    savedata.setalarmcnt(9999);
    // Has to follow the clearing of the same value above, or the music flag would be lost.
    if (savedata.getbackgroundsoundonoff() == 1) savedata.setstartmusiconoff(1);
    if (savedata.getwhatitemgearing3() > 2 && savedata.getgearwaringonoff() != 1) savedata.setgearwaringonoff(1);

    // Auto mode stays locked in a campaign stage that has not been cleared yet.
    const int type = savedata.getwhatcontentcnt();
    const int vsauto = savedata.getvsautocnt();
    // Ten stages to each step of the first value: 4 and 3 give 4 * 10 + 3 - 10 = 33. With nowstage
    // at 33 the auto button is locked, at 34 it is not.
    const int lastStage = savedata.getrealtempvalue8() * 10 + savedata.getrealtempvalue9() - 10;
    if (savedata.getnowstage() <= lastStage) {
        // The saved switch is turned off as well, not just this HUD's button.
        savedata.setautoonoff(0);
        autokind = 2;
    } else {
        autokind = savedata.getautoonoff();
    }
    // From here on a later test overrides an earlier one, so the order decides. autokind ends as 0
    // for off, 1 for on, 2 for locked, and 3 or 4 for the two vsauto modes; vsauto 2 comes last
    // and beats the battle kind.
    if (vsauto == 1) autokind = 3;
    if (type == BATTLE_TYPE_DRAGONRAID || type == BATTLE_TYPE_MIRROR || type == BATTLE_TYPE_HELL ||
        type == BATTLE_TYPE_CAVE || type == BATTLE_TYPE_ILLUSION) {
        autokind = 0;
    }
    if (type == BATTLE_TYPE_INFINITETOWER) autokind = savedata.getautoonoff() == 1 ? 1 : 0;
    if (vsauto == 2) {
        autokind = 4;
        for (int slot = 0; slot < 5; ++slot) {
            // At z 100 the cover lies over all that buildSlot adds, whose highest z is 99. It does
            // not stop touches itself; onTouchBegan refuses the cast by testing vsauto.
            purecover[slot] = BattleNodesAhead::sprite("ButtonCover/pureskillcover.png");
            placeAt(purecover[slot], slotX(slot), 10.f);
            addChild(purecover[slot], 100);
        }
    }

    // The clock of each battle kind; the monster rows' clocks come from SettingTimer.
    if (type == BATTLE_TYPE_DRAGONRAID || type == BATTLE_TYPE_HELL) {
        timeleft = 120;
        buildClock(51.f, 54.f, "2:00");
    } else if (type == BATTLE_TYPE_TOWERDEFENCE) {
        timeleft = 90;
        buildClock(51.f, 82.f, "1:30");
    } else if (vsauto == 1 || vsauto == 2) {
        timeleft = 150;
        buildClock(51.f, 54.f, "2:30");
    } else if (type == BATTLE_TYPE_MIRROR || type == BATTLE_TYPE_CAVE) {
        timeleft = 90;
        buildClock(51.f, 82.f, "1:30");
    } else if (type == BATTLE_TYPE_ILLUSION) {
        timeleft = 110;
        buildClock(51.f, 82.f, "1:50");
    } else if (type == BATTLE_TYPE_STAGE) {
        // Chapters 4 to 7 add ten seconds a step, from 100 up to 130; any other chapter has 90.
        switch (savedata.getrealtempvalue8()) {
            case 4: timeleft = 100; buildClock(51.f, 82.f, "1:40"); break;
            case 5: timeleft = 110; buildClock(51.f, 82.f, "1:50"); break;
            case 6: timeleft = 120; buildClock(51.f, 82.f, "2:00"); break;
            case 7: timeleft = 130; buildClock(51.f, 82.f, "2:10"); break;
            default: timeleft = 90; buildClock(51.f, 82.f, "1:30"); break;
        }
    }

    // Must run before the first initNextPart, since buildSlot names the edge picture by
    // skilllevel.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, false);

    startcover = BattleNodesAhead::sprite(kStartCover);
    startcover->setOpacity(255);
    startcover->setScale(2.f);
    placeAt(startcover, -300.f, 0.f);
    // Lies over alarms put at 99998 and under the pause popup at 1199999.
    addChild(startcover, 99999);
    return true;
}

// The slots, then the buttons, locks and the tutorial's hand: each about as much as a frame holds.
bool SkillButtonPopup::initNextPart() {
    // The count goes up on every call: the first builds the slots and returns true, the next
    // builds the rest and returns false. A further call would build the buttons and locks a second
    // time, so the caller stops at false.
    if (builtParts++ == 0) {
        for (int slot = 0; slot < 5; ++slot) buildSlot(slot);
        return true;
    }
    GameManager* gm = GameManager::getInstance();
    const int type = savedata.getwhatcontentcnt();
    const int vsauto = savedata.getvsautocnt();
    // Made without a picture; autobuttonFunction below gives it the one for autokind.
    autobutton = engine::Sprite::create();
    placeAt(autobutton, 1046.f, 39.f);
    addChild(autobutton, 1);
    pausebutton = BattleNodesAhead::sprite(gm->getLanguageString2("Button", "stopbutton.png"));
    placeAt(pausebutton, 1158.f, 39.f);
    addChild(pausebutton, 1);
    boxframe = BattleNodesAhead::sprite(kBoxFrame);
    placeAt(boxframe, 64.f, 20.f);
    addChild(boxframe, 1);
    boxcountlabel = BattleNodesAhead::textLabel("0", kNumberFont, 26.f);
    boxcountlabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    boxcountlabel->setPosition(103.f, 25.f);
    // A child of the frame, so its position counts from the frame's corner, not the screen's.
    boxframe->addChild(boxcountlabel, 1);
    nextbutton = BattleNodesAhead::sprite(kNextButton);
    placeAt(nextbutton, 1115.f, 333.f);
    nextbutton->setVisible(false);
    addChild(nextbutton, 3);

    // The locks hang on the skill buttons, so the slots have to exist by now.
    for (int slot = 0; slot < 5; ++slot) buildLock(slot);

    if (vsauto == 1 || vsauto == 2 || type == BATTLE_TYPE_DRAGONRAID || type == BATTLE_TYPE_HELL) {
        boxframe->setVisible(false);
        boxcountlabel->setVisible(false);
    }

    // The hand exists only when the tutorial is unfinished, which is why the touch and skill code
    // tests tutorialhand before using it.
    if (savedata.gettutorialcnt() != kTutorialDone) buildTutorial();

    // Parked off the screen at -1, -1 until a touch moves it; onTouchEnded puts it back there.
    touchrect = ScrollRect{-1, -1, 1, 1};
    autobuttonFunction();
    // Scheduled last, when the nodes it may work on have been made.
    schedule(&SkillButtonPopup::scheduleFunction);
    return false;
}

// The text is just what the clock shows first; the caller sets timeleft, which this does not check
// against it.
void SkillButtonPopup::buildClock(float x, float y, const char* text) {
    timetick = 0;
    timerframe = BattleNodesAhead::sprite("Ingame/vstimerframe.png");
    placeAt(timerframe, x, y);
    addChild(timerframe, 1);
    timerlabel = BattleNodesAhead::textLabel(text, kNumberFont, 26.f);
    timerlabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    timerlabel->setPosition(99.f, 26.f);
    timerframe->addChild(timerlabel, 1);
}

void SkillButtonPopup::buildSlot(int slot) {
    const float x = slotX(slot);
    sangdecooldown[slot] = kReady;
    sangdecooltick[slot] = 0;
    // cooldown holds either a state, kReady or kClosed, or the seconds of a cast. onTouchBegan
    // accepts kReady alone, so a closed slot and a cooling one are turned down by the same test.
    cooldown[slot] = slotOpen(slot) ? kReady : kClosed;
    cooldowntime[slot] = 0.f;

    // The z values stack the slot: button 1, cover 2, sweep 3, second cover 4, seconds 5, edge 15,
    // badge 17. The box light and box, at 98 and 99, pass over all of them.
    skillbutton[slot] = BattleNodesAhead::sprite(kButtonPictures[slot]);
    placeAt(skillbutton[slot], x, 10.f);
    addChild(skillbutton[slot], 1, 100 + slot);
    engine::Sprite* edge = BattleNodesAhead::sprite(NumberedName::of("Ingame/skillEdge", skilllevel[slot], ".png"));
    placeAt(edge, x, 10.f);
    addChild(edge, 15);
    skillcover[slot] = BattleNodesAhead::sprite(kSkillCover);
    placeAt(skillcover[slot], x, 10.f);
    skillcover[slot]->setVisible(false);
    addChild(skillcover[slot], 2);
    skillcover2[slot] = BattleNodesAhead::sprite(kSkillCover2);
    placeAt(skillcover2[slot], x, 10.f);
    skillcover2[slot]->setVisible(false);
    addChild(skillcover2[slot], 4);
    // The sweep draws its own copy of the button picture, turning about its middle, and stays
    // hidden until castOwnSkill starts it.
    cooldownsweep[slot] = engine::ProgressTimer::create(BattleNodesAhead::sprite(kButtonPictures[slot]));
    cooldownsweep[slot]->setType(engine::ProgressTimer::Type::RADIAL);
    cooldownsweep[slot]->setMidpoint(engine::Vec2(0.5f, 0.5f));
    placeAt(cooldownsweep[slot], x, 10.f);
    cooldownsweep[slot]->setVisible(false);
    addChild(cooldownsweep[slot], 3, slot + 1);
    // Left empty here; setCooldownLabel gives it its text, size and outline at the first cast. It
    // sits 66 px right of the slot's left edge, about the middle of its 133 px.
    cooldownlabel[slot] = BattleNodesAhead::textLabel("", kNumberFont, 0.f);
    cooldownlabel[slot]->setOpacity(220);
    cooldownlabel[slot]->setPosition(339.f + 150.f * static_cast<float>(slot), 74.f);
    addChild(cooldownlabel[slot], 5);

    // The slot number merely counts the five reward boxes here; they are not tied to a skill. A
    // box starts in state 0, and a touch can pick it up only in state 2.
    rewardbox[slot] = BattleNodesAhead::sprite(kBox);
    rewardbox[slot]->setAnchorPoint(engine::Vec2(0.f, 0.f));
    rewardbox[slot]->setVisible(false);
    addChild(rewardbox[slot], 99);
    boxlight[slot] = BattleNodesAhead::sprite(kBoxLight);
    boxlight[slot]->setVisible(false);
    addChild(boxlight[slot], 98);
    boxrect[slot] = ScrollRect{715, 330, 86, 63};
    boxstate[slot] = 0;
    boxflytick[slot] = 0;

    // Without a picture the badge shows nothing, which is how tiers other than 2 and 3 stay. Tier
    // 3 at level 7 loads Popup/skillup2-7.png.
    skillupbadge[slot] = engine::Sprite::create();
    const int tier = savedata.getserverskillupcnt(slot);
    // Skill levels are numbered from 1 in savedata, the tiers above from 0.
    const int level = savedata.getskilllv(slot + 1);
    if (tier == 2) skillupbadge[slot]->setTexture(NumberedName::of("Popup/skillup", level, ".png"));
    if (tier == 3) skillupbadge[slot]->setTexture(NumberedName::of("Popup/skillup2-", level, ".png"));
    skillupbadge[slot]->setPosition(339.f + 150.f * static_cast<float>(slot), 76.f);
    addChild(skillupbadge[slot], 17);
}

void SkillButtonPopup::buildLock(int slot) {
    GameManager* gm = GameManager::getInstance();
    lockcover[slot] = BattleNodesAhead::sprite(kLockCover);
    placeAt(lockcover[slot], 0.f, 0.f);
    // As a child of the button, the cover moves with it, and 0, 0 is the button's corner.
    skillbutton[slot]->addChild(lockcover[slot], 1);

    // Slots 0 to 4 take the texts globalstr1169 to globalstr1173.
    const std::string text = gm->getLanguageString(NumberedName::of("globalstr", 1169 + slot));
    const std::string font = gm->getLanguageString3();
    // Made one point smaller until it fits the button's 120 px. Most fit at once; the fit of a
    // long one seen before is made at once.
    locklabel[slot] = BattleNodesAhead::textLabel(text, font, 23.f);
    if (locklabel[slot]->getContentSize().width > 120.f) LabelFit::fitToWidth(locklabel[slot], text, font, 23.f, 120.f);
    locklabel[slot]->setColor(engine::Color3B(235, 235, 235));
    locklabel[slot]->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    locklabel[slot]->setPosition(66.f, 26.f);
    skillbutton[slot]->addChild(locklabel[slot], 3);
    // The lock is made for an open slot too and just hidden.
    if (slotOpen(slot)) {
        lockcover[slot]->setVisible(false);
        locklabel[slot]->setVisible(false);
    }
}

void SkillButtonPopup::buildTutorial() {
    tutorialhand = BattleNodesAhead::sprite("Tutorial/tutorialhand.png");
    tutorialhand->setVisible(false);
    addChild(tutorialhand, 102);
    tutorialpicture = BattleNodesAhead::sprite("Tutorial/tutorialone1.png");
    tutorialpicture->setVisible(false);
    addChild(tutorialpicture, 101);
    // Only two steps have a place for the hand and its picture; at any other step they stay hidden
    // where they were made.
    const int step = savedata.gettutorialcnt();
    if (step == kTutorialNextStep) {
        tutorialhand->setPosition(1171.f, 350.f);
        tutorialpicture->setPosition(1151.f, 375.f);
    } else if (step == kTutorialSkillStep) {
        tutorialhand->setPosition(359.f, 53.f);
        tutorialpicture->setPosition(339.f, 78.f);
    }
    tutorialpicture->setScale(tutorialscale);
}

void SkillButtonPopup::serverFunction() {
    for (int slot = 0; slot < 5; ++slot) skilllevel[slot] = savedata.getskilllv(slot + 1);
}

// Picks the picture in rising priority: first by autokind, then auto-repeat if it is on, then the
// vsauto modes 3 and 4, which win over both. If nothing matches, the button keeps the picture it
// has.
void SkillButtonPopup::autobuttonFunction() {
    GameManager* gm = GameManager::getInstance();
    const char* picture = nullptr;
    switch (autokind) {
        case 0: picture = "autobuttonoff.png"; break;
        case 1: picture = "autobuttonon.png"; break;
        case 2: picture = "autobuttonbongin.png"; break;
        default: break;
    }
    if (savedata.getautoreonoff() == 1) picture = "autorebutton.png";
    if (autokind == 3 || autokind == 4) picture = "autovsbutton.png";
    if (picture) autobutton->setTexture(gm->getLanguageString2("Button", picture));
    autobutton->setAnchorPoint(engine::Vec2(0.f, 0.f));
}

// AlarmPopup::create takes no argument, so the kind is passed through savedata and has to be set
// before the popup is made.
void SkillButtonPopup::showAlarm(int kind, int z, float x) {
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        placeAt(alarm, x, 0.f);
        addChild(alarm, z);
    }
}

// Skills and boxes act at once on touch down, while pause, auto and next are only marked here and
// act on release. It returns true on every path, so the release reaches onTouchEnded, which clears
// the mark.
bool SkillButtonPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A touch while an active skill plays does nothing at all.
    if (savedata.getskilluseonoff() != 0) return true;
    const engine::Vec2 at = touch->getLocation();
    // Touch areas are in the layer's coordinates, so the screen's side offset comes off first:
    // with an offset of 100, a touch at 400 counts as 300 and hits slot 0.
    const int x = static_cast<int>(at.x) - GameManager::getInstance()->winWidthOffset;
    const int y = static_cast<int>(at.y);
    const int vsauto = savedata.getvsautocnt();

    for (int slot = 0; slot < 5; ++slot) {
        if (!insideSlot(slot, x, y) || cooldown[slot] != kReady) continue;
        // With vsauto on, a tap on a ready slot shows an alarm, and the next test keeps it from
        // casting.
        if (vsauto == 1) showAlarm(63, 99998);
        if (vsauto == 2) showAlarm(64, 99998);
        if (savedata.getfightcnt() != 1 || savedata.gettimeover() != 0 || vsauto != 0) continue;
        if (slot < 4) {
            if (slotOpen(slot)) onSkillClick(slot);
        } else if (savedata.getnowstage() >= 10) {
            // castOwnSkill sets this flag for slot 4, so the fifth skill cannot be cast again
            // while it is still 1, even if its cooldown is over.
            if (savedata.getactiveskillbuffonoff() == 1) {
                showAlarm(49, 99998);
            } else {
                onSkillClick(4);
            }
        }
    }

    if (insidePause(x, y)) {
        pressedbutton = 1;
        pausebutton->setColor(kGrey);
    }
    if (insideAuto(x, y)) {
        pressedbutton = 2;
        autobutton->setColor(kGrey);
    }
    if (insideNext(x, y) && nextstate == 1) {
        pressedbutton = 3;
        nextbutton->setColor(kGrey);
    }

    touchrect.x = x;
    touchrect.y = y;
    // Runs after touchrect has moved to the finger. One touch can take several boxes if they
    // overlap, and none once moveOn has set nextstate to 2.
    for (int box = 0; box < 5; ++box) {
        if (boxstate[box] == 2 && collision(boxrect[box], touchrect) && nextstate != 2) {
            sound.eatboxsound();
            boxstate[box] = 3;
        }
    }
    return true;
}

void SkillButtonPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const int x = static_cast<int>(at.x) - GameManager::getInstance()->winWidthOffset;
    const int y = static_cast<int>(at.y);
    // Only the tint follows the finger; sliding back onto the button makes it grey again, and the
    // release decides whether it counts.
    switch (pressedbutton) {
        case 1: pausebutton->setColor(insidePause(x, y) ? kGrey : kWhite); break;
        case 2: autobutton->setColor(insideAuto(x, y) ? kGrey : kWhite); break;
        case 3: nextbutton->setColor(insideNext(x, y) ? kGrey : kWhite); break;
        default: break;
    }
}

void SkillButtonPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const int x = static_cast<int>(at.x) - GameManager::getInstance()->winWidthOffset;
    const int y = static_cast<int>(at.y);
    // All three are whitened whichever was pressed, so none stays grey after a release outside it.
    pausebutton->setColor(kWhite);
    autobutton->setColor(kWhite);
    nextbutton->setColor(kWhite);

    if (pressedbutton == 1 && insidePause(x, y) && pausebutton->isVisible()) onPauseClick();

    if (pressedbutton == 2 && insideAuto(x, y)) {
        if ((autokind == 0 || autokind == 1) && savedata.gettimeover() == 0) {
            sound.normalbuttonsound();
            const bool tower = savedata.getwhatcontentcnt() == BATTLE_TYPE_INFINITETOWER;
            bool on = false;
            // Taps go round from off to auto, then to auto-repeat if autoreokonoff is 1, then to
            // off. initHead clears autoreokonoff, so until it is set the second tap turns auto
            // off.
            if (savedata.getautoonoff() == 0) {
                savedata.setautoonoff(1);
                autokind = 1;
                on = true;
            } else if (savedata.getautoreonoff() == 0 && savedata.getautoreokonoff() == 1) {
                savedata.setautoreonoff(1);
                autokind = 1;
                on = true;
            } else {
                savedata.setautoonoff(0);
                savedata.setautoreonoff(0);
                autokind = 0;
            }
            // The tower's own repeat flag follows the outcome: 1 after either switch on, 0 after
            // off.
            if (tower) GameManager::getInstance()->towerAutoRepeat = on ? 1 : 0;
            autobuttonFunction();
        }
        // The toggle above leaves autokind at 0 or 1, so these alarms answer only a button that
        // was locked or in a vsauto mode before the tap.
        if (autokind == 2) showAlarm(14, 99998);
        if (autokind == 3) showAlarm(56, 99998);
        if (autokind == 4) showAlarm(57, 99998);
    }

    if (pressedbutton == 3 && insideNext(x, y)) {
        sound.normalbuttonsound();
        moveOn();
        if (savedata.gettutorialcnt() == kTutorialNextStep && tutorialhand) {
            tutorialhand->setVisible(false);
            tutorialpicture->setVisible(false);
        }
    }

    pressedbutton = 0;
    touchrect.x = -1;
    touchrect.y = -1;
}

// nextstate 2 closes the next button, which needs 1 to be pressed, and ends box pick-up by touch.
void SkillButtonPopup::moveOn() {
    savedata.setwhatfightcnt(FIGHT_END_MOVEON);
    nextbutton->setVisible(false);
    nextstate = 2;
}

void SkillButtonPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (savedata.gettutorialcnt() != kTutorialDone) {
        showAlarm(65, 99999, static_cast<float>(-GameManager::getInstance()->winWidthOffset));
        return;
    }
    if (savedata.getbackbuttoncnt() != 0) return;
    const int vsauto = savedata.getvsautocnt();
    if (vsauto == 1 || vsauto == 2) return;
    if (key != engine::KeyCode::KEY_BACK) return;
    // Until this is 0 again, further back keys return at the test above, so a second popup is not
    // opened over the first.
    savedata.setbackbuttoncnt(3);
    sound.normalbuttonsound();
    onPauseClick();
}

void SkillButtonPopup::onSkillButtonClick(engine::Ref* sender) {
    if (auto* node = dynamic_cast<engine::Node*>(sender)) (void)node->getTag();
}

int SkillButtonPopup::cooldownSeconds(int slot) {
    static const int kSeconds[5] = {15, 25, 25, 30, 50};
    return slot >= 0 && slot < 5 ? kSeconds[slot] : 0;
}

// Checks the range, since castOwnSkill indexes its arrays unchecked, but not whether the slot is
// ready; onTouchBegan has done that.
void SkillButtonPopup::onSkillClick(int slot) {
    if (slot < 0 || slot >= 5) return;
    if (savedata.gettutorialcnt() == kTutorialSkillStep && tutorialhand) {
        tutorialhand->setVisible(false);
        tutorialpicture->setVisible(false);
    }
    castOwnSkill(slot);
}

void SkillButtonPopup::castOwnSkill(int slot) {
    const int seconds = cooldownSeconds(slot);
    if (slot == 4) savedata.setactiveskillbuffonoff(1);
    // While this is set, new touches are ignored and pausing is refused. The skill's number is
    // counted from 1, so slot 0 is stored as 1.
    savedata.setskilluseonoff(1);
    savedata.setskillusecnt(slot + 1);
    cooldownlabel[slot]->setVisible(true);
    skillcover[slot]->setVisible(true);
    skillcover2[slot]->setVisible(true);

    // The slot's edge and sweep were made with the HUD and are used again with every cast.
    engine::ProgressTimer* sweep = cooldownsweep[slot];
    // The action of the last cast repeats forever, so without this two actions would drive the
    // same sweep.
    sweep->stopAllActions();
    sweep->setPercentage(0.f);
    // pauseSweeps may have left the node paused, and a paused node does not run its actions.
    sweep->resume();
    sweep->setVisible(true);
    // Fills at an even pace over the cooldown: slot 0 takes 15 seconds and stands at 50 percent
    // after 7.5. It starts over at the end unless stopped.
    engine::Action* action = engine::RepeatForever::create(
        engine::ProgressFromTo::create(static_cast<float>(seconds), 0.f, 100.f));
    sweep->runAction(action);
    cooldownaction[slot] = action;

    // From here the slot is no longer kReady, so further taps on it are turned down.
    cooldown[slot] = seconds;
    cooldowntime[slot] = 0.f;
    setCooldownLabel(slot);
}

// Sets up the label anew at 40 points from the seconds in cooldown, so cooldown has to be updated
// first.
void SkillButtonPopup::setCooldownLabel(int slot) {
    engine::Label* label = cooldownlabel[slot];
    label->initWithTTF(std::to_string(cooldown[slot]), kNumberFont, 40.f);
    label->enableOutline(engine::Color4B::BLACK, 2);
    label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
}

// A playing skill refuses without a sound or alarm; an unfinished tutorial answers with an alarm.
// The popup opens only past both.
void SkillButtonPopup::onPauseClick() {
    if (savedata.getskilluseonoff() != 0) return;
    if (savedata.gettutorialcnt() != kTutorialDone) {
        showAlarm(65, 99999);
        return;
    }
    sound.normalbuttonsound();
    openPausePopup();
}

// The sweeps are halted here one by one, as they run on their own actions, and stopcnt is set
// before the popup is made.
void SkillButtonPopup::openPausePopup() {
    pauseSweeps(true);
    savedata.setstopcnt(1);
    autopaused = 1;
    if (IngameStopPopup* popup = IngameStopPopup::create()) {
        placeAt(popup, 0.f, 0.f);
        addChild(popup, 1199999, kPausePopupTag);
    }
}

void SkillButtonPopup::pauseSweeps(bool pause) {
    for (int slot = 0; slot < 5; ++slot) {
        // Slots without seconds left have no sweep to halt, so they are passed over both when
        // pausing and when resuming.
        if (cooldown[slot] <= 0) continue;
        engine::Node* sweep = cooldownsweep[slot];
        if (pause) {
            sweep->pause();
        } else {
            sweep->resume();
        }
    }
}
