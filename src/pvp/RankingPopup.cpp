// The ranking list of one content: its composition, the rows' texts, the participants line, the
// touches on the list and the replies of the sheet request.
#include "pvp/RankingPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "core/TextFormat.h"
#include "lobby/InformationPopup.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankingKind.h"
#include "pvp/RankingSheetFetch.h"
#include "ui/LabelTTFScroll.h"
#include "ui/PopupPlacement.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kWorldTown = 1;
constexpr int kKorean = 8;
// How far a touch may drift on either axis and still count as a tap on its row: 25 keeps the row,
// 26 drops it.
constexpr int kCloseEnough = 25;
const Color3B kRankBlue(169, 196, 239);
const Color3B kPressTint(130, 130, 130);
const Color3B kWhite(255, 255, 255);
// Where the participants line stands in the content when row 0 is at the base 6509: (378, 176)
// in the row's frame, inside the 6690-high content whatever the base.
constexpr float kCountContentY = 6509.f + 176.f;

GameManager* gm() { return GameManager::getInstance(); }
std::string text(const char* key) { return key ? gm()->getLanguageString(key) : std::string(); }
std::string font() { return gm()->getLanguageString3(); }

bool shiftedKind(int kind) {
    return kind == RANKING_TOWER_DEFENCE || kind == RANKING_DRAGON || kind == RANKING_HELL;
}
bool towerKind(int kind) { return kind == RANKING_TOWER_FIRST || kind == RANKING_TOWER_SECOND; }

}  // namespace

RankingPopup* RankingPopup::create() { return engine::createNode<RankingPopup>(); }

RankingPopup::RankingPopup() = default;

RankingPopup::~RankingPopup() = default;

// Counts the letters of the number as written with separators: 999 gives 3, 1000 gives 5 for four
// digits and one separator, 1000000 gives 9. From 1000000000 on it gives 0.
int RankingPopup::countDigitsOf(int count) {
    if (count < 10) return 1;
    if (count <= 99) return 2;
    if (count <= 999) return 3;
    if (count <= 9999) return 5;
    if (count <= 99999) return 6;
    if (count <= 999999) return 7;
    if (count <= 9999999) return 9;
    if (count <= 99999999) return 10;
    if (count <= 999999999) return 11;
    return 0;
}

// Colours letters from up to but not including to, cut to the label's real length, so a range
// worked out for a longer text does no harm. A position without a letter sprite is skipped.
void RankingPopup::labelColorFunction(engine::Label* label, int from, int to, const Color3B& colour) {
    if (!label) return;
    const int letters = label->getStringLength();
    for (int i = std::max(0, from); i < to && i < letters; ++i) {
        if (engine::Sprite* letter = label->getLetter(i)) letter->setColor(colour);
    }
}

void RankingPopup::openOverFramesOn(engine::Node* parent) { PopupPlacement::buildOverFramesOn<RankingPopup>(parent); }

// Makes the same parts as the build spread over frames, but in one call.
bool RankingPopup::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

// The kind and the town it lists as it opens, its keys, its cover and its frame.
bool RankingPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    setName("RankingPopup");
    closePressed = 0;
    frameX = 247;
    frameY = 2;
    // The kind and the town are read once and kept, so the rows, the title and later requests
    // agree even if the saved values change while the popup is open.
    kind = saveData.getwhatrankcnt();
    world = gm()->lobbyMode == kWorldTown;
    // Only drawing positions add shiftX. The touch handlers take winWidthOffset off the touch
    // instead, so inList and inClose work from frameX alone.
    shiftX = shiftedKind(kind) ? gm()->winWidthOffset : 0;
    // Needs kind and world from above, and leaves titleText for makeControls and buildCount.
    whatnameFunction();
    LayerListeners::keys(this);
    gm()->blackSpriteCreate(this, 150);

    const float x0 = static_cast<float>(frameX + shiftX);
    background = engine::Sprite::create("Popup/rankingpopup.png");
    background->setAnchorPoint(Vec2(0.f, 0.f));
    background->setPosition(Vec2(x0, static_cast<float>(frameY)));
    addChild(background, 1);
    initParts = 0;
    return true;
}

