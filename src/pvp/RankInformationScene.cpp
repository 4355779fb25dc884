// The player sheet: its creation, composition, the loaded build, the title row, the back key and
// the release of its touches.
#include "pvp/RankInformationScene.h"

#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/storage/SettingsStore.h"
#include "gear/BookGearInformationPopup2.h"
#include "lobby/PersentInformationPopup.h"
#include "pvp/ListPopupChores.h"
#include "pvp/RankingKind.h"
#include "pvp/SheetFrame.h"
#include "pvp/SheetGearSquares.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kWorldTown = 1;
constexpr int kWorldGuildTown = 3;
// The bound itself still counts as ranked: in the world lobby 9999998 prints as a number, while
// 9999999 and above show the unranked text in red.
constexpr int kWorldUnranked = 9999998;
const Color3B kYellow(255, 255, 0);
const Color3B kCaptionBlue(169, 196, 239);

GameManager* gm() { return GameManager::getInstance(); }
// A null key gives an empty string, so an optional table entry can be passed without a test at the
// call.
std::string text(const char* key) { return key ? gm()->getLanguageString(key) : std::string(); }
std::string font() { return gm()->getLanguageString3(); }
bool worldTown() { return gm()->lobbyMode == kWorldTown; }

constexpr auto picture = &SheetFrame::picture;
constexpr auto label = &SheetFrame::label;

}  // namespace

RankInformationScene* RankInformationScene::createScene() { return engine::createNode<RankInformationScene>(); }

RankInformationScene::~RankInformationScene() = default;

// When this returns only the cover, the back button and the listeners exist; scheduleFunction
// makes the rest on later ticks. The build is loaded here because those later parts index
// gearCodes. bojopersent and specialpersent must start from zero, since gearvaluenumberFunction
// and specialFunction add to what they hold.
bool RankInformationScene::init() {
    if (!engine::Scene::init()) return false;
    setName("RankInformationScene");
    for (int k = 0; k < 5; ++k) specialpersent[k] = bojopersent[k] = passivepersent[k] = 0;
    // Taking 360, half of a 720-high layout, from the window's centre height centres the sheet
    // vertically. The x-offset shifts the whole scene, so the touch handlers subtract
    // winWidthOffset before they compare with layout coordinates.
    setPosition(Vec2(static_cast<float>(gm()->winWidthOffset), gm()->getWindowCenterOffset().y - 360.f));
    pressedTarget = NONE;
    panelX = 345;
    coverOpacity = 255;
    petSlotX = 426;
    petSlotY = 455;
    headerOffsetY = 40;
    saveData.setrealtempvalue17(0);
    servervalueFunction();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    SheetFrame::Parts frame;
    SheetFrame::buildCover(this, frame);
    blackCover = frame.blackCover;
    blackCover->setOpacity(static_cast<uint8_t>(coverOpacity));
    backButton = frame.backButton;
    pressCover = frame.pressCover;
    schedule(&RankInformationScene::scheduleFunction);
    return true;
}

// The black cover with the back button comes first; the frame, its titles with the figure's
// dress, the panel's captions with the gear row, then the figures with the crystals follow on the
// next four frames while the cover still hides them, about as much on each. Each has a z-order
// of its own, or comes after what shares it as before, so all is drawn as when made at once.
void RankInformationScene::buildNextPart() {
    // The count rises before the part is made, so isBuilt() turns true on the fourth call. The
    // order matters: whatnameFunction sets the headerLayout that gearvaluenumberFunction reads,
    // and buildGearRow makes the labels and gearPlus that it fills and uses, as well as the square
    // from which buildCrystals takes its height.
    switch (builtParts++) {
        case 0:
            buildComposition();
            break;
        case 1:
            whatnameFunction(saveData.getwhatrankcnt());
            gm()->wearFunction(gearCodes, fighter);
            break;
        case 2:
            buildCaptions();
            buildGearRow();
            miniitemposition();
            break;
        default:
            // This is part 3, the last one. scheduleFunction stops calling once isBuilt() holds; a
            // further call would land here again and add the percentages and the crystal buttons a
            // second time.
            gearvaluenumberFunction();
            buildCrystals();
            break;
    }
}

