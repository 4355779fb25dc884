// My guild's panel: the button row by role and town, the card and the member list, their
// texts, the requests of its buttons and rows and the screens their answers open.
#include "guild/GuildInfoPopup.h"

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/Engine.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/ui/Button.h"
#include "guild/GuildAdmissionPopup.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildManageOpeners.h"
#include "guild/GuildMarkChangePopup.h"
#include "guild/GuildNoticeScene.h"
#include "guild/GuildScreenKit.h"
#include "lobby/InformationPopup.h"
#include "pvp/ListPopupChores.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Vec2;
using Kit = GuildScreenKit;
using TouchType = engine::ui::Widget::TouchEventType;

constexpr int kWorldGuildTown = 3;
constexpr int kMasterCode = 1;
constexpr int kGuildHelpPage = 22;
// The two kinds of question the drop button asks through checkPopup: 1 for a member leaving, 12
// for a master who is alone in the guild.
constexpr int kLeaveCheck = 1;
constexpr int kCloseGuildCheck = 12;
// How far the finger may travel on each axis, in points, with a press on a member row still
// counting as a tap.
constexpr int kRowTravel = 15;
constexpr float kViewHeight = 528.f;
const engine::Color3B kRankYellow(255, 255, 0);
const engine::Color3B kMasterGreen(30, 255, 30);
const engine::Color3B kLevelRed(255, 60, 0);

GameManager* gm() { return GameManager::getInstance(); }

engine::Label* levelLabel(const std::string& text) {
    engine::Label* label = engine::Label::createWithTTF(text, "fonts/nanum.otf", 24.f);
    label->setTextColor(engine::Color4B(kLevelRed));
    label->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
    return label;
}

// The cast cuts toward zero, so 15.9 and -15.9 still count as within 15, while 16 does not.
bool within(float distance) {
    const int whole = static_cast<int>(distance);
    return whole >= -kRowTravel && whole <= kRowTravel;
}

}  // namespace

GuildInfoPopup* GuildInfoPopup::create() { return engine::createNode<GuildInfoPopup>(); }

GuildInfoPopup::~GuildInfoPopup() {
    // Cleared only if it still points here: a newer panel may have put itself there before this
    // one is destroyed.
    if (gm()->liveGuildInfoPopup == this) gm()->liveGuildInfoPopup = nullptr;
}

bool GuildInfoPopup::worldTown() const { return gm()->lobbyMode == kWorldGuildTown; }

GuildInfoPopup* GuildInfoPopup::createInSteps() {
    return engine::createNodeWith<GuildInfoPopup>([](GuildInfoPopup* panel) {
        // Set before init() runs, because init() chooses by it between building at once and
        // building over the next frames.
        panel->inSteps = true;
        return panel->init();
    });
}

bool GuildInfoPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildInfoPopup");
    gm()->liveGuildInfoPopup = this;
    rowDragged = false;
    // The panel's lower left corner. Frame, buttons, title and list are all placed from these two
    // numbers, so they are set before anything is built.
    panelLeft = gm()->winWidthOffset + 247;
    panelBottom = 2;
    LayerListeners::keys(this);
    // Read before the buttons are made, since buildButtons() picks the row by it; the drop button
    // asks it again later.
    isMaster = savedata.getserverGuildCode() == kMasterCode;
    if (inSteps) {
        // The guild's limits as the card reads them, read when the panel opens as before.
        gm()->guildDataUpdate();
        // Tells buildCard() that the guild data was just read, so it does not read it a second
        // time.
        guildDataRead = true;
        // Its buttons, the rest of its frame, its card, then its member rows, in the order a panel
        // made at once makes them.
        hiddenBuild.start(this, {[this] { buildButtons(); }, [this] { buildFrameAroundButtons(); },
                                 [this] { startList(); }, [this] { finishList(); }});
    } else {
        buildFrame();
        // refresh() calls finishBuild() first, which does nothing on this path because no steps
        // were ever given.
        refresh();
    }
    // The tick starts now in both cases, so with a build in steps it also runs on frames where the
    // card and rows are not there yet.
    schedule(&GuildInfoPopup::scheduleFunction);
    return true;
}

