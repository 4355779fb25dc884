// The tower scene's touches, the back key, the sweep button and the per-frame tick.
#include <string>

#include "battle/BATTLE_TYPE.h"
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "contents/MuhanTopScene.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "lobby/InformationPopup.h"
#include "lobby/MainScene.h"
#include "net/ReloadCode.h"
#include "net/ReloadPopup.h"
#include "net/ServerLoadingPopup.h"
#include "net/ServerWait.h"
#include "net/TowerRewardRoll.h"
#include "pvp/RankingPopup.h"
#include "ui/AlarmPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/PopupPlacement.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

using engine::Vec2;

// Topic number handed to InformationPopup when the help button is released.
constexpr int kHelpTopic = 23;
// Server verdicts as scheduleFunction reads them after requests 22 and 115: kGranted goes on to
// the next scene, kRefused shows message 191, and other values show message 70.
constexpr int kRefused = 10000;
constexpr int kGranted = 1;
// A refresh value of 99 is left in place by the tick, which neither clears it nor redraws the
// numbers for it.
constexpr int kKeptRefresh = 99;
const engine::Color3B kPressedTint(130, 130, 130);

// Bounds in the scene's own coordinates, with y growing upward. Points on an edge count as inside.
struct Area {
    float left, right, bottom, top;
};

// The press cover of a button: picture, place and whether it hangs from its top-left corner.
struct Cover {
    const char* file;
    float x, y;
    bool topLeft;
};

// Except for BACK, the place is the lower left corner of the same button's area in inside(), so
// the two tables have to be changed together: ENTER is at 1058, 121 in both. CHECKBOX, HELP and
// NONE get a null file, which showPressed takes as "no cover".
Cover coverOf(int button) {
    switch (button) {
        case MuhanTopScene::BACK: return {"ButtonCover/backbuttoncover.png", 10.f, 716.f, true};
        case MuhanTopScene::FIRST_RANKING: return {"ButtonCover/rankingbuttoncover.png", 604.f, 23.f, false};
        case MuhanTopScene::SECOND_RANKING: return {"ButtonCover/enhancecover.png", 774.f, 23.f, false};
        case MuhanTopScene::TOP_ROW: return {"ButtonCover/okcover.png", 1058.f, 481.f, false};
        case MuhanTopScene::MIDDLE_ROW: return {"ButtonCover/okcover.png", 1058.f, 301.f, false};
        case MuhanTopScene::ENTER: return {"ButtonCover/okcover.png", 1058.f, 121.f, false};
        default: return {nullptr, 0.f, 0.f, false};
    }
}

}  // namespace

// ----- touches ----------------------------------------------------------------------------------

bool MuhanTopScene::inside(int button, float x, float y) const {
    Area area{};
    switch (button) {
        case CHECKBOX: area = {1100.f, 1300.f, 30.f, 94.f}; break;
        case BACK: area = {0.f, 160.f, 620.f, 720.f}; break;
        case HELP: {
            // The help area follows the width of the title, so it moves with the text: a title 200
            // wide puts the left edge at kTitleLeft + 200 + kHelpGap. Without a label the width
            // counts as 0.
            const float title = titleLabel ? titleLabel->getContentSize().width : 0.f;
            const float left = kTitleLeft + title + kHelpGap;
            area = {left, left + 120.f, 630.f, 720.f};
            break;
        }
        case FIRST_RANKING: area = {604.f, 765.f, 23.f, 98.f}; break;
        case SECOND_RANKING: area = {774.f, 1084.f, 23.f, 98.f}; break;
        case TOP_ROW: area = {1058.f, 1246.f, 481.f, 553.f}; break;
        case MIDDLE_ROW: area = {1058.f, 1246.f, 301.f, 373.f}; break;
        case ENTER: area = {1058.f, 1246.f, 121.f, 193.f}; break;
        default: return false;
    }
    return x >= area.left && x <= area.right && y >= area.bottom && y <= area.top;
}

// The checkbox is tested first but gives way to another button that also holds the point. Among
// the others the first in list order wins, and NONE comes back when nothing is hit.
int MuhanTopScene::buttonAt(float x, float y) const {
    int found = NONE;
    if (inside(CHECKBOX, x, y)) found = CHECKBOX;
    // The rows are listed from top to bottom while rowEnterable counts from the bottom: ENTER (r =
    // 2) reads rowEnterable[0] and TOP_ROW (r = 0) reads rowEnterable[2]. A row whose entry is not
    // 1 cannot be pressed at all.
    const int rowOf[3] = {TOP_ROW, MIDDLE_ROW, ENTER};
    for (int button : {BACK, HELP, FIRST_RANKING, SECOND_RANKING, TOP_ROW, MIDDLE_ROW, ENTER}) {
        if (found != NONE && found != CHECKBOX) break;
        bool needsMet = true;
        for (int r = 0; r < 3; ++r) {
            if (button == rowOf[r]) needsMet = rowEnterable[static_cast<size_t>(2 - r)] == 1;
        }
        if (needsMet && inside(button, x, y)) found = button;
    }
    return found;
}

