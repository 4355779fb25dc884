// The defence record: its list variant, the rows, the close area, the back key and revenge.
#include "pvp/VsRecordPopup.h"

#include "battle/ResultCardRules.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/NumberComma.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "pvp/ListPopupChores.h"
#include "ui/ConformPopup.h"
#include "ui/PopupPlacement.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kWorldTown = 1;
constexpr int kChinese = 1;
// The highest number still treated as a rank: the tests use greater-than, so 9999998 passes and
// 9999999 counts as unranked.
constexpr int kUnranked = 9999998;
// Height of one row's place in the list. The content height, the row positions and the starting
// scroll offset are all computed from it and must change together.
constexpr int kRowStep = 130;

GameManager* gm() { return GameManager::getInstance(); }
std::string text(const char* key) { return gm()->getLanguageString(key); }
std::string font() { return gm()->getLanguageString3(); }

// An empty file name gives a blank sprite, used where the picture is set later with initWithFile,
// as for the close cover and the result icons.
engine::Sprite* picture(const std::string& file, float x, float y, const Vec2& anchor) {
    engine::Sprite* sprite = file.empty() ? engine::Sprite::create() : engine::Sprite::create(file);
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

}  // namespace

VsRecordPopup* VsRecordPopup::create() { return engine::createNode<VsRecordPopup>(); }

VsRecordPopup::~VsRecordPopup() = default;

// Leaves its result in numberText instead of returning it, so the text has to be used before the
// next call overwrites it.
void VsRecordPopup::numbercommaFunction(int value) { numberText = NumberComma::text(value); }

void VsRecordPopup::openOverFramesOn(engine::Node* parent) { PopupPlacement::buildOverFramesOn<VsRecordPopup>(parent); }

// Runs the same parts as the build over frames, but in one go. Only the first part can fail; the
// loop ends when makeNextPart returns false.
bool VsRecordPopup::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

// The list variant, the records and the title as it opens, its keys and its frame.
bool VsRecordPopup::makeFirstPart() {
    if (!engine::Layer::init()) return false;
    // The order decides when several conditions hold: the pure edition wins over guild mode, and
    // guild mode over the world town. With none of them the variant keeps its default, Arena.
    if (pureEdition) {
        variant = Variant::Arena;
    } else if (gm()->guildVsMode != 0) {
        variant = Variant::Guild;
    } else if (gm()->lobbyMode == kWorldTown) {
        variant = Variant::World;
    }
    // Only the guild list carries the window offset in its own coordinates. With an offset of 100
    // its baseX is 397, against 297 for the other lists, and inClose takes the offset out again.
    baseX = 297 + (variant == Variant::Guild ? gm()->winWidthOffset : 0);
    baseY = 37;
    closePressed = 0;
    // Has to follow the choice of variant, because the user, fight and guild columns are copied
    // only for the cross-server and guild lists.
    serverFunction();
    // shownRows maps a position in the list to a stored row. If rows 0, 2 and 3 hold records, list
    // position 1 stands for stored row 2. The record arrays are indexed by stored row, the node
    // vectors by list position.
    for (int r = 0; r < DefenceRecordTable::kRows; ++r) {
        if (DefenceRecordTable::holdsRecord(r)) shownRows.push_back(r);
    }
    rowCount = static_cast<int>(shownRows.size());
    LayerListeners::keys(this);
    gm()->blackSpriteCreate(this, 150);

    background = picture("Popup/recordpopup.png", static_cast<float>(baseX), static_cast<float>(baseY), Vec2(0.f, 0.f));
    addChild(background, 1);
    closeCover = picture("", 0.f, 0.f, Vec2(0.f, 0.f));
    closeCover->setVisible(false);
    addChild(closeCover, 100);

    // An arena list outside the pure edition matches no branch and keeps the title key set in the
    // class.
    if (pureEdition) {
        titleKey = "globalstr832";
    } else if (variant == Variant::Guild) {
        titleKey = "globalstr1947";
    } else if (variant == Variant::World) {
        titleKey = saveData.getwhatrankcnt() == 2 ? "globalstr1975" : "globalstr1976";
    }
    stage = Stage::List;
    rowsBuilt = rowsValued = 0;
    return true;
}