void GuildInfoPopup::finishBuild() { hiddenBuild.finish(); }

void GuildInfoPopup::buildFrame() {
    buildButtons();
    buildFrameAroundButtons();
}

// The z-orders stack the panel: background 1, the member list 2, title 3, the button row 20 and
// the close cover 100. The buttons can therefore be made before the background and still lie in
// front of it.
void GuildInfoPopup::buildFrameAroundButtons() {
    gm()->blackSpriteCreate(this, 150);
    background = engine::Sprite::create("Popup/rankingpopup.png");
    background->setAnchorPoint(Vec2(0.f, 0.f));
    background->setPosition(Vec2(static_cast<float>(panelLeft), static_cast<float>(panelBottom)));
    addChild(background, 1);
    closeCover =
        Kit::closeCover(this, Vec2(static_cast<float>(panelLeft + 742), static_cast<float>(panelBottom + 604)), 100);
    engine::ui::Button* help = ScreenWidgets::makeButton("Button/mulumbutton2.png", 0,
                                                       [this](engine::Ref* s, TouchType t) { onClickHelpBtn(s, t); });
    help->setName("guildHelp");
    gm()->addChild_LayerLeftOffset(background, help, 102, 0, 300, 0.5f, 0.5f);
    engine::Label* title = Kit::label(Kit::text(worldTown() ? "globalstr2104" : "globalstr655"), 30.f);
    title->setPosition(Vec2(static_cast<float>(gm()->winWidthOffset + 640), static_cast<float>(panelBottom + 619)));
    addChild(title, 3);
}

// The order of the calls is the order on screen from left to right. A master outside the
// world-guild town gets five buttons; other members, and everyone in the world-guild town, get
// three. In that town the same three handlers serve other purposes, which is why the captions
// change with it.
void GuildInfoPopup::buildButtons() {
    const bool world = worldTown();
    addButton("GuildScene/guildchangebutton.png", world ? "globalstr2090" : "globalstr1175",
              &GuildInfoPopup::onClickGuildNoticeBtn);
    addButton("GuildScene/guildsearchbutton.png", world ? "globalstr2091" : "globalstr1477",
              &GuildInfoPopup::onGuildBufPopup);
    if (isMaster && !world) {
        addButton("GuildScene/guildsearchbutton.png", "globalstr1651", &GuildInfoPopup::onClickGuildAdmissionStandByBtn);
        addButton("GuildScene/guildsearchbutton.png", "globalstr1650", &GuildInfoPopup::onClickGuildMarkChangeBtn);
    }
    addButton("GuildScene/guildmakebutton.png", world ? "globalstr1477" : "globalstr653",
              &GuildInfoPopup::onClickGuildDropBtn);
}

void GuildInfoPopup::addButton(const char* picture, const char* key,
                               void (GuildInfoPopup::*handler)(engine::Ref*, TouchType)) {
    engine::ui::Button* button =
        ScreenWidgets::makeButton(picture, 0, [this, handler](engine::Ref* s, TouchType t) { (this->*handler)(s, t); });
    button->setAnchorPoint(Vec2(0.f, 0.f));
    // The place comes from how many buttons are already in the row: the first stands at panelLeft
    // + 13, the third at panelLeft + 263. The button is added to buttonRow only after this, or it
    // would count itself.
    const float x = static_cast<float>(panelLeft + 13) + 125.f * static_cast<float>(buttonRow.size());
    button->setPosition(Vec2(x, static_cast<float>(panelBottom + buttonRowOffset + 592)));
    engine::Label* caption = Kit::label(Kit::text(key), 20.f);
    caption->setPosition(Vec2(59.f, 22.f));
    button->addChild(caption, 1);
    // Each one inside its button, clear of the next 125 points on (the World town's two guardian
    // dolls' captions are wider at 20 points).
    Kit::shrinkToWidth(caption, 20.f, 110.f);
    addChild(button, 20);
    buttonRow.push_back(button);
}

