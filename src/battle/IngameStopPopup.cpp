/*
 * Shows the battle's pause menu: four buttons in a row for music, effects, leaving and resuming. A
 * touch is turned into a button index, remembered while the finger is down, and carried out only
 * when the finger lifts over the same button. The two sound switches live in the save data, and
 * the buttons' pictures and captions are redrawn from there after each change. Resuming, by button
 * or back key, writes the stop state and removes the popup; leaving asks for confirmation first,
 * or shows a notice in battle types where it is locked.
 */
#include "battle/IngameStopPopup.h"

#include <string>

#include "battle/BATTLE_TYPE.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/HomeOkPopup.h"

namespace {

const engine::Color3B kGrey(130, 130, 130);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kCaption(203, 223, 255);

// These numbers index buttonsprite and buttonlabel, give the place in the row through buttonX and
// select the case in action, so they must stay 0 to 3 without gaps.
constexpr int kMusic = 0;
constexpr int kEffects = 1;
constexpr int kLeave = 2;
constexpr int kResume = 3;

// Left edges at 423, 532, 641 and 750. With buttons 107 wide in buttonAt, a gap of 2 stays between
// neighbours.
float buttonX(int index) { return 423.f + 109.f * static_cast<float>(index); }

void placeAtOrigin(engine::Node* node) {
    node->setAnchorPoint(engine::Vec2(0.f, 0.f));
    node->setPosition(0.f, 0.f);
}

}  // namespace

IngameStopPopup::IngameStopPopup() = default;

IngameStopPopup::~IngameStopPopup() = default;

bool IngameStopPopup::init() {
    if (!Layer::init()) return false;
    GameManager* gm = GameManager::getInstance();
    touchcnt = 0;
    const int type = savedata.getwhatcontentcnt();
    // Leaving is locked in these four battle types. The flag is worked out once here and then
    // steers the cover, press and action.
    exitlockonoff = type == BATTLE_TYPE_ARENA || type == BATTLE_TYPE_GUILDVS || type == BATTLE_TYPE_PUREARENA ||
                    type == BATTLE_TYPE_ILLUSION;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    gm->blackSpriteCreate(this, 150);
    engine::Sprite* panel = engine::Sprite::create("Popup/stoppopup.png");
    panel->setAnchorPoint(engine::Vec2(0.f, 0.f));
    panel->setPosition(407.f, 300.f);
    addChild(panel, 1);

    // All sprites and captions are made empty first, because setCaption and soundFunction only
    // change existing ones.
    for (int index = 0; index < 4; ++index) {
        engine::Sprite* button = engine::Sprite::create();
        button->setPosition(buttonX(index), 313.f);
        addChild(button, 2);
        buttonsprite[index] = button;
        engine::Label* caption = engine::Label::createWithTTF("", gm->getLanguageString3(), 16.f);
        caption->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
        caption->setColor(kCaption);
        caption->setPosition(53.f, 18.f);
        button->addChild(caption, 3);
        buttonlabel[index] = caption;
    }
    setCaption(kLeave, "globalstr1139");
    setCaption(kResume, "globalstr1140");
    buttonsprite[kLeave]->setTexture("Button/gameoverbutton4.png");
    buttonsprite[kLeave]->setAnchorPoint(engine::Vec2(0.f, 0.f));
    buttonsprite[kResume]->setTexture("Button/gameoverbutton5.png");
    buttonsprite[kResume]->setAnchorPoint(engine::Vec2(0.f, 0.f));

    // The cover and lock are only pictures. The button still takes touches, and action answers
    // them with a notice.
    if (exitlockonoff) {
        engine::Scale9Sprite* cover =
            engine::Scale9Sprite::create("Popup/popupblackcover.png", engine::Rect(0.f, 0.f, 1280.f, 720.f),
                                         engine::Rect(10.f, 10.f, 1260.f, 700.f));
        cover->setPreferredSize(engine::Size(110.f, 110.f));
        cover->setOpacity(150);
        gm->addChild_LayerCenterOffset(buttonsprite[kLeave], cover, 22, 0, 0);
        engine::Sprite* lock = engine::Sprite::create("Button/lockIcon.png");
        lock->setScale(1.f);
        gm->addChild_LayerCenterOffset(cover, lock, 23, 0, 0);
    }

    // The music and effects buttons get their first picture and caption here, so this has to
    // follow the loop.
    soundFunction();
    schedule(&IngameStopPopup::scheduleFunction);
    return true;
}

// Puts a text into the button's caption and shrinks it from size 16 in steps of 1 until it is at
// most 100 wide or the size is 1. A null key gives an empty caption.
void IngameStopPopup::setCaption(int index, const char* key) {
    engine::Label* caption = buttonlabel[index];
    GameManager* gm = GameManager::getInstance();
    const std::string text = key ? gm->getLanguageString(key) : std::string();
    const std::string font = gm->getLanguageString3();
    float size = 16.f;
    caption->initWithTTF(text, font, size);
    while (caption->getContentSize().width > 100.f && size > 1.f) {
        size -= 1.f;
        caption->initWithTTF(text, font, size);
    }
}

// Redraws the first two buttons from the saved switches; call it after changing either. A value
// other than 0 or 1 leaves that button as it was.
void IngameStopPopup::soundFunction() {
    switch (savedata.getbackgroundsoundonoff()) {
        case 1:
            buttonsprite[kMusic]->setTexture("Button/stopbutton1.png");
            buttonsprite[kMusic]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            setCaption(kMusic, "globalstr1153");
            break;
        case 0:
            buttonsprite[kMusic]->setTexture("Button/stopbutton2.png");
            buttonsprite[kMusic]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            setCaption(kMusic, "globalstr1154");
            break;
        default:
            break;
    }
    switch (savedata.geteffectsoundonoff()) {
        case 1:
            buttonsprite[kEffects]->setTexture("Button/stopbutton3.png");
            buttonsprite[kEffects]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            setCaption(kEffects, "globalstr1155");
            break;
        case 0:
            buttonsprite[kEffects]->setTexture("Button/stopbutton4.png");
            buttonsprite[kEffects]->setAnchorPoint(engine::Vec2(0.f, 0.f));
            setCaption(kEffects, "globalstr1156");
            break;
        default:
            break;
    }
}