// The title and the list, then the rows a few a part with the list's touches after the last,
// then their values a few a part: the order a popup made at once makes them in.
bool VsRecordPopup::makeNextPart() {
    // Returns true while parts remain. Ten records take six parts: the list, rows in groups of 4,
    // 4 and 2, then values in groups of 5 and 5, the last of which returns false.
    switch (stage) {
        case Stage::List:
            makeList();
            stage = Stage::Rows;
            return true;
        case Stage::Rows:
            for (int n = 0; n < kRowsPerPart && rowsBuilt < rowCount; ++n, ++rowsBuilt) {
                buildRow(rowsBuilt, shownRows[static_cast<std::size_t>(rowsBuilt)]);
            }
            // Also true at once for an empty list, which then still gets its touch listener and so
            // can be closed.
            if (rowsBuilt == rowCount) {
                // Starts the list at its top row. The view is 579 high and the content 130 per row
                // plus 10, so the offset is 579 - (130 n + 10) = 569 - 130 n; ten rows give -731.
                scrollView->setContentOffset(Vec2(0.f, 569.f - static_cast<float>(kRowStep * rowCount)), false);
                auto* touches = engine::EventListenerTouchOneByOne::create();
                // onTouchBegan claims each touch it gets, so swallowing would keep touches from
                // the listeners behind this one, such as the scroll view that moves the list.
                touches->setSwallowTouches(false);
                touches->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
                touches->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
                touches->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
                getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, listLayer);
                stage = Stage::Values;
            }
            return true;
        case Stage::Values:
            for (int n = 0; n < kValuesPerPart && rowsValued < rowCount; ++n) valueRow(rowsValued++);
            if (rowsValued < rowCount) return true;
            // Scheduled after the last values, so scheduleFunction does not run while the popup is
            // still being built.
            schedule(&VsRecordPopup::scheduleFunction);
            stage = Stage::Done;
            return false;
        case Stage::Done: break;
    }
    return false;
}

// Needs rowCount and titleKey from the first part, and creates the listLayer that buildRow adds
// its frames to. The same content size goes to the layer and the scroll view so that both agree on
// the scroll range.
void VsRecordPopup::makeList() {
    const float offset = static_cast<float>(gm()->winWidthOffset);
    titleLabel = engine::Label::createWithTTF(text(titleKey), font(), 28.f);
    ListPopupChores::outlineAndShadow(titleLabel);
    titleLabel->setPosition(Vec2(640.f + (variant == Variant::Guild ? offset : 0.f), static_cast<float>(baseY + 619)));
    addChild(titleLabel, 3);

    listLayer = engine::Layer::create();
    const engine::Size content(655.f, static_cast<float>(kRowStep * rowCount + 10));
    listLayer->setContentSize(content);
    listLayer->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView = engine::extension::ScrollView::create(engine::Size(655.f, 579.f), listLayer);
    scrollView->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setPosition(Vec2(static_cast<float>(baseX + 16), static_cast<float>(baseY + 14)));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setBounceable(true);
    scrollView->setContentSize(content);
    addChild(scrollView, 2);
}

// Copies the table into the popup's arrays by stored row, empty rows included, so rows and buttons
// work from this copy. The server column is the exception: worldRevenge reads it from the table
// when the button is pressed.
void VsRecordPopup::serverFunction() {
    for (int r = 0; r < DefenceRecordTable::kRows; ++r) {
        attackerNames[r] = DefenceRecordTable::name(r);
        recordResults[r] = DefenceRecordTable::value(DefenceRecordTable::RESULT, r);
        recordLevels[r] = DefenceRecordTable::value(DefenceRecordTable::LEVEL, r);
        recordRanks[r] = DefenceRecordTable::value(DefenceRecordTable::RANK, r);
        recordFaces[r] = DefenceRecordTable::value(DefenceRecordTable::FACE, r);
        recordStates[r] = DefenceRecordTable::value(DefenceRecordTable::STATE, r);
        // In the arena list the three columns below stay 0; nothing there uses them.
        if (!crossOrGuild()) continue;
        attackerUsers[r] = DefenceRecordTable::value(DefenceRecordTable::USER, r);
        recordFightIndexes[r] = DefenceRecordTable::value(DefenceRecordTable::FIGHT, r);
        attackerGuilds[r] = DefenceRecordTable::value(DefenceRecordTable::GUILD, r);
    }
}

