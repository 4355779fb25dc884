// The collection book: touches, the back key, the bag buttons and the report of a first look.
#include <cmath>
#include <cstdlib>

#include "battle/StageTouchPopup.h"
#include "core/GameManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "gear/BookGearInformationPopup.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookPopup.h"
#include "gear/GearPopupKit.h"
#include "net/ReloadCode.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/CheckPopup.h"
#include "ui/PopupPlacement.h"
#include "ui/ScreenRequests.h"

namespace {

constexpr int kMessageStageFirst = 17;
constexpr int kMessageRefused = 70;
// A touch that strays more than this from its start, on either axis, counts as a drag and loses
// its entry; exactly 25 still counts as a tap.
constexpr float kMoveLimit = 25.f;
constexpr int kAuxiliaryTab = 4;
constexpr int kFlagNew = 1;
constexpr int kFlagSeen = 2;
constexpr int kFirstLookReported = 1;
constexpr int kReloadDialogTag = 4521;
const engine::Color3B kMarkPressed(100, 100, 100);
const engine::Color3B kWhite(255, 255, 255);
// The stage that drops place c (1..5) of a chapter, and the stage before it.
constexpr int kDropStage[5] = {1, 3, 5, 7, 10};
// Indexed like kDropStage, each value is the stage just before the drop. The 10 in the first place
// belongs to the previous chapter, which touchMaterial works out.
constexpr int kStageBefore[5] = {10, 2, 4, 6, 9};

// Both ends are included, so where two areas share an edge the one tested first gets the point.
bool within(float v, float low, float high) { return v >= low && v <= high; }

}  // namespace

// Tests the close button before the tab strip, because the two areas overlap in height and meet at
// panelX + 855. Across, the tabs are measured from panelX, while their height range is fixed on
// the screen.
int BookPopup::pressedAt(const engine::Vec2& at) const {
    const float x = at.x;
    const float y = at.y;
    if (within(x, static_cast<float>(panelX + 855), static_cast<float>(panelX + 1005)) &&
        within(y, static_cast<float>(panelY + 557), static_cast<float>(panelY + 707))) {
        return PRESSED_CLOSE;
    }
    if (!within(y, 592.f, 720.f)) return PRESSED_NONE;
    static constexpr int kTabLeft[6] = {3, 145, 286, 428, 570, 711};
    static constexpr int kTabRight[6] = {144, 285, 427, 569, 710, 855};
    const float local = x - static_cast<float>(panelX);
    for (int k = 0; k < 6; ++k) {
        if (within(local, static_cast<float>(kTabLeft[k]), static_cast<float>(kTabRight[k]))) {
            // PRESSED_TAB1 + k gives 2 to 6 for the first five tabs; the sixth has its own value,
            // 8, and tabOfPressed turns these back. A local x of 300 falls in 286 to 427, so k is
            // 2, the result 4 and the tab 3.
            return k == 5 ? PRESSED_TAB6 : PRESSED_TAB1 + k;
        }
    }
    return PRESSED_NONE;
}

bool BookPopup::inPressed(int pressed, const engine::Vec2& at) const {
    return pressed != PRESSED_NONE && pressedAt(at) == pressed;
}

// One sprite serves the close button and the tabs, so texture and position are set anew on each
// press. Tab covers step by 141 from panelX + 3: tab 3 has k = 2 and lands at panelX + 285.
void BookPopup::showPressCover(int pressed) {
    if (pressed == PRESSED_CLOSE) {
        pressCover->setTexture("ButtonCover/bookxcover.png");
        pressCover->setPosition(engine::Vec2(static_cast<float>(panelX + 855), static_cast<float>(panelY + 596)));
    } else {
        const int k = tabOfPressed(pressed) - 1;
        pressCover->setTexture("ButtonCover/bookdepcover.png");
        pressCover->setPosition(engine::Vec2(static_cast<float>(panelX + 3 + 141 * k), 592.f));
    }
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(true);
}

