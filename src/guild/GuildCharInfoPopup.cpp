// The member sheet: its openers, creation, the backdrop and panel, the guild panel with the
// member's records, the master's buttons, the gear squares, the power rows and the challenge
// button.
#include "guild/GuildCharInfoPopup.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/director/NodeBuild.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "net/ServerWait.h"
#include "pvp/ListPopupChores.h"
#include "pvp/SheetFrame.h"
#include "pvp/SheetGearSquares.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"

namespace {

using engine::Color3B;
using engine::Vec2;

constexpr int kWorldGuildTown = 3;
constexpr int kMasterCode = 1;
constexpr int kTestServer = 999;
const Color3B kCaptionBlue(169, 196, 239);
const Color3B kPressTint(130, 130, 130);

GameManager* gm() { return GameManager::getInstance(); }
std::string text(const std::string& key) { return gm()->getLanguageString(key); }
std::string font() { return gm()->getLanguageString3(); }
float offset() { return static_cast<float>(gm()->winWidthOffset); }

constexpr auto picture = &SheetFrame::picture;
constexpr auto label = &SheetFrame::label;

void shadow(engine::Label* made) { made->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2.f, -2.f)); }

// A record from a reply, cut toward zero into the 64-bit range.
long long wholeRecord(double value) {
    // NaN is caught first because it fails both comparisons below; the two ends are cut because
    // casting a double outside the range to long long is undefined. 12.9 gives 12, -12.9 gives -12
    // and 1e30 gives 9200000000000000000.
    if (std::isnan(value)) return 0;
    if (value >= 9.2e18) return 9200000000000000000LL;
    if (value <= -9.2e18) return -9200000000000000000LL;
    return static_cast<long long>(value);
}

std::string grouped(long long value) { return ListPopupChores::separated(value); }

}  // namespace

// ----- openers ----------------------------------------------------------------------------------

void GuildCharInfoPopup::askFor(engine::Node* opener, int context, int userIndex, const std::string& name, int level,
                                const std::string& guildName, int mark) {
    // Leaves in the shared state what the sheet reads later, and starts the request last. An
    // applicant's sheet has no guild panel, so `selectedName` keeps its old value and the mark is
    // 0; otherwise `guildPendingAction` carries the mark number that buildGuildPanel turns into a
    // picture name.
    GameManager* manager = gm();
    SaveData data;
    manager->guildSelectIndex = userIndex;
    manager->guildContext = context;
    engine::SettingsStore::getInstance().setString("savrankinfor", name);
    if (context != kApplicants) manager->selectedName = guildName;
    manager->guildPendingAction = context == kApplicants ? 0 : mark;
    data.settempranklv(level);
    ListPopupChores::startRequest(opener, kSheetRequest);
}

// Can be asked repeatedly: it answers false until the reply to kSheetRequest is there, and also
// while the stored context is another one, so a list does not open the sheet a different list
// asked for. The wait is cleared before the sheet is built.
bool GuildCharInfoPopup::pushWhenAnswered(int context) {
    GameManager* manager = gm();
    if (!ListPopupChores::answered(kSheetRequest) || manager->guildContext != context) return false;
    ServerWait::clear();
    pushFor(context);
    return true;
}

void GuildCharInfoPopup::pushFor(int context) {
    // Set before the build starts, because makeFirstPart reads the context to choose the layout
    // and the panels.
    gm()->guildContext = context;
    // Pushed with its last part, so the frames after it are played as after one made at once.
    engine::buildNodeOverFrames<GuildCharInfoPopup>([](GuildCharInfoPopup* made) { return made->makeFirstPart(); },
                                                    [](GuildCharInfoPopup* made) {
                                                        // The first call makes the backdrop and answers
                                                        // true; the second makes the frame with its cover
                                                        // and answers false, so the scene is pushed once,
                                                        // and the false below ends the building.
                                                        if (made->makeNextPart()) return true;
                                                        engine::Director::getInstance()->pushScene(made);
                                                        return false;
                                                    },
                                                    [](GuildCharInfoPopup*) {});
}

// ----- creation ---------------------------------------------------------------------------------

GuildCharInfoPopup* GuildCharInfoPopup::createScene() { return engine::createNode<GuildCharInfoPopup>(); }

// `guildSecondArg` is the level buildGuildPanel prints; zeroing it keeps this member's level from
// carrying over to the next sheet.
GuildCharInfoPopup::~GuildCharInfoPopup() { gm()->guildSecondArg = 0; }

// Runs the same parts as pushFor, but in one go and without pushing the scene, which is left to
// the caller.
bool GuildCharInfoPopup::init() {
    if (!makeFirstPart()) return false;
    while (makeNextPart()) {
    }
    return true;
}