bool RankingPopup::makeNextPart() {
    // The first call makes the list and each later one the controls, so a kInitParts above 2 would
    // add the controls again. The order matters too: makeControls hands list.listLayer to the
    // listeners.
    if (initParts++ == 0) {
        makeList();
    } else {
        makeControls();
    }
    return initParts < kInitParts;
}

void RankingPopup::makeList() {
    const float x0 = static_cast<float>(frameX + shiftX);
    // The higher base lifts the rows by 41; buildCount takes the same amount off the scrolling
    // line's place in row 0.
    list.build(towerKind(kind) || world ? 6550 : 6509);
    // Nothing is drawn before the rows are filled on the first frame of the build.
    list.holdDrawing();
    // Over a screen as full as the arena's, one row a frame keeps the frame within its share.
    list.setRowsPerFrame(1);
    // The same two reply codes that scheduleFunction looks for; a code added there belongs here as
    // well.
    list.setOwnReplies({130, 39});
    scrollView = engine::extension::ScrollView::create(engine::Size(755.f, 579.f), list.listLayer);
    scrollView->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setPosition(Vec2(x0 + 16.f, static_cast<float>(frameY + 14)));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    scrollView->setContentSize(engine::Size(RankingListView::kWidth, RankingListView::kHeight));
    // The offset is the view height less the content height, 579 - 6690 = -6111, so the list opens
    // at its top.
    scrollView->setContentOffset(Vec2(0.f, RankingListView::kTopOffset), false);
    addChild(scrollView, 2);
}

void RankingPopup::makeControls() {
    titleLabel = engine::Label::createWithTTF("", font(), 28.f);
    std::string title = TextFormat::fill(text("globalstr871"), {titleText});
    const RankingKindRow& row = RankingKind::of(kind);
    // For the tower's lists the title made above is replaced: their two texts already form the
    // whole title.
    if (row.listTitleSecond) title = text(row.listTitle) + " " + text(row.listTitleSecond);
    titleLabel->setString(title);
    ListPopupChores::outlineAndShadow(titleLabel);
    titleLabel->setPosition(Vec2(640.f + static_cast<float>(shiftX), static_cast<float>(frameY + 619)));
    addChild(titleLabel, 3);

    closeCover = engine::Sprite::create();
    closeCover->setAnchorPoint(Vec2(0.f, 0.f));
    closeCover->setVisible(false);
    addChild(closeCover, 100);

    LayerListeners::follow(this, list.listLayer);

    if (towerKind(kind)) {
        helpButton = engine::ui::Button::create("Button/mulumbutton2.png", "Button/mulumbutton2.png");
        helpButton->setPressedActionEnabled(false);
        if (engine::Scale9Sprite* pressed = helpButton->getRendererClicked()) pressed->setColor(kPressTint);
        helpButton->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            onClickHelpBtn(sender, static_cast<int>(type));
        });
        background->addChild(helpButton, 102);
        gm()->setPosition_LayerTopOffset(background, helpButton, -360, 36, 0.5f, 1.f);
    }
    // This tick also drives buildStep. The popup is hidden on the next line and stays so until
    // buildStep reaches its last stage.
    schedule(&RankingPopup::scheduleFunction);
    setVisible(false);
}

// The frame it is added on makes the popup's frame; the next ones read and fill the rows and
// draw those in view, and the last makes the count line and shows it whole.
void RankingPopup::buildStep() {
    if (buildStage == kRowsHeld) {
        // The rows are loaded and filled once, though this stage can last several frames. Filling
        // again on each of them would mark every row stale again and undo the progress of
        // drawHeld.
        if (!rowsFilled) {
            rowsFilled = true;
            serverFunction();
            valueFunction();
        }
        // Two rows a frame: with the screen beneath drawn, more would pass the frame's share.
        if (list.drawHeld(kRowsDrawnHidden)) buildStage = kRowsDrawn;
    } else if (buildStage == kRowsDrawn) {
        // Runs in one stage only, so a single count line is made. It needs the participant count
        // that rows.load brought and the frame of row 0.
        buildCount();
        setVisible(true);
        buildStage = kShown;
    }
}

