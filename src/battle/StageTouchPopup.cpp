// The stage detail's build, layout, monster picture, buttons, closing and back key.
#include "battle/StageTouchPopup.h"

#include <string>

#include "battle/CampaignStage.h"
#include "battle/LabelFit.h"
#include "battle/StageDrop.h"
#include "boot/TutorialStep.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Clock.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/AlarmPopup.h"
#include "ui/ChangeItemLayer.h"

namespace {

// The tutorial step value that means no tutorial is running. With any other step, init adds the
// pointing hand and highlight, and both ways of closing are refused with a message.
constexpr int kTutorialDone = TutorialStep::kDone;
constexpr int kTutorialNotice = TutorialStep::kRefusalKind;
// Written to the shared back key counter once a press has been handled. While that counter is not
// 0, onKeyReleased ignores the key.
constexpr int kBackKeyHold = 3;
// The child that a layer shown over the board may have hidden with the board.
constexpr int kPreviewHiddenTag = 100;

// A button's touch rectangle and the picture laid over it while pressed. The cover has its own
// corner because the two can differ: the close area starts at (419, 382), its cover at (469, 402).
struct ButtonArea {
    int left, right, bottom, top;
    const char* cover;
    float coverX, coverY;
};
// Close, sweep, start: board coordinates, edges included.
constexpr ButtonArea kButtons[3] = {
    {419, 559, 382, 522, "ButtonCover/xcover.png", 469.f, 402.f},
    {20, 181, 21, 96, "ButtonCover/rankingbuttoncover.png", 20.f, 21.f},
    {189, 499, 21, 96, "ButtonCover/enhancecover.png", 189.f, 21.f},
};

// Where the chapters' monster pictures need another scale or place than 1 at (120, 245).
struct Placement {
    // Chapter and slot form the lookup key. The slot comes from monsterSlotOf and is not the stage
    // number: chapter 7, stage 8 is slot 4, which gives scale 0.9 at (135, 245).
    int chapter;
    int slot;
    float scale;
    int x;
    int y;
};
// Keep each chapter and slot pair unique. The search in monsterlocationFunction does not stop at a
// match, so a later duplicate would override an earlier entry.
constexpr Placement kPlacements[] = {
    {1, 0, 0.92f, 115, 245}, {1, 4, 1.f, 123, 245},   {1, 5, 0.9f, 120, 245},  {1, 6, 1.f, 112, 245},
    {2, 0, 1.f, 115, 245},   {3, 0, 0.93f, 122, 245}, {3, 3, 1.f, 125, 245},   {3, 4, 1.f, 125, 245},
    {3, 5, 1.f, 125, 245},   {3, 6, 1.f, 120, 240},   {4, 0, 0.93f, 120, 245}, {4, 2, 0.95f, 120, 245},
    {4, 4, 0.93f, 123, 245}, {4, 5, 1.f, 125, 245},   {4, 6, 1.f, 115, 245},   {5, 0, 0.93f, 115, 245},
    {5, 2, 0.95f, 120, 245}, {5, 3, 0.93f, 120, 245}, {5, 4, 1.f, 125, 245},   {5, 5, 1.f, 125, 245},
    {5, 6, 1.f, 112, 245},   {6, 0, 0.9f, 120, 245},  {6, 6, 0.95f, 120, 245}, {7, 1, 0.9f, 135, 245},
    {7, 4, 0.9f, 135, 245},  {7, 5, 0.9f, 145, 245},
};

// Maps a stage to the number in its monster's file name. Stages 1, 3, 5 and 7 share slot 0, as
// does any number outside 1 to 10; the other stages have a slot of their own.
int monsterSlotOf(int stage) {
    switch (stage) {
        case 2: return 1;
        case 4: return 2;
        case 6: return 3;
        case 8: return 4;
        case 9: return 5;
        case 10: return 6;
        default: return 0;
    }
}

// The gear that difficulty 3 shows in place of the monster of its item stages 1, 3, 5, 7, 10.
int shownGearOf(int stage) {
    // Stage 1 has no case and takes the default, gear 1.
    switch (stage) {
        case 10: return 5;
        case 7: return 4;
        case 5: return 3;
        case 3: return 2;
        default: return 1;
    }
}

// Languages whose help text is set smaller in a wider box.
bool smallHelpText(int language) {
    // A language code not listed here gets 23 point text in a 275 wide box, with an x position
    // chosen per chapter by buildHelpLabel.
    switch (language) {
        case 0: case 1: case 2: case 4: case 5: case 7: case 11: case 20: case 21: case 23: return true;
        default: return false;
    }
}

}  // namespace

