/*
 * Shows a guild's card from GameManager::guildCard: a header and a two-column scrolling list of
 * members, where a tap asks for that member's sheet. The card is built at once or in steps, in the
 * same order either way: frame, list layer with header, member buttons, list view, and last the
 * texts. Each stage uses nodes or sizes left by the one before. The tap handler only sends the
 * request and sets sheetAsked; the tick then handles retries and opens the sheet when the reply is
 * in. guildCard is read in place, so it must be filled before opening.
 */
#include "guild/GuildClickInfoPopup.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "guild/GuildCharInfoPopup.h"
#include "guild/GuildPopupKit.h"
#include "pvp/ListPopupChores.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildPopupKit;
using TouchType = engine::ui::Widget::TouchEventType;

// The loading code the tick compares with before it retries, so that it reacts to the sheet's
// request and not to somebody else's.
constexpr int kMemberSheet = 70;
// Given both when the sheet is asked for and when its answer is awaited; the two calls must name
// the same context.
constexpr int kSheetOfAnotherGuild = 1001;
// Rankings from this value up are shown as a text instead of a number; 9999998 would still be
// printed.
constexpr int kUnranked = 9999999;
constexpr int kDragTolerance = 15;
constexpr float kViewHeight = 579.f;
// Compared with size(), which counts bytes and not characters: in UTF-8 a name of three Hangul
// syllables has 9 and already counts as long.
constexpr std::size_t kLongName = 8;

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kRankColour(169, 196, 239);
const engine::Color3B kMasterColour(30, 255, 30);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
GameManager* gm() { return GameManager::getInstance(); }

// Makes the label at the wanted size first and then fits it to the width, so long translations
// stay within their column.
engine::Label* fitted(const std::string& text, float size, float width) {
    engine::Label* label = Kit::label(text, size);
    Kit::shrinkToWidth(label, size, width);
    return label;
}

}  // namespace

GuildClickInfoPopup::~GuildClickInfoPopup() = default;

GuildClickInfoPopup* GuildClickInfoPopup::openOn(engine::Node* opener, int openedFrom) {
    return openOn(opener, openedFrom, false);
}

GuildClickInfoPopup* GuildClickInfoPopup::openInStepsOn(engine::Node* opener, int openedFrom) {
    return openOn(opener, openedFrom, true);
}

// Both public ways in end here and differ only in inSteps. Null comes back for a missing opener or
// a failed init().
GuildClickInfoPopup* GuildClickInfoPopup::openOn(engine::Node* opener, int openedFrom, bool inSteps) {
    if (!opener) return nullptr;
    // Set before the card is created, because valueFunction() reads it during the build to decide
    // whether the ranking is shown.
    gm()->guildSelectIndex = openedFrom;
    GuildClickInfoPopup* card = engine::createNodeWith<GuildClickInfoPopup>([inSteps](GuildClickInfoPopup* popup) {
        // Has to be set before init(), which picks the way of building from it.
        popup->inSteps = inSteps;
        return popup->init();
    });
    if (!card) return nullptr;
    card->setAnchorPoint(at(0.f, 0.f));
    card->setPosition(at(0.f, 0.f));
    opener->addChild(card, Kit::kPopupZ);
    return card;
}

bool GuildClickInfoPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildClickInfoPopup");
    GameManager* manager = gm();
    // Taken once and kept, so the layout and the later texts agree even if guildVsMode changes
    // while the card is open.
    versus = manager->guildVsMode != 0;
    rowDragged = false;
    originX = manager->winWidthOffset + 247;
    originY = 2;
    LayerListeners::keys(this);
    if (inSteps) {
        // The frame, the header with the first half of the members, then the rest and the list
        // view, in the order a card made at once makes them.
        hiddenBuild.start(this, {[this] { buildFrame(); },
                                 [this] {
                                     startList();
                                     // shownMembers is read when the step runs, not when it is
                                     // listed, so startList() has set it by then. With 7 members
                                     // this step makes 0 to 2 and the next one 3 to 6.
                                     buildMembers(0, shownMembers / 2);
                                 },
                                 [this] {
                                     buildMembers(shownMembers / 2, shownMembers);
                                     finishList();
                                 }});
    } else {
        buildFrame();
        startList();
        buildMembers(0, shownMembers);
        // Follows the members here too, since it ends by writing into their labels.
        finishList();
    }
    schedule(&GuildClickInfoPopup::scheduleFunction);
    return true;
}

