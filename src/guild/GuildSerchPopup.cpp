/*
 * Builds the popup that lists guilds to join, or opponents while guildVsMode is on, and handles
 * its buttons. A list goes from guildSearchResults through copyRow() into the row arrays;
 * buildRow() then makes the widgets and valueFunction() fills in their texts. Buttons start
 * requests, and scheduleFunction() takes the replies and rebuilds the list or opens the next
 * popup. guildPendingAction decides who takes a list reply, 2000 for the hub and 2001 for this
 * popup, so it has to be set before the request. guildVsMode is read anew at each use and goes off
 * in close().
 */
#include "guild/GuildSerchPopup.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/PlayData.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "guild/GuildCheckPopup.h"
#include "guild/GuildClickInfoPopup.h"
#include "guild/GuildMembershipOpeners.h"
#include "guild/GuildPopupKit.h"
#include "guild/GuildTextFieldPopup.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "pvp/VsRecordPopup.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildPopupKit;
using TouchType = engine::ui::Widget::TouchEventType;

// The codes this popup sends. The list and the card each have one code for joining and another for
// versus mode.
constexpr int kRecommended = 72;
constexpr int kVsTargets = 121;
constexpr int kCard = 74;
constexpr int kVsCard = 122;
constexpr int kDefenceRecord = 17;
// Values of guildPendingAction. The hub's steps take a 72 or 121 reply just while it is 2000, so
// 2001 keeps them off.
constexpr int kFinderTakesLists = 2001;
constexpr int kHubTakesLists = 2000;
constexpr int kVsHelpPage = 30;
constexpr int kVsEntriesMost = 5;
// A name longer than this many bytes is drawn a size smaller.
constexpr std::size_t kLongName = 8;

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kHeading(169, 196, 239);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
GameManager* gm() { return GameManager::getInstance(); }
bool vsMode() { return gm()->guildVsMode != 0; }

engine::Label* rowLabel(engine::Node* row, float x, float y) {
    engine::Label* label = Kit::label("", 24.f);
    label->setAnchorPoint(at(0.5f, 0.5f));
    label->setPosition(at(x, y));
    row->addChild(label, 3);
    return label;
}

// This and fitText() accept a null label, so valueFunction() can pass entries that newListLayer()
// has emptied and no row has filled.
void setText(engine::Label* label, const std::string& text, const std::string& font, float size) {
    if (!label) return;
    label->setTTFConfig(engine::TTFConfig(font, size));
    label->setString(text);
}

void fitText(engine::Label* label, const std::string& text, float size, float width) {
    if (!label) return;
    label->setString(text);
    Kit::shrinkToWidth(label, size, width);
}

// 12345 is shown as 12,345 within the text of globalstr1295; from kUnranked upwards a fixed text
// takes the place of the number.
std::string rankingText(int ranking) {
    if (ranking >= GuildSerchPopup::kUnranked) return Kit::text("globalstr684");
    return TextFormat::fill(Kit::text("globalstr1295"),
                            {gm()->insert_separator(std::to_string(ranking), ',', 3)});
}

}  // namespace

GuildSerchPopup::~GuildSerchPopup() = default;

GuildSerchPopup* GuildSerchPopup::open(engine::Node* hub) { return openOn(hub, false); }

GuildSerchPopup* GuildSerchPopup::openInSteps(engine::Node* hub) { return openOn(hub, true); }

GuildSerchPopup* GuildSerchPopup::openOn(engine::Node* hub, bool inSteps) {
    if (!hub) return nullptr;
    // Drops a reply that is still in place, so the new popup's tick does not find it.
    ServerWait::clear();
    GuildSerchPopup* finder = engine::createNodeWith<GuildSerchPopup>([inSteps](GuildSerchPopup* popup) {
        // init() reads this flag to choose how it builds, so it has to be set before init() runs.
        popup->inSteps = inSteps;
        return popup->init();
    });
    if (!finder) return nullptr;
    // A new popup starts with list replies going to the hub; recommendBtn() changes that once the
    // popup asks for a list itself.
    gm()->guildPendingAction = kHubTakesLists;
    finder->setAnchorPoint(at(0.f, 0.f));
    finder->setPosition(at(0.f, 0.f));
    hub->addChild(finder, Kit::kPopupZ);
    return finder;
}

