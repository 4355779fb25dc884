// The cave result's tick and its controls: the title, the deal, the card and button touches,
// the exits and the way back to town.
#include "battle/ResultLinks.h"
#include "contents/CaveEndScene.h"
#include "contents/CaveRules.h"
#include "core/GameManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/BackKeyGuard.h"

namespace {

constexpr int kCaveResult = 3;
constexpr int kTicketUse = 98;
constexpr int kTicketReread = 55;
constexpr int kSkillScreen = 1;

const engine::Color3B kPressTint(130, 130, 130);
const engine::Color3B kLabelColour(235, 235, 235);

// A touch area in scene coordinates, with x taken after the window offset has been subtracted. The
// edges count as inside.
struct Area {
    int button;
    float left, right, bottom, top;
};
// Areas may overlap, and the order of the rows matters because onTouchBegan keeps the last match.
// From x 890 to 906 both 3 and 4 match, so 4 has to stay below 3. From 640 to 761 both 1 and 3
// match, but they are accepted in different phases (2 and 5), so only one can be armed.
constexpr Area kAreas[] = {{1, 519.f, 761.f, 0.f, 100.f},
                           {3, 640.f, 906.f, 0.f, 100.f},
                           {2, 374.f, 639.f, 0.f, 100.f},
                           {4, 890.f, 1256.f, 0.f, 100.f}};

}  // namespace

// Replies are handled first, then the animation steps, and the automatic repeat last. A branch
// that replaces the scene returns at once, so nothing further runs on a scene that is on its way
// out.
void CaveEndScene::scheduleFunction(float) {
    if (request.answered(kCaveResult)) {
        savedata.setgameovercnt(1);
        if (CaveEndScene::replaceWhenBuilt()) return;
    } else if (request.answered(kTicketUse)) {
        sweepAnswered();
    }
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
    // The answer that leaveForTown waits for. The sweep flag and the send value are cleared before
    // the lobby takes over, so neither is carried into it.
    if (request.answered(kTicketReread)) {
        savedata.setserversotangonoff(0);
        savedata.setsendvalue1(0);
        ResultLinks::replaceWithLobby();
        return;
    }
    if (autoRepeatTicks >= 1) repeatEntryStep();
}

void CaveEndScene::winnameFunction() { frame.titleStep(phase); }

// Deals only in phase 1. dealStep returns false until the deal is complete; then phase 2 begins,
// in which the open-all button is visible and can be armed.
void CaveEndScene::cardaniFunction() {
    if (phase != 1) return;
    if (!cards.dealStep()) return;
    phase = 2;
    openAllButton->setVisible(true);
    if (eventCard) showEventCard();
}

// The last card shows the periodic event's goods.
void CaveEndScene::showEventCard() {
    GameManager* manager = GameManager::getInstance();
    // Without event goods the last card keeps its own content. The box count is tested too because
    // the index below is count minus one: 4 boxes give card[3], while 0 would give -1.
    if (manager->periodicEventGoods < 1 || cards.boxCount < 1) return;
    ResultCardNodes& card = cards.card[cards.boxCount - 1];
    card.face->setTexture("MainScene/Event/eventIcon" + std::to_string(manager->periodicEventId) + ".png");
    card.face->setAnchorPoint(engine::Vec2(0.f, 0.f));
    card.face->setPosition(engine::Vec2(30.f, 42.f));
    card.face->setScale(0.7f);
    card.amount->initWithTTF("+" + std::to_string(manager->periodicEventGoods), "fonts/nanum.otf", 18.f);
    card.name->initWithTTF(manager->getLanguageString("globalstr1601"), manager->getLanguageString3(), 18.f);
}

void CaveEndScene::effectFunction() { cards.effectStep(); }

// The common end of opening, reached by the open-all button and by touching the last closed card.
// Phase 5 is what lets the close button, the third button and the back key respond.
void CaveEndScene::finish() {
    phase = 5;
    openAllButton->setVisible(false);
    closeButton->setVisible(true);
    thirdButton->setVisible(true);
}

void CaveEndScene::openAllCards(bool byPlayer) {
    cards.openAll();
    finish();
    // The checkbox can be null, so it is tested before use. It is revealed here only when the
    // player asked for the opening.
    if (byPlayer && checkbox) checkbox->setVisible(true);
}

// ----- Touches ---------------------------------------------------------------------------------

bool CaveEndScene::insideButton(int button, float x, float y) const {
    for (const Area& a : kAreas)
        if (a.button == button) return x >= a.left && x <= a.right && y >= a.bottom && y <= a.top;
    return false;
}

// The press state is read from the colour itself: only kPressTint counts as pressed. Any other
// colour goes to the picture as given, while its label returns to kLabelColour, so restoring with
// white leaves the label at 235 and not at full white.
void CaveEndScene::tintButton(int button, const engine::Color3B& colour) {
    const bool pressed = colour == kPressTint;
    auto tint = [&](engine::Sprite* picture, engine::Label* label) {
        picture->setColor(colour);
        label->setColor(pressed ? kPressTint : kLabelColour);
    };
    switch (button) {
        case OPEN_ALL: tint(openAllButton, openAllLabel); break;
        case CLOSE: tint(closeButton, closeLabel); break;
        case THIRD: tint(thirdButton, thirdLabel); break;
        case CHECKBOX:
            if (checkbox) checkbox->setColor(colour);
            break;
        default: break;
    }
}