// What it reads and writes of the stored values and the game's state, and its listeners.
bool GuildCharInfoPopup::makeFirstPart() {
    if (!engine::Scene::init()) return false;
    setName("GuildCharInfoPopup");
    GameManager* manager = gm();
    saveData.setloadingcnt(0);
    for (int k = 0; k < 5; ++k) setBonus[k] = auxBonusTotal[k] = passivePercent[k] = 0;
    setPosition(Vec2(offset(), manager->getWindowCenterOffset().y - 360.f));

    viewerIsMaster = false;
    panelShift = 0;
    // An applicant's sheet stands alone: panelShift 0 puts sheetX at 345 and petFrameX at 426. Any
    // other context moves the sheet left by 345, to 0 and 81, which leaves room for the guild
    // panel on the right.
    if (manager->guildContext != kApplicants) {
        viewerIsMaster = saveData.getserverGuildCode() == kMasterCode;
        panelShift = 345;
    }
    touchState = NONE;
    coverOpacity = 255;
    sheetX = 345 - panelShift;
    petFrameX = 426 - panelShift;
    petFrameY = 455;
    saveData.setrealtempvalue17(0);
    servervalueFunction();
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    // These conditions are settled once and kept, because the panels are made on later frames,
    // when the shared state may have changed.
    withGuildPanel = manager->guildContext != kApplicants;
    // The pass and ban buttons need a master who came from their own guild's list and is not
    // looking at their own entry.
    withMasterButtons =
        viewerIsMaster && manager->guildContext == kOwnGuild && manager->guildTargetUser != saveData.getrecaccessindex();
    withChallenge = manager->guildVsMode != 0 && manager->guildRankingMode != 3 && manager->guildRankingMode != 4;
    nameKind = saveData.getwhatrankcnt();
    return true;
}

bool GuildCharInfoPopup::makeNextPart() {
    // The counter picks the part: 0 makes the backdrop, a later value the frame. It must not be
    // called again after it answers false, since that would add a second frame.
    if (openingParts++ == 0) {
        buildBackdrop();
        addChild(picture("Gear/petminicover.png", static_cast<float>(petFrameX), static_cast<float>(petFrameY),
                         Vec2(0.f, 0.f)),
                 1);
        return true;
    }
    // The frame with its black cover comes before the push; the panels, the gear squares and the challenge
    // are made on the next frames, while the cover still hides them (buildNextPart); the squares'
    // pictures and the figure's gear come with the last of them. None of these shares a z-order with the frame's
    // pieces, so they are drawn as when made at once.
    SheetFrame::Parts frame;
    SheetFrame::build(this, panelShift, frame);
    // The pieces are kept as members because later parts work on them; `figure`, for one, is
    // handed to wearFunction in the last part.
    blackCover = frame.blackCover;
    figure = frame.figure;
    backButton = frame.backButton;
    pressCover = frame.pressCover;
    gearPowerCaption = frame.gearPowerCaption;
    gearPowerLabel = frame.gearPowerLabel;
    skillPowerCaption = frame.skillPowerCaption;
    skillPowerLabel = frame.skillPowerLabel;
    powerFrame = frame.powerFrame;
    infoButton = frame.infoButton;
    infoButtonCaption = frame.infoButtonCaption;
    nameLabel = label("", font(), 20.f, 158.f, 683.f, Vec2(0.f, 0.5f));
    addChild(nameLabel, 11);

    whatnameFunction(nameKind);
    schedule(&GuildCharInfoPopup::scheduleFunction);
    return false;
}

// Makes one part per call. The squares have to exist before miniitemposition puts pictures in
// them, so they come a call earlier. The default branch takes each count from 2 upwards, so the
// caller has to stop after three calls or a second challenge button is added.
void GuildCharInfoPopup::buildNextPart() {
    switch (builtParts++) {
        case 0:
            if (withGuildPanel) buildGuildPanel();
            if (withMasterButtons) buildMasterButtons();
            break;
        case 1:
            buildSquares();
            gearvaluenumberFunction();
            break;
        default:
            if (withChallenge) buildChallengeButton();
            // The pictures in the squares and on the figure are only seen: they come last.
            miniitemposition();
            gm()->wearFunction(gearCodes, figure);
            break;
    }
}

void GuildCharInfoPopup::buildBackdrop() {
    sheetPanel = SheetFrame::backdrop(this, panelShift);
    static const char* const captions[5] = {"globalstr297", "globalstr298", "globalstr299", "globalstr1853",
                                            "globalstr1854"};
    for (int i = 0; i < 5; ++i) {
        // Two columns that start at the same height: rows 0 to 2 stand at x 63 and y 108, 72 and
        // 36, rows 3 and 4 at x 380 and y 108 and 78, since 198 - 30 * 3 is 108 again.
        const bool lower = i >= 3;
        const float x = lower ? 380.f : 63.f;
        const float y = lower ? 198.f - 30.f * static_cast<float>(i) : 108.f - 36.f * static_cast<float>(i);
        engine::Label* caption = label("", font(), 20.f, x, y, Vec2(0.5f, 0.5f));
        caption->setColor(kCaptionBlue);
        shadow(caption);
        sheetPanel->addChild(caption, 3);
        // The label starts empty and gets its text through fit, along with the room it has: 60
        // points in the left column, 110 in the right.
        SheetFrame::fit(caption, text(captions[i]), 20.f, lower ? 110.f : 60.f);
    }
}