// ----- card and members -------------------------------------------------------------------------

void GuildInfoPopup::refresh() {
    // A panel still being made is made whole first: the list below replaces the one it made.
    finishBuild();
    startList();
    finishList();
}

// Half a refresh per call: part 0 replaces the list and makes the new card, any other part adds
// the rows and texts. Part 0 has to come first, since finishList() works on the container, height
// and member count that startList() leaves behind.
void GuildInfoPopup::refreshPart(int part) {
    if (part == 0) {
        finishBuild();
        startList();
    } else {
        finishList();
    }
}

void GuildInfoPopup::startList() {
    // The container first: the scroll view holds it and frees it with itself.
    if (container) container->removeFromParentAndCleanup(true);
    if (scrollView) scrollView->removeFromParentAndCleanup(true);
    scrollView = engine::extension::ScrollView::create(engine::Size(755.f, kViewHeight));
    container = engine::Layer::create();
    addChild(scrollView, 2);
    LayerListeners::follow(this, container);

    GameManager::sGuildSelectInfo& guild = gm()->guildCard;
    shownMembers = static_cast<int>(guild.members.size());
    // Written back to the guild card because the drop button reads it there to see whether the
    // master is alone.
    guild.memberCount = shownMembers;
    engine::log("!!!!! GuildInfoPopup::refresh() start  serverGuildUserCount : %d", shownMembers);
    // Two members share a line and the card takes one more, with an odd member rounded up to a
    // line of its own: 5 members give 6 / 2 + 1 = 4 lines, and an empty guild gives 1.
    listHeight = kLineHeight * static_cast<float>((shownMembers + 1) / 2 + 1);
    container->setContentSize(engine::Size(755.f, listHeight));

    // The highlight for a pressed row is a child of the container, so it goes with the old list
    // and is made anew with each one. At z 16 it lies over the rows, which are at 4.
    rowCover = engine::Sprite::create("ButtonCover/guildvaluecover.png");
    rowCover->setAnchorPoint(Vec2(0.f, 0.f));
    rowCover->setVisible(false);
    container->addChild(rowCover, 16);
    buildCard(listHeight);
    // The scroll view takes the container once its rows are in, which may be a frame later.
    heldContainer = container;
}

void GuildInfoPopup::finishList() {
    const float height = listHeight;
    // Fresh empty rows replace the old ones, whose button and label pointers belonged to the
    // container that startList() removed.
    rows.assign(static_cast<std::size_t>(shownMembers), Row{});
    for (int i = 0; i < shownMembers; ++i) buildRow(i, height);

    scrollView->setContainer(container);
    // Let go only after the scroll view has taken the container, so there is no moment at which
    // nothing holds it.
    heldContainer = nullptr;
    container->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setAnchorPoint(Vec2(0.f, 0.f));
    scrollView->setPosition(Vec2(static_cast<float>(panelLeft + 16), static_cast<float>(panelBottom + 14)));
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setContentSize(container->getContentSize());
    // Opens the list at its top whatever its length. Content 1000 high gets the offset 528 - 1000
    // = -472, which brings its upper edge level with the view's; content 300 high is raised by 228
    // for the same result.
    scrollView->setContentOffset(Vec2(0.f, kViewHeight - height), false);
    // Comes last because it writes into the labels of the card and of the rows, most of which were
    // made empty.
    valueFunction();
}