// Runs the remaining steps at once, for input that arrives during the build. The loop ends because
// each step either draws more held rows or moves to the next stage.
void RankingPopup::finishBuild() {
    while (!isBuilt()) buildStep();
}

void RankingPopup::serverFunction() { rows.load(world, kind); }

void RankingPopup::whatnameFunction() {
    const RankingKindRow& row = RankingKind::of(kind);
    // A kind without a cross-server title keeps its local one, as both arenas do.
    titleText = text(world && row.listWorldTitle ? row.listWorldTitle : row.listTitle);
    titleLetters = row.titleLetters;
}

void RankingPopup::valueFunction() {
    const RankingKindRow& row = RankingKind::of(kind);
    // The hold turns the four fills below into one drawing of the rows in view instead of four.
    list.holdDrawing();
    list.fillRows(rows);
    list.fillRecords(rows, world ? row.listWorldRecord : row.listRecord);
    list.fillCaptions(world ? row.listWorldCaption : row.listCaption);
    list.fillServers(rows, world);
    // While the popup is being built its first frames draw the rows.
    if (buildStage != kRowsHeld) list.drawHeld();
    // Not affected by the hold: the rank line is written at once, on row 0, which exists since
    // makeList.
    list.fillOwnRank(rows.ownRank, world);
}

void RankingPopup::buildCount() {
    const std::string line =
        TextFormat::fill(text("globalstr162"), {titleText, ListPopupChores::separated(rows.participantCount)});
    engine::Sprite* rowZero = list.rowFrames[0];
    // Only this text in this language gets coloured letters, because the letter positions below
    // fit no other wording. Every other case uses the scrolling line, 720 wide.
    if (!towerKind(kind) && !world && gm()->language == kKorean) {
        countLabel = engine::Label::createWithTTF(line, font(), 22.f);
        countLabel->setColor(kRankBlue);
        ListPopupChores::outlineAndShadow(countLabel);
        countLabel->setPosition(Vec2(378.f, 151.f));
        rowZero->addChild(countLabel, 3);
        countDigits = countDigitsOf(rows.participantCount);
        labelColorFunction(countLabel, 0, titleLetters, Color3B(255, 50, 50));
        // With titleLetters 5 and 1234 participants, countDigits is 5: letters 0 to 4 take the
        // first colour and letters 15 to 20 the second, which is the number's length and one
        // letter more.
        labelColorFunction(countLabel, titleLetters + 10, titleLetters + 10 + countDigits + 1, Color3B(255, 255, 70));
        return;
    }
    countScroll = LabelTTFScroll::create(line.c_str(), font().c_str(), 22.f, 720.f, kRankBlue, true, true);
    // Above a higher base the line moves down with it, so that it stays inside the content.
    countScroll->setPosition(Vec2(378.f, kCountContentY - static_cast<float>(list.base)));
    rowZero->addChild(countScroll, 3);
}

// ----- touches ----------------------------------------------------------------------------------

bool RankingPopup::inList(float x, float y) const {
    // The same 755 by 579 area where makeList puts the scroll view; its size and place have to
    // change in both.
    return x >= frameX + 16 && x <= frameX + 771 && y >= frameY + 14 && y <= frameY + 593;
}

bool RankingPopup::inClose(float x, float y) const {
    // Shares only the line y = frameY + 593 with the list. If a touch there also found a row,
    // onTouchEnded follows the row.
    return x >= frameX + 712 && x <= frameX + 852 && y >= frameY + 593 && y <= frameY + 720;
}

bool RankingPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The row search and the later sheet request need loaded rows, so the build is finished before
    // the touch is looked at.
    finishBuild();
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    const float y = touch->getLocation().y;
    closePressed = 0;
    touchedRow = 0;
    if (inList(x, y)) {
        touchStartX = x;
        touchStartY = y;
        const float offsetY = scrollView->getContentOffset().y;
        // Turns the touch into content coordinates. At the opening offset a touch at y 316 is 300
        // above the view's lower edge, and 300 + 6111 = 6411 falls in row 1, which spans 6379 to
        // 6499 with base 6509.
        touchPoint = ScrollRect{static_cast<int32_t>(x - static_cast<float>(frameX + 16)),
                                static_cast<int32_t>(y - static_cast<float>(frameY + 14) - offsetY), 0, 0};
        touchedRow = list.rowAt(touchPoint);
        list.highlight(touchedRow);
    }
    if (inClose(x, y)) {
        closeCover->initWithFile("ButtonCover/xcover.png");
        closeCover->setAnchorPoint(Vec2(0.f, 0.f));
        closeCover->setPosition(Vec2(static_cast<float>(frameX + 742 + shiftX), static_cast<float>(frameY + 604)));
        closeCover->setVisible(true);
        closePressed = 1;
    }
    return true;
}

void RankingPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    const float y = touch->getLocation().y;
    if (touchedRow != 0) {
        const float dx = touchStartX - x;
        const float dy = touchStartY - y;
        // A drag scrolls the list, so the row is given up for the rest of this touch; coming back
        // to it does not select it again.
        if (dx > kCloseEnough || dx < -kCloseEnough || dy > kCloseEnough || dy < -kCloseEnough) {
            list.hideHighlight();
            touchedRow = 0;
        }
    }
    // The cover follows the finger: it goes when the finger leaves the button and returns when it
    // comes back.
    if (closePressed == 1) closeCover->setVisible(inClose(x, y));
}

void RankingPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    const float y = touch->getLocation().y;
    closeCover->setVisible(false);
    list.hideHighlight();
    // Reached with no row when the touch began elsewhere or turned into a drag. Closing needs both
    // the press and the release on the button.
    if (touchedRow == 0) {
        if (closePressed == 1 && inClose(x, y)) {
            sound.normalbuttonsound();
            ListPopupChores::resetMessage();
            // Removal can destroy the popup, so it comes last and nothing after it may use a
            // member.
            removeFromParent();
        }
        return;
    }
    const int row = touchedRow;
    touchedRow = 0;
    sound.normalbuttonsound();
    openSheet(row);
}

// The reply is awaited under the code 39 given here; scheduleFunction looks for it, and for 130 as
// the cross-server one.
void RankingPopup::openSheet(int row) { RankingSheetFetch::send(this, rows, row, world, kind, 39); }

void RankingPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The key counts only while the saved back counter is 0. The 3 set below makes further presses
    // do nothing until the counter is 0 again.
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    finishBuild();
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    saveData.setbackbuttoncnt(3);
    removeFromParent();
}

void RankingPopup::onClickHelpBtn(engine::Ref*, int type) {
    using Type = engine::ui::Widget::TouchEventType;
    switch (static_cast<Type>(type)) {
        case Type::BEGAN: gm()->FindChildNodeSetColor(helpButton, kPressTint); break;
        case Type::MOVED:
            // Sliding off the button only takes the tint away; sliding back does not restore it.
            if (!gm()->containsPointWorld(helpButton, helpButton->getTouchMovePosition(), 0)) {
                gm()->FindChildNodeSetColor(helpButton, kWhite);
            }
            break;
        case Type::ENDED:
            sound.normalbuttonsound();
            gm()->FindChildNodeSetColor(helpButton, kWhite);
            // Has to be set before openInformationPopup, which reads the page number back from the
            // saved data.
            saveData.setwhatpopupcnt(kind == RANKING_TOWER_FIRST ? 24 : 25);
            openInformationPopup();
            break;
        case Type::CANCELED: break;
    }
}

// ----- the tick ---------------------------------------------------------------------------------

void RankingPopup::sheetAnswered(bool crossServer) { RankingSheetFetch::answered(this, crossServer); }

void RankingPopup::scheduleFunction(float) {
    // One build step a frame at most, and ahead of the reply checks, so the rows are loaded by the
    // first tick.
    if (!isBuilt()) buildStep();
    if (ListPopupChores::answered(130)) sheetAnswered(true);
    ListPopupChores::backGuardStep();
    ListPopupChores::retryOrGiveUp(this);
    if (ListPopupChores::answered(39)) sheetAnswered(false);
}

// The help page of the tower's lists (24 or 25); their openers stand at the x-offset already.
void RankingPopup::openInformationPopup() { InformationPopup::openOn(this, saveData.getwhatpopupcnt(), true); }