// HELP tints its own picture. The buttons with a cover share the one pressCover sprite, so a
// single one of them can look pressed at a time. For NONE and the checkbox nothing happens, which
// lets the touch handlers call this without checking first.
void MuhanTopScene::showPressed(int button, bool pressed) {
    if (button == HELP) {
        if (helpButton) helpButton->setColor(pressed ? kPressedTint : engine::Color3B::WHITE);
        return;
    }
    const Cover cover = coverOf(button);
    if (!cover.file || !pressCover) return;
    // Only a press sets up the sprite; a release just hides it and leaves the last picture and
    // place on it.
    if (pressed) {
        pressCover->setTexture(cover.file);
        pressCover->setAnchorPoint(cover.topLeft ? Vec2(0.f, 1.f) : Vec2(0.f, 0.f));
        pressCover->setPosition(Vec2(cover.x, cover.y));
    }
    pressCover->setVisible(pressed);
}

// Remembers the button under the finger until the touch ends. The touch is claimed even when no
// button is hit.
bool MuhanTopScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const Vec2 at = touch->getLocation();
    // The areas are in scene coordinates, so the wide-screen offset and the scene's own height are
    // taken off. With an offset of 100, a touch at x 1158 becomes 1058, the left edge of ENTER.
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = at.y - getPositionY();
    pressedButton = buttonAt(x, y);
    // The checkbox sounds when pressed; the other buttons sound in releaseButton.
    if (pressedButton == CHECKBOX) sound.normalbuttonsound();
    showPressed(pressedButton, true);
    return true;
}

// Only the button the touch began on is followed: sliding off hides its pressed look, sliding back
// shows it again, and sliding onto another button does not press that one.
void MuhanTopScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == NONE) return;
    const Vec2 at = touch->getLocation();
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    showPressed(pressedButton, inside(pressedButton, x, at.y - getPositionY()));
}

// A button fires only when the finger lifts inside the button it began on. pressedButton is
// cleared before releaseButton runs, so whatever that opens or starts finds no button held.
void MuhanTopScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int button = pressedButton;
    showPressed(button, false);
    pressedButton = NONE;
    const Vec2 at = touch->getLocation();
    const float x = at.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    if (button != NONE && inside(button, x, at.y - getPositionY())) releaseButton(button);
}

// Shared by the touches and the back key. Nothing here waits for the server: the requests end in
// scheduleFunction once their answer is in.
void MuhanTopScene::releaseButton(int button) {
    GameManager* manager = GameManager::getInstance();
    switch (button) {
        case CHECKBOX:
            // The repeat flag flips only while the checkbox is on screen, so that the flag and its
            // check mark change together.
            if (engine::Node* box = getChildByTag(kCheckboxTag)) {
                manager->towerAutoRepeat = manager->towerAutoRepeat ? 0 : 1;
                if (engine::Node* check = box->getChildByTag(kCheckImageTag)) check->setVisible(manager->towerAutoRepeat != 0);
            }
            break;
        case HELP:
            sound.normalbuttonsound();
            InformationPopup::openOn(this, kHelpTopic, true);
            break;
        case FIRST_RANKING:
        case SECOND_RANKING:
            sound.normalbuttonsound();
            // Both values are set before request 38 starts. The tick reads sendrankcnt again when
            // the answer comes, to pick the ranking to open.
            savedata.setwhatrankcnt(1);
            savedata.setsendrankcnt(button == FIRST_RANKING ? 8 : 9);
            startRequest(38, true);
            break;
        case TOP_ROW:
        case MIDDLE_ROW:
            sound.normalbuttonsound();
            showMessage(162, true);
            break;
        case ENTER:
            sound.normalbuttonsound();
            // Without a ticket the press ends here with message 44, before anything is sent.
            if (savedata.getmyticketvalue() < 1) {
                showMessage(44, true);
                break;
            }
            savedata.setsendticketcnt(1);
            startRequest(22, false);
            break;
        case BACK:
            sound.normalbuttonsound();
            // Leaving starts with a request; the scene is popped by the tick when 36 is answered.
            startRequest(36, false);
            break;
        default:
            break;
    }
}