bool GuildSerchPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildSerchPopup");
    GameManager* manager = gm();
    manager->guildRankingMode = 1;
    frameX = manager->winWidthOffset + 247;
    frameY = 2;
    engine::log("!!!!! GuildSerchPopup guild   index : %d   code: %d", savedata.getserverGuildIndex(),
                savedata.getserverGuildCode());
    // A guild index together with code 0 is an application that is still open. It cuts the list to
    // one row whose button cancels, and it bars the name inputs and the refresh.
    applicationPending = savedata.getserverGuildIndex() != 0 && savedata.getserverGuildCode() == 0;
    LayerListeners::keys(this);
    // guildSelectIndex holds the number of rows when a list has come in. onClickGuildInfoBtn()
    // later stores a guild's index in it, so the count is read now and handed to the later build
    // steps.
    const int count = applicationPending ? 1 : manager->guildSelectIndex;
    if (inSteps) {
        // The frame, the list with its first two rows, then the other rows and the texts, in the
        // order a finder made at once makes them.
        hiddenBuild.start(this, {[this] { buildFrameTop(); }, [this] { buildFrameBottom(); },
                                 [this, count] {
                                     // startList() clamps the count into shownRows, which this
                                     // step and the next rely on. With a single row this step
                                     // builds 0 to 1 and the next 1 to 1, which is none.
                                     startList(count);
                                     buildRows(0, std::min(shownRows, 2));
                                 },
                                 [this] {
                                     buildRows(std::min(shownRows, 2), shownRows);
                                     valueFunction(shownRows);
                                 }});
    } else {
        buildFrame();
        refreshList(count);
    }
    schedule(&GuildSerchPopup::scheduleFunction);
    return true;
}

void GuildSerchPopup::finishBuild() { hiddenBuild.finish(); }

void GuildSerchPopup::buildFrame() {
    buildFrameTop();
    buildFrameBottom();
}

// Anchor (0, 1) makes y the button's upper edge. The handler is a member pointer called on this
// popup for the button's touch events, so it has to sort out press, move and release itself.
engine::ui::Button* GuildSerchPopup::topButton(const char* picture, float x, float y, const char* name,
                                               void (GuildSerchPopup::*handler)(engine::Ref*, TouchType)) {
    engine::ui::Button* button = ScreenWidgets::makeButton(picture, 0, [this, handler](engine::Ref* s, TouchType t) {
        (this->*handler)(s, t);
    });
    button->setName(name);
    button->setAnchorPoint(at(0.f, 1.f));
    button->setPosition(at(x, y));
    addChild(button, 6);
    return button;
}

engine::Label* GuildSerchPopup::caption(engine::ui::Button* button, const char* key, float x, float y, int z) {
    engine::Label* label = Kit::outlined(Kit::label(Kit::text(key), 20.f));
    label->setPosition(at(x, y));
    button->addChild(label, z);
    return label;
}

void GuildSerchPopup::buildFrameTop() {
    GameManager* manager = gm();
    const float offset = static_cast<float>(manager->winWidthOffset);
    const float fx = static_cast<float>(frameX);
    const float fy = static_cast<float>(frameY);
    manager->blackSpriteCreate(this, 150);
    corner.build(this, fx, fy);
    engine::Label* title = Kit::outlined(Kit::label(Kit::text(vsMode() ? "globalstr1858" : "globalstr655"), 30.f));
    title->setPosition(at(offset + 640.f, fy + 619.f));
    addChild(title, 3);

    if (!vsMode()) {
        caption(topButton("GuildScene/guildmakebutton.png", fx + 16.f, 643.f, "createButton",
                          &GuildSerchPopup::onClickGuildCreateBtn),
                "globalstr681", 59.f, 22.f, 13);
    } else {
        topButton("Button/mulumbutton.png", fx + 16.f, 643.f, "helpButton", &GuildSerchPopup::onClickMulumBtn);
        engine::ui::Button* record = topButton("GuildScene/guildmakebutton.png", fx + 200.f, 643.f, "recordButton",
                                               &GuildSerchPopup::onClickGuildLoseBtn);
        // One above the 6 that topButton() uses, so this button is drawn over its neighbours where
        // they overlap.
        record->setLocalZOrder(7);
        const engine::Size size = record->getContentSize();
        caption(record, "globalstr1121", size.width / 2.f, size.height / 2.f, 13);
    }
}