// Returns the index under a point, or -1. Edges count as hits: x 600 lies in 532 to 639 and gives
// 1, while x 531 falls into the gap and gives -1.
int IngameStopPopup::buttonAt(float x, float y) {
    if (y < 313.f || y > 420.f) return -1;
    for (int index = 0; index < 4; ++index) {
        const float left = buttonX(index);
        if (x >= left && x <= left + 107.f) return index;
    }
    return -1;
}

void IngameStopPopup::press(int index, bool pressed) {
    if (index < 0 || index > 3) return;
    // The locked leave button never looks pressed.
    if (pressed && index == kLeave && exitlockonoff) return;
    buttonsprite[index]->setColor(pressed ? kGrey : kWhite);
    // A released caption goes back to its own bluish colour, not to white like the sprite.
    buttonlabel[index]->setColor(pressed ? kGrey : kCaption);
}

bool IngameStopPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const int index = buttonAt(at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y);
    if (index >= 0) {
        // Stored one higher than the index, so that 0 can mean that no button is held.
        touchcnt = index + 1;
        press(index, true);
    }
    return true;
}

void IngameStopPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (touchcnt == 0) return;
    const engine::Vec2 at = touch->getLocation();
    const int index = buttonAt(at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y);
    // Only the button first touched reacts: it brightens when the finger slides off and darkens
    // again when it returns. Sliding onto another button does nothing.
    press(touchcnt - 1, index == touchcnt - 1);
}

void IngameStopPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    for (int index = 0; index < 4; ++index) press(index, false);
    const engine::Vec2 at = touch->getLocation();
    const int index = buttonAt(at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset), at.y);
    // The held button is copied and cleared before action runs, because action may remove this
    // popup and no member should be touched after that.
    const int pressed = touchcnt;
    touchcnt = 0;
    if (pressed != 0 && index == pressed - 1) action(index);
}

void IngameStopPopup::action(int index) {
    switch (index) {
        case kMusic: {
            const int music = savedata.getbackgroundsoundonoff();
            if (music == 0) {
                savedata.setbackgroundsoundonoff(1);
                // With 1 the battle music was started before and only paused, so it is resumed.
                // Otherwise it has never been started with music on, so the flag is set and the
                // right track begins.
                if (savedata.getstartmusiconoff() == 1) {
                    sound.resumeBackground();
                } else {
                    savedata.setstartmusiconoff(1);
                    startBattleMusic();
                }
            } else if (music == 1) {
                savedata.setbackgroundsoundonoff(0);
                sound.pauseBackground();
            }
            // Comes after the switch is saved, as it reads the new value back.
            soundFunction();
            sound.normalbuttonsound();
            break;
        }
        case kEffects: {
            // Read once into a local. If the second test asked the save data again, it would see
            // the 1 just written and switch the effects straight off.
            const int effects = savedata.geteffectsoundonoff();
            if (effects == 0) savedata.seteffectsoundonoff(1);
            if (effects == 1) savedata.seteffectsoundonoff(0);
            soundFunction();
            sound.normalbuttonsound();
            break;
        }
        case kLeave:
            sound.normalbuttonsound();
            // A locked battle gets a notice on top of everything in this popup; otherwise the
            // confirmation popup takes over and this one stays open beneath it.
            if (exitlockonoff) {
                if (AlarmPopup* alarm = AlarmPopup::create()) {
                    alarm->setNameLabel(GameManager::getInstance()->getLanguageString("globalstr1697"), kWhite, 100);
                    placeAtOrigin(alarm);
                    addChild(alarm, 99999);
                }
            } else if (HomeOkPopup* confirm = HomeOkPopup::create()) {
                placeAtOrigin(confirm);
                addChild(confirm, 99);
            }
            break;
        case kResume:
            sound.normalbuttonsound();
            // The same two steps as in onKeyReleased. The state is written first, since the popup
            // may be gone after its removal.
            savedata.setstopcnt(3);
            removeFromParent();
            break;
        default:
            break;
    }
}

// Picks the track by the saved music number. Several numbers share a track, only the first group
// passes a further value on, and an unknown number starts nothing.
void IngameStopPopup::startBattleMusic() {
    switch (savedata.getnowmusiccnt()) {
        case 1: case 4: case 5: case 6: sound.backingamesound(savedata.getrealtempvalue8()); break;
        case 2: case 8: sound.backdragonsound(); break;
        case 3: case 9: sound.backhellsound(); break;
        case 7: sound.backdonggulsound(); break;
        case 10: sound.backmirrorsound(); break;
        default: break;
    }
}

void IngameStopPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key resumes the battle and never leaves it, so it works the same in locked battle
    // types. Keys the guard does not accept change nothing.
    if (!BackKeyGuard::take(key)) return;
    savedata.setstopcnt(3);
    removeFromParent();
}

void IngameStopPopup::scheduleFunction(float) {
    // Counts the back-key delay down by one a tick and stops at 0: a value of 3 is used up after
    // three ticks.
    if (savedata.getbackbuttoncnt() >= 1) savedata.setbackbuttoncnt(savedata.getbackbuttoncnt() - 1);
}