void GuildInfoPopup::buildCard(float height) {
    const GameManager::sGuildSelectInfo& guild = gm()->guildCard;
    card = engine::Sprite::create("GuildScene/guildframe.png");
    card->setName("guildCard");
    card->setAnchorPoint(Vec2(0.f, 0.f));
    // The card fills the top line of the content, as y grows upward from the container's lower
    // edge.
    card->setPosition(Vec2(0.f, height - kLineHeight));
    container->addChild(card, 4);

    markImg = engine::Sprite::create(Kit::markFile(guild.mark));
    markImg->setName("guildMark");
    markImg->setAnchorPoint(Vec2(0.f, 0.f));
    markImg->setPosition(Vec2(20.f, 20.f));
    card->addChild(markImg, 2);
    engine::Sprite* badge = engine::Sprite::create("MainScene/lvframe.png");
    badge->setPosition(Vec2(10.f, 0.f));
    markImg->addChild(badge, 3);
    guildLevelLabel = levelLabel(std::to_string(gm()->guildLevel));
    guildLevelLabel->setPosition(badge->getPosition());
    markImg->addChild(guildLevelLabel, 4);

    guildNameLabel = Kit::label("", 24.f, "fonts/nicknamefont.otf");
    guildNameLabel->setPosition(Vec2(270.f, 85.f));
    card->addChild(guildNameLabel, 3);
    // Skipped once when init() has already read the data for a build in steps. The flag is then
    // cleared, so each later refresh reads it again.
    if (!guildDataRead) gm()->guildDataUpdate();
    guildDataRead = false;
    memberCountLabel = Kit::label("", 24.f);
    memberCountLabel->setPosition(Vec2(270.f, 40.f));
    card->addChild(memberCountLabel, 3);

    masterBadge = engine::Sprite::create("GuildScene/master.png");
    masterBadge->setScale(0.4f);
    masterBadge->setPosition(Vec2(480.f, 88.f));
    card->addChild(masterBadge, 3);
    masterLabel = Kit::label("", 24.f, "fonts/nicknamefont.otf");
    masterLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    masterLabel->setPosition(Vec2(505.f, 88.f));
    card->addChild(masterLabel, 3);
    divider = engine::Sprite::create("MainScene/shotLine.png");
    divider->setScale(0.8f);
    divider->setPosition(Vec2(590.f, 65.f));
    card->addChild(divider, 3);
    rankIcon = engine::Sprite::create("GuildScene/guildRankIcon.png");
    rankIcon->setScale(0.4f);
    rankIcon->setPosition(Vec2(480.f, 40.f));
    card->addChild(rankIcon, 3);
    rankingLabel = Kit::label("", 24.f);
    rankingLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    rankingLabel->setTextColor(engine::Color4B(kRankYellow));
    rankingLabel->setPosition(Vec2(505.f, 40.f));
    card->addChild(rankingLabel, 3);
    const bool world = worldTown();
    // The world-guild town shows no master and no rank, so their pictures are hidden. The labels
    // beside them stay visible, because valueFunction() gives them other texts there.
    masterBadge->setVisible(!world);
    divider->setVisible(!world);
    rankIcon->setVisible(!world);
}

