/*
 * Shows the level-up window and also carries out the level-up: init raises the saved level and
 * adds the rewards while it builds the view, so creating the popup has a lasting effect even
 * before it is closed. init then calls newcontentsonoffFunction, which compares the new level with
 * the unlock levels and may lay a notice over the window. A frame tick drives the back light and
 * the white flash. The OK button and the back key both end in closePopup, which writes one more
 * saved value and removes the popup.
 */
#include "lobby/LvUpPopup.h"

#include <cstdio>

#include "battle/LabelFit.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "lobby/LightPulse.h"
#include "lobby/MainScene.h"
#include "lobby/NewContentsPopup.h"
#include "ui/BackKeyGuard.h"

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr const char* kNumberFont = "fonts/nanum.otf";
const Color4B kRowEdge(0, 0, 0, 170);
// In design coordinates, spanning x 539 to 742 and y 146 to 221; insideOk takes the wide-screen
// offset off a touch before testing it here.
const engine::Rect kOkButton(539.f, 146.f, 203.f, 75.f);

float offsetX() { return static_cast<float>(GameManager::getInstance()->winWidthOffset); }

// Fills a group of 0 to 999 up to three digits, so that 7 becomes 007 and 45 becomes 045.
std::string padded(int group) {
    char text[16];
    if (group >= 100) {
        std::snprintf(text, sizeof text, "%i", group);
    } else if (group >= 10) {
        std::snprintf(text, sizeof text, "0%i", group);
    } else {
        std::snprintf(text, sizeof text, "00%i", group);
    }
    return text;
}

}  // namespace

LvUpPopup::~LvUpPopup() = default;

// Splits off groups of three from the right: 1045 gives 1 and 45, hence 1,045, and 1234567 gives
// 1, 234 and 567. The leading group is left unpadded, and values up to 999, negative ones
// included, get no comma.
std::string LvUpPopup::numbercommaFunction(int n) {
    char text[32];
    if (n <= 999) {
        std::snprintf(text, sizeof text, "%i", n);
    } else if (n <= 999999) {
        std::snprintf(text, sizeof text, "%i,%s", n / 1000, padded(n % 1000).c_str());
    } else {
        std::snprintf(text, sizeof text, "%i,%s,%s", n / 1000000, padded((n % 1000000) / 1000).c_str(),
                      padded(n % 1000).c_str());
    }
    return text;
}

