// The illusion result's tick and controls: the title, the deal, the card and button touches,
// the exits and the way back to town.
#include "battle/ResultLinks.h"
#include "contents/IllusionEndScene.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/BackKeyGuard.h"

namespace {

// The way back to town takes two requests in turn: this one first, then the full load once it is
// answered.
constexpr int kTicketReread = 55;
constexpr int kFullLoad = 36;
constexpr int kSkillScreen = 1;

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kLabelColour(235, 235, 235);

// Both bottom buttons share one place: 519 to 761, up to 100.
bool inBottomButton(float x, float y) { return x >= 519.f && x <= 761.f && y <= 100.f; }

}  // namespace

// The dealing steps run only after a win; the pulse, the flash and the requests run for both
// outcomes. The request chain moves one link per tick: the answer to 55 starts 36, and the answer
// to 36 opens the lobby.
void IllusionEndScene::scheduleFunction(float) {
    BackKeyGuard::countDown();
    winnameFunction();
    if (won()) {
        cards.faceStep();
        cardaniFunction();
        if (cards.effectsOn == 1) effectFunction();
    }
    cards.pulseStep();
    frame.flashStep();
    request.followFailures(this);
    if (request.answered(kTicketReread)) {
        request.start(this, kFullLoad);
    } else if (request.answered(kFullLoad)) {
        ResultLinks::replaceWithLobby();
    }
}

void IllusionEndScene::winnameFunction() { frame.titleStep(phase); }

// Acts only in phase 1. When dealStep() reports the deal complete, phase 2 makes the open-all
// button visible and lets onTouchBegan() accept it.
void IllusionEndScene::cardaniFunction() {
    if (phase != 1) return;
    if (!cards.dealStep()) return;
    phase = 2;
    openAllButton->setVisible(true);
}

void IllusionEndScene::effectFunction() { cards.effectStep(); }

// Phase 5 is the end state, which unlocks the close button and the back key. A loss, a win without
// cards, the open-all button and the last card opened by touch all lead here.
void IllusionEndScene::finish() {
    phase = 5;
    openAllButton->setVisible(false);
    closeButton->setVisible(true);
}

// ----- Touches ---------------------------------------------------------------------------------

bool IllusionEndScene::insideButton(int button, float x, float y) const {
    // Tells only whether the point lies in the shared area. Which of the two buttons is meant was
    // settled by the phase when the touch began.
    return (button == OPEN_ALL || button == CLOSE) && inBottomButton(x, y);
}

void IllusionEndScene::tintButton(int button, bool pressed) {
    engine::Sprite* picture = button == OPEN_ALL ? openAllButton : closeButton;
    engine::Label* label = button == OPEN_ALL ? openAllLabel : closeLabel;
    picture->setColor(pressed ? kPressTint : engine::Color3B::WHITE);
    label->setColor(pressed ? kPressTint : kLabelColour);
}

bool IllusionEndScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    // The scene is shifted sideways by winWidthOffset, so the offset is taken off to compare with
    // layout coordinates.
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    touchRect = ScrollRect{static_cast<int>(x) + 80, static_cast<int>(y) + 89, 0, 0};
    if (won()) {
        cards.openAt(touchRect);
        // The phase check keeps finish() from running again on touches after the end.
        if (cards.allOpenedByTouch() && phase < 5) finish();
        if (inBottomButton(x, y) && phase == 2) {
            tintButton(OPEN_ALL, true);
            pressedButton = OPEN_ALL;
        }
    }
    if (outcome == 2) {
        if (const int row = frame.tipRowAt(x, y)) {
            frame.pressTip(row);
            // Rows count from 1 and 0 means no row, so row 1 becomes TIP1 (6) and row 3 becomes
            // TIP3 (8).
            pressedButton = TIP1 + row - 1;
        }
    }
    if (inBottomButton(x, y) && phase >= 5 && pressedButton != OPEN_ALL) {
        tintButton(CLOSE, true);
        pressedButton = CLOSE;
    }
    return true;
}

void IllusionEndScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    switch (pressedButton) {
        case OPEN_ALL:
        // The tint goes when the finger slides off and returns when it comes back, because
        // pressedButton is kept until release.
        case CLOSE: tintButton(pressedButton, insideButton(pressedButton, x, y)); break;
        case TIP1:
        case TIP2:
        case TIP3: frame.followTip(pressedButton - TIP1 + 1, x, y); break;
        default: break;
    }
}

void IllusionEndScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    tintButton(OPEN_ALL, false);
    tintButton(CLOSE, false);
    const int button = pressedButton;
    // Cleared before the action runs, so each press acts once at most.
    pressedButton = NONE;
    if (button >= TIP1) {
        frame.hideTipCover();
        // A tip counts only when the finger is lifted on the row it pressed.
        if (frame.tipRowAt(x, y) == button - TIP1 + 1) runAction(button);
    } else if (button != NONE && insideButton(button, x, y)) {
        runAction(button);
    }
}

void IllusionEndScene::runAction(int button) {
    switch (button) {
        case OPEN_ALL:
            sound.normalbuttonsound();
            cards.openAll();
            finish();
            break;
        case CLOSE:
            sound.normalbuttonsound();
            leaveForTown();
            break;
        case TIP1: ContentResultFrame::openGearScreen(); break;
        case TIP2:
            sound.normalbuttonsound();
            // Stored before leaving. The first and third tips open their screens directly, without
            // the two requests.
            savedata.setgameovermovecnt(kSkillScreen);
            leaveForTown();
            break;
        case TIP3: ContentResultFrame::openGachaHall(); break;
        default: break;
    }
}

void IllusionEndScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key works only once the result is done and while the stored count is 0; setting it
    // to 3 below blocks an immediate repeat.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || phase < 5) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    leaveForTown();
}

void IllusionEndScene::leaveForTown() {
    // A second tap while a request is under way is ignored, so the chain is not started twice.
    if (request.waiting()) return;
    request.start(this, kTicketReread);
}
