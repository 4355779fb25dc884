/*
 * Shows the popup from which a mirror battle is entered, or another fight is bought with diamonds
 * once none are left. The stored counts are copied into members, and those members decide both the
 * button's texts and what a press on it does. A press only starts a request; its answer is picked
 * up by the per-frame function, which books the result in the stored values. An accepted fight
 * does not change the scene at once: that waits until the stored loading count becomes 1, and then
 * a fade leads to the battle.
 */
#include "battle/MirrorPopup.h"

#include <cstdio>

#include "battle/BattleScene.h"
#include "battle/LoadingPopup.h"
#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/ContentsType.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kRefused = 10000;
// These two codes tell the popup's requests apart: the one passed to startRequest is the one
// answered later looks for.
constexpr int kFightCode = 5;
constexpr int kBuyCode = 8;

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
std::string textOf(const std::string& key) { return GameManager::getInstance()->getLanguageString(key); }
std::string font() { return GameManager::getInstance()->getLanguageString3(); }

// en, fr, de, es, ru, br, id, vn and th set the texts smaller.
bool latinLanguage(int language) { return language == 0 || ResultCardRules::textTitleLanguage(language); }

// True once the request with this code has counted up to its full number, so 2 of 3 is still
// waiting and 3 of 3 is answered. The counts alone would also pass at 0 of 0, so the code has to
// match as well.
bool answered(const SaveData& savedata, int code) {
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

void toOrigin(engine::Node* node) {
    node->setAnchorPoint(at(0.f, 0.f));
    node->setPosition(at(0.f, 0.f));
}

}  // namespace

MirrorPopup::~MirrorPopup() = default;

bool MirrorPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("MirrorPopup");
    GameManager* manager = GameManager::getInstance();
    // A 1 left in this count would start the fade to the battle on the first frame.
    savedata.setloadingcnt(0);
    savedata.setnowmusiccnt(10);
    savedata.setwhatsendtouchcnt(7);
    // The box corner is kept because inside() measures the buttons from it. With an offset of 0
    // the box starts at 381, 136.
    boxX = manager->winWidthOffset + 381;
    boxY = 136;
    // The counts and the price have to be read before whatpopupFunction lays out the texts below.
    serverFunction();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    manager->blackSpriteCreate(this, 150);

    box = engine::Sprite::create("Popup/mirrorpopup.png");
    box->setAnchorPoint(at(0.f, 0.f));
    box->setPosition(at(static_cast<float>(boxX), static_cast<float>(boxY)));
    addChild(box, 1);
    // One cover serves both buttons. It stays hidden until a press gives it the texture and place
    // of the button touched.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(at(0.f, 0.f));
    pressCover->setVisible(false);
    box->addChild(pressCover, 100);

    titleLabel = engine::Label::createWithTTF(textOf("globalstr1303"), font(), 28.f);
    titleLabel->enableOutline(engine::Color4B::BLACK, 1);
    titleLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    // The title hangs on the layer, not on the box, so its place includes the offset. 640 - 381 =
    // 259 puts it on the same centre line as the button's texts inside the box.
    titleLabel->setPosition(at(static_cast<float>(manager->winWidthOffset) + 640.f, static_cast<float>(boxY) + 417.f));
    addChild(titleLabel, 3);

    buildTexts(latinLanguage(manager->language));

    fightsLabel = engine::Label::createWithTTF("", font(), 21.f);
    fightsLabel->setPosition(at(353.f, 153.f));
    box->addChild(fightsLabel, 3);
    buyPicture = engine::Sprite::create("Popup/pvpbuydia.png");
    buyPicture->setAnchorPoint(at(0.f, 0.f));
    buyPicture->setPosition(at(104.f, 21.f));
    box->addChild(buyPicture, 4);
    priceLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 23.f);
    priceLabel->setPosition(at(330.f, 58.f));
    priceLabel->setAnchorPoint(at(0.f, 0.5f));
    box->addChild(priceLabel, 3);
    buysLabel = engine::Label::createWithTTF("", "fonts/nanum.otf", 21.f);
    buysLabel->setPosition(at(215.f, 47.f));
    box->addChild(buysLabel, 1);
    const engine::Color3B light(235, 235, 235);
    labelA = engine::Label::createWithTTF("", font(), 25.f);
    labelB = engine::Label::createWithTTF("", font(), 25.f);
    for (engine::Label* label : {labelA, labelB}) {
        label->setPosition(at(259.f, 57.f));
        label->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
        label->setColor(light);
        box->addChild(label, 3);
    }
    ResultCardRules::fitLabel(labelA, textOf("globalstr1329"), font(), 25.f, 300.f);
    ResultCardRules::fitLabel(labelB, textOf("globalstr1369"), font(), 25.f, 300.f);

    // Fills the labels created empty above. It uses them without a null check, so it can run only
    // after all of them exist.
    whatpopupFunction();
    schedule(&MirrorPopup::scheduleFunction);
    return true;
}