std::string GuildCharInfoPopup::serverName() {
    SaveData data;
    const int server = data.getrealphoneservercnt();
    // The number is added before it becomes text: server 0 gives globalstr757 and server 8 gives
    // globalstr765.
    if (server <= 8) return text("globalstr" + std::to_string(757 + server));
    if (server == kTestServer) return "TEST SERVER";
    const int slot = data.gettempserverchoose();
    // A higher server is named by the chosen slot: 9 gives globalstr1443 and 30 gives
    // globalstr1464. A slot outside that range falls back to globalstr758, the text server 1 has.
    if (slot >= 9 && slot <= 30) return text("globalstr" + std::to_string(1434 + slot));
    return text("globalstr758");
}

// Shows values the game manager already holds, so they must be set before this part runs. The
// world-guild town gets four lines and ends there; elsewhere six lines are followed by the guild's
// name with its mark and level. `recordLines` therefore needs room for six.
void GuildCharInfoPopup::buildGuildPanel() {
    GameManager* manager = gm();
    const bool worldGuild = manager->lobbyMode == kWorldGuildTown;
    engine::Sprite* frame = picture("GuildScene/guildscoreframe.png", 1200.f, 590.f, Vec2(1.f, 1.f));
    addChild(frame, 1);
    guildPanel = frame;
    engine::Label* title = label(text(worldGuild ? "globalstr2133" : "globalstr624"), font(), 28.f, 250.f, 470.f,
                                 Vec2(0.5f, 1.f));
    ListPopupChores::outlineAndShadow(title);
    frame->addChild(title, 13);

    std::vector<std::string> lines;
    if (worldGuild) {
        lines = {text("globalstr2134") + serverName(), text("globalstr2135") + manager->guildCard.guildName,
                 text("globalstr2136") + grouped(manager->memberDonation),
                 text("globalstr2137") + grouped(manager->memberDamage)};
    } else {
        // 1970-01-01 is the day of time zero, so it is taken as no date and a text of its own is
        // shown instead.
        const std::string& date = manager->selectedTexts[0];
        lines = {TextFormat::fill(text("globalstr625"), {grouped(wholeRecord(manager->playerTowerDamage))}),
                 TextFormat::fill(text("globalstr626"), {date == "1970-01-01" ? text("globalstr1541") : date}),
                 TextFormat::fill(text("globalstr627"), {manager->selectedTexts[1]}),
                 text("globalstr1484") + ": " + grouped(manager->memberDonationTotal),
                 TextFormat::fill(text("globalstr1934"), {grouped(manager->memberScore)}),
                 TextFormat::fill(text("globalstr1933"), {grouped(manager->memberWeekVsPoint)})};
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        recordLines[i] = label(lines[i], font(), 20.f, 35.f, 380.f - 40.f * static_cast<float>(i), Vec2(0.f, 1.f));
        frame->addChild(recordLines[i], 13);
    }
    if (worldGuild) return;

    engine::Label* name = label(manager->selectedName, font(), 30.f, 290.f, 510.f, Vec2(0.5f, 0.f));
    name->setColor(Color3B(255, 255, 255));
    ListPopupChores::outlineAndShadow(name);
    frame->addChild(name, 5);
    // A mark number of 7 gives mark7.png. The mark is a child of the name and the level frame a
    // child of the mark, so all three move together and the mark's scale of 0.8 shrinks the level
    // too.
    const std::string markFile = "GuildScene/mark/mark" + std::to_string(manager->guildPendingAction) + ".png";
    engine::Sprite* mark = picture(markFile.c_str(), -20.f, -15.f, Vec2(1.f, 0.f));
    mark->setScale(0.8f);
    name->addChild(mark, 2);
    engine::Sprite* levelFrame = picture("MainScene/lvframe.png", 43.f, -10.f, Vec2(0.f, 0.f));
    mark->addChild(levelFrame, 3);
    engine::Label* level = label(std::to_string(manager->guildSecondArg), "fonts/nanum.otf", 24.f, 24.f, 24.f,
                                 Vec2(0.5f, 0.5f));
    level->setColor(Color3B(255, 60, 0));
    level->enableOutline(engine::Color4B(0, 0, 0, 1));
    levelFrame->addChild(level, 8);
}