void GuildClickInfoPopup::finishBuild() { hiddenBuild.finish(); }

void GuildClickInfoPopup::buildFrame() {
    GameManager* manager = gm();
    manager->blackSpriteCreate(this, 150);
    const float ox = static_cast<float>(originX);
    const float oy = static_cast<float>(originY);
    corner.build(this, ox, oy);
    titleLabel = Kit::outlined(Kit::label(Kit::text(versus ? "globalstr1858" : "globalstr644"), 30.f));
    titleLabel->setPosition(at(static_cast<float>(manager->winWidthOffset) + 640.f, oy + 619.f));
    addChild(titleLabel, 3);
}

// Fixes shownMembers and listHeight, on which the member positions, the list view and the tap
// handler rely.
void GuildClickInfoPopup::startList() {
    // The buttons come from the member rows the card holds, at most twenty; a count in the reply
    // that differs from them is only logged.
    const GameManager::sGuildSelectInfo& card = gm()->guildCard;
    // The cap also bounds the index into the per-member arrays such as portraits, memberNames and
    // memberPoints.
    shownMembers = std::min(static_cast<int>(card.members.size()), kMostMembers);
    if (shownMembers != card.memberCount) {
        engine::log("!!!! guild card: %d members counted, %d rows held, %d shown", card.memberCount,
                    static_cast<int>(card.members.size()), shownMembers);
    }
    // Pairs rounded up, plus one line for the header, each 130 high. Seven members give 4 + 1 = 5
    // lines and a height of 650; an empty guild keeps the header line alone, 130.
    const int lines = (shownMembers + 1) / 2 + 1;
    listHeight = static_cast<float>(lines * 130);
    listLayer = engine::Layer::create();
    // The list view takes the layer once its members are in, which may be a frame later.
    heldList = listLayer;
    listLayer->setName("memberList");
    listLayer->setContentSize(engine::Size(755.f, listHeight));
    // One highlight serves the whole list: the tap handler moves it onto the pressed button. Its z
    // of 16 keeps it above the buttons at 4.
    memberCover = engine::Sprite::create("ButtonCover/guildvaluecover.png");
    memberCover->setAnchorPoint(at(0.f, 0.f));
    memberCover->setVisible(false);
    listLayer->addChild(memberCover, 16);
    LayerListeners::touchesAt(this, listLayer, false);
    buildHeader(listHeight);
}

// The upper bound is exclusive, so the two halves meet without a gap or a repeat, and equal bounds
// build nothing.
void GuildClickInfoPopup::buildMembers(int from, int to) {
    for (int i = from; i < to; ++i) buildMember(i, listHeight);
}

void GuildClickInfoPopup::finishList() {
    const float ox = static_cast<float>(originX);
    const float oy = static_cast<float>(originY);
    listView = engine::extension::ScrollView::create(engine::Size(755.f, kViewHeight), listLayer);
    // Let go only now that the list view has been given the layer; dropped earlier, the layer
    // could be freed between two build steps.
    heldList = nullptr;
    listView->setName("memberView");
    listView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    listView->setAnchorPoint(at(0.f, 0.f));
    listView->setPosition(at(ox + 16.f, oy + 14.f));
    listView->setContentSize(listLayer->getContentSize());
    // The offset places the bottom of the content, so this lines up its top with the top of the
    // view. A height of 650 gives 579 - 650 = -71; a short list of 260 gives +319 and hangs from
    // the top as well.
    listView->setContentOffset(at(0.f, kViewHeight - listHeight));
    addChild(listView, 2);
    // Comes last because it writes into the header's labels and those of all shown members, which
    // must exist by now.
    valueFunction();
}