// Only arms what lies under the finger, an entry, a button or tab, or nothing; onTouchEnded acts
// on it. Returning true in every case keeps the later move and end events coming.
bool BookPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    const float offset = static_cast<float>(GameManager::getInstance()->winWidthOffset);
    const float designX = at.x - offset;
    if (within(designX, 211.f, 1066.f) && within(at.y, 62.f, 595.f)) {
        touchStart[0] = at.x;
        touchStart[1] = at.y;
        // The view's left edge lies at x 227 of the design: the point is tested where the
        // frames are drawn.
        touchRect.x = static_cast<int>(std::floor(designX - 227.f));
        // Taking off the scroll offset turns the screen height into a height within the content,
        // where cellRects are kept. With an offset of -400, a touch at y 300 becomes 300 + 400 -
        // 57 = 643.
        touchRect.y = static_cast<int>(std::floor(at.y - scroll->getContentOffset().y - 57.f));
        touchRect.width = 0;
        touchRect.height = 0;
        for (int i = 0; i < kRows; ++i) {
            for (int j = 0; j < kColumns; ++j) {
                if (!collision(cellRects[i][j], touchRect)) continue;
                // Stored counting from 1, so that 0 can mean no entry selected; arrays are read
                // with the value less 1.
                selectedRow = i + 1;
                selectedColumn = j + 1;
                highlight->setPosition(engine::Vec2(static_cast<float>(cellRects[i][j].x),
                                                    static_cast<float>(cellRects[i][j].y)));
                highlight->setVisible(true);
                if (currentTab != kMaterialTab && entryStates[i][j] == kFlagNew) newMarks[i][j]->setColor(kMarkPressed);
            }
        }
    }
    const engine::Vec2 design(designX + offset, at.y);
    const int pressed = pressedAt(design);
    // The tab already shown is not armed, so tapping it draws nothing again. The close button is
    // armed on any tab.
    if (pressed == PRESSED_CLOSE || (pressed != PRESSED_NONE && tabOfPressed(pressed) != currentTab)) {
        showPressCover(pressed);
        pressedButton = pressed;
    }
    return true;
}

// Must reset the mark's colour before the row and column are zeroed, since they say which mark was
// darkened.
void BookPopup::deselect() {
    if (selectedRow > 0 && selectedColumn > 0) newMarks[selectedRow - 1][selectedColumn - 1]->setColor(kWhite);
    highlight->setVisible(false);
    selectedRow = 0;
    selectedColumn = 0;
}

void BookPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    // A dropped selection does not come back if the finger returns to its start; the touch can
    // then no longer open an entry.
    if ((std::fabs(at.x - touchStart[0]) > kMoveLimit || std::fabs(at.y - touchStart[1]) > kMoveLimit) &&
        selectedRow > 0 && selectedColumn > 0) {
        deselect();
    }
    // Unlike an entry, a pressed button stays armed while the finger is away: its cover hides
    // outside and shows again on return.
    if (pressedButton != PRESSED_NONE) pressCover->setVisible(inPressed(pressedButton, at));
}

void BookPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // closeBook takes the book off its parent, which may drop the last reference; this one keeps
    // the object alive until the method returns.
    engine::RefPtr<BookPopup> keep(this);
    const engine::Vec2 at = touch->getLocation();
    pressCover->setVisible(false);
    highlight->setVisible(false);
    // The touch state is copied and cleared before anything is opened or closed, so no branch
    // below leaves an old selection behind.
    const int row = selectedRow;
    const int column = selectedColumn;
    if (row > 0 && column > 0) newMarks[row - 1][column - 1]->setColor(kWhite);
    const int pressed = pressedButton;
    selectedRow = 0;
    selectedColumn = 0;
    pressedButton = PRESSED_NONE;

    if (row > 0 && column > 0) {
        // Entries are numbered from the bottom row up, while row 1 is the top one: row 1 column 2
        // gives 6 * 5 + 2 = 32, and row 7 column 1 gives 1.
        savedata.setgeartouchcnt((7 - row) * 5 + column);
        savedata.setgeardeptouchcnt(currentTab);
        if (currentTab == kMaterialTab) {
            touchMaterial(row, column);
        } else {
            touchGear(row, column);
        }
    }
    // The release must land on the same control that was pressed, so sliding off before letting go
    // cancels it.
    if (pressed == PRESSED_CLOSE && inPressed(PRESSED_CLOSE, at)) {
        sound.normalbuttonsound();
        closeBook();
        return;
    }
    if (pressed != PRESSED_NONE && pressed != PRESSED_CLOSE && inPressed(pressed, at)) {
        sound.normalbuttonsound();
        currentTab = tabOfPressed(pressed);
        if (currentTab == kMaterialTab) {
            valueFunction();
            sunhubuttonFunction();
        } else {
            servervalueFunction();
            valueFunction();
        }
    }
}