void GuildCharInfoPopup::buildMasterButtons() {
    struct Face {
        const char* file;
        float x;
        const char* caption;
        bool fitted;
        // 8 stands for pass and 9 for ban; the value picks both the handler and the member that
        // keeps the button.
        int checkType;
    };
    const Face faces[2] = {{"GuildScene/bluebutton2.png", 708.f, "globalstr628", true, 8},
                           {"GuildScene/redbutton2.png", 953.f, "globalstr629", false, 9}};
    for (const Face& face : faces) {
        engine::ui::Button* button = engine::ui::Button::create(face.file, face.file);
        button->setPosition(Vec2(offset() + face.x, 36.f));
        button->setOpacity(1);
        // The button's own picture is at opacity 1 of 255, so this copy carries the look. It takes
        // off the offset that the button's position added: with an offset of 40 the button stands
        // at 748 and the copy at 708 again. The caption below does the same.
        button->addChild(picture(face.file, -offset(), 0.f, Vec2(0.f, 0.f)), 12);
        button->setAnchorPoint(Vec2(0.f, 0.f));
        button->setColor(kPressTint);
        button->setPressedActionEnabled(false);
        // Copied out because the lambda outlives `faces`, which is gone when this method returns.
        const int type = face.checkType;
        button->addTouchEventListener([this, type](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
            if (type == 8) {
                onClickGuildPassBtn(sender, event);
            } else {
                onClickGuildBanBtn(sender, event);
            }
        });
        engine::Label* caption = label(text(face.caption), font(), 24.f, 120.f - offset(), 37.f, Vec2(0.5f, 0.5f));
        if (face.fitted) SheetFrame::fit(caption, text(face.caption), 24.f, 215.f);
        ListPopupChores::outlineAndShadow(caption);
        button->addChild(caption, 13);
        addChild(button, 10);
        (type == 8 ? passButton : banButton) = button;
    }
}

void GuildCharInfoPopup::buildSquares() {
    for (int i = 0; i < 5; ++i) {
        const bool lower = i >= 3;
        // The values are children of the scene, not of the backdrop like their captions, so
        // `sheetX` has to be added here. Only the three in the left column get a bonus label;
        // indices 3 and 4 have none.
        const float x = static_cast<float>(sheetX) + (lower ? 445.f : 105.f);
        const float y = lower ? 200.f - 30.f * static_cast<float>(i) : 110.f - 36.f * static_cast<float>(i);
        statValueLabel[i] = label("", font(), 20.f, x, y, Vec2(0.f, 0.5f));
        addChild(statValueLabel[i], 121);
        if (!lower) {
            statBonusLabel[i] = label("", font(), 17.f, 0.f, y, Vec2(0.f, 0.5f));
            addChild(statBonusLabel[i], 121);
        }
    }
    for (int i = 0; i < 6; ++i) slotPlus[i] = saveData.getserversangdeganghwa(i);
    const SheetGearSquares::Nodes squares = SheetGearSquares::build(this, sheetX, petFrameX, petFrameY, slotPlus);
    for (int i = 0; i < 6; ++i) {
        slotFrame[i] = squares.frame[i];
        slotItem[i] = squares.item[i];
        slotStar[i] = squares.star[i];
        slotPlusBadge[i] = squares.badge[i];
    }
}

void GuildCharInfoPopup::buildChallengeButton() {
    RQMenu* menu = RQMenu::create();
    menu->setPosition(Vec2(0.f, 0.f));
    menu->setwinWidthOffset(gm()->winWidthOffset);
    addChild(menu, 100);
    RQMenuItem* item = RQMenuItem::create("Button/okbutton.png", "Button/okbutton_c.png",
                                          [this](engine::Ref* sender) { onClickButton(sender); });
    item->setTag(kChallengeButtonTag);
    item->setPosition(Vec2(700.f, 20.f));
    item->setAnchorPoint(Vec2(0.f, 0.f));
    menu->addChild(item);
    challengeButton = item;
    const engine::Size size = item->getContentSize();
    engine::Label* caption = label("", font(), 25.f, size.width / 2.f, size.height / 2.f, Vec2(0.5f, 0.5f));
    SheetFrame::fit(caption, text("globalstr1859"), 25.f, size.width);
    ListPopupChores::outlineAndShadow(caption);
    item->addChild(caption, 3);
    entriesLabel = label("", font(), 25.f, 930.f, 40.f, Vec2(0.f, 0.f));
    // The text takes two numbers, the ticket count and a fixed 5: with 3 tickets it is filled with
    // 3 and 5.
    SheetFrame::fit(entriesLabel, TextFormat::fill(text("globalstr899"), {gm()->guildVsTickets, 5}), 25.f, 280.f);
    ListPopupChores::outlineAndShadow(entriesLabel);
    addChild(entriesLabel, 3);
}