StageTouchPopup* StageTouchPopup::create() { return engine::createNode<StageTouchPopup>(); }

StageTouchPopup::StageTouchPopup() = default;

StageTouchPopup::~StageTouchPopup() = default;

// Difficulty, chapter and stage are not arguments: they are read from the save data, so an opener
// must store them before creating the popup. The order below matters, since later steps use the
// board, the monster sprite and the counts set up earlier.
bool StageTouchPopup::init() {
    if (!Layer::init()) return false;
    setName("StageTouchPopup");
    GameManager* manager = GameManager::getInstance();
    const std::string font = manager->getLanguageString3();
    const int difficulty = savedata.getnormalstrongcnt();
    const int chapter = savedata.getrealtempvalue8();
    const int stage = savedata.getrealtempvalue9();

    engine::log("ms: %ld", static_cast<long>(engine::Clock::wallSeconds() * 1000));

    // What the pre-battle loading overlay is to preload.
    savedata.setloadingcnt(0);
    savedata.setloadingbackgroundcnt(chapter);
    if (stage == 1 || stage == 3 || stage == 5 || stage == 7) savedata.setloadingmonstercnt(1);
    if (stage == 10) savedata.setloadingmonstercnt(2);

    // Board origin in design points, with the wide-screen offset included. Touch tests subtract it
    // and the tutorial nodes add it, so moving the board here moves them too. The title takes only
    // its height from it; its x is computed separately.
    boardX = manager->winWidthOffset + 381;
    boardY = 136;
    pressedButton = BUTTON_NONE;
    monsterSlot = 0;
    // Default place of the picture. monsterlocationFunction changes it only when kPlacements has
    // an entry, so these values must be set before that call.
    monsterX = 120;
    monsterY = 245;
    dropGrade = 0;
    highlightScale = 0.8f;
    sweepTicketCount = savedata.getmysotangvalue();
    stageTicketCount = savedata.getmyticketvalue();

    LayerListeners::keys(this);
    LayerListeners::touches(this, true);

    // The material preview shows the board again when it closes over this popup.
    ChangeItemLayer::setStageDetailRestore([](engine::Node* parent) {
        // The callback captures nothing and finds the popup through the parent it is handed, so it
        // holds no pointer to an instance that may be gone. It returns false when the parent is
        // some other kind of node.
        auto* popup = dynamic_cast<StageTouchPopup*>(parent);
        if (!popup) return false;
        popup->showagainFunction();
        return true;
    });

    manager->blackSpriteCreate(this, 150);

    board = engine::Sprite::create("Popup/stagetouchpopup.png");
    board->setAnchorPoint(engine::Vec2(0.f, 0.f));
    board->setPosition(static_cast<float>(boardX), static_cast<float>(boardY));
    addChild(board, 1, std::string("board"));

    addBoardLabel("globalstr1363", 23.f, 170.f, 110.f, 365.f, engine::Vec2(0.5f, 0.5f));
    addBoardLabel("globalstr1364", 23.f, 240.f, 348.f, 232.f, engine::Vec2(0.5f, 0.5f));
    addBoardLabel("globalstr1151", 24.f, 70.f, 132.f, 75.f, engine::Vec2(0.5f, 0.5f));
    // Anchored at its right edge, so the text grows leftwards from x 357 and at its full width of
    // 165 begins at 192, still inside the start button.
    addBoardLabel("globalstr1219", 28.f, 165.f, 357.f, 58.f, engine::Vec2(1.f, 0.5f));

    // One sprite serves all three buttons: onTouchBegan gives it the picture and corner of the
    // pressed one. Order 100 keeps it above the board's other children added here.
    pressCover = engine::Sprite::create();
    pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
    pressCover->setVisible(false);
    board->addChild(pressCover, 100, std::string("pressCover"));

    std::string titleFormat;
    // Difficulties 1 to 3 use the text keys 1034 to 1036. Any other value leaves the format empty
    // and avoids looking up an unrelated text.
    if (difficulty >= 1 && difficulty <= 3) {
        titleFormat = manager->getLanguageString("globalstr" + std::to_string(1033 + difficulty));
    }
    titleLabel = engine::Label::createWithTTF("", font, 28.f);
    LabelFit::fitToWidth(titleLabel, TextFormat::fill(titleFormat, {chapter, stage}), font, 28.f, 400.f);
    titleLabel->setPosition(static_cast<float>(manager->winWidthOffset + 640), static_cast<float>(boardY + 417));
    titleLabel->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    titleLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    addChild(titleLabel, 3, std::string("title"));

    buildHelpLabel(font);

    dropNameLabel = engine::Label::createWithTTF("", font, 24.f);
    dropNameLabel->setPosition(348.f, 181.f);
    dropNameLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    dropNameLabel->setLineSpacing(manager->language == 1 || manager->language == 20 ? 0.f : 8.f);
    board->addChild(dropNameLabel, 6, std::string("dropName"));

    // Leaves its result in sweepCountText instead of returning it, so it has to run before the
    // label is created from that string.
    numbercommaFunction(sweepTicketCount);
    sweepCountLabel = engine::Label::createWithTTF(sweepCountText, "fonts/nanum.otf", 25.f);
    sweepCountLabel->setPosition(132.f, 45.f);
    sweepCountLabel->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    board->addChild(sweepCountLabel, 3, std::string("sweepCount"));

    monsterSprite = engine::Sprite::create();
    board->addChild(monsterSprite, 5, std::string("monster"));
    // Needs the sprite created just above, because it loads the picture into it without a null
    // check.
    monsterlocationFunction();

    itemnameFunction();

    gradeLabel = engine::Label::createWithTTF("", font, 24.f);
    gradeLabel->setPosition(348.f, 142.f);
    gradeLabel->setAnchorPoint(engine::Vec2(0.5f, 0.f));
    gradeLabel->setColor(engine::Color3B(255, 255, 255));
    board->addChild(gradeLabel, 20, std::string("dropGrade"));
    // dropGrade was reset to 0 earlier in init. Unless it holds 1 to 7 by now, the label stays
    // empty and white.
    if (dropGrade >= 1 && dropGrade <= 7) {
        gradeLabel->setColor(StageDrop::gradeColour(dropGrade));
        LabelFit::fitToWidth(gradeLabel, manager->getLanguageString(StageDrop::gradeWordKey(dropGrade)), font, 24.f,
                             285.f);
    }

    // The sweep button asks whether the stage has been cleared on the shown difficulty.
    const bool cleared = CampaignStage::indexOf(chapter, stage) < CampaignStage::progressOf(difficulty);
    // The comparison is strict: a stage whose index equals the progress is the next one to play
    // and counts as not cleared.
    savedata.setrealtempvalue10(cleared ? 1 : 0);

    // Both nodes are children of the popup, not of the board, so the board origin is added to
    // their positions. The hand's order of 102 puts it above the highlight at 101.
    if (savedata.gettutorialcnt() != kTutorialDone) {
        tutorialHand = engine::Sprite::create("Tutorial/tutorialhand.png");
        tutorialHand->setPosition(static_cast<float>(boardX + 360 + handDx), static_cast<float>(boardY + 33 + handDy));
        addChild(tutorialHand, 102, std::string("tutorialHand"));
        tutorialHighlight = engine::Sprite::create("Tutorial/tutorialone1.png");
        tutorialHighlight->setPosition(static_cast<float>(boardX + 340), static_cast<float>(boardY + 58));
        tutorialHighlight->setScale(highlightScale);
        addChild(tutorialHighlight, 101, std::string("tutorialHighlight"));
    }

    const int level = savedata.getmainlv();
    // One more per level up to a ceiling of 99: level 1 gives 5, level 95 gives 99, and from level
    // 96 on the value stays at 99.
    ticketCap = level < 96 ? level + 4 : 99;

    schedule(&StageTouchPopup::scheduleFunction, 0.f);
    // Only mode 1 starts the counter, while onTouchBegan ignores the buttons in any mode other
    // than 0.
    if (savedata.getautoreonoff() == 1) autoStartCounter = 1;
    return true;
}

