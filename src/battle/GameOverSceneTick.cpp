// The stage and tower result's tick: the request waits, the deal, the automatic continuation, the
// repeated stage battle and the tower's automatic repeat; and the touch-down that turns cards and
// records the control under the finger.
#include "battle/BattleScene.h"
#include "battle/GameOverScene.h"
#include "battle/LoadingPopup.h"
#include "battle/ResultCardRules.h"
#include "battle/ResultLinks.h"
#include "core/BattleMonsterManager.h"
#include "core/GameManager.h"
#include "core/ObjBattleMonsterInfo.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/RepeatOkPopup.h"
#include "ui/ScreenRequests.h"

namespace {

// The one failure value told apart: it brings alarm 191, while any other value than 1 brings alarm
// 70.
constexpr int kRefused = 10000;

// Both halves are needed. The code ties the answer to one request, so a step never takes another
// request's result, and the count must have reached its full value before the return value is
// read.
bool answered(const SaveData& savedata, int code) {
    return savedata.getwhatserverloading() == code && savedata.getnowloadingcnt() >= savedata.getfullloadingcnt();
}

}  // namespace

// The numbered steps run in this order on each tick. A step that replaces the scene returns at
// once, so that no later step works on a screen that is being left. Steps 8 and 9 come before 10
// because they set continueFrames, which step 10 reads in the same tick.
void GameOverScene::scheduleFunction(float) {
    // 1, 2: the next tower floor and the next tower sweep.
    if (answered(savedata, 22) && towerResult()) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == 1) {
            const int floor = savedata.getMuhanStage();
            bool found = false;
            // The battle is built only when some monster row carries the floor's number. A floor
            // past the last row therefore ends in alarm 163, and this screen stays.
            for (const ObjBattleMonsterInfo* row : BattleMonsterManager::getInstance()->getMonsterArray())
                if (row->nStage == floor) found = true;
            if (found) {
                savedata.setnormalstrongcnt(0);
                BattleScene::replaceWhenBuilt(BATTLE_TYPE_INFINITETOWER);
                return;
            }
            showAlarm(163);
        } else {
            showAlarm(savedata.getserverreturnvalue() == kRefused ? 191 : 70);
        }
    } else if (answered(savedata, 115)) {
        ServerWait::clear();
        if (savedata.getserverreturnvalue() == 1) {
            GameManager::getInstance()->towerSweepMode = 1;
            savedata.setwhatcontentcnt(BATTLE_TYPE_INFINITETOWER);
            savedata.setgameovercnt(1);
            // The sweep's result is shown by a fresh copy of this screen, so the mode and content
            // fields are set before it is built. When the replacement reports false, the tick
            // simply goes on here.
            if (GameOverScene::replaceWhenBuilt()) return;
        } else {
            showAlarm(savedata.getserverreturnvalue() == kRefused ? 191 : 70);
        }
    }

    // 3: the tutorial's pointer.
    if (!tutorialFinished() && hand && handHint) {
        // An even handPhase grows the hint and an odd one shrinks it, while the hand drifts one
        // unit a tick and then back. From 0.8 to 1 at 0.007 a tick takes 29 ticks, and so does the
        // way back, so the offsets cancel out and the hand does not wander off.
        if (handPhase % 2 == 0) {
            handScale += 0.007f;
            ++handDx;
            --handDy;
            if (handScale > 1.f) {
                handScale = 1.f;
                ++handPhase;
            }
        } else {
            handScale -= 0.007f;
            --handDx;
            ++handDy;
            if (handScale < 0.8f) {
                handScale = 0.8f;
                ++handPhase;
            }
        }
        handHint->setScale(handScale);
        const int step = savedata.gettutorialcnt();
        // The base points lie inside the touch bands of onTouchBegan: y 245 in NEXT's 237 to 344,
        // y 105 in MAIN's 97 to 204.
        if (step == 4) hand->setPosition(engine::Vec2(1193.f + handDx, 245.f + handDy));
        if (step == 5 || step == 13) hand->setPosition(engine::Vec2(1193.f + handDx, 105.f + handDy));
    }

    // 4..7: the back-key guard, the title, the cards and the counter.
    BackKeyGuard::countDown();
    winnameFunction();
    if (won()) {
        faces.step();
        cardaniFunction();
        if (effectsOn == 1) effectFunction();
    }
    if (counterPulse == 1 && counterLabel) {
        ResultCardRules::counterPulseStep(counterScale, counterPulse, counterShrinking);
        counterLabel->setScale(counterScale);
    }

    // 8: the stage popup handed the battle's start back.
    if (savedata.getrealtempvalue16() == 2) {
        savedata.setrealtempvalue16(3);
        if (phase == 2) {
            // From 1 the next maingoFunction call reaches 2 and turns the cards first; the fade
            // follows at 90.
            continueFrames = 1;
            if (allCheckButton) allCheckButton->setVisible(false);
            showTowerControls();
            tintButtons(engine::Color3B(130, 130, 130), 0);
        } else if (phase == 3) {
            // The cards are already open, so the count jumps ahead: step 10 raises it to 91 in
            // this same tick, which is past 89 and starts the fade.
            continueFrames = 90;
        }
    }
    // 9: the repeat was just confirmed.
    if (savedata.getrealtempvalue13() == 1) {
        // Zero lets step 10 choose a new starting point below, if the repeat is on and the phase
        // is 2 or 3.
        continueFrames = 0;
        if (allCheckButton) allCheckButton->setVisible(false);
        showTowerControls();
        buttons[0]->setTexture(GameManager::getInstance()->getLanguageString2("Button", "gameoverbutton7.png"));
        buttons[0]->setAnchorPoint(engine::Vec2(0.f, 0.f));
        tintButtons(engine::Color3B(130, 130, 130), 1);
        savedata.setrealtempvalue13(0);
    }
    // 10: the automatic path.
    if (repeatOn() && continueFrames == 0) {
        if (phase == 3 || phase == 2) {
            continueFrames = phase == 3 ? 120 : 1;
            maingoFunction();
        }
    } else if (continueFrames > 0) {
        maingoFunction();
    }

    // 11, 12: the retry and the given-up request.
    ScreenRequests::retryWhenAsked(this);
    ScreenRequests::reloadWhenGivenUp(this);

    // 13, 14: the gear screen and the lobby (or the gacha hall).
    // The gear screen takes over with the request fields as they stand.
    if (answered(savedata, 49)) {
        savedata.setbackmainsoundonoff(1);
        sound.backmainsound();
        ResultLinks::openGearScreen();
        return;
    }
    if (answered(savedata, 36)) {
        ServerWait::clear();
        // Only target 3 goes on to the gacha hall; every other value ends in the lobby.
        if (exitTarget != 3) {
            ResultLinks::replaceWithLobby();
            return;
        }
        sound.voicesound(16);
        savedata.setbackmainsoundonoff(1);
        sound.backmainsound();
        savedata.setgameovermovecnt(2);
        engine::Director::getInstance()->replaceScene(ResultLinks::gachaHall());
    }
}

