// The stage and tower result's controls: the back key, the press feedback and release of its
// hit rectangles, and the buttons' actions (repeat, retry, next stage, lobby, all-check, the tips
// and the tower's three controls).
#include "battle/GameOverScene.h"
#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerLoadingPopup.h"
#include "net/TowerRewardRoll.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"

namespace {

// An upright rectangle whose edges belong to it, measured from the left of the layout: the touch
// handlers take winWidthOffset off x before they ask.
struct Area {
    float left;
    float right;
    float bottom;
    float top;
};

bool within(const Area& a, float x, float y) { return x >= a.left && x <= a.right && y >= a.bottom && y <= a.top; }

}  // namespace

// Pure geometry: it does not know whether the control is on show, so a caller that cares must ask
// separately. NONE and unlisted controls are never hit.
bool GameOverScene::inside(int control, float x, float y) const {
    // The three tip areas move sideways with the tips: at a shift of 100, TIP1 reaches from x =
    // 350 to 475.
    const float tips = static_cast<float>(tipShift);
    switch (control) {
        case ALL_CHECK: {
            // The button is 242 wide, from 419 to 661 on a stage result and from 519 to 761 on a
            // tower result. It has no lower limit, so a touch below it down to the screen's edge
            // counts.
            const float from = towerResult() ? 519.f : 419.f;
            return x >= from && x <= from + 242.f && y <= 100.f;
        }
        case REPEAT:
        // Both states of the repeat button share one area. The four stage buttons below one
        // another are 107 high and 140 apart.
        case REPEAT_RUNNING: return within({1100.f, 1230.f, 517.f, 624.f}, x, y);
        case RETRY: return within({1100.f, 1230.f, 377.f, 484.f}, x, y);
        case NEXT: return within({1100.f, 1230.f, 237.f, 344.f}, x, y);
        case MAIN: return within({1100.f, 1230.f, 97.f, 204.f}, x, y);
        case TIP1: return within({tips + 250.f, tips + 375.f, 307.f, 444.f}, x, y);
        case TIP2: return within({tips + 250.f, tips + 375.f, 175.f, 306.f}, x, y);
        case TIP3: return within({tips + 250.f, tips + 375.f, 40.f, 174.f}, x, y);
        case TOWER_CLOSE: return within({400.f, 590.f, 20.f, 90.f}, x, y);
        case TOWER_AGAIN: return within({690.f, 860.f, 20.f, 90.f}, x, y);
        case TOWER_REPEAT: return within({920.f, 1070.f, 20.f, 90.f}, x, y);
        default: return false;
    }
}

bool GameOverScene::towerControlShown(int control) const {
    // Whatever is neither close nor again is taken for the repeat box, so pass nothing but tower
    // controls here.
    const int tag = control == TOWER_CLOSE ? kTowerCloseTag : control == TOWER_AGAIN ? kTowerAgainTag : kTowerRepeatTag;
    const engine::Node* node = getChildByTag(tag);
    // A control that was not built counts as not shown.
    return node && node->isVisible();
}

void GameOverScene::setControlTint(int control, const engine::Color3B& color) {
    switch (control) {
        case ALL_CHECK:
            if (allCheckButton) allCheckButton->setColor(color);
            // The label's resting colour is a light grey, not pure white, so a request to reset to
            // white is turned into 235 for the label while the button gets true white.
            if (allCheckLabel) allCheckLabel->setColor(color == engine::Color3B::WHITE ? engine::Color3B(235, 235, 235) : color);
            break;
        case REPEAT:
        // The four buttons are used without a null test, so they must have been made before a
        // press on them is tinted.
        case REPEAT_RUNNING: buttons[0]->setColor(color); break;
        case RETRY: buttons[1]->setColor(color); break;
        case NEXT: buttons[2]->setColor(color); break;
        case MAIN: buttons[3]->setColor(color); break;
        case TOWER_CLOSE:
        case TOWER_AGAIN:
            if (engine::Node* node = getChildByTag(control == TOWER_CLOSE ? kTowerCloseTag : kTowerAgainTag)) {
                node->setColor(color);
            }
            break;
        // The tower's repeat box and the tips have no tint; the tips show their press through
        // tipCover.
        default: break;
    }
}