void GuildSerchPopup::buildFrameBottom() {
    GameManager* manager = gm();
    const float fx = static_cast<float>(frameX);
    caption(topButton("GuildScene/guildsearchbutton.png", vsMode() ? fx + 76.f : fx + 140.f, 643.f, "searchButton",
                      &GuildSerchPopup::onClickGuildSerchBtn),
            "globalstr682", 59.f, 22.f, 13);
    engine::ui::Button* refresh = topButton("GuildScene/guildrefrashbutton.png", vsMode() ? fx + 277.f : fx + 377.f,
                                            17.f, "refreshButton", &GuildSerchPopup::onClickGuildRefreshBtn);
    // Replaces the anchor set by topButton(): x is now the button's centre and 17 its lower edge.
    // The position of the entries label below counts on this.
    refresh->setAnchorPoint(at(0.5f, 0.f));
    engine::Label* refreshCaption = Kit::outlined(Kit::label("", 20.f));
    fitText(refreshCaption, Kit::text("globalstr683"), 20.f, 190.f);
    refreshCaption->setPosition(at(140.f, 25.f));
    refresh->addChild(refreshCaption, 15);
    if (vsMode()) {
        engine::Label* entries = Kit::outlined(Kit::label("", 25.f));
        entries->setName("entriesLabel");
        fitText(entries, TextFormat::fill(Kit::text("globalstr899"), {manager->guildVsTickets, kVsEntriesMost}), 25.f,
                255.f);
        entries->setAnchorPoint(at(0.f, 0.f));
        // Half the width from the centre gives the right edge, and 50 is the gap. With a button
        // 280 wide at fx + 277, the text starts at fx + 467.
        entries->setPosition(at(refresh->getPositionX() + refresh->getContentSize().width / 2.f + 50.f, 25.f));
        addChild(entries, 6);
    }
}

void GuildSerchPopup::newListLayer() {
    if (listContainer) listContainer->removeFromParent();
    listContainer = engine::Layer::create();
    listContainer->setName("guildList");
    listContainer->setContentSize(engine::Size(755.f, 520.f));
    listContainer->setPosition(at(static_cast<float>(frameX) + 16.f, static_cast<float>(frameY) + 14.f));
    // Made anew with each list because it is a child of the container. That gives it the same
    // coordinates as the rows, so a row's position can be copied to it, and at 16 it lies above
    // the rows, which are added at 4.
    rowHighlight = engine::Sprite::create("ButtonCover/rankingframecover.png");
    rowHighlight->setAnchorPoint(at(0.f, 0.f));
    rowHighlight->setVisible(false);
    listContainer->addChild(rowHighlight, 16);
    addChild(listContainer, 2);
    LayerListeners::touchesAt(this, listContainer, false);
    // The labels went with the container that was just removed. A null entry is skipped when texts
    // are filled in, but a pointer to a label that is gone could not be told from a good one.
    nameLabels.fill(nullptr);
    memberLabels.fill(nullptr);
    captionLabels.fill(nullptr);
    rankingLabels.fill(nullptr);
    buttonLabels.fill(nullptr);
    vsCaptionLabels.fill(nullptr);
    vsPointLabels.fill(nullptr);
}

void GuildSerchPopup::copyRow(int i) {
    // The caller has to keep i within the row arrays, as startList() does by clamping. The copies
    // let the press handlers work with what the rows show.
    const GameManager::sGuildListRow& row = gm()->guildSearchResults[i];
    const std::size_t k = static_cast<std::size_t>(i);
    names[k] = row.name;
    memberCounts[k] = row.memberCount;
    autoJoins[k] = row.autoJoin;
    rankings[k] = row.rank;
    guildIndexes[k] = row.guildIndex;
    marks[k] = row.mark;
    levels[k] = row.level;
}