// A timeline driven by continueFrames, one step per call: at 2 the cards are turned, from 90 the
// screen leaves or fades to the battle, and from 130 a running repeat opens the stage popup.
// Callers pick the entry point by presetting the count.
void GameOverScene::maingoFunction() {
    ++continueFrames;
    // The count only rises here, so this happens once per run, and a run that enters at 90 or 120
    // skips it.
    if (continueFrames == 2) {
        turnAllFaceDown();
        cardsLeft = 0;
        showCounter(0);
        counterPulse = 1;
        counterShrinking = 0;
        counterScale = 1.f;
        phase = 3;
        if (allCheckButton) allCheckButton->setVisible(false);
        showTowerControls();
    }
    if (continueFrames > 89) {
        // The condition stays true on later ticks, so leaving keeps the request from being sent
        // again. Its answer, code 36, is picked up in scheduleFunction.
        if (!repeatOn() && savedata.getrealtempvalue16() == 0 && leaving == 0) {
            sound.normalbuttonsound();
            leaving = 1;
            startRequest(36, 1);
        }
        if (savedata.getrealtempvalue16() == 3) {
            // The fade outlasts this tick, and without the flag each further tick would start
            // another one.
            if (fadeStarted) return;
            fadeStarted = true;
            sound.normalbuttonsound();
            LoadingPopup::fadeToBattle(this, [this] { goToTrainingScene(); });
        }
    }
    if (continueFrames > 129 && repeatOn() && leaving == 0) {
        leaving = 1;
        sound.normalbuttonsound();
        // The mark goes in before the popup opens; scheduleFunction then waits for it to become 2.
        savedata.setrealtempvalue16(1);
        openStagePopup();
    }
}