// The back key takes the same way as the BACK button, sound included, but only while the back
// button counter stands at 0.
void MuhanTopScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    releaseButton(BACK);
}

// ----- requests and messages --------------------------------------------------------------------

bool MuhanTopScene::answered(int code) const {
    // The wait values are shared by all requests, so the code must match as well as the count.
    // Otherwise full counts left by a different request would pass for this one's answer.
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

// With atWindowEdge the popup is moved left by the wide-screen offset, which cancels the offset
// the scene stands at: an offset of 100 gives x = -100.
void MuhanTopScene::startRequest(int code, bool atWindowEdge) {
    ServerWait::start(code, 1);
    const float x = atWindowEdge ? static_cast<float>(-GameManager::getInstance()->winWidthOffset) : 0.f;
    PopupPlacement::addTo<ServerLoadingPopup>(this, Vec2(x, 0.f), 100000);
}

// The alarm value is reset only when a banner is really there to be removed.
void MuhanTopScene::removeBanner() {
    if (engine::Node* banner = getChildByTag(kBannerTag)) {
        savedata.setalarmnew(0);
        banner->removeFromParent();
    }
}

// The kind reaches the popup through savedata, not through the call that adds it, so it is set
// first. A tagged message replaces the tagged one before it; an untagged one carries -1 and is not
// found by removeBanner.
void MuhanTopScene::showMessage(int kind, bool tagged) {
    if (tagged) removeBanner();
    savedata.setalarmcnt(kind);
    const Vec2 at(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f);
    PopupPlacement::addTo<AlarmPopup>(this, at, 99999, tagged ? kBannerTag : -1);
}

// ----- the sweep --------------------------------------------------------------------------------

void MuhanTopScene::createSotangButton() {
    // Removing the old menu first makes the call repeatable: it rebuilds the button with the
    // present count, or leaves none when the test below fails.
    removeChildByTag(kSweepMenuTag, true);
    const int best = savedata.getTopMuhanStage();
    // A sweep needs a best floor above 1 that is not behind the current one: with a best of 10,
    // floors up to 10 show the button and floor 11 does not.
    if (best <= 1 || savedata.getMuhanStage() > best) return;
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    // The scene already stands at the wide-screen offset: the menu takes no second one.
    menu->setwinWidthOffset(0);
    menu->setTag(kSweepMenuTag);
    addChild(menu, 100);

    RQMenuItem* button = RQMenuItem::create("Popup/vspopup_1.png", "Popup/vspopup_1_c.png",
                                            [this](engine::Ref* sender) { onClickSotang(sender); });
    button->setAnchorPoint(Vec2(0.f, 0.f));
    button->setPosition(Vec2(1060.f, 200.f));
    const float middle = button->getContentSize().height / 2.f;
    engine::Sprite* ticket = engine::Sprite::create("Popup/quest8.png");
    ticket->setAnchorPoint(Vec2(0.f, 0.5f));
    ticket->setPosition(Vec2(20.f, middle));
    button->addChild(ticket);

    const std::string count = std::to_string(savedata.getmysotangvalue());
    const std::string fontFile = GameManager::getInstance()->getLanguageString3();
    float size = 27.f;
    engine::Label* label = engine::Label::createWithTTF(count, fontFile, size);
    // The count shrinks one point at a time from 27 until it is at most 100 wide. The lower bound
    // of 1 ends the loop even if the text never fits.
    while (label->getContentSize().width > 100.f && size > 1.f) {
        size -= 1.f;
        label->setTTFConfig(engine::TTFConfig(fontFile, size));
        label->setString(count);
    }
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f), 0);
    label->setColor(engine::Color3B(235, 235, 235));
    label->setAnchorPoint(Vec2(0.f, 0.5f));
    label->setPosition(Vec2(95.f, middle));
    button->addChild(label);
    menu->addChild(button);
}