void GuildSerchPopup::lookUpLimits(int slots) {
    PlayData::Guild table;
    // If the table can't be read, or has no limit for a level, the earlier limit stays. The levels
    // come from copyRow(), so the rows have to be copied first.
    if (PlayData::read(table) != PlayData::Load::Loaded) return;
    for (int i = 0; i < slots; ++i) {
        int limit = 0;
        const std::size_t k = static_cast<std::size_t>(i);
        if (PlayData::memberLimit(table, levels[k], limit)) memberLimits[k] = limit;
    }
}

void GuildSerchPopup::refreshList(int count) {
    // A popup built in steps may have some left; run later, they would build rows a second time
    // into the new list.
    finishBuild();
    startList(count);
    buildRows(0, shownRows);
    valueFunction(shownRows);
}

void GuildSerchPopup::startList(int count) {
    // A count outside 0 to kRows would run past the row arrays, so it is clamped, and the log
    // gives the number asked for beside the number shown.
    if (count > kRows || count < 0) {
        engine::log("!!!! guild finder: %d rows asked for, %d shown", count, std::clamp(count, 0, kRows));
        count = std::clamp(count, 0, kRows);
    }
    shownRows = count;
    for (int i = 0; i < count; ++i) copyRow(i);
    newListLayer();
    lookUpLimits(kRows);
}

void GuildSerchPopup::buildRows(int from, int to) {
    for (int i = from; i < to; ++i) {
        // Row 0 is on top: four rows stand at 450, 320, 190 and 60. By the formula a single row
        // would land at 60, so it gets the top place by hand.
        const float y = shownRows == 1 ? 450.f : static_cast<float>((shownRows - i) * 130 - 70);
        buildRow(i, y, vsMode() && i == 0, false);
    }
}

void GuildSerchPopup::searchResult() {
    // The old list goes first, so a search that finds nothing leaves an empty list behind its
    // message.
    newListLayer();
    GameManager* manager = gm();
    if (manager->guildSecondArg == 0) {
        Kit::showAlarm(this, 140);
        return;
    }
    copyRow(0);
    lookUpLimits(1);
    // A search shows one row at most, at 580 - 130 = 450, the place a single row gets in
    // buildRows() too.
    const int count = std::clamp(manager->guildSelectIndex, 0, 1);
    for (int i = 0; i < count; ++i) buildRow(i, 580.f - 130.f * static_cast<float>(i + 1), false, true);
    valueFunction(count);
}