bool LvUpPopup::init() {
    if (!engine::Layer::init()) return false;
    sound.lvupsound();
    // The centre shared by the panel and the light behind it, which keeps the light centred on the
    // panel as it changes size.
    panelx = 658;
    panely = 364;
    pressed = 0;
    pulsestep = 0;
    flashopacity = 255;
    pulsescale = 1.0f;

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    GameManager* manager = GameManager::getInstance();
    const float x = offsetX();

    engine::ui::Button* cover = engine::ui::Button::create("Popup/popupblackcover.png");
    cover->setPosition(-300.f, 0.f);
    cover->setAnchorPoint(Vec2(0.f, 0.f));
    cover->setOpacity(150);
    cover->setScale(2.f);
    addChild(cover, -1);

    panel = engine::Sprite::create("Popup/lvuppopup.png");
    panel->setPosition(x + static_cast<float>(panelx), static_cast<float>(panely));
    addChild(panel, 1);

    struct Caption {
        const char* key;
        Vec2 at;
        Color4B colour;
        float size;
        float widest;
    };
    const Caption captions[2] = {{"globalstr1328", Vec2(460.f, 693.f), Color4B(255, 245, 130, 255), 18.f, 80.f},
                                 {"globalstr464", Vec2(460.f, 324.f), Color4B(235, 235, 235, 255), 25.f, 190.f}};
    for (const Caption& caption : captions) {
        engine::Label* label = engine::Label::create();
        LabelFit::fitToWidth(label, manager->getLanguageString(caption.key), manager->getLanguageString3(), caption.size,
                             caption.widest);
        label->setTextColor(caption.colour);
        label->enableShadow(Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
        // Relative to the panel, its parent, so the wide-screen offset must not be added again.
        label->setPosition(caption.at);
        panel->addChild(label, 3);
    }

    light = engine::Sprite::create("Popup/lvuppopuplight.png");
    light->setPosition(x + static_cast<float>(panelx), static_cast<float>(panely));
    addChild(light, 0);

    okcover = engine::Sprite::create("ButtonCover/okcover2.png");
    okcover->setAnchorPoint(Vec2(0.f, 0.f));
    okcover->setPosition(x + 538.f, 146.f);
    okcover->setVisible(false);
    addChild(okcover, 100);

    // The level before the rise. The save is not changed until further down, so the label has to
    // add 1 itself.
    const int before = savedata.getmainlv();
    char number[24];
    std::snprintf(number, sizeof number, "%i", before + 1);
    levellabel = engine::Label::createWithTTF(number, kNumberFont, 50.f);
    levellabel->setPosition(x + 640.f, 510.f);
    levellabel->setTextColor(Color4B(255, 238, 112, 255));
    levellabel->enableOutline(kRowEdge, 1);
    levellabel->enableShadow(kRowEdge, engine::Size(2.f, -2.f));
    addChild(levellabel, 5);

    const char* nameKeys[5] = {"globalstr774", "globalstr775", "globalstr776", "globalstr777", "globalstr778"};
    // These texts are separate from the amounts granted below: +5, +20 and +3,000 match the
    // ticket, dia and gold writes and must change along with them. The second row reads +1 up to
    // an old level of 94 and +0 from 95 on.
    const std::string values[5] = {"", "+" + std::string(before <= 94 ? "1" : "0"), "+5", "+20",
                                   "+" + numbercommaFunction(3000)};
    for (int row = 0; row < 5; ++row) {
        const float y = 420.f - 35.f * static_cast<float>(row);
        engine::Label* name =
            engine::Label::createWithTTF(manager->getLanguageString(nameKeys[row]), manager->getLanguageString3(), 21.f);
        name->enableOutline(kRowEdge, 1);
        name->enableShadow(kRowEdge, engine::Size(2.f, -2.f));
        // Row 0 is the green heading, with an empty value; the others run from y 385 down to 280
        // in steps of 35.
        if (row == 0) {
            name->setPosition(x + 643.f, 420.f);
            name->setTextColor(Color4B(30, 255, 30, 255));
        } else {
            name->setAnchorPoint(Vec2(0.f, 0.5f));
            name->setPosition(x + 420.f, y);
            name->setTextColor(Color4B(169, 196, 239, 255));
        }
        addChild(name, 3);
        rownames[row] = name;

        engine::Label* value = engine::Label::createWithTTF(values[row], kNumberFont, 23.f);
        value->setAnchorPoint(Vec2(1.f, 0.5f));
        value->setPosition(x + 860.f, y);
        value->setTextColor(Color4B(255, 238, 112, 255));
        value->enableOutline(kRowEdge, 1);
        value->enableShadow(kRowEdge, engine::Size(2.f, -2.f));
        addChild(value, 3);
        rowvalues[row] = value;
    }

    flash = engine::Sprite::create("MainScene/lightlvup.png");
    flash->setPosition(-300.f, 0.f);
    flash->setAnchorPoint(Vec2(0.f, 0.f));
    flash->setScale(2.f);
    flash->setOpacity(255);
    // Above everything else in the popup, including the notice at 9999, so the flash fades out
    // over both.
    addChild(flash, 99999);

    savedata.setmainlv(before + 1);
    savedata.setmydiavalue(savedata.getmydiavalue() + 20);
    savedata.setmygoldvalue(savedata.getmygoldvalue() + 3000.0);
    savedata.setmyticketvalue(savedata.getmyticketvalue() + 5, true);
    savedata.setticketstarttime(savedata.getticketstarttime() - 3000);

    // Has to follow both the level write, as it reads the level back from the save, and the
    // creation of flash, whose picture it may replace.
    newcontentsonoffFunction();
    schedule(&LvUpPopup::scheduleFunction);
    return true;
}

void LvUpPopup::newcontentsonoffFunction() {
    const int level = savedata.getmainlv();
    engine::log("!!!!! LvUpPopup::newcontentsonoffFunction   level  : %d", level);
    int kind = valuedata.contentsbonginlv(1) == level ? 1 : 0;
    // The last match wins: if contents 4 and 7 both open at this level, kind ends as 7. Content 11
    // is handled apart below and leaves kind alone.
    for (int content : {2, 4, 5, 6, 7, 8, 9, 10}) {
        if (valuedata.contentsbonginlv(content) == level) kind = content;
    }
    GameManager* manager = GameManager::getInstance();
    if (valuedata.contentsbonginlv(11) == level) {
        savedata.setrealtempvalue14(1);
        if (auto* town = dynamic_cast<MainScene*>(manager->liveMainScene)) town->checkLevelUp();
    }
    // Overrides whatever the loop found.
    if (level == 15) kind = 21;
    if (kind == 0) return;
    // create takes no argument, so the kind is left in the save before the notice is made.
    savedata.setrealtempvalue6(kind);
    flash->initWithFile("MainScene/light.png");
    // Initialising a sprite again puts its anchor back to the middle, so the corner anchor has to
    // be restored.
    flash->setAnchorPoint(Vec2(0.f, 0.f));
    NewContentsPopup* notice = NewContentsPopup::create();
    if (!notice) return;
    notice->setAnchorPoint(Vec2(0.f, 0.f));
    notice->setPosition(offsetX(), 0.f);
    addChild(notice, 9999);
}

void LvUpPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    // From 1 down to 0.9 takes about 20 frames, and the way back as many.
    LightPulse::breathe(pulsescale, pulsestep, 0.005, 0.9f);
    light->setScale(pulsescale);
    // Starting at 255 and losing 10 a frame, the flash is at 5 after 25 frames and gone on the
    // 26th.
    LightPulse::fadeFlash(flashopacity, flash);
}

bool LvUpPopup::insideOk(const engine::Touch* touch) const {
    Vec2 at = touch->getLocation();
    at.x -= offsetX();
    return kOkButton.containsPoint(at);
}

bool LvUpPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (insideOk(touch)) {
        okcover->setVisible(true);
        pressed = 1;
    }
    // Claims touches outside the button too, so their move and end events also come to this popup.
    return true;
}

void LvUpPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // pressed stays 1 while the finger is off the button, so sliding back lights it again and a
    // release there still counts.
    if (pressed == 1) okcover->setVisible(insideOk(touch));
}

void LvUpPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    okcover->setVisible(false);
    const bool close = insideOk(touch) && pressed == 1;
    // Reset before closePopup, after which the popup may no longer exist.
    pressed = 0;
    if (close) {
        sound.normalbuttonsound();
        closePopup();
    }
}

void LvUpPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    closePopup();
}

void LvUpPopup::closePopup() {
    // Written before the removal, which can destroy savedata along with the popup. The rewards are
    // already saved by then, so closing grants nothing.
    savedata.setmainvaluenew(4);
    removeFromParent();
}