// The description and the warning below it, smaller in the languages of the latin letters.
void MirrorPopup::buildTexts(bool latin) {
    const float size = latin ? 17.f : 23.f;
    const float spacing = latin ? 0.f : 8.f;
    // The text hangs from its top edge and grows downwards. The warning's 250 high area starts at
    // the box's bottom, so its first line is near 250; from 380 (377 in the other languages) that
    // leaves the description about 130 before the two meet.
    descriptionLabel = engine::Label::createWithTTF(textOf("globalstr782"), font(), size, engine::Size(288.f, 350.f),
                                                    engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    descriptionLabel->setLineSpacing(spacing);
    descriptionLabel->setColor(engine::Color3B(169, 196, 239));
    descriptionLabel->setAnchorPoint(at(0.f, 1.f));
    descriptionLabel->setPosition(latin ? at(222.f, 380.f) : at(230.f, 377.f));
    box->addChild(descriptionLabel, 3);
    warningLabel = engine::Label::createWithTTF(textOf("globalstr783"), font(), latin ? 17.f : 23.f,
                                                engine::Size(288.f, 250.f), engine::TextHAlignment::LEFT,
                                                engine::TextVAlignment::TOP);
    warningLabel->setLineSpacing(spacing);
    warningLabel->setColor(engine::Color3B(255, 20, 20));
    warningLabel->setAnchorPoint(at(0.f, 0.f));
    warningLabel->setPosition(latin ? at(224.f, 0.f) : at(232.f, 0.f));
    box->addChild(warningLabel, 3);
}

// Copies the stored counts and starts no request itself. The order matters in one place: the price
// depends on how many fights were already bought today, so boughtCount is read first.
void MirrorPopup::serverFunction() {
    boughtCount = savedata.gettodaycontentsbuyonoff(CONTENTS_MIRROR);
    // Despite the getter's name this is the number of fights still left: it goes down by one with
    // each accepted fight.
    fightsLeft = savedata.gettodaycontentsuse(CONTENTS_MIRROR);
    // The limit follows from the vip level, which is worked out from the vip points, so it can
    // rise after a buy.
    buyLimit = valuedata.vipaddbuycnt(valuedata.vipcntFunction(savedata.getmyvippoint(), 1), CONTENTS_MIRROR);
    price = valuedata.todaycontentsprice(CONTENTS_MIRROR, boughtCount);
}

void MirrorPopup::numbercommaFunction(int value) { numberText = ResultCardRules::commaText(value); }

void MirrorPopup::showCounts() {
    textsPending = false;
    whatpopupFunction();
}

// Lays the button out for one of three states: a fight is left, one can be bought, or the day's
// buys are used up. It can be called repeatedly, so each state sets again whatever another one
// moved or hid.
void MirrorPopup::whatpopupFunction() {
    const bool latin = latinLanguage(GameManager::getInstance()->language);
    fightsLabel->initWithTTF(TextFormat::fill(textOf("globalstr527"), {fightsLeft}), font(), latin ? 19.f : 21.f);
    fightsLabel->enableOutline(engine::Color4B::BLACK, 1);
    fightsLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    if (fightsLeft > 0) {
        buysLabel->setVisible(false);
        priceLabel->setVisible(false);
        buyPicture->setVisible(false);
        // The buying state moves this label and anchors it on its right edge, so place and anchor
        // are restored here for when a bought fight brings the count above 0.
        labelA->setPosition(at(259.f, 57.f));
        labelA->setAnchorPoint(at(0.5f, 0.5f));
        ResultCardRules::fitLabel(labelA, textOf("globalstr1329"), font(), 25.f, 300.f);
        labelA->setVisible(true);
        labelB->setVisible(false);
        return;
    }
    buyPicture->setTexture("Popup/pvpbuydia.png");
    buyPicture->setAnchorPoint(at(0.f, 0.f));
    buyPicture->setVisible(true);
    labelA->setPosition(at(272.f, 73.f));
    labelA->setAnchorPoint(at(1.f, 0.5f));
    ResultCardRules::fitLabel(labelA, textOf("globalstr1338"), font(), 20.f, 170.f);
    labelA->setVisible(true);
    labelB->setVisible(false);
    priceLabel->initWithTTF(std::to_string(price), "fonts/nanum.otf", 23.f);
    priceLabel->enableOutline(engine::Color4B::BLACK, 1);
    priceLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    priceLabel->setAnchorPoint(at(0.f, 0.5f));
    priceLabel->setVisible(true);
    char buys[48];
    // The first number is the buys still open, not those made: with a limit of 5 and 2 bought it
    // reads (3 / 5).
    std::snprintf(buys, sizeof buys, "(%i / %i)", buyLimit - boughtCount, buyLimit);
    buysLabel->initWithTTF(buys, "fonts/nanum.otf", 21.f);
    buysLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));
    buysLabel->setColor(engine::Color3B(235, 235, 235));
    buysLabel->setVisible(true);
    // The last state overrides the buying layout just made: picture, price and count disappear,
    // and two centred lines take their place.
    if (boughtCount >= buyLimit && fightsLeft < 1) {
        buysLabel->setVisible(false);
        buyPicture->setVisible(false);
        priceLabel->setVisible(false);
        labelA->setPosition(at(259.f, 72.f));
        labelA->setAnchorPoint(at(0.5f, 0.5f));
        ResultCardRules::fitLabel(labelA, textOf("globalstr1389"), font(), 19.f, 300.f);
        labelB->setPosition(at(259.f, 42.f));
        ResultCardRules::fitLabel(labelB, textOf("globalstr1369"), font(), 20.f, 300.f);
        labelB->setVisible(true);
    }
}