// Ranking, guild name and master start as empty labels that valueFunction() fills. The versus
// figures further down get their final text here and are not refreshed there.
void GuildClickInfoPopup::buildHeader(float height) {
    GameManager* manager = gm();
    const GameManager::sGuildSelectInfo& card = manager->guildCard;
    engine::Sprite* header = engine::Sprite::create(versus ? "GuildScene/guildframe.png" : "GuildScene/guildinfor2.png");
    header->setName("header");
    header->setAnchorPoint(at(0.f, 0.f));
    // The header takes the topmost 130 of the layer, whose y grows upwards.
    header->setPosition(at(0.f, height - 130.f));
    listLayer->addChild(header, 4);
    Kit::markWithLevel(header, card.mark, versus ? at(20.f, 20.f) : at(110.f, 20.f), card.level);

    rankingLabel = Kit::label("", 40.f);
    rankingLabel->setPosition(at(290.f, 63.f));
    header->addChild(rankingLabel, 3);
    nameLabel = Kit::label("", 24.f, "fonts/nicknamefont.otf");
    nameLabel->setPosition(versus ? at(250.f, 63.f) : at(480.f, 85.f));
    header->addChild(nameLabel, 3);
    engine::Sprite* crown = engine::Sprite::create("GuildScene/master.png");
    crown->setName("headerCrown");
    crown->setScale(0.4f);
    crown->setPosition(at(420.f, 37.f));
    crown->setVisible(!versus);
    header->addChild(crown, 3);
    masterLabel = Kit::label("", 22.f, "fonts/nicknamefont.otf");
    masterLabel->setPosition(at(500.f, 37.f));
    // Hidden in versus mode but still created, because valueFunction() writes to this label in
    // both modes.
    masterLabel->setVisible(!versus);
    header->addChild(masterLabel, 3);
    if (!versus) return;

    engine::Label* firstTitle = fitted(Kit::text(manager->guildRankingMode == 4 ? "globalstr1931" : "globalstr1873"),
                                       24.f, 160.f);
    firstTitle->setPosition(at(452.f, 80.f));
    header->addChild(firstTitle, 3);
    engine::Label* firstValue = nullptr;
    if (card.ranking < kUnranked) {
        firstValue = Kit::label(std::to_string(card.ranking), 24.f, "fonts/nanum.otf");
    } else {
        // Uses the size the title ended up with after fitting, so the text that replaces the
        // number matches the title above it.
        firstValue = Kit::label(Kit::text("globalstr684"), firstTitle->getTTFConfig().fontSize);
    }
    firstValue->setName("vsRank");
    firstValue->setColor(kYellow);
    Kit::outlined(firstValue);
    firstValue->setPosition(at(452.f, 30.f));
    header->addChild(firstValue, 3);
    engine::Label* secondTitle = fitted(Kit::text("globalstr1869"), 24.f, 160.f);
    secondTitle->setPosition(at(600.f, 80.f));
    header->addChild(secondTitle, 3);
    // Lobby mode 3 shows the world points, other modes the total. The separator call groups the
    // digits by three, as in 1,234,567.
    const std::string points = manager->lobbyMode == 3 ? std::to_string(card.worldVsPoint) : std::to_string(card.totalPoint);
    engine::Label* secondValue = Kit::label(manager->insert_separator(points, ',', 3), 24.f, "fonts/nanum.otf");
    secondValue->setName("vsPoints");
    secondValue->setColor(kYellow);
    Kit::outlined(secondValue);
    secondValue->setPosition(at(600.f, 30.f));
    header->addChild(secondValue, 3);
}