void MuhanTopScene::onClickSotang(engine::Ref*) {
    const int sweeps = savedata.getmysotangvalue();
    const int tickets = savedata.getmyticketvalue();
    // The case of both lacking comes first, since either single test would catch it too: 0 sweeps
    // and 0 tickets give 45, 3 and 0 give 44, 0 and 3 give 42.
    if (sweeps <= 0 && tickets <= 0) return showMessage(45, false);
    if (tickets <= 0) return showMessage(44, false);
    if (sweeps <= 0) return showMessage(42, false);
    // The floor's rewards are rolled once, here: every sending of this sweep reports the same.
    TowerRewardRoll::put(TowerRewardRoll::Report::Sweep, savedata.getMuhanStage());
    // The reload state is kept across ServerWait::start and put back, so starting a sweep does not
    // change it. startRequest does not do this, which is why the steps are written out here.
    const int reload = savedata.getreloadonoff();
    ServerWait::start(115, 1);
    savedata.setreloadonoff(reload);
    PopupPlacement::addTo<ServerLoadingPopup>(this, Vec2(0.f, 0.f), 100000);
}

// ----- the tick ---------------------------------------------------------------------------------

void MuhanTopScene::scheduleFunction(float) {
    GameManager* manager = GameManager::getInstance();
    engine::Director* director = engine::Director::getInstance();
    // One code is current at a time, so a frame handles at most one answer. The branches that
    // leave the scene return at once and skip the rest of the tick.
    if (answered(38)) {
        // sendrankcnt has to be read before the next line clears it. Anything other than 8 opens
        // ranking 9.
        savedata.setwhatrankcnt(savedata.getsendrankcnt() == 8 ? 8 : 9);
        savedata.setsendrankcnt(0);
        ServerWait::clear();
        PopupPlacement::addTo<RankingPopup>(this, Vec2(0.f, 0.f));
    } else if (answered(22)) {
        ServerWait::clear();
        // The verdict is read after the wait is cleared, so ServerWait::clear has to leave this
        // value alone.
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == kGranted) {
            savedata.setnormalstrongcnt(0);
            // When this returns false the scene stays and the tick goes on.
            if (BattleScene::replaceWhenBuilt(BATTLE_TYPE_INFINITETOWER)) return;
        } else if (verdict == kRefused) {
            showMessage(191, false);
        } else {
            // Any other verdict is a refusal too, as the tower's result takes it.
            if (verdict != 0) engine::log("!!!! tower ticket check answered %d: refused", verdict);
            showMessage(70, true);
        }
    } else if (answered(36)) {
        ServerWait::clear();
        // The lobby's figures are brought up to date before the pop uncovers it. The cast yields
        // null when no main scene is alive, and the update is then skipped.
        if (auto* town = dynamic_cast<MainScene*>(manager->liveMainScene)) {
            town->tickettimeFunction();
            town->valueFunction();
        }
        manager->towerSceneOpen = 0;
        director->popScene();
        return;
    } else if (answered(115)) {
        ServerWait::clear();
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == kGranted) {
            // These three are set first, so that they are in place while the result scene is being
            // built.
            manager->towerSweepMode = 1;
            savedata.setwhatcontentcnt(BATTLE_TYPE_INFINITETOWER);
            savedata.setgameovercnt(1);
            if (GameOverScene::replaceWhenBuilt()) return;
        } else {
            showMessage(verdict == kRefused ? 191 : 70, false);
        }
    }

    // The state goes back to normal at once, so one retry adds one popup. The loaded count starts
    // again from 0 because answered() compares it with the full count; the request code stays as
    // it was.
    if (savedata.getreloadonoff() == RELOAD_RETRY) {
        savedata.setreloadonoff(RELOAD_NORMAL);
        savedata.setnowloadingcnt(0);
        PopupPlacement::addTo<ServerLoadingPopup>(this, Vec2(static_cast<float>(-manager->winWidthOffset), 0.f), 100000);
    }
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // Marking the popup as shown keeps the next frame from adding a second one.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        if (ReloadPopup* popup = ReloadPopup::create()) {
            popup->setPopupType(0);
            popup->setAnchorPoint(Vec2(0.f, 0.f));
            popup->setPosition(Vec2(static_cast<float>(-manager->winWidthOffset), 0.f));
            addChild(popup, 99999);
        }
    }
    BackKeyGuard::countDown();
    // The cover loses 20 a tick, and a rest below 20 drops to 0 so that the value never turns
    // negative and wraps in the cast. From 255 it passes 235 and ends 15, 0 after 13 ticks.
    if (fadeAlpha > 0) {
        fadeAlpha = fadeAlpha < 20 ? 0 : fadeAlpha - 20;
        if (fadeCover) fadeCover->setOpacity(static_cast<uint8_t>(fadeAlpha));
    }
    const int refresh = savedata.getmainvaluenew();
    if (refresh != 0 && refresh != kKeptRefresh) {
        savedata.setmainvaluenew(0);
        numbervalueFunction();
    }
}