// Colours the buttons from the given index to the lobby button; 0 takes all four.
void GameOverScene::tintButtons(const engine::Color3B& color, int from) {
    for (int i = from; i < 4; ++i) buttons[i]->setColor(color);
}

// A tag without a child is passed over, so onAllCheckClick and leaveRule can call this for stage
// results too.
void GameOverScene::showTowerControls() {
    for (int tag : {kTowerCloseTag, kTowerAgainTag, kTowerRepeatTag})
        if (engine::Node* node = getChildByTag(tag)) node->setVisible(true);
}

// The wait is registered before the runner is added. The runner lies at z 100000, above the stage
// popup at 99999.
void GameOverScene::startRequest(int code, int replies) {
    ServerWait::start(code, replies);
    if (ServerLoadingPopup* runner = ServerLoadingPopup::create()) addPopup(runner, 100000);
}

// The tower's next sweep starts as every request does, except that reloadonoff is left as it
// stands.
void GameOverScene::startTowerSweep() {
    // A sweep still out keeps its roll: a second start would roll the rows shown and granted here
    // anew while the sending still reports the first.
    if (ScreenRequests::stands(115)) return;
    // The floor's rewards are rolled once, here: every sending of this sweep reports the same.
    TowerRewardRoll::put(TowerRewardRoll::Report::Sweep, savedata.getMuhanStage());
    const int reload = savedata.getreloadonoff();
    startRequest(115, 1);
    savedata.setreloadonoff(reload);
}

void GameOverScene::openStagePopup() {
    if (engine::Node* popup = ResultLinks::stagePopup()) {
        // The scene's content is shifted right by winWidthOffset, as the touch handlers show, so
        // the popup moves left by the same amount to start at that offset's origin.
        popup->setAnchorPoint(engine::Vec2(0.f, 0.f));
        popup->setPosition(engine::Vec2(static_cast<float>(-GameManager::getInstance()->winWidthOffset), 0.f));
        addChild(popup, 99999);
    }
}

void GameOverScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!tutorialFinished()) {
        showAlarm(65);
        return;
    }
    // Any nonzero value keeps the key from acting here. The 3 set below therefore blocks a second
    // press until something resets it.
    if (savedata.getbackbuttoncnt() != 0) return;
    // Before phase 2 no card has been dealt, and a nonzero continueFrames means the player is
    // already on the way out.
    if (key != engine::KeyCode::KEY_BACK || phase < 2 || continueFrames != 0) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    leaveRule();
}

void GameOverScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    const engine::Color3B grey(130, 130, 130);
    switch (pressedButton) {
        case ALL_CHECK: {
            const bool in = x >= 419.f && x <= 661.f && y <= 100.f;
            setControlTint(ALL_CHECK, in ? grey : engine::Color3B::WHITE);
            break;
        }
        case REPEAT:
        case REPEAT_RUNNING:
        case RETRY:
        case NEXT:
        case MAIN:
            // The press survives leaving the area: the tint comes back when the finger does, and
            // the release decides.
            setControlTint(pressedButton, inside(pressedButton, x, y) ? grey : engine::Color3B::WHITE);
            break;
        case TOWER_CLOSE:
        case TOWER_AGAIN:
            if (!towerControlShown(pressedButton)) break;
            if (inside(pressedButton, x, y)) {
                setControlTint(pressedButton, grey);
            } else {
                setControlTint(pressedButton, engine::Color3B::WHITE);
                // Unlike the stage buttons, a tower button drops the press as soon as the finger
                // slides off, so sliding back and releasing does nothing.
                pressedButton = NONE;
            }
            break;
        case TIP1:
        case TIP2:
        case TIP3:
            tipCover->setVisible(inside(pressedButton, x, y));
            break;
        default:
            break;
    }
}

void GameOverScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    // The press feedback is cleared before the release is judged, so letting go outside a control
    // restores the looks as well.
    tipCover->setVisible(false);
    if (won()) setControlTint(ALL_CHECK, engine::Color3B::WHITE);
    if (pressedButton >= REPEAT && pressedButton <= MAIN) tintButtons(engine::Color3B::WHITE, 0);

    // The press is copied and cleared first, so no early return below can leave it standing for
    // the next touch.
    const int control = pressedButton;
    pressedButton = NONE;
    // An action needs the release to fall in the area of the control that was pressed.
    if (control == NONE || !inside(control, x, y)) return;
    GameManager* manager = GameManager::getInstance();

    if (towerResult()) {
        switch (control) {
            case ALL_CHECK: onAllCheckClick(); break;
            case TOWER_CLOSE:
                sound.normalbuttonsound();
                if (savedata.getbackmainsoundonoff() == 0) sound.backmainsound();
                engine::Director::getInstance()->replaceScene(ResultLinks::towerScene());
                // The scene has just been told to give way, so nothing more is done on it.
                return;
            case TOWER_AGAIN:
                sound.normalbuttonsound();
                towerAgain();
                if (towerControlShown(TOWER_AGAIN)) setControlTint(TOWER_AGAIN, engine::Color3B::WHITE);
                break;
            case TOWER_REPEAT:
                sound.normalbuttonsound();
                if (engine::Node* box = getChildByTag(kTowerRepeatTag); box && box->isVisible()) {
                    // The choice is kept in the GameManager rather than in this scene, so it is
                    // still there when the next result is built.
                    manager->towerAutoRepeat = manager->towerAutoRepeat ? 0 : 1;
                    if (engine::Node* mark = box->getChildByTag(kCheckMarkTag)) mark->setVisible(manager->towerAutoRepeat);
                }
                break;
            case MAIN: onMainClick(); break;
            default: break;
        }
    } else {
        switch (control) {
            case ALL_CHECK: onAllCheckClick(); break;
            case REPEAT:
            case REPEAT_RUNNING: onRepeatClick(); break;
            case RETRY: onRetryClick(); break;
            case NEXT: onNextClick(); break;
            case MAIN: onMainClick(); break;
            default: break;
        }
    }

    if (control >= TIP1 && control <= TIP3) {
        sound.normalbuttonsound();
        if (!tutorialFinished()) {
            showAlarm(65);
            return;
        }
        if (control == TIP1) {
            savedata.setgeardeptouchcnt(1);
            savedata.setgearbackbuttononoff(1);
            savedata.setfirstgeardep(1);
            startRequest(49, 2);
        } else {
            // Both tips send the same lobby request. What sets them apart is stored beforehand: a
            // saved value for TIP2, exitTarget for TIP3.
            if (control == TIP2) savedata.setgameovermovecnt(1);
            else exitTarget = 3;
            startRequest(36, 1);
        }
    }
}

// Opens all remaining cards in one go. Phase 3 is what lets a later lobby press leave at once, and
// the counter is reset to scale 1 with its pulse started anew for the 0 it now shows.
void GameOverScene::onAllCheckClick() {
    showTowerControls();
    cardsLeft = 0;
    showCounter(0);
    counterPulse = 1;
    counterShrinking = 0;
    counterScale = 1.f;
    phase = 3;
    if (allCheckButton) allCheckButton->setVisible(false);
    turnAllFaceDown();
}

// Leaving at once once every card is open (or after a defeat); else the continuation turns the
// rest over first and leaves by itself.
void GameOverScene::leaveRule() {
    // The way to town waits for its user read on this scene: a next floor due meanwhile would take
    // that wait over and spend a ticket (and a sweep ticket) on the way out.
    stopTowerRepeat();
    if (phase == 3 || lost()) {
        startRequest(36, 1);
        return;
    }
    // A nonzero count starts the continuation and also makes onKeyReleased ignore the back key
    // from here on.
    continueFrames = 1;
    if (allCheckButton) allCheckButton->setVisible(false);
    showTowerControls();
    tintButtons(engine::Color3B(130, 130, 130), 0);
}

void GameOverScene::onMainClick() {
    // The lobby button answers at tutorial steps 5 and 13 and after the tutorial (999); at other
    // steps it gives the alarm.
    const int step = savedata.gettutorialcnt();
    if (step != 5 && step != 13 && step != 999) {
        showAlarm(65);
        return;
    }
    if (step == 5 || step == 13) {
        if (hand) hand->setVisible(false);
        if (handHint) handHint->setVisible(false);
    }
    sound.normalbuttonsound();
    leaveRule();
}

void GameOverScene::onRepeatClick() {
    // Switches the repeat off just after a win with it running; in the other cases, a defeat
    // included, it goes through makeRepeat.
    if (repeatOn() && won()) makeNotRepeat();
    else makeRepeat();
}