// Makes the button for member i and stores its parts under the same index, where valueFunction()
// finds them. The name and points are left empty until then.
void GuildClickInfoPopup::buildMember(int i, float height) {
    GameManager* manager = gm();
    const GameManager::sGuildUserInfo& member = manager->guildCard.members[static_cast<std::size_t>(i)];
    const std::size_t k = static_cast<std::size_t>(i);
    // The tag is the index plus one, and onClickUserInfoBtn() subtracts the one again. Change both
    // together.
    engine::ui::Button* button = ScreenWidgets::makeButton(
        "GuildScene/guildvalue1.png", i + 1, [this](engine::Ref* s, TouchType t) { onClickUserInfoBtn(s, t); });
    button->setName("member" + std::to_string(i));
    button->setAnchorPoint(at(0.f, 0.f));
    // Even indexes go left and odd ones right, with i / 2 as the line. The 260 covers the header
    // and the button's own height. At height 650, member 5 lands at x 377, y 650 - 260 - 260 =
    // 130, and member 6 at y 0.
    button->setPosition(at(i % 2 == 0 ? 1.f : 377.f, height - 260.f - 130.f * static_cast<float>(i / 2)));
    // Lets the touch through to the list view, so a drag that starts on a button can still scroll.
    button->setSwallowTouches(false);
    listLayer->addChild(button, 4);

    // Face 28 under language 1 takes Face/28_2.png; other combinations use the plain number.
    const bool chineseFace = member.face == 28 && manager->language == 1;
    portraits[k] = engine::Sprite::create("Face/" + std::to_string(member.face) + (chineseFace ? "_2" : "") + ".png");
    portraits[k]->setAnchorPoint(at(0.f, 0.f));
    portraits[k]->setPosition(at(14.f, 14.f));
    button->addChild(portraits[k], 2);
    memberLevels[k] = Kit::levelBadge(button, at(80.f, 4.f), 3, member.level);
    // The master is recognised by name, as the comparison uses no index. Other members get no
    // crown.
    if (member.userName == manager->guildCard.masterName) {
        crowns[k] = engine::Sprite::create("GuildScene/master.png");
        crowns[k]->setScale(0.4f);
        crowns[k]->setAnchorPoint(at(0.f, 1.f));
        crowns[k]->setPosition(at(4.f, button->getContentSize().height - 4.f));
        button->addChild(crowns[k], 5);
    }
    memberNames[k] = Kit::label("", 24.f, "fonts/nicknamefont.otf");
    memberNames[k]->setAnchorPoint(at(0.5f, 0.f));
    memberNames[k]->setPosition(at(232.f, versus ? 62.f : 46.f));
    button->addChild(memberNames[k], 6);
    // Points labels exist in versus mode alone; valueFunction() checks for the label before
    // filling it.
    if (versus) {
        memberPoints[k] = Kit::label("", 21.f);
        memberPoints[k]->setColor(kYellow);
        memberPoints[k]->setAnchorPoint(at(0.5f, 0.f));
        memberPoints[k]->setPosition(at(232.f, 24.f));
        button->addChild(memberPoints[k], 7);
    }
}

void GuildClickInfoPopup::valueFunction() {
    GameManager* manager = gm();
    const GameManager::sGuildSelectInfo& card = manager->guildCard;
    rankingLabel->setString(TextFormat::fill(Kit::text("globalstr170"), {card.ranking}));
    rankingLabel->setColor(kRankColour);
    // Relies on guildSelectIndex still holding the place the card was opened from. A tap on a
    // member overwrites it with a user index, so this has to run before taps are handled.
    rankingLabel->setVisible(manager->guildSelectIndex != kOpenedFromFinder && !versus);
    nameLabel->setString(card.guildName);
    // A guild counted as having no members shows a fixed text in place of the master's name.
    masterLabel->setString(card.memberCount < 1 ? Kit::text("globalstr646") : card.masterName);
    masterLabel->setColor(kMasterColour);
    Kit::outlined(masterLabel);
    for (int i = 0; i < shownMembers; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const GameManager::sGuildUserInfo& member = card.members[k];
        memberNames[k]->setTTFConfig(engine::TTFConfig("fonts/nicknamefont.otf", member.userName.size() > kLongName ? 22.f : 24.f));
        memberNames[k]->setString(member.userName);
        Kit::outlined(memberNames[k]);
        memberLevels[k]->setString(std::to_string(member.level));
        if (memberPoints[k]) {
            // Ranking mode 4 shows the weekly points, matching the different title the header uses
            // in that mode.
            const int figure = manager->guildRankingMode == 4 ? member.weekVsPoint : member.vsPoint;
            memberPoints[k]->setString(TextFormat::fill(
                Kit::text("globalstr1924"), {manager->insert_separator(std::to_string(figure), ',', 3)}));
            Kit::shrinkToWidth(memberPoints[k], 21.f, 250.f);
        }
    }
}