// Copies the fetched build into members. The drawing code works from these copies, while
// enhancement levels, skill tiers and the rank are still read from saveData when needed.
void RankInformationScene::servervalueFunction() {
    for (int k = 0; k < 5; ++k) skillLevel[k] = saveData.getrecskill(k);
    for (int s = 0; s < 5; ++s) {
        for (int j = 0; j < 6; ++j) rune[s][j] = saveData.getrecsangdelun(s, j);
    }
    // Emptied first so that a repeated call leaves eleven codes, not twenty-two. Indexes 0 to 5
    // are the six squares, with the pet at 5, and 6 to 10 are the crystals. gearPlus, the crystal
    // button tags and getserversangdeganghwa use the same numbering.
    gearCodes.clear();
    for (int i = 0; i < 11; ++i) gearCodes.push_back(saveData.getrecsangdegear(i));
    const std::string nickname = engine::SettingsStore::getInstance().getString("savrankinfor");
    // Only the world lobby puts the server in front of the nickname, inside the same brackets;
    // elsewhere the nickname stands alone in them.
    if (worldTown()) {
        const std::string server =
            TextFormat::fill(text("globalstr1967"), {ListPopupChores::separated(gm()->worldTargetServer)});
        nameText = "(" + server + " " + nickname + ")";
    } else {
        nameText = "(" + nickname + ")";
    }
}

// Makes the nodes that later parts fill in. The fighter must exist before wearFunction dresses it,
// the panel before buildCaptions adds to it, and the title and rank labels before whatnameFunction
// writes them.
void RankInformationScene::buildComposition() {
    const int kind = saveData.getwhatrankcnt();
    const bool arenaKind = RankingKind::arena(kind);
    const bool worldArena = arenaKind && worldTown();
    panel = SheetFrame::backdrop(this, 0);
    addChild(picture("Gear/petminicover.png", static_cast<float>(petSlotX), static_cast<float>(petSlotY),
                     Vec2(0.f, 0.f)),
             1);

    // SheetFrame hands its nodes back through this local struct, so whatever is changed later has
    // to be copied into a member here.
    SheetFrame::Parts frame;
    SheetFrame::buildBody(this, 0, frame);
    fighter = frame.figure;
    powerNameLabel = frame.gearPowerCaption;
    powerValueLabel = frame.gearPowerLabel;
    skillPowerNameLabel = frame.skillPowerCaption;
    skillPowerValueLabel = frame.skillPowerLabel;
    powerFrame = frame.powerFrame;
    persentButton = frame.infoButton;
    persentButtonLabel = frame.infoButtonCaption;
    // Hiding the button also switches off its touch area, because targetAt tests its visibility
    // before it returns PERCENT.
    persentButton->setVisible(!worldArena);

    titleLabel = label("", font(), 28.f, 158.f, 683.f, Vec2(0.f, 0.5f));
    addChild(titleLabel, 11);
    rankLabel = label("", font(), 28.f, 0.f, 683.f, Vec2(0.f, 0.5f));
    addChild(rankLabel, 11);
}

// The captions of the figures on the panel, its only children.
void RankInformationScene::buildCaptions() {
    const int kind = saveData.getwhatrankcnt();
    const bool arenaKind = RankingKind::arena(kind);
    const bool worldArena = arenaKind && worldTown();
    // Rows 0 to 2 form the left column and rows 3 and 4 the right one. An arena replaces the right
    // pair, because gearvaluenumberFunction then writes two crystal-raised values there instead of
    // the auxiliary bonuses.
    const char* captions[5] = {"globalstr297", "globalstr298", "globalstr299", "globalstr1213", "globalstr1214"};
    if (arenaKind) {
        captions[3] = "globalstr1853";
        captions[4] = "globalstr1854";
    }
    // In the world lobby's arenas the arena pair moves up to rows 1 and 2, and the last two rows
    // name the powers. This order must match the row moves in step 12 of gearvaluenumberFunction,
    // or captions and figures no longer belong together.
    if (worldArena) {
        const char* world[5] = {"globalstr1965", "globalstr1853", "globalstr1854", "globalstr1178", "globalstr1374"};
        for (int r = 0; r < 5; ++r) captions[r] = world[r];
    }
    for (int r = 0; r < 5; ++r) {
        const bool lower = r >= 3;
        const float x = lower ? (arenaKind ? 380.f : 359.f) : 63.f;
        // The left rows fall at 108, 72 and 36. The right rows use the same index r, so 198 - 30 x
        // 3 gives 108 and 198 - 30 x 4 gives 78.
        const float y = lower ? 198.f - 30.f * static_cast<float>(r) : 108.f - 36.f * static_cast<float>(r);
        // The condition reads as arena and (right column or world lobby). A local arena therefore
        // widens just its two right captions, a world arena widens all five, and other rankings
        // keep 60.
        const float width = arenaKind && (lower || worldTown()) ? 110.f : 60.f;
        engine::Label* caption = label("", font(), 20.f, x, y, Vec2(0.5f, 0.5f));
        caption->setColor(kCaptionBlue);
        caption->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f));
        panel->addChild(caption, 3);
        SheetFrame::fit(caption, text(captions[r]), 20.f, width);
        caption->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
}