void GuildInfoPopup::buildRow(int i, float height) {
    const GameManager::sGuildSelectInfo& guild = gm()->guildCard;
    const GameManager::sGuildUserInfo& member = guild.members[static_cast<std::size_t>(i)];
    Row& row = rows[static_cast<std::size_t>(i)];
    row.button = engine::ui::Button::create("GuildScene/guildvalue1.png", "GuildScene/guildvalue1.png");
    row.button->setName("member");
    row.button->setPressedActionEnabled(false);
    // The touch is passed on as well, so a drag that starts on a row can still scroll the list.
    row.button->setSwallowTouches(false);
    // Tags start at 1, which leaves 0 to mean no member; onClickUserInfoBtn() takes the 1 off
    // again.
    row.button->setTag(i + 1);
    row.button->addTouchEventListener([this](engine::Ref* s, TouchType t) { onClickUserInfoBtn(s, t); });
    row.button->setAnchorPoint(Vec2(0.f, 0.f));
    // Even indexes go to the left column and odd ones to the right, with i / 2 lines above them:
    // index 5 stands at x 377, two lines below the first row.
    row.button->setPosition(Vec2(i % 2 == 0 ? 1.f : 377.f, height - 260.f - kLineHeight * static_cast<float>(i / 2)));
    container->addChild(row.button, 4);

    engine::Sprite* face = engine::Sprite::create(Kit::faceFile(member.face));
    face->setName("face");
    face->setPosition(Vec2(70.f, 65.f));
    row.button->addChild(face, 2);
    engine::Sprite* badge = engine::Sprite::create("MainScene/lvframe.png");
    badge->setPosition(Vec2(70.f, 15.f));
    row.button->addChild(badge, 3);
    row.level = levelLabel("");
    row.level->setPosition(badge->getPosition());
    row.button->addChild(row.level, 5);
    row.name = Kit::label("", 25.f, "fonts/nicknamefont.otf");
    row.name->setAnchorPoint(Vec2(0.5f, 0.f));
    row.name->setPosition(Vec2(250.f, 50.f));
    row.button->addChild(row.name, 6);
    // The master is recognised by name, compared with the name on the guild card.
    if (member.userName == guild.masterName) {
        engine::Sprite* crown = engine::Sprite::create("GuildScene/master.png");
        crown->setName("masterBadge");
        crown->setScale(0.4f);
        crown->setPosition(Vec2(20.f, 110.f));
        row.button->addChild(crown, 5);
    }
}

// Changes texts only and makes no nodes, so the card and the rows have to exist already. The same
// labels serve both kinds of town, and for that reason the master label's colour is set on both
// paths.
void GuildInfoPopup::valueFunction() {
    const GameManager::sGuildSelectInfo& guild = gm()->guildCard;
    guildNameLabel->setString(guild.guildName);
    if (worldTown()) {
        refreshTotalDonation();
        masterLabel->setString(Kit::text("globalstr2099"));
        masterLabel->setTextColor(engine::Color4B::WHITE);
    } else {
        rankingLabel->setString(
            TextFormat::fill(Kit::text("globalstr1295"), {ListPopupChores::separated(guild.ranking)}));
        masterLabel->setString(guild.masterName);
        masterLabel->setTextColor(engine::Color4B(kMasterGreen));
        memberCountLabel->setString(
            TextFormat::fill(Kit::text("globalstr657"), {shownMembers, gm()->guildMemberLimit}));
        Kit::shrinkToWidth(memberCountLabel, 24.f, 275.f);
    }
    // Bounded by both lists, so if the member data has changed length since the rows were made,
    // neither is read past its end.
    for (std::size_t i = 0; i < rows.size() && i < guild.members.size(); ++i) {
        rows[i].name->setString(guild.members[i].userName);
        rows[i].level->setString(std::to_string(guild.members[i].level));
    }
}

// In the world-guild town the ranking label carries the doll's donation pool, and the member count
// label a number from the save data instead of a count.
void GuildInfoPopup::refreshTotalDonation() {
    rankingLabel->setString(ListPopupChores::separated(gm()->dollDonationPool));
    memberCountLabel->setString(
        TextFormat::fill(Kit::text("globalstr1967"), {std::to_string(savedata.getrealphoneservercnt())}));
    // Done after each change of text, since the width to fit into 275 points depends on the string
    // just set; 24 is the size it starts from.
    Kit::shrinkToWidth(memberCountLabel, 24.f, 275.f);
}

void GuildInfoPopup::updateMarkImg() {
    const GameManager::sGuildSelectInfo& guild = gm()->guildCard;
    const std::string picture = Kit::markFile(guild.mark);
    // The picture is swapped in place, so the level badge, which is its child, stays. Before the
    // card is made there is nothing to swap.
    if (markImg) {
        markImg->setTexture(picture);
        markImg->setAnchorPoint(Vec2(0.f, 0.f));
        markImg->setPosition(Vec2(20.f, 20.f));
    }
    // The hub is told of the new mark only for the guild ranked first, and only while a guild
    // scene is alive to show it.
    if (guild.ranking == 1 && gm()->liveGuildScene) GuildManageOpeners::hubMarkChange(picture);
}