// Tells a tap from a scroll. Pressing lights the row, moving too far marks it as dragged, and a
// release counts as a tap only if that mark was never set.
void GuildClickInfoPopup::onClickUserInfoBtn(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    switch (type) {
        case TouchType::BEGAN:
            rowDragged = false;
            memberCover->setPosition(button->getPosition());
            memberCover->setVisible(true);
            return;
        case TouchType::MOVED: {
            const engine::Vec2 moved = button->getTouchMovePosition() - button->getTouchBeganPosition();
            // The cast cuts off the fraction, so a move of 15.9 still counts as 15 and is
            // tolerated, while 16 is a drag.
            const int dx = static_cast<int>(moved.x);
            const int dy = static_cast<int>(moved.y);
            const bool within = dx >= -kDragTolerance && dx <= kDragTolerance && dy >= -kDragTolerance &&
                                dy <= kDragTolerance;
            if (within && !rowDragged) {
                memberCover->setPosition(button->getPosition());
                memberCover->setVisible(true);
            } else {
                memberCover->setVisible(false);
                // Stays set until the next press: returning to the starting point does not turn a
                // scroll back into a tap.
                rowDragged = true;
            }
            return;
        }
        case TouchType::CANCELED:
            memberCover->setVisible(false);
            return;
        case TouchType::ENDED:
            break;
    }
    memberCover->setVisible(false);
    if (rowDragged) return;
    const int m = button->getTag() - 1;
    engine::log("!!!!! GuildClickInfoPopup btn tag : %d", button->getTag());
    GameManager* manager = gm();
    // Checked against the current rows as well as the number built, since guildCard may hold fewer
    // members than when the buttons were made.
    if (m < 0 || m >= shownMembers || m >= static_cast<int>(manager->guildCard.members.size())) return;
    // A copy, so the index, name and level passed on below do not depend on the row staying in
    // place.
    const GameManager::sGuildUserInfo member = manager->guildCard.members[static_cast<std::size_t>(m)];
    manager->guildSelectIndex = member.userIndex;
    // A row without a positive user index has no sheet to ask for: the player gets alarm 138 and
    // nothing is sent.
    if (member.userIndex < 1) {
        Kit::showAlarm(this, 138);
        return;
    }
    sound.normalbuttonsound();
    // The sheet is asked for on the card's own server (the one its card request named), which
    // the sheet's request takes for context 1001.
    GuildCharInfoPopup::askFor(this, kSheetOfAnotherGuild, member.userIndex, member.userName, member.level,
                               manager->guildCard.guildName, manager->guildCard.mark);
    // Arms the tick, which ignores replies until this is set.
    sheetAsked = true;
}

void GuildClickInfoPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    if (!sheetAsked) return;
    // Only the card's own request: a retry or the reload popup for the sheet it asked for.
    if (savedata.getwhatserverloading() == kMemberSheet) ListPopupChores::retryOrGiveUp(this);
    // A false result leaves the flag set, so the next tick looks again; once the sheet has been
    // pushed the polling ends.
    if (GuildCharInfoPopup::pushWhenAnswered(kSheetOfAnotherGuild)) sheetAsked = false;
}

// Accepts the touch wherever it lands, so the corner control can follow the finger until release
// and decide there whether to close.
bool GuildClickInfoPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    corner.began(touch->getLocation());
    return true;
}

void GuildClickInfoPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { corner.moved(touch->getLocation()); }

void GuildClickInfoPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (corner.ended(touch->getLocation(), true)) close();
}

void GuildClickInfoPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Done for any key, before the guard judges it, so that closing never meets a card with build
    // steps still waiting.
    finishBuild();
    if (!BackKeyGuard::take(key)) return;
    close();
}

void GuildClickInfoPopup::close() {
    // Resets the shared handoff values first; the removal comes last because it may free the card.
    Kit::resetHandoff();
    removeFromParent();
}