// Makes the empty value labels and the six squares; gearvaluenumberFunction writes the texts and
// miniitemposition dresses the squares afterwards.
void RankInformationScene::buildGearRow() {
    const int kind = saveData.getwhatrankcnt();
    const bool arenaKind = RankingKind::arena(kind);
    const bool worldArena = arenaKind && worldTown();
    for (int i = 0; i < 6; ++i) {
        if (i < 5) {
            const bool lower = i >= 3;
            float x = static_cast<float>(panelX) + (worldArena ? 135.f : 105.f);
            // The left values stand at 110, 74 and 38, which percentY in gearvaluenumberFunction
            // repeats for the percentages beside them, so the two must change together. The right
            // values come to 200 - 90 = 110 and 200 - 120 = 80.
            float y = 110.f - 36.f * static_cast<float>(i);
            if (lower) {
                x = static_cast<float>(panelX) + (arenaKind ? 445.f : 395.f);
                y = 200.f - 30.f * static_cast<float>(i);
            }
            statLabels[i] = label("", font(), 18.f, x, y, Vec2(0.f, 0.5f));
            addChild(statLabels[i], 121);
            // statLabels2 has three entries, so the two right rows must not reach this block. In a
            // world arena the percentages are hidden, as those rows will show other figures.
            if (!lower) {
                statLabels2[i] = label("", font(), 17.f, 0.f, y, Vec2(0.f, 0.5f));
                statLabels2[i]->setVisible(!worldArena);
                addChild(statLabels2[i], 121);
            }
        }
        // Stands outside the test for the five value rows because the sixth square, the pet, has
        // an enhancement level too. The loop must be finished before SheetGearSquares::build
        // receives the array.
        gearPlus[i] = saveData.getserversangdeganghwa(i);
    }
    const SheetGearSquares::Nodes squares = SheetGearSquares::build(this, panelX, petSlotX, petSlotY, gearPlus);
    for (int i = 0; i < 6; ++i) {
        slotFrame[i] = squares.frame[i];
        slotItem[i] = squares.item[i];
        slotStar[i] = squares.star[i];
        slotPlus[i] = squares.badge[i];
    }
}