void GuildInfoPopup::refreshDollPopup() {
    // The doll panel is looked up by its tag, so this does nothing when it is not open.
    if (engine::Node* doll = getChildByTag(kDollPanelTag)) GuildManageOpeners::refreshDoll(doll);
}

// ----- buttons ----------------------------------------------------------------------------------

void GuildInfoPopup::sendRequest(int code) { Kit::startRequest(this, code); }

void GuildInfoPopup::onClickGuildNoticeBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (worldTown()) {
        // Request 152 is sent by two buttons in this town. The flag records which of them it was,
        // and scheduleFunction() reads it when the answer arrives. It is set before the request
        // goes out.
        openBufAfterDoll = false;
        sendRequest(152);
        return;
    }
    sendRequest(94);
}

void GuildInfoPopup::onGuildBufPopup(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (worldTown()) {
        openBufAfterDoll = true;
        sendRequest(152);
        return;
    }
    // Outside the world-guild town the buff screen opens at once, without a request.
    GuildManageOpeners::buffScreen(this);
}

void GuildInfoPopup::onClickGuildAdmissionStandByBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // The list itself opens from scheduleFunction(), once 81 is answered.
    sendRequest(81);
}

void GuildInfoPopup::onClickGuildMarkChangeBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (GuildMarkChangePopup* chooser = GuildMarkChangePopup::create()) {
        ScreenWidgets::addPopup(this, chooser, kChildZ);
    }
}

// One button with four outcomes: the donation popup in the world-guild town, the leave question
// for an ordinary member, a refusal for a master with members left, and the question about closing
// the guild for a master who is alone.
void GuildInfoPopup::onClickGuildDropBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (worldTown()) {
        GuildManageOpeners::donationPopup(this);
        return;
    }
    if (!isMaster) {
        GuildManageOpeners::checkPopup(this, "GuildInfoPopup", kLeaveCheck);
    } else if (gm()->guildCard.memberCount > 1) {
        // The master cannot leave while other members remain.
        Kit::message(this, 146);
    } else {
        GuildManageOpeners::checkPopup(this, "GuildInfoPopup", kCloseGuildCheck);
    }
}

void GuildInfoPopup::onClickHelpBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    InformationPopup::openOn(this, kGuildHelpPage);
}

// Follows one press on a member row. The highlight shows while the press can still be a tap, and
// only a release without a drag asks for that member's sheet.
void GuildInfoPopup::onClickUserInfoBtn(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::ui::Widget*>(sender);
    if (!button) return;
    switch (type) {
        case TouchType::BEGAN:
            rowDragged = false;
            // The highlight and the rows share the container as parent, so the button's position
            // can be used as it is.
            rowCover->setPosition(button->getPosition());
            rowCover->setVisible(true);
            return;
        case TouchType::MOVED: {
            const Vec2 travel = button->getTouchMovePosition() - button->getTouchBeganPosition();
            // A drag is final for this press: travel of 10 and -12 is still a tap, 16 on either
            // axis is not, and bringing the finger back does not make it one again.
            if (!rowDragged && within(travel.x) && within(travel.y)) return;
            rowCover->setVisible(false);
            rowDragged = true;
            return;
        }
        case TouchType::CANCELED:
            rowCover->setVisible(false);
            return;
        case TouchType::ENDED:
            break;
    }
    rowCover->setVisible(false);
    const int tag = button->getTag();
    GameManager* manager = gm();
    const GameManager::sGuildSelectInfo& guild = manager->guildCard;
    // The upper bound covers a row whose member is no longer in the list because the data got
    // shorter after the row was made.
    if (tag == 0 || rowDragged || tag > static_cast<int>(guild.members.size())) return;
    const GameManager::sGuildUserInfo& member = guild.members[static_cast<std::size_t>(tag - 1)];
    engine::log("!!!!! GuildInfoPopup btn tag : %d", tag);
    manager->guildSelectIndex = member.userIndex;
    // Members with an index below 1 have no sheet to ask for, so a message is shown and no request
    // is sent.
    if (member.userIndex < 1) {
        Kit::message(this, 138);
        return;
    }
    engine::log("!!!!! GuildInfoPopup userIndex : %d", member.userIndex);
    manager->guildSelectServer = savedata.getrealphoneservercnt();
    sound.normalbuttonsound();
    // Only asks; the sheet is opened by pushWhenAnswered() in the tick, under the same kOwnGuild
    // context.
    GuildCharInfoPopup::askFor(this, GuildCharInfoPopup::kOwnGuild, member.userIndex, member.userName, member.level,
                               guild.guildName, guild.mark);
}