void GameOverScene::goToTrainingScene() {
    BattleScene::replaceWhenBuilt(BATTLE_TYPE_STAGE);
}

// This only opens the question. The button's picture and the count change when scheduleFunction
// finds realtempvalue13 at 1.
void GameOverScene::makeRepeat() {
    if (!mayFightAgain()) return;
    sound.normalbuttonsound();
    if (RepeatOkPopup* popup = RepeatOkPopup::create()) addPopup(popup, 99999);
}

void GameOverScene::makeNotRepeat() {
    sound.normalbuttonsound();
    // Stops the timeline and also gives the cards and buttons back to the player, since
    // onTouchBegan ignores them while the count is not 0.
    continueFrames = 0;
    // In phase 3 the cards are already open, so the button that opens them all stays hidden.
    if (phase != 3 && allCheckButton) allCheckButton->setVisible(true);
    savedata.setautoreonoff(0);
    buttons[0]->setTexture(GameManager::getInstance()->getLanguageString2("Button", "gameoverbutton1.png"));
    buttons[0]->setAnchorPoint(engine::Vec2(0.f, 0.f));
    tintButtons(engine::Color3B::WHITE, 1);
}

void GameOverScene::schReplayOnce(float) {
    sound.normalbuttonsound();
    onAllCheckClick();
    // The flag is read here and again in schReplayBattleOnce, because onClickButton can switch it
    // off between the two steps.
    if (!GameManager::getInstance()->towerAutoRepeat) return;
    towerRepeatStep(&GameOverScene::schReplayBattleOnce, 1.2f);
}

void GameOverScene::schReplayBattleOnce(float) {
    GameManager* manager = GameManager::getInstance();
    if (!manager->towerAutoRepeat) return;
    if (!manager->towerSweepMode) {
        sound.normalbuttonsound();
        savedata.setsendticketcnt(1);
        startRequest(22, 1);
        return;
    }
    // A sweep needs a top floor of at least 2 that is not below the current one: top 5 on floor 5
    // starts it, top 5 on floor 6 gives alarm 173.
    const int top = savedata.getTopMuhanStage();
    if (top >= 2 && top >= savedata.getMuhanStage()) startTowerSweep();
    else showAlarm(173);
}

void GameOverScene::onClickButton(engine::Node* sender) {
    if (!sender) return;
    GameManager* manager = GameManager::getInstance();
    switch (sender->getTag()) {
        case 3:
            sound.normalbuttonsound();
            manager->towerAutoRepeat = manager->towerAutoRepeat ? 0 : 1;
            if (engine::Node* mark = sender->getChildByTag(kCheckMarkTag)) mark->setVisible(manager->towerAutoRepeat);
            break;
        case 2:
            sound.normalbuttonsound();
            // Without a ticket no request is sent at all. Otherwise the answer arrives as code 22
            // in scheduleFunction.
            if (savedata.getmyticketvalue() < 1) {
                showAlarm(44);
                break;
            }
            savedata.setsendticketcnt(1);
            startRequest(22, 1);
            break;
        case 1:
            sound.normalbuttonsound();
            if (savedata.getbackmainsoundonoff() == 0) sound.backmainsound();
            engine::Director::getInstance()->replaceScene(ResultLinks::towerScene());
            break;
        default:
            break;
    }
}