// Also stores the stage to fight in values 8 and 9. At difficulty 1 this happens once the checks
// have passed; at the others it comes first, so a refusal leaves them written.
bool GameOverScene::mayFightAgain() {
    if (difficulty == 1) {
        if (!tutorialFinished()) {
            showAlarm(65);
            return false;
        }
        if (savedata.getmyticketvalue() < 1) {
            showAlarm(44);
            return false;
        }
        savedata.setrealtempvalue8(resultChapter);
        savedata.setrealtempvalue9(resultStage);
        return true;
    }
    savedata.setrealtempvalue8(resultChapter);
    savedata.setrealtempvalue9(resultStage);
    // Outside difficulty 1 a gear stage cannot be fought again. This is tested before the tickets,
    // so such a stage without tickets gives alarm 102, not 44.
    if (ResultCardRules::isGearStage(resultStage)) {
        showAlarm(102);
        return false;
    }
    if (savedata.getmyticketvalue() < 1) {
        showAlarm(44);
        return false;
    }
    return true;
}

void GameOverScene::onRetryClick() {
    if (!mayFightAgain()) return;
    sound.normalbuttonsound();
    // Value 10 is 1 here, the same as onNextClick stores for a stage below getnowstage.
    savedata.setrealtempvalue10(1);
    savedata.setrealtempvalue16(1);
    openStagePopup();
}

void GameOverScene::onNextClick() {
    // While the automatic repeat is on, the press is ignored without an alarm.
    if (repeatOn()) return;
    const int step = savedata.gettutorialcnt();
    if (step != 4 && step != 999) {
        showAlarm(65);
        return;
    }
    int nextChapter = resultChapter;
    int nextStage = resultStage + 1;
    // A chapter has ten stages and there are seven chapters: 3-10 leads to 4-1, while 7-10 gives
    // alarm 26 before anything is stored.
    if (resultStage >= 10) {
        if (resultChapter >= 7) {
            showAlarm(26);
            return;
        }
        nextChapter = resultChapter + 1;
        nextStage = 1;
    }
    savedata.setrealtempvalue8(nextChapter);
    savedata.setrealtempvalue9(nextStage);
    if (savedata.getmyticketvalue() < 1) {
        showAlarm(44);
        return;
    }
    if (step == 4) {
        if (hand) hand->setVisible(false);
        if (handHint) handHint->setVisible(false);
    }
    // One running number over all chapters: 1-1 is 1, 3-10 is 30 and 4-1 is 31.
    const int index = nextChapter * 10 + nextStage - 10;
    // At difficulties 2 and 3 a gear stage below the progress is refused; one equal to the
    // progress or above it passes. With progress 31, stage number 30 is refused if it is a gear
    // stage.
    if ((difficulty == 2 || difficulty == 3) && ResultCardRules::isGearStage(nextStage) &&
        index < progressOf(difficulty)) {
        showAlarm(102);
        return;
    }
    sound.normalbuttonsound();
    savedata.setrealtempvalue10(index < savedata.getnowstage() ? 1 : 0);
    savedata.setrealtempvalue16(1);
    openStagePopup();
}

void GameOverScene::towerAgain() {
    GameManager* manager = GameManager::getInstance();
    const bool noTickets = savedata.getmyticketvalue() < 1;
    const bool noSweeps = savedata.getmysotangvalue() < 1;
    if (manager->towerSweepMode) {
        // A sweep needs a ticket and a sweep ticket, and each shortage has its own alarm, with
        // both missing tested first. The floor must also be no higher than the top floor, which
        // itself must be at least 2: with top floor 12, floor 12 can be swept and floor 13 gives
        // alarm 173.
        if (noSweeps && noTickets) showAlarm(45);
        else if (noTickets) showAlarm(44);
        else if (noSweeps) showAlarm(42);
        else if (savedata.getTopMuhanStage() >= 2 && savedata.getTopMuhanStage() >= savedata.getMuhanStage())
            startTowerSweep();
        else showAlarm(173);
        return;
    }
    // Fighting the floor costs no sweep ticket, so a shortage of those does not matter here.
    if (noTickets) {
        showAlarm(44);
        return;
    }
    savedata.setsendticketcnt(1);
    startRequest(22, 1);
}