// ----- closing ----------------------------------------------------------------------------------

bool GuildInfoPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Remembers whether the press began on the close corner, which onTouchEnded() needs to know.
    closeArmed = Kit::closeArea(closeCover).containsPoint(touch->getLocation());
    closeCover->setVisible(closeArmed);
    // Claims the touch wherever it falls, because the later phases are delivered only to a
    // listener that claimed it.
    return true;
}

void GuildInfoPopup::onTouchMoved(engine::Touch* touch, engine::Event*) {
    closeCover->setVisible(Kit::closeArea(closeCover).containsPoint(touch->getLocation()));
}

void GuildInfoPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Closing takes both a press that began on the corner and a release on it, so sliding onto the
    // corner from elsewhere does not close the panel.
    if (!closeArmed || !Kit::closeArea(closeCover).containsPoint(touch->getLocation())) return;
    closeCover->setVisible(false);
    sound.normalbuttonsound();
    closePopup();
}

void GuildInfoPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // A key may arrive while the panel is still being made, so it is made whole before the key is
    // looked at.
    finishBuild();
    if (!BackKeyGuard::take(key)) return;
    closePopup();
}

void GuildInfoPopup::closePopup() {
    // Comes before the removal, which can free this panel; nothing after removeFromParent() may
    // touch its members.
    Kit::resetMessage();
    removeFromParent();
}

// ----- tick -------------------------------------------------------------------------------------

void GuildInfoPopup::scheduleFunction(float) {
    // Ahead of the early returns below, so the wait on the back key keeps running down while a
    // request is failing.
    BackKeyGuard::countDown();
    // 1 is a retry the player asked for and 998 a runner that gave up. While either stands, no
    // answer is looked at.
    if (savedata.getreloadonoff() == 1 || savedata.getreloadonoff() == 998) {
        Kit::followFailures(this);
        return;
    }
    // A sheet asked for from the applicant list (context 1002) is that list's.
    if (GuildCharInfoPopup::pushWhenAnswered(GuildCharInfoPopup::kOwnGuild)) return;
    // The branches exclude each other, so one tick opens at most one screen for these three
    // requests.
    if (Kit::answered(81)) {
        if (GuildAdmissionPopup* list = GuildAdmissionPopup::create()) ScreenWidgets::addPopup(this, list, kChildZ);
    } else if (Kit::answered(94)) {
        if (GuildNoticeScene* board = GuildNoticeScene::createScene()) engine::Director::getInstance()->pushScene(board);
    } else if (Kit::answered(152)) {
        // 1 opens the screen chosen by the button that was pressed. Any other verdict opens
        // nothing and shows a message: 191 for 10000, 70 for the rest.
        const int verdict = savedata.getserverreturnvalue();
        if (verdict == 1) {
            if (openBufAfterDoll) {
                GuildManageOpeners::buffScreen(this);
            } else {
                GuildManageOpeners::dollPanel(this);
            }
        } else {
            Kit::message(this, verdict == 10000 ? 191 : 70);
        }
    }
}