// Adds a fixed caption in board coordinates, shrunk where needed to fit the given width. No
// pointer or name is kept, so a caption cannot be looked up and changed later.
void StageTouchPopup::addBoardLabel(const std::string& key, float size, float width, float x, float y,
                                    const engine::Vec2& anchor) {
    GameManager* manager = GameManager::getInstance();
    const std::string font = manager->getLanguageString3();
    engine::Label* label = engine::Label::createWithTTF("", font, size);
    LabelFit::fitToWidth(label, manager->getLanguageString(key), font, size, width);
    label->setTextColor(engine::Color4B(235, 235, 235, 255));
    label->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    label->setAnchorPoint(anchor);
    label->setPosition(x, y);
    board->addChild(label, 12);
}

// Chooses between two layouts by language. The label is anchored at its top left corner, so longer
// text runs downwards from y 380.
void StageTouchPopup::buildHelpLabel(const std::string& font) {
    GameManager* manager = GameManager::getInstance();
    const int chapter = savedata.getrealtempvalue8();
    // Guards both the text key and the index into kX. An unknown chapter gets an empty text, and x
    // 232 in the larger layout.
    const bool knownChapter = chapter >= 1 && chapter <= CampaignStage::kChapters;
    std::string text;
    if (knownChapter) text = manager->getLanguageString("stageHelpText" + std::to_string(chapter));
    float size = 17.f;
    engine::Size box(288.f, 250.f);
    float x = 214.f;
    float spacing = 0.f;
    if (!smallHelpText(manager->language)) {
        static constexpr float kX[CampaignStage::kChapters] = {232.f, 224.f, 224.f, 232.f, 244.f, 232.f, 232.f};
        size = 23.f;
        box = engine::Size(275.f, 250.f);
        x = knownChapter ? kX[chapter - 1] : 232.f;
        spacing = 8.f;
    }
    helpLabel = engine::Label::createWithTTF(text, font, size, box, engine::TextHAlignment::LEFT,
                                             engine::TextVAlignment::TOP);
    helpLabel->setAnchorPoint(engine::Vec2(0.f, 1.f));
    helpLabel->setPosition(x, 380.f);
    helpLabel->setTextColor(engine::Color4B(169, 196, 239, 255));
    helpLabel->setLineSpacing(spacing);
    board->addChild(helpLabel, 3, std::string("help"));
}