// Tests a point in the touch's coordinates, edges included. With the box at 381, 136 the fight
// button covers x 485 to 795 and y 157 to 232.
bool MirrorPopup::inside(int button, float x, float y) const {
    const float bx = static_cast<float>(boxX);
    const float by = static_cast<float>(boxY);
    switch (button) {
        case CLOSE: return x >= bx + 419.f && x <= bx + 559.f && y >= by + 382.f && y <= by + 522.f;
        case FIGHT: return x >= bx + 104.f && x <= bx + 414.f && y >= by + 21.f && y <= by + 96.f;
        default: return false;
    }
}

bool MirrorPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A press reads the counts of the fight just bought.
    if (textsPending) showCounts();
    const engine::Vec2 point = touch->getLocation();
    if (inside(CLOSE, point.x, point.y)) {
        pressCover->setTexture("ButtonCover/xcover.png");
        pressCover->setAnchorPoint(at(0.f, 0.f));
        pressCover->setPosition(at(469.f, 402.f));
        pressCover->setVisible(true);
        pressedButton = CLOSE;
    } else if (inside(FIGHT, point.x, point.y)) {
        pressCover->setTexture("ButtonCover/enhancecover.png");
        pressCover->setAnchorPoint(at(0.f, 0.f));
        pressCover->setPosition(at(104.f, 21.f));
        pressCover->setVisible(true);
        pressedButton = FIGHT;
    }
    // The touch is claimed even when it hits no button, so its moves and its end are reported here
    // too; pressedButton then stays NONE and they do nothing.
    return true;
}

void MirrorPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == NONE) return;
    const engine::Vec2 point = touch->getLocation();
    // Sliding off the button hides the cover but keeps pressedButton, so sliding back shows it
    // again and the release still counts.
    pressCover->setVisible(inside(pressedButton, point.x, point.y));
}

void MirrorPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    pressCover->setVisible(false);
    const int button = pressedButton;
    pressedButton = NONE;
    // A button acts only when the touch ends on the one where it began.
    if (button == NONE || !inside(button, point.x, point.y)) return;
    if (button == FIGHT) {
        pressFight();
        whatpopupFunction();
    } else {
        sound.normalbuttonsound();
        // Closing takes the popup out of its parent, which may free it, so no member is touched
        // after this call.
        close();
    }
}