void GuildSerchPopup::buildRow(int i, float y, bool heading, bool searched) {
    const std::size_t k = static_cast<std::size_t>(i);
    // The row carries the number i + 1 and its action button plain i: onClickGuildInfoBtn() takes
    // 1 off again, onClickGuildAdmissionBtn() does not.
    engine::ui::Button* row = ScreenWidgets::makeButton(
        heading ? "GuildScene/guildinfor1.png" : "GuildScene/guildframe.png", i + 1,
        [this](engine::Ref* s, TouchType t) { onClickGuildInfoBtn(s, t); });
    row->setName("row" + std::to_string(i));
    row->setAnchorPoint(at(0.f, 0.f));
    row->setPosition(at(0.f, y));
    // The heading is for show: without touches it can't reach onClickGuildInfoBtn().
    if (heading) row->setTouchEnabled(false);
    listContainer->addChild(row, 4);

    Kit::markWithLevel(row, marks[k], heading ? at(110.f, 20.f) : at(20.f, 20.f), levels[k]);

    nameLabels[k] = rowLabel(row, searched ? 244.f : 250.f, 80.f);
    memberLabels[k] = rowLabel(row, 250.f, 30.f);
    captionLabels[k] = rowLabel(row, 452.f, 80.f);
    rankingLabels[k] = rowLabel(row, 452.f, 30.f);
    vsCaptionLabels[k] = rowLabel(row, 600.f, 80.f);
    vsPointLabels[k] = rowLabel(row, 600.f, 30.f);
    if (heading) {
        engine::Label* mine = Kit::label(Kit::text("globalstr668"), 28.f);
        mine->setDimensions(120.f, 150.f);
        mine->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        mine->setColor(kHeading);
        mine->setAnchorPoint(at(0.f, 0.f));
        const int language = gm()->language;
        mine->setPosition(language == 1 || language == 20 ? at(3.f, -3.f) : at(-3.f, -10.f));
        row->addChild(mine, 1);
        // The heading does without these two texts and has rank and name one above the other at x
        // 330. The hidden labels still exist, so valueFunction() can treat each row alike.
        memberLabels[k]->setVisible(false);
        captionLabels[k]->setVisible(false);
        rankingLabels[k]->setAnchorPoint(at(0.5f, 0.f));
        rankingLabels[k]->setPosition(at(330.f, 80.f));
        nameLabels[k]->setPosition(at(330.f, 43.f));
    }

    // Fixed when the row is built: after AdmssionCancelUpdate() clears applicationPending, the old
    // button still cancels until the new list replaces it.
    const bool cancels = applicationPending && !searched;
    engine::ui::Button* action = ScreenWidgets::makeButton(
        autoJoins[k] == 0 ? "GuildScene/guildnormalbutton2.png" : "GuildScene/guildnormalbutton.png", i,
        [this, cancels](engine::Ref* s, TouchType t) {
            if (cancels) {
                onClickGuildAdmissionCancelBtn(s, t);
            } else {
                onClickGuildAdmissionBtn(s, t);
            }
        });
    action->setName("action" + std::to_string(i));
    action->setAnchorPoint(at(0.f, 0.f));
    action->setPosition(at(555.f, 25.f));
    action->setVisible(!vsMode());
    // Touches go off together with the picture, so the hidden button does not catch a press meant
    // for the row.
    action->setTouchEnabled(!vsMode());
    row->addChild(action, 3);
    buttonLabels[k] = rowLabel(action, 94.f, 35.f);
}

void GuildSerchPopup::valueFunction(int count) {
    GameManager* manager = gm();
    const std::string font = manager->getLanguageString3();
    for (int i = 0; i < count && i < kRows; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // size() counts bytes, not letters: three Hangul syllables take 9 bytes in UTF-8 and are
        // drawn at 22, while eight Latin letters stay at 24.
        setText(nameLabels[k], names[k], "fonts/nicknamefont.otf", names[k].size() > kLongName ? 22.f : 24.f);
        fitText(memberLabels[k], TextFormat::fill(Kit::text("globalstr657"), {memberCounts[k], memberLimits[k]}), 24.f,
                275.f);
        fitText(captionLabels[k], Kit::text(vsMode() ? "globalstr1873" : "globalstr656"), 24.f, 160.f);
        setText(rankingLabels[k], rankingText(rankings[k]), "fonts/nanum.otf", 24.f);
        if (rankingLabels[k]) {
            rankingLabels[k]->setColor(kYellow);
            Kit::outlined(rankingLabels[k]);
        }
        // An open application comes before the guild's own setting, in line with the cancel
        // handler that buildRow() gives the rows of a list.
        const char* buttonKey = applicationPending ? "globalstr687"
                                : autoJoins[k] == 0 ? "globalstr685"
                                                    : "globalstr686";
        fitText(buttonLabels[k], Kit::text(buttonKey), 24.f, 160.f);
        if (buttonLabels[k]) buttonLabels[k]->setVisible(!vsMode());
        fitText(vsCaptionLabels[k], Kit::text("globalstr1869"), 24.f, 160.f);
        // Read from the results and not from a copied array, so this has to run while the results
        // still belong to the rows shown.
        setText(vsPointLabels[k], manager->insert_separator(std::to_string(manager->guildSearchResults[i].points), ',', 3),
                "fonts/nanum.otf", 24.f);
        if (vsPointLabels[k]) {
            vsPointLabels[k]->setColor(kYellow);
            Kit::outlined(vsPointLabels[k]);
        }
        if (vsCaptionLabels[k]) vsCaptionLabels[k]->setVisible(vsMode());
        if (vsPointLabels[k]) vsPointLabels[k]->setVisible(vsMode());
    }
}