// Gives each crystal slot a button, filled or not, then places the five in two columns. It needs
// slotFrame[5] from buildGearRow.
void RankInformationScene::buildCrystals() {
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    // The scene already stands at the x-offset: a menu told it too would take it off twice and
    // miss its buttons on wide windows.
    addChild(menu, 100);
    CristalManager* crystals = CristalManager::getInstance();
    Vec2 at[5];
    for (int t = 6; t <= 10; ++t) {
        RQMenuItem* button = RQMenuItem::create("Gear/petminicover.png", "Gear/petminicover.png",
                                                [this](engine::Ref* sender) { onClickButton(sender); });
        // The tag is the index into gearCodes, which onClickButton uses to find the crystal that
        // was pressed.
        button->setTag(t);
        button->setAnchorPoint(Vec2(0.f, 0.f));
        menu->addChild(button, 100);
        crystalButtons[t - 6] = button;
        const int code = gearCodes[static_cast<std::size_t>(t)];
        // An empty slot keeps its bare button, so that a tap on it can still be answered with a
        // message.
        if (code < 1) continue;
        const engine::Size size = button->getContentSize();
        const Vec2 centre(size.width / 2.f, size.height / 2.f);
        engine::Sprite* frame = engine::Sprite::create(crystals->getFrameName(crystals->getStarData(code)));
        frame->setPosition(centre);
        button->addChild(frame, 1);
        engine::Sprite* crystal = engine::Sprite::create();
        // Slots 6 to 10 hold the crystal kinds 1 to 5, hence t - 5; crystalBonus relies on the
        // same pairing.
        crystals->setImageSprite(crystal, static_cast<CRISTAL_KIND>(t - 5), code, saveData.getserversangdeganghwa(t),
                                 false, 0, false, true);
        crystal->setScale(0.8f);
        crystal->setPosition(centre);
        button->addChild(crystal, 2);
    }
    const engine::Size size = crystalButtons[0]->getContentSize();
    const float w = size.width;
    const float h = size.height;
    // The left column holds three buttons with a gap of 10 and the right one two, each half a
    // button lower. With a height of 80 and a top at y, the left ones stand at y, y - 90 and y -
    // 180, the right ones at y - 40 and y - 130.
    at[0] = Vec2(900.f, slotFrame[5]->getPosition().y + 80.f);
    at[1] = Vec2(at[0].x, at[0].y - h - 10.f);
    at[2] = Vec2(at[0].x, at[1].y - h - 10.f);
    at[3] = Vec2(at[0].x + w + 20.f, at[0].y - h / 2.f);
    at[4] = Vec2(at[0].x + w + 20.f, at[1].y - h / 2.f);
    for (int k = 0; k < 5; ++k) crystalButtons[k]->setPosition(at[k]);
}

// Fills the title row from left to right; each label is placed by the measured widths of those
// before it, so a text must be set before the next one is positioned. It creates the name and
// record labels itself and so is meant to run once per sheet.
void RankInformationScene::whatnameFunction(int kind) {
    const RankingKindRow& row = RankingKind::of(kind);
    const int lobby = gm()->lobbyMode;
    // A kind without a row or a title leaves contentTitle and headerLayout as they were, which on
    // a new sheet means an empty title and layout 0.
    if (row.kind != RANKING_NONE && row.sheetTitle) {
        contentTitle = text(row.sheetTitle);
        headerLayout = row.headerLayout;
    }
    // The dragon ranking has its own title in both of these lobbies and is therefore left out of
    // the general world title below.
    if (kind == RANKING_DRAGON && (lobby == kWorldTown || lobby == kWorldGuildTown)) contentTitle = text("globalstr2063");
    if (worldTown() && kind != RANKING_DRAGON && row.sheetWorldTitle) contentTitle = text(row.sheetWorldTitle);

    titleLabel->initWithTTF(contentTitle, font(), 28.f);
    ListPopupChores::outlineAndShadow(titleLabel);
    const float titleWidth = titleLabel->getContentSize().width;

    const int rank = saveData.getrankvalue();
    const bool unranked = worldTown() && rank > kWorldUnranked;
    rankLabel->initWithTTF(unranked ? text("globalstr684")
                                    : TextFormat::fill(text("globalstr174"), {std::to_string(rank)}),
                           font(), 28.f);
    ListPopupChores::outlineAndShadow(rankLabel);
    rankLabel->setColor(unranked ? Color3B(255, 0, 0) : kYellow);
    // The title starts at 158, so the rank follows 7 after it and the name 17 after the rank. With
    // a title 200 wide and a rank 100 wide, the rank stands at 365 and the name at 482; a name 120
    // wide then puts the record at 612.
    rankLabel->setPosition(Vec2(titleWidth + 165.f, 683.f));
    const float rankWidth = rankLabel->getContentSize().width;

    nameLabel = label(nameText, "fonts/nicknamefont.otf", 28.f, titleWidth + 182.f + rankWidth, 688.f, Vec2(0.f, 0.5f));
    ListPopupChores::outlineAndShadow(nameLabel);
    nameLabel->setColor(kYellow);
    addChild(nameLabel, 11);

    recordLabel = label("", font(), 26.f, 0.f, 683.f, Vec2(0.f, 0.5f));
    addChild(recordLabel, 11);
    // The world record text is preferred in the world lobby, with the ordinary one as fallback. If
    // both are null, or the kind lies outside the range tested below, the record label stays
    // empty. That range test depends on the order of the ranking constants.
    const char* key = worldTown() && row.sheetWorldRecord ? row.sheetWorldRecord : row.sheetRecord;
    if (kind >= RANKING_TOWER_DEFENCE && kind <= RANKING_SEVENTH && key) {
        recordLabel->initWithTTF(TextFormat::fill(text(key), {ListPopupChores::separated(gm()->rankSelectedKey)}),
                                 font(), 26.f);
        recordLabel->setColor(Color3B(255, 30, 0));
        ListPopupChores::outlineAndShadow(recordLabel);
        recordLabel->setAnchorPoint(Vec2(0.f, 0.5f));
        recordLabel->setPosition(
            Vec2(titleWidth + 182.f + rankWidth + nameLabel->getContentSize().width + 10.f, 683.f));
    }
}

void RankInformationScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Any count other than zero makes the key do nothing. Setting it to 3 before the pop keeps a
    // further release from popping another scene while the count lasts.
    if (key != engine::KeyCode::KEY_BACK || saveData.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    ListPopupChores::resetMessage();
    saveData.setbackbuttoncnt(3);
    engine::Director::getInstance()->popScene();
}

// The press mark shows only while the finger is on the target where it went down; sliding off
// hides it and sliding back shows it again. The cover is just switched here, since onTouchBegan
// has already placed it.
void RankInformationScene::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (pressedTarget == NONE) return;
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    showPress(pressedTarget, targetAt(x, touch->getLocation().y) == pressedTarget);
}

void RankInformationScene::onTouchEnded(engine::Touch* touch, engine::Event*) {
    pressCover->setVisible(false);
    const float x = touch->getLocation().x - static_cast<float>(gm()->winWidthOffset);
    const int target = pressedTarget;
    // Acts only if the finger lifts on the target it pressed, so sliding away cancels. The
    // button's tint is taken back afterwards in either case, as hiding pressCover does not affect
    // it.
    if (target != NONE && targetAt(x, touch->getLocation().y) == target) act(target);
    if (target == PERCENT) showPress(PERCENT, false);
    pressedTarget = NONE;
}

void RankInformationScene::act(int target) {
    if (target >= SLOT_FIRST && target <= PET) {
        // Targets 3 to 8 become squares 1 to 6, the numbering squareAt returns; the pet, target 8,
        // is square 6.
        SheetGearSquares::open(this, target - SLOT_FIRST + 1, gearCodes, gearPlus);
        return;
    }
    switch (target) {
        case PERCENT:
            // The stored passive percentages contain the crystals since step 5 of
            // gearvaluenumberFunction. They are taken out of the first three before the popup
            // opens: a passive 40 with a crystal bonus of 12 is stored as 28. The members keep the
            // full sum, so opening the popup again subtracts from the same start.
            sound.normalbuttonsound();
            ListPopupChores::resetMessage();
            // The breakdown adds the crystals itself.
            saveData.setpassivepersent1(passivepersent[0] - crystalBonus(1));
            saveData.setpassivepersent2(passivepersent[1] - crystalBonus(2));
            saveData.setpassivepersent3(passivepersent[2] - crystalBonus(3));
            openPersentInformationPopup();
            break;
        case BACK:
            sound.normalbuttonsound();
            ListPopupChores::resetMessage();
            engine::Director::getInstance()->popScene();
            break;
        default: break;
    }
}

// The read-only viewers of geartouchcnt, geardeptouchcnt, tempganghwacnt (and for the worn pieces
// tempvalue and setitemgearing1, 2, 3, 5), and the bonus breakdown of the stored percentages; the
// sheet already stands at the x-offset.
void RankInformationScene::openBookGearInformationPopup2() { BookGearInformationPopup2::openOn(this, Vec2(0.f, 0.f)); }
void RankInformationScene::openPersentInformationPopup() { PersentInformationPopup::openOn(this, Vec2(0.f, 0.f)); }