// Chooses by the same counts the texts were laid out from: enter with a fight left, buy while the
// limit allows it, otherwise open the diamond popup. With a limit of 5 and 5 bought, 0 == 5 - 5
// leads to that last case.
void MirrorPopup::pressFight() {
    if (fightsLeft >= 1) {
        sound.normalbuttonsound();
        savedata.setsendvalue1(CONTENTS_MIRROR);
        startRequest(kFightCode);
    } else if (fightsLeft == 0 && boughtCount < buyLimit) {
        // Owning exactly the price is enough. Nothing is deducted here; the diamonds are taken
        // when the answer arrives.
        if (savedata.getmydiavalue() < price) showAlarm(3);
        else startRequest(kBuyCode);
    } else if (fightsLeft == boughtCount - buyLimit) {
        sound.normalbuttonsound();
        savedata.setpopuptouchcnt(1);
        clearBanner();
        addDiaPopup();
    }
}

void MirrorPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key is ignored while a request is loading or while an earlier back press is still
    // being counted down. Setting the count to 3 below makes this same check turn away a further
    // press until it is 0 again.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || savedata.getfullloadingcnt() >= 1) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    close();
}

void MirrorPopup::close() {
    clearBanner();
    removeFromParent();
}

void MirrorPopup::clearBanner() {
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
}

void MirrorPopup::startRequest(int code) {
    ServerWait::start(code, 1);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) {
        toOrigin(runner);
        addChild(runner, 100000);
    }
}

void MirrorPopup::showAlarm(int kind) {
    // The kind travels through the stored value because create takes no argument, so it has to be
    // set first.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        toOrigin(alarm);
        addChild(alarm, 99999);
    }
}

void MirrorPopup::addDiaPopup() {
    if (engine::Node* shop = ResultLinks::diaPopup()) {
        shop->setAnchorPoint(at(0.f, 0.f));
        // Converting the origin places the shop at the screen's corner even if this popup itself
        // is not there.
        shop->setPosition(convertToNodeSpace(at(0.f, 0.f)));
        addChild(shop, 99999);
    }
}

void MirrorPopup::scheduleFunction(float) {
    if (textsPending) showCounts();
    BackKeyGuard::countDown();

    if (answered(savedata, kBuyCode)) {
        // The wait is cleared before the answer is handled: while the code and counts stay as they
        // are, answered holds on every frame and the price would be taken again.
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == 1) {
            const int levelBefore = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
            // The price is added to the vip points and taken from the diamonds: at a price of 100,
            // 450 points become 550 and 300 diamonds become 200. Both use the price of the buy
            // just made, so this has to come before serverFunction replaces it.
            savedata.setmyvippoint(savedata.getmyvippoint() + price);
            const int levelAfter = valuedata.vipcntFunction(savedata.getmyvippoint(), 1);
            savedata.setmydiavalue(savedata.getmydiavalue() - price);
            savedata.setmainvaluenew(3);
            // A buy that raises the vip level opens the diamond popup in place of the usual
            // banner.
            if (levelAfter > levelBefore) {
                savedata.setrealtempvalue5(1);
                addDiaPopup();
            } else {
                showAlarm(1);
            }
            // Read again only after the points have grown, so that a new vip level already counts
            // in the buy limit.
            serverFunction();
            // The answer's frame already makes the banner: the texts are laid out on the next one.
            textsPending = true;
        } else {
            showAlarm(70);
        }
    }
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);
    if (answered(savedata, kFightCode)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 1) {
            // The member and the stored count go down together, so a later serverFunction reads
            // the same number. A refused fight costs nothing.
            --fightsLeft;
            savedata.settodaycontentsuse(CONTENTS_MIRROR, savedata.gettodaycontentsuse(CONTENTS_MIRROR) - 1);
            ResultLinks::addLoadingPopup(this, engine::Vec2(0.f, 0.f));
        } else {
            showAlarm(verdict == kRefused ? 191 : 70);
        }
    }
    // The fading flag is never reset, so the popup starts the change to the battle only once, even
    // if the count becomes 1 again during the fade.
    if (savedata.getloadingcnt() == 1 && !fading) {
        savedata.setloadingcnt(0);
        fading = true;
        LoadingPopup::fadeToBattle(this, [this] { goToMirrorScene(); });
    }
}

void MirrorPopup::goToMirrorScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_MIRROR);
}