// Takes both indices: shown places the row, row picks its data. Each node vector gets one entry
// per call, so calls must come in list order for valueRow to find its labels. Result, level and
// rank labels are made empty here and filled by valueRow.
void VsRecordPopup::buildRow(int shown, int row) {
    // y grows upwards, so the first record gets the highest place: of four rows, position 0 lands
    // at 130 * 3 + 9 = 399 and position 3 at 9.
    const float y = static_cast<float>(kRowStep * (rowCount - 1 - shown) + 9);
    const bool lists = crossOrGuild();
    engine::Sprite* frame =
        picture(lists ? "GuildScene/guildvsrecode.png" : "Popup/recordframe.png", 0.f, y, Vec2(0.f, 0.f));
    listLayer->addChild(frame, 4);
    rowFrames.push_back(frame);
    frame->addChild(picture("MainScene/lvframe.png", 183.f, 16.f, Vec2(0.f, 0.f)), 2);
    const int face = recordFaces[row];
    const std::string facePicture = face == 28 && gm()->language == kChinese ? std::string("Face/28_2.png")
                                                                             : "Face/" + std::to_string(face) + ".png";
    faceSprites.push_back(picture(facePicture, 105.f, 3.f, Vec2(0.f, 0.f)));
    frame->addChild(faceSprites.back(), 1);

    const std::string& name = attackerNames[row];
    // size() counts bytes, not letters, so a name in a multi-byte script reaches the smaller font
    // with fewer characters.
    engine::Label* nameLabel =
        engine::Label::createWithTTF(name, "fonts/nicknamefont.otf", name.size() > 8 ? 22.f : 25.f);
    nameLabel->setAnchorPoint(Vec2(0.f, 0.f));
    nameLabel->setPosition(Vec2(265.f, lists ? 47.f : 57.f));
    frame->addChild(nameLabel, 5);
    nameLabels.push_back(nameLabel);

    engine::Label* level = engine::Label::createWithTTF("", "fonts/nanum.otf", 24.f);
    level->setPosition(Vec2(207.f, 39.f));
    frame->addChild(level, 5);
    levelLabels.push_back(level);

    engine::Sprite* icon = picture("", 16.f, 14.f, Vec2(0.f, 0.f));
    frame->addChild(icon, 3);
    resultIcons.push_back(icon);
    engine::Label* result = engine::Label::createWithTTF("", font(), 16.f);
    result->setPosition(Vec2(35.f, 54.f));
    result->setColor(Color3B(235, 235, 235));
    result->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
    // A child of the icon, so its position is measured from the icon's corner and not from the row
    // frame's.
    icon->addChild(result, 3);
    resultLabels.push_back(result);

    engine::Label* rank = engine::Label::createWithTTF("", font(), 18.f);
    rank->setAnchorPoint(Vec2(0.f, 0.f));
    rank->setPosition(Vec2(263.f, lists ? 10.f : 27.f));
    frame->addChild(rank, 12);
    rankLabels.push_back(rank);

    engine::Sprite* mark = picture("MainScene/newred.png", 120.f, 90.f, Vec2(0.5f, 0.5f));
    // State 0 shows the new mark; the same state also fails the state 1 test for revenge below.
    mark->setVisible(recordStates[row] == 0);
    frame->addChild(mark, 10);
    newMarks.push_back(mark);

    // Arena rows end here, which leaves revengeButtons and revengeLocks empty in that list.
    if (!lists || pureEdition) return;
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    frame->addChild(menu, 12);
    RQMenuItem* button = RQMenuItem::create("GuildScene/redbutton.png", "Button/suryungendbutton.png",
                                            [this](engine::Ref* sender) { onClickButton(sender); });
    button->setAnchorPoint(Vec2(1.f, 0.5f));
    button->setPosition(Vec2(frame->getContentSize().width - 20.f, frame->getContentSize().height / 2.f));
    // The tag carries the stored row, not the list position, because onClickButton uses it
    // directly as an index into the record arrays.
    button->setTag(row);
    menu->addChild(button, 10);
    revengeButtons.push_back(button);
    const Vec2 centre(button->getContentSize().width / 2.f, button->getContentSize().height / 2.f);
    auto caption = [&](engine::Node* parent) {
        engine::Label* words = engine::Label::createWithTTF(text("globalstr1341"), font(), 20.f);
        ListPopupChores::outlineAndShadow(words);
        words->setPosition(Vec2(parent->getContentSize().width / 2.f, parent->getContentSize().height / 2.f));
        parent->addChild(words, 13);
    };
    caption(button);
    engine::Sprite* lock = nullptr;
    // Revenge is open only for state 1 with a real rank; rank 9999999 or state 2 gets the lock
    // picture over the button. The lock is a plain sprite and does not stop the press, so
    // onClickButton repeats this test, and the two conditions must stay alike.
    if (recordRanks[row] > kUnranked || recordStates[row] != 1) {
        lock = picture("Button/suryungendbutton.png", centre.x, centre.y, Vec2(0.5f, 0.5f));
        button->addChild(lock, 20);
        // The lock covers the button's own caption, so it gets a second one.
        caption(lock);
    }
    // Pushed even when null, to keep the locks in step with the buttons.
    revengeLocks.push_back(lock);
}