// Undoes the hiding done by a layer shown over the board. The title is a child of the popup, so
// showing the board does not bring it back. The tagged child is looked up on each call because it
// may not exist.
void StageTouchPopup::showagainFunction() {
    if (board) board->setVisible(true);
    if (engine::Node* hidden = getChildByTag(kPreviewHiddenTag)) hidden->setVisible(true);
    if (titleLabel) titleLabel->setVisible(true);
}

// Picks the picture by difficulty, chapter, stage and language, then scales and places it.
// Difficulty 3, chapter 2, stage 7 has slot 0 and gear 4, so it loads "Item/8/4-2.png" at scale
// 1.3.
void StageTouchPopup::monsterlocationFunction() {
    const int difficulty = savedata.getnormalstrongcnt();
    const int chapter = savedata.getrealtempvalue8();
    const int stage = savedata.getrealtempvalue9();
    const bool chinese = GameManager::getInstance()->language == 1;
    monsterSlot = monsterSlotOf(stage);
    // Slots 0 and 6 are stages 1, 3, 5, 7 and 10, the ones shownGearOf tells apart.
    const bool showsGear = difficulty == 3 && (monsterSlot == 0 || monsterSlot == 6);

    std::string picture;
    if (showsGear) {
        const int gear = shownGearOf(stage);
        // Chapter 6 has separate pictures for language 1: gears 3 and 5 here, which are stages 5
        // and 10, and slot 3 in the other branch, which is stage 6.
        const bool local = chapter == 6 && (gear == 3 || gear == 5) && chinese;
        picture = "Item/8/" + std::to_string(gear) + "-" + std::to_string(chapter) + (local ? "_cn.png" : ".png");
    } else {
        const bool local = chapter == 6 && monsterSlot == 3 && chinese;
        picture = "Popup/monster/" + std::to_string(chapter) + "-" + std::to_string(monsterSlot) +
                  (local ? "_2.png" : ".png");
    }
    monsterSprite->initWithFile(picture);
    monsterScale = 1.f;
    // Gear skips the placement table, whose entries are meant for monsters. Otherwise chapter 1,
    // stage 1 would match the slot 0 entry and shrink the gear to 0.92.
    if (showsGear) {
        monsterScale = 1.3f;
    } else {
        for (const Placement& placement : kPlacements) {
            if (placement.chapter != chapter || placement.slot != monsterSlot) continue;
            monsterScale = placement.scale;
            monsterX = placement.x;
            monsterY = placement.y;
        }
    }
    monsterSprite->setScale(monsterScale);
    monsterSprite->setPosition(static_cast<float>(monsterX), static_cast<float>(monsterY));
}

void StageTouchPopup::numbercommaFunction(int n) {
    if (n < 1000) {
        sweepCountText = std::to_string(n);
        return;
    }
    const std::string digits = std::to_string(n);
    // The loop appends, so text from an earlier call has to be cleared first.
    sweepCountText.clear();
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Puts a comma wherever the digits still to come are a multiple of three. For 1234567 that
        // is before index 1 (six left) and index 4 (three left), giving 1,234,567. The test i > 0
        // stops 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) sweepCountText += ',';
        sweepCountText += digits[i];
    }
}

// Rereads the two ticket counts from the save data. It changes the members only; the count text
// and its label are left as they are.
void StageTouchPopup::serverFunction() {
    sweepTicketCount = savedata.getmysotangvalue();
    stageTicketCount = savedata.getmyticketvalue();
}