// A new entry only starts its report here; scheduleFunction waits for the answer and seenAnswered
// opens the viewer. Other entries open at once, unless realtempvalue17 is still set from a first
// look.
void BookPopup::touchGear(int row, int column) {
    const int i = row - 1;
    const int j = column - 1;
    if (entryStates[i][j] == kFlagNew) {
        // The look counts once the server has accepted it: until then the entry stays new.
        GearPopupKit::dismissMessages();
        newMarks[i][j]->setVisible(false);
        // A non-zero reportTab is what reportRunning tests. The place is kept apart from the
        // selection, which onTouchEnded has already cleared.
        reportTab = currentTab;
        reportRow = row;
        reportColumn = column;
        ScreenRequests::start(this, kSeenCode, 1);
        return;
    }
    if (savedata.getrealtempvalue17() != 0) return;
    sound.normalbuttonsound();
    openViewer();
}

void BookPopup::touchMaterial(int row, int column) {
    // Places count from 1 along the rows, one row a chapter: row 2 column 3 is 8, found once
    // materialCount is at least 8, and its drop is stage 5 of chapter 2.
    const int k = 5 * (row - 1) + column;
    if (k <= materialCount) {
        sound.normalbuttonsound();
        savedata.setrealtempvalue8(row);
        savedata.setrealtempvalue9(kDropStage[column - 1]);
        if (k == materialCount) GearPopupKit::dismissMessages();
        PopupPlacement::addTo<StageTouchPopup>(this, engine::Vec2(0.f, 0.f));
        return;
    }
    int chapter = row;
    int stage = kStageBefore[column - 1];
    // Row 3 column 1 leads to chapter 2 stage 10, while row 1 column 1 falls back to chapter 1
    // stage 1.
    if (stage == 10) {
        // Stage 10 of the chapter before; the first chapter has none before its first stage.
        chapter = row - 1;
        if (chapter < 1) {
            chapter = 1;
            stage = 1;
        }
    }
    savedata.setrealtempvalue8(chapter);
    savedata.setrealtempvalue9(stage);
    GearPopupKit::message(this, kMessageStageFirst);
}

void BookPopup::openViewer() {
    if (currentTab == kAuxiliaryTab) {
        BookGearInformationPopup2::openFromBook(this);
    } else {
        BookGearInformationPopup::openOverFrames(this);
    }
}

void BookPopup::closeBook() {
    GearPopupKit::dismissMessages();
    removeFromParent();
}

void BookPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    // While a first look is being reported the reload dialog decides.
    if (reportRunning()) return;
    sound.normalbuttonsound();
    // A non-zero count makes this handler ignore the key, so it is set before the book goes;
    // scheduleFunction runs the countdown.
    savedata.setbackbuttoncnt(3);
    closeBook();
}

// Darkens the button on press, restores it when the finger leaves it, and swaps between bags 1 and
// 2 on release. The new bag is saved before sunhubuttonFunction runs.
void BookPopup::onClickTabBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::MOVED) {
        auto* button = dynamic_cast<engine::ui::Widget*>(sender);
        GameManager* manager = GameManager::getInstance();
        if (button && !manager->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
            manager->FindChildNodeSetColor(button, kWhite);
        }
        return;
    }
    if (type == engine::ui::Widget::TouchEventType::BEGAN) {
        GameManager::getInstance()->FindChildNodeSetColor(static_cast<engine::Node*>(sender),
                                                          engine::Color3B(130, 130, 130));
        return;
    }
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    sound.normalbuttonsound();
    bagKind = bagKind == 1 ? 2 : 1;
    savedata.setnormalstrongcnt(bagKind);
    sunhubuttonFunction();
}