void GuildSerchPopup::sendRequest(int code) { request.start(this, code); }

void GuildSerchPopup::recommendBtn() {
    // Set before the request goes out: under 2001 scheduleFunction() takes the list and the hub's
    // steps for the same codes stay idle.
    gm()->guildPendingAction = kFinderTakesLists;
    sendRequest(vsMode() ? kVsTargets : kRecommended);
}

void GuildSerchPopup::AdmssionCancelUpdate() {
    // Cleared first, so the rows built from the coming reply get join buttons and the refresh
    // works again.
    applicationPending = false;
    recommendBtn();
}

void GuildSerchPopup::openNameInput(int kind) {
    sound.normalbuttonsound();
    // While an application is open, neither creating nor searching gets as far as the input:
    // notice 5 is shown instead.
    if (applicationPending) {
        GuildMembershipOpeners::openGuildNotice(this, 5);
    } else {
        GuildTextFieldPopup::open(this, kind);
    }
}

void GuildSerchPopup::onClickGuildCreateBtn(engine::Ref* sender, TouchType type) {
    if (ScreenWidgets::followPress(sender, type)) openNameInput(GuildTextFieldPopup::CREATE);
}

void GuildSerchPopup::onClickGuildSerchBtn(engine::Ref* sender, TouchType type) {
    if (ScreenWidgets::followPress(sender, type)) openNameInput(GuildTextFieldPopup::SEARCH);
}

void GuildSerchPopup::onClickMulumBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    InformationPopup::openOn(this, kVsHelpPage);
}

void GuildSerchPopup::onClickGuildLoseBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    // 3 is neither of the two values with which the hub's pushArena() opens an arena.
    savedata.setvspuretouchcnt(3);
    sendRequest(kDefenceRecord);
}

void GuildSerchPopup::onClickGuildRefreshBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    if (applicationPending) {
        GuildMembershipOpeners::openGuildNotice(this, 5);
    } else {
        recommendBtn();
    }
}

void GuildSerchPopup::onClickGuildInfoBtn(engine::Ref* sender, TouchType type) {
    auto* row = dynamic_cast<engine::ui::Button*>(sender);
    if (!row) return;
    engine::log("btn tag : %d", row->getTag());
    GameManager* manager = gm();
    switch (type) {
        case TouchType::BEGAN:
            rowHighlight->setPosition(row->getPosition());
            rowHighlight->setVisible(true);
            return;
        case TouchType::MOVED:
            // The highlight goes when the finger leaves the row and comes back when it returns.
            rowHighlight->setVisible(manager->containsPointWorld(row, row->getTouchMovePosition(), 0));
            return;
        case TouchType::CANCELED:
            rowHighlight->setVisible(false);
            return;
        case TouchType::ENDED:
            break;
    }
    rowHighlight->setVisible(false);
    // From the row's number back to its place in the arrays: the first row has 1 and uses entry 0.
    // A number outside the arrays is ignored.
    const int r = row->getTag() - 1;
    if (r < 0 || r >= kRows) return;
    const std::size_t k = static_cast<std::size_t>(r);
    // From here on guildSelectIndex is the pressed guild and no longer a row count.
    manager->guildSelectIndex = guildIndexes[k];
    GameManager::sGuildSelectInfo& card = manager->guildCard;
    card.guildIndex = guildIndexes[k];
    card.guildName = names[k];
    card.mark = marks[k];
    // Outside versus mode the card gets the row's place in the list, 1 for the first row; versus
    // mode puts the rank from the results there instead.
    card.ranking = row->getTag();
    if (vsMode()) {
        card.ranking = manager->guildSearchResults[r].rank;
        card.totalPoint = manager->guildSearchResults[r].points;
    }
    engine::log("!!!!! GuildSerchPopup tag : %d, guildIndex : %d", row->getTag(), guildIndexes[k]);
    // With an index below 1 there is no guild to ask for: message 137 is shown and no request goes
    // out, though the card values above are already stored.
    if (guildIndexes[k] < 1) {
        Kit::showAlarm(this, 137);
        return;
    }
    manager->guildVsTargetGuild = guildIndexes[k];
    sound.normalbuttonsound();
    manager->guildSelectServer = savedata.getrealphoneservercnt();
    sendRequest(vsMode() ? kVsCard : kCard);
}