// Fills in the values of the whole list again. The rows must all have been built, since valueRow
// indexes the node vectors without checking.
void VsRecordPopup::valueFunction() {
    for (int i = 0; i < rowCount; ++i) valueRow(i);
}

// Writes the result, level and rank of one list position into nodes that buildRow made. It
// replaces contents rather than adding nodes, so it can run again on the same row.
void VsRecordPopup::valueRow(int i) {
    const bool lists = crossOrGuild();
    const int row = shownRows[static_cast<std::size_t>(i)];
    const char* picture = nullptr;
    const char* words = nullptr;
    // The outcome comes from a different column per list. In the cross-server and guild lists
    // states 1 and 2 share a picture but not the words, and other states take the second picture.
    // In the arena list a result other than 1 or 2 leaves the icon's picture as it was and the
    // words empty.
    const int outcome = lists ? recordStates[row] : recordResults[row];
    if (lists) {
        picture = outcome == 1 || outcome == 2 ? "Popup/pebe1.png" : "Popup/pebe2.png";
        words = outcome == 1 ? "globalstr1309" : (outcome == 2 ? "globalstr1936" : "globalstr1937");
    } else if (outcome == 1) {
        picture = "Popup/pebe1.png";
        words = "globalstr1309";
    } else if (outcome == 2) {
        picture = "Popup/pebe2.png";
        words = "globalstr1308";
    }
    if (picture) resultIcons[static_cast<std::size_t>(i)]->initWithFile(picture);
    // Set again after initWithFile so that the icon keeps its lower-left corner at the position
    // buildRow gave it.
    resultIcons[static_cast<std::size_t>(i)]->setAnchorPoint(Vec2(0.f, 0.f));
    ResultCardRules::fitLabel(resultLabels[static_cast<std::size_t>(i)], words ? text(words) : std::string(), font(),
                              16.f, 48.f);

    engine::Label* level = levelLabels[static_cast<std::size_t>(i)];
    level->initWithTTF(std::to_string(recordLevels[row]), "fonts/nanum.otf", 24.f);
    level->setColor(Color3B(255, 60, 0));
    level->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    ListPopupChores::outlineAndShadow(nameLabels[static_cast<std::size_t>(i)]);

    // Must come before the line is composed, since fill takes the number from numberText.
    numbercommaFunction(recordRanks[row]);
    const bool worldTown = !pureEdition && gm()->lobbyMode == kWorldTown;
    std::string line = TextFormat::fill(text(worldTown ? "globalstr1985" : "globalstr174"), {numberText});
    // Only the guild list replaces the rank text for an unranked record; the other lists print the
    // number as stored.
    if (variant == Variant::Guild && recordRanks[row] > kUnranked) line = text("globalstr684");
    engine::Label* rank = rankLabels[static_cast<std::size_t>(i)];
    rank->initWithTTF(line, font(), 18.f);
    rank->setColor(Color3B(255, 255, 0));
    ListPopupChores::outlineAndShadow(rank);
}

// ----- closing ----------------------------------------------------------------------------------

bool VsRecordPopup::inClose(float x, float y) const {
    // Expects x with the window offset already subtracted, as the three touch handlers pass it.
    // Taking the offset out of the guild's baseX gives left = 297 in each variant, so the area
    // spans x 909 to 1049 and y 630 to 757, edges included.
    const int left = baseX - (variant == Variant::Guild ? gm()->winWidthOffset : 0);
    return x >= left + 612 && x <= left + 752 && y >= baseY + 593 && y <= baseY + 720;
}

bool VsRecordPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    // Cleared at the start of each touch because onTouchEnded leaves it set.
    closePressed = 0;
    if (inClose(x, touch->getLocation().y)) {
        closeCover->initWithFile("ButtonCover/xcover.png");
        closeCover->setAnchorPoint(Vec2(0.f, 0.f));
        closeCover->setPosition(Vec2(static_cast<float>(baseX + 642), static_cast<float>(baseY + 604)));
        closeCover->setVisible(true);
        closePressed = 1;
    }
    // True even outside the close area, otherwise the move and end of that touch would not be
    // delivered.
    return true;
}

void VsRecordPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    // A touch that began outside the area cannot bring up the cover by sliding in, while one that
    // began inside shows and hides it as it crosses the edge.
    if (closePressed != 1) return;
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    closeCover->setVisible(inClose(x, touch->getLocation().y));
}

void VsRecordPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    closeCover->setVisible(false);
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    // Closing needs both the press and the release inside the area; sliding out and back in still
    // counts.
    if (closePressed != 1 || !inClose(x, touch->getLocation().y)) return;
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    // Last on purpose: removal may free the popup, so no member may be used after it.
    removeFromParent();
}

void VsRecordPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A counter other than 0 means the back key is being held off, and the release is ignored.
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    // Raised before the popup goes, so that a handler testing the counter for 0, as this one does,
    // does not act on the key until the counter has come down again.
    saveData.setbackbuttoncnt(3);
    removeFromParent();
}

void VsRecordPopup::scheduleFunction(float) { ListPopupChores::backGuardStep(); }

// ----- revenge ----------------------------------------------------------------------------------

void VsRecordPopup::onClickButton(engine::Ref* sender) {
    sound.normalbuttonsound();
    const auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node becomes -1 and is turned away by the range check, which also
    // protects the array reads below.
    const int row = button ? button->getTag() : -1;
    if (row < 0 || row >= DefenceRecordTable::kRows) return;
    if (recordRanks[row] > kUnranked || recordStates[row] != 1) return;
    // The list decided in init decides the rules: a guild list never sends a cross-server fight.
    if (variant == Variant::World) {
        worldRevenge(row);
    } else if (variant == Variant::Guild) {
        guildRevenge(row);
    }
}

// A rank selector of 2 means the pure list, which has its own tickets and sends code 102 instead
// of 101. This only checks that a ticket is left; the count is not changed here.
void VsRecordPopup::worldRevenge(int row) {
    GameManager* manager = gm();
    const bool pure = saveData.getwhatrankcnt() == 2;
    const int entries = pure ? manager->worldPureTicket : manager->worldVsTicket;
    if (entries <= 0) {
        ListPopupChores::showMessage(this, 5);
        return;
    }
    const int server = DefenceRecordTable::value(DefenceRecordTable::SERVER, row);
    // The fight index, the three send values and the target server are stored before the
    // confirmation opens, because its yes works from them and is not handed the row.
    saveData.setLoseRecodeIndex(recordFightIndexes[row]);
    saveData.setsendvalue1(pure ? 102 : 101);
    saveData.setsendvalue2(server);
    saveData.setsendvalue3(attackerUsers[row]);
    manager->worldTargetServer = server;
    openConformPopup(7);
}

// Refusals come in a fixed order: a record without a guild ends silently, then no guild of one's
// own (136), the attacker being from one's own guild (182), and no tickets (183). The target guild
// is stored before the last three, so it stays set after their messages.
void VsRecordPopup::guildRevenge(int row) {
    GameManager* manager = gm();
    const int guild = attackerGuilds[row];
    if (guild < 1) return;
    manager->guildVsTargetGuild = guild;
    if (saveData.getserverGuildIndex() < 1 || saveData.getserverGuildCode() == 0) {
        ListPopupChores::showMessage(this, 136);
        return;
    }
    if (saveData.getserverGuildIndex() == guild) {
        ListPopupChores::showMessage(this, 182);
        return;
    }
    if (manager->guildVsTickets < 1) {
        ListPopupChores::showMessage(this, 183);
        return;
    }
    // The confirmation takes its opponent from here, so this has to be set before it opens.
    manager->guildSelectIndex = attackerUsers[row];
    saveData.setLoseRecodeIndex(recordFightIndexes[row]);
    openConformPopup(6);
}

// The numbered confirmation: its yes sends 129 (kind 7, the values set) or 5 with code 7 (kind 6,
// GameManager::guildSelectIndex), and the screen beneath fights. The cross-server list stands on
// the arena, at the x-offset; the guild list's opener at the window's left edge.
void VsRecordPopup::openConformPopup(int kind) { ConformPopup::open(this, kind, -1, variant != Variant::Guild); }