bool BookPopup::reportRunning() const { return reportTab != 0; }

// Ends the report, whether accepted or refused. The place is copied and the report fields zeroed
// first, so reportRunning is already false when a message or the viewer opens.
void BookPopup::seenAnswered() {
    const int i = reportRow - 1;
    const int j = reportColumn - 1;
    const int tab = reportTab;
    reportTab = reportRow = reportColumn = 0;
    if (savedata.getserverreturnvalue() != 1) {
        // Refused: the entry stays new and no first look is armed, so the other entries open.
        savedata.setrealtempvalue17(0);
        if (tab == currentTab) newMarks[i][j]->setVisible(entryStates[i][j] == kFlagNew);
        GearPopupKit::message(this, kMessageRefused);
        return;
    }
    // Saved flags run from the lowest star row up, the reverse of the screen: the top row, i = 0,
    // is index 6.
    if (savedata.getbooknewonoff(tab, 6 - i, j) == kFlagNew) savedata.setbooknewonoff(tab, 6 - i, j, kFlagSeen);
    // entryStates describes the tab on show, so it is changed only if the player is still on the
    // reported tab.
    if (tab == currentTab) entryStates[i][j] = kFlagSeen;
    // Set ahead of openViewer, because the viewer opens with the first-look reward when this is 1.
    savedata.setrealtempvalue17(kFirstLookReported);
    GearPopupKit::dismissMessages();
    sound.normalbuttonsound();
    openViewer();
}

// Offers two ways on: one sets RELOAD_RETRY for the scheduler to pick up, the other runs
// giveUpReport. The second callback uses this book, and the dialog is added as its child.
void BookPopup::askRetryOrGiveUp() {
    CheckPopup* dialog = CheckPopup::create();
    if (!dialog) return;
    dialog->setTag(kReloadDialogTag);
    dialog->conformPopup(
        GearPopupKit::text("globalstr876"), GearPopupKit::text("globalstr877"),
        [](bool) { SaveData().setreloadonoff(RELOAD_RETRY); }, false, "globalstr1175", "globalstr1159",
        [this](bool) { giveUpReport(); });
    dialog->lockPopup(true);
    dialog->setAnchorPoint(engine::Vec2(0.f, 0.f));
    dialog->setPosition(engine::Vec2(0.f, 0.f));
    addChild(dialog, PopupPlacement::kPopupZ);
}

void BookPopup::giveUpReport() {
    engine::log("!!!! BookPopup: the first look was not reported, the entry stays new");
    // No retry follows: the wait's end drops the body left for one, so the next look, another
    // entry's, goes out with its own.
    ServerWait::clear();
    savedata.setreloadonoff(RELOAD_NORMAL);
    savedata.setrealtempvalue17(0);
    const int i = reportRow - 1;
    const int j = reportColumn - 1;
    // The mark hidden by the tap comes back, but only on its own tab. This has to come before the
    // report fields are zeroed, and the index checks cover a call with no report running.
    if (reportTab == currentTab && i >= 0 && j >= 0) newMarks[i][j]->setVisible(entryStates[i][j] == kFlagNew);
    reportTab = reportRow = reportColumn = 0;
}

// Drives a running report in a fixed order: a retry first, then the question after a failed
// request, then the finished answer. The back key countdown comes before the early returns, so it
// goes on without a report.
void BookPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    if (!reportRunning()) return;
    if (ScreenRequests::retryWhenAsked(this)) return;
    if (savedata.getreloadonoff() == RELOAD_GAVE_UP) {
        // Moving the state on before asking stops the next call from stacking a second dialog on
        // the first.
        savedata.setreloadonoff(RELOAD_POPUP_SHOWN);
        askRetryOrGiveUp();
        return;
    }
    if (ScreenRequests::isDone(kSeenCode)) {
        ServerWait::clear();
        seenAnswered();
    }
}