// Resets all four, not just the pressed one, so the caller needn't know which button was tinted.
void CaveEndScene::restoreButtons() {
    for (int button : {OPEN_ALL, CLOSE, THIRD, CHECKBOX}) tintButton(button, engine::Color3B::WHITE);
}

bool CaveEndScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    // The touch becomes a rectangle of zero size, moved by a fixed shift into the space the cards
    // are tested in. With no window offset a touch at (600, 300) gives (680, 389).
    touchRect = ScrollRect{static_cast<int>(x) + 80, static_cast<int>(y) + 89, 0, 0};
    // While the automatic repeat counts, cards, tips, open-all and the third button ignore
    // touches. Close and the checkbox still answer, so the player can step in.
    const bool quiet = autoRepeatTicks == 0;

    if (won() && quiet) {
        cards.openAt(touchRect);
        // finish() sets phase 5 before the button loop below, so that loop already judges this
        // same touch by the new phase.
        if (cards.allOpenedByTouch()) finish();
    }
    if (lost() && quiet) {
        // Rows count from 1 and 0 means no row. Row 2 is stored as TIP1 + 1, so the TIP values
        // must stay consecutive.
        if (const int row = frame.tipRowAt(x, y)) {
            frame.pressTip(row);
            pressedButton = TIP1 + row - 1;
        }
    }
    // A later area wins where two meet (the checkbox over the third button's right edge).
    int armed = NONE;
    // Each area is tested both for position and for whether its button is usable now. At x 900, y
    // 50 in phase 5 of a sweep result the third button is armed first and the checkbox then
    // replaces it; without a sweep result the third button stays.
    for (const Area& a : kAreas) {
        if (!insideButton(a.button, x, y)) continue;
        if ((a.button == OPEN_ALL && won() && quiet && phase == 2) || (a.button == THIRD && quiet && phase == 5) ||
            (a.button == CLOSE && phase == 5) || (a.button == CHECKBOX && sweepResult))
            armed = a.button;
    }
    if (armed != NONE) {
        pressedButton = armed;
        tintButton(armed, kPressTint);
    }
    return true;
}

void CaveEndScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    // Leaving a button clears its tint but not pressedButton, so a finger that slides back can
    // still release on it. The three large buttons are tinted again on return, the checkbox is
    // not.
    switch (pressedButton) {
        case OPEN_ALL:
        case CLOSE:
        case THIRD:
            tintButton(pressedButton, insideButton(pressedButton, x, y) ? kPressTint : engine::Color3B::WHITE);
            break;
        case CHECKBOX:
            if (!insideButton(CHECKBOX, x, y)) tintButton(CHECKBOX, engine::Color3B::WHITE);
            break;
        case TIP1:
        case TIP2:
        case TIP3: frame.followTip(pressedButton - TIP1 + 1, x, y); break;
        default: break;
    }
}

void CaveEndScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 point = touch->getLocation();
    const float x = point.x - static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float y = point.y;
    restoreButtons();
    const int button = pressedButton;
    // Cleared before the action runs, so no press outlives its touch whatever the action does.
    pressedButton = NONE;
    // Tips are told from buttons by value alone, which needs every TIP value to be above the
    // button values. The release must be on the row that was pressed: for TIP1 + 1, tipRowAt has
    // to give 2.
    if (button >= TIP1) {
        frame.hideTipCover();
        if (frame.tipRowAt(x, y) == button - TIP1 + 1) runAction(button);
    } else if (button != NONE && insideButton(button, x, y)) {
        runAction(button);
    }
}

void CaveEndScene::runAction(int button) {
    switch (button) {
        case OPEN_ALL:
            // With auto sweep on, the open-all press is dropped without a sound.
            if (sweepResult && autoSweep == 1) return;
            sound.normalbuttonsound();
            openAllCards(true);
            break;
        case CLOSE:
            sound.normalbuttonsound();
            leaveForTown();
            break;
        case THIRD:
            sound.normalbuttonsound();
            if (sweepResult) sweepAgain();
            else openHub();
            break;
        case CHECKBOX: switchAutoSweep(); break;
        case TIP1:
            stopRunningOn();
            savedata.setsendvalue1(0);
            ContentResultFrame::openGearScreen();
            break;
        // This tip goes through leaveForTown and so waits for the ticket re-read. The other two
        // stop the repeat and open their screens directly.
        case TIP2:
            sound.normalbuttonsound();
            savedata.setgameovermovecnt(kSkillScreen);
            leaveForTown();
            break;
        case TIP3:
            stopRunningOn();
            savedata.setsendvalue1(0);
            ContentResultFrame::openGachaHall();
            break;
        default: break;
    }
}

void CaveEndScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The back key does nothing before phase 5 or while backbuttoncnt is above 0. Setting it to 3
    // below blocks a second press until the count is back at 0.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || phase != 5) return;
    sound.normalbuttonsound();
    savedata.setbackbuttoncnt(3);
    leaveForTown();
}

// The way to town waits for its ticket re-read on this scene; a sweep or an entry started meanwhile
// would take that wait over, and its spending would be written back by the re-read's late reply.
void CaveEndScene::leaveForTown() {
    stopRunningOn();
    // The scene stays up after this call. scheduleFunction makes the change to the lobby once the
    // answer arrives.
    request.start(this, kTicketReread);
}