void GuildSerchPopup::onClickGuildAdmissionBtn(engine::Ref* sender, TouchType type) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (!button) return;
    if (type == TouchType::MOVED && !gm()->containsPointWorld(button, button->getTouchMovePosition(), 0)) {
        engine::log("start!!!!");
    }
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    const int i = button->getTag();
    if (i < 0 || i >= kRows) return;
    const std::size_t k = static_cast<std::size_t>(i);
    GameManager* manager = gm();
    // Full is tested first: 30 members of 30 give message 143, and so do 0 of 0, before the test
    // for a guild without members is reached.
    if (memberCounts[k] >= memberLimits[k]) {
        Kit::showAlarm(this, 143);
        return;
    }
    if (memberCounts[k] < 1) {
        Kit::showText(this, "data Error Guild..");
        return;
    }
    // 1 leads to JOIN_PENDING and 0 to JOIN_NOW, and the same value is handed on in
    // guildTargetUser. Other values have no dialog and do nothing.
    if (autoJoins[k] != 0 && autoJoins[k] != 1) return;
    manager->guildContext = guildIndexes[k];
    manager->guildTargetUser = autoJoins[k];
    GuildCheckPopup::open(this, autoJoins[k] == 1 ? GuildCheckPopup::JOIN_PENDING : GuildCheckPopup::JOIN_NOW);
}

void GuildSerchPopup::onClickGuildAdmissionCancelBtn(engine::Ref* sender, TouchType type) {
    if (!ScreenWidgets::followPress(sender, type)) return;
    sound.normalbuttonsound();
    GuildCheckPopup::open(this, GuildCheckPopup::CANCEL_APPLICATION);
}

void GuildSerchPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    request.followFailures(this);
    GameManager* manager = gm();
    // The action is compared first, so a list the hub asked for is not taken here. The return
    // after it leaves other replies to a later tick.
    if (manager->guildPendingAction == kFinderTakesLists &&
        (request.answered(kRecommended) || request.answered(kVsTargets))) {
        // With a list reply just in, guildSelectIndex is a row count again; startList() clamps it.
        refreshList(manager->guildSelectIndex);
        return;
    }
    if (request.answered(kDefenceRecord)) {
        Kit::resetHandoff();
        savedata.setvsnewonoff(0);
        savedata.setmainvaluenew(9);
        if (VsRecordPopup* record = VsRecordPopup::create()) {
            record->setAnchorPoint(at(0.f, 0.f));
            record->setPosition(at(0.f, 0.f));
            addChild(record, Kit::kPopupZ);
        }
        return;
    }
    if (request.answered(kCard) || request.answered(kVsCard)) {
        // The cards of both modes open the same popup, which is told that it was opened from this
        // one.
        GuildClickInfoPopup::openInStepsOn(this, GuildClickInfoPopup::kOpenedFromFinder);
    }
}

bool GuildSerchPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    corner.began(touch->getLocation());
    // True claims the touch; without it the moved and ended calls for this touch would not come.
    return true;
}

void GuildSerchPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { corner.moved(touch->getLocation()); }

void GuildSerchPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (corner.ended(touch->getLocation(), false)) close();
}

void GuildSerchPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    // Build steps that are left run first, so the popup is complete by the time it may close.
    finishBuild();
    if (!BackKeyGuard::take(key)) return;
    close();
}

void GuildSerchPopup::close() {
    Kit::resetHandoff();
    // Left on, the mode would turn the next finder into a versus list and keep the hub's versus
    // steps active.
    gm()->guildVsMode = 0;
    // Last, because removal can free this popup: no member may be used after it.
    removeFromParent();
}