bool GameOverScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    // The touch becomes a rectangle without size, shifted by 80 and 89 for the comparison with
    // cardRect. The button tests below use the unshifted x and y.
    touchRect = ScrollRect{static_cast<int>(x) + 80, static_cast<int>(y) + 89, 0, 0};
    const engine::Color3B grey(130, 130, 130);

    // While the timeline runs, cards and ordinary buttons are dead; only the tower controls and
    // REPEAT_RUNNING further down still answer.
    if (continueFrames == 0) {
        if (won()) {
            for (int i = 0; i < kSlots; ++i) {
                if (cardState[i] != 1 || !collision(cardRect[i], touchRect)) continue;
                turnCard(i);
                --cardsLeft;
                showCounter(cardsLeft);
                counterShrinking = 0;
                counterScale = 1.f;
                counterPulse = 1;
                ++openedCount;
            }
            // This comes before the ALL_CHECK test on purpose of order: phase is 3 by then, so the
            // touch that turns the last card cannot also press the button just hidden.
            if (openedCount == cardCount) {
                if (allCheckButton) allCheckButton->setVisible(false);
                phase = 3;
                showTowerControls();
            }
            const float from = towerResult() ? 519.f : 419.f;
            if (x >= from && x <= from + 242.f && y <= 100.f && phase == 2) {
                setControlTint(ALL_CHECK, grey);
                pressedButton = ALL_CHECK;
            }
        }
        // Four bands, each 107 high and 140 apart, share one column. After a defeat only the
        // lowest counts: y 400 is RETRY after a win and nothing after a loss.
        if (!towerResult() && (phase == 2 || phase == 3 || lost()) && x >= 1100.f && x <= 1230.f) {
            int control = NONE;
            if (won() && y >= 517.f && y <= 624.f) control = REPEAT;
            else if (won() && y >= 377.f && y <= 484.f) control = RETRY;
            else if (won() && y >= 237.f && y <= 344.f) control = NEXT;
            else if (y >= 97.f && y <= 204.f) control = MAIN;
            if (control != NONE) {
                pressedButton = control;
                setControlTint(control, grey);
            }
        }
        if (lost()) {
            if (towerResult() && inside(MAIN, x, y)) {
                pressedButton = MAIN;
                setControlTint(MAIN, grey);
            }
            static const char* const covers[3] = {"ButtonCover/gameovertipcover1.png", "ButtonCover/gameovertipcover2.png",
                                                  "ButtonCover/gameovertipcover3.png"};
            // TIP1 + k relies on the three tip controls having consecutive values in the order of
            // the covers. One sprite serves all three and changes its picture.
            for (int k = 0; k < 3; ++k) {
                if (!inside(TIP1 + k, x, y)) continue;
                tipCover->setTexture(covers[k]);
                tipCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
                tipCover->setVisible(true);
                pressedButton = TIP1 + k;
            }
        }
    }
    // Tested outside the continueFrames check and after it, so a visible tower control under the
    // finger replaces whatever was recorded above.
    if (towerResult()) {
        for (int control : {TOWER_CLOSE, TOWER_AGAIN, TOWER_REPEAT}) {
            if (!inside(control, x, y) || !towerControlShown(control)) continue;
            pressedButton = control;
            if (control != TOWER_REPEAT) setControlTint(control, grey);
        }
    } else if (repeatOn() && won() && inside(REPEAT_RUNNING, x, y)) {
        pressedButton = REPEAT_RUNNING;
        setControlTint(REPEAT_RUNNING, grey);
    }
    return true;
}