// ----- Buttons --------------------------------------------------------------------------------

bool StageTouchPopup::inButton(int button, const engine::Vec2& at) const {
    // Rejects BUTTON_NONE before the table lookup. The button codes must run from 1 in the order
    // of kButtons, since the code minus one is the index.
    if (button < BUTTON_CLOSE || button > BUTTON_START) return false;
    const ButtonArea& area = kButtons[button - 1];
    // Turns the touch into board coordinates. With W as the wide-screen offset, a touch at (W +
    // 700, 200) becomes (319, 64), which lies in the start area.
    const float x = at.x - static_cast<float>(boardX);
    const float y = at.y - static_cast<float>(boardY);
    return x >= static_cast<float>(area.left) && x <= static_cast<float>(area.right) &&
           y >= static_cast<float>(area.bottom) && y <= static_cast<float>(area.top);
}

int StageTouchPopup::buttonAt(const engine::Vec2& at) const {
    // The three areas do not overlap, so the order of the search does not affect the answer.
    for (int button = BUTTON_CLOSE; button <= BUTTON_START; ++button) {
        if (inButton(button, at)) return button;
    }
    return BUTTON_NONE;
}

// Returns true even when no button is hit, so the popup claims the touch and receives its moves
// and end. In automatic mode no button is recorded, which makes the later handlers do nothing.
bool StageTouchPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (savedata.getautoreonoff() != 0) return true;
    const int button = buttonAt(touch->getLocation());
    if (button != BUTTON_NONE) {
        const ButtonArea& area = kButtons[button - 1];
        pressCover->setTexture(area.cover);
        pressCover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        pressCover->setPosition(area.coverX, area.coverY);
        pressCover->setVisible(true);
        pressedButton = button;
    }
    return true;
}

void StageTouchPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedButton == BUTTON_NONE) return;
    // Sliding off the button only hides the cover. pressedButton is kept, so sliding back shows it
    // again and a release there still counts.
    pressCover->setVisible(inButton(pressedButton, touch->getLocation()));
}

void StageTouchPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const engine::Vec2 at = touch->getLocation();
    pressCover->setVisible(false);
    // The press is copied and cleared before a handler runs, because a handler may remove the
    // popup. A button acts only if the touch both began and ended on it.
    const int pressed = pressedButton;
    pressedButton = BUTTON_NONE;
    if (pressed == BUTTON_SWEEP && inButton(BUTTON_SWEEP, at)) sweepHandler();
    if (pressed == BUTTON_START && inButton(BUTTON_START, at)) startHandler();
    // Stays last: closing removes the popup from its parent, which may destroy it, so no member
    // may be used afterwards.
    if (pressed == BUTTON_CLOSE && inButton(BUTTON_CLOSE, at)) closeHandler();
}

void StageTouchPopup::closeHandler() {
    if (savedata.gettutorialcnt() != kTutorialDone) {
        showMessage(kTutorialNotice);
        return;
    }
    sound.normalbuttonsound();
    // onKeyReleased writes the same four values before it closes the popup. Change both places
    // together.
    savedata.setrealtempvalue16(0);
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    closePopup();
}

void StageTouchPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // The closed test covers a key event that still arrives after closePopup has run.
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0 || closed) return;
    if (savedata.gettutorialcnt() != kTutorialDone) {
        // The hold is set for a refused press too, so further presses do not stack up more
        // messages while the counter is above 0.
        savedata.setbackbuttoncnt(kBackKeyHold);
        showMessage(kTutorialNotice);
        return;
    }
    // A request under way keeps the popup.
    if (savedata.getfullloadingcnt() > 0) return;
    sound.normalbuttonsound();
    savedata.setrealtempvalue16(0);
    savedata.setalarmcnt(9999);
    savedata.setalarmnew(0);
    savedata.setalarmremove(0);
    // Set before closing, so another layer that tests the shared counter in the same way does not
    // act on this press as well.
    savedata.setbackbuttoncnt(kBackKeyHold);
    closePopup();
}

void StageTouchPopup::showMessage(int kind) {
    // AlarmPopup::create takes no argument, so the kind of message travels through the save data
    // and must be stored first.
    savedata.setalarmcnt(kind);
    if (AlarmPopup* alarm = AlarmPopup::create()) {
        alarm->setAnchorPoint(engine::Vec2(0.f, 0.f));
        alarm->setPosition(engine::Vec2(0.f, 0.f));
        addChild(alarm, 99999);
    }
}

void StageTouchPopup::closePopup() {
    // Must precede the removal, which may destroy this object and make a later write to a member
    // invalid.
    closed = true;
    removeFromParent();
}
