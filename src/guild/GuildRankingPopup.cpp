/*
 * Shows a guild ranking as a scrolling list with the own guild on top, in one of four modes taken
 * from the GameManager. open stores the mode and creates the popup; init builds the rows through
 * buildRow and then has valueFunction write their texts. Mode 2 reads guildDefendRanking and the
 * others guildRanking, and in both the list row i belongs to record i - 1, since row 0 is the own
 * guild. A tap on a ranked row copies it into guildCard and asks the server for that guild's card,
 * which scheduleFunction opens once the answer is in.
 */
#include "guild/GuildRankingPopup.h"

#include <algorithm>
#include <cstdint>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "core/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/extension/ScrollView.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "guild/GuildClickInfoPopup.h"
#include "guild/GuildPopupKit.h"
#include "lobby/InformationPopup.h"
#include "net/ServerWait.h"
#include "ui/BackKeyGuard.h"
#include "ui/ScreenWidgets.h"

namespace {

using Kit = GuildPopupKit;
using TouchType = engine::ui::Widget::TouchEventType;

// Request codes: the card of a tapped guild, and the two versus rankings between which the switch
// button changes.
constexpr int kCard = 74;
constexpr int kVsRanking = 125;
constexpr int kWeekVsRanking = 126;
// How far a finger may move up or down on a row and still count as a tap.
constexpr int kTapTolerance = 7;
constexpr float kViewHeight = 579.f;
constexpr int64_t kHighUnit = 100000000;

const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kCaptionColour(255, 60, 0);
const engine::Color3B kRankColour(169, 196, 239);
const engine::Color3B kMasterColour(30, 255, 30);

engine::Vec2 at(float x, float y) { return engine::Vec2(x, y); }
GameManager* gm() { return GameManager::getInstance(); }

std::string commas(int64_t value) { return gm()->insert_separator(std::to_string(value), ',', 3); }

// Sets the font before the text and passes over a null label, as the label arrays hold null where
// a mode has no such label.
void setLabel(engine::Label* label, const std::string& text, const std::string& font, float size) {
    if (!label) return;
    label->setTTFConfig(engine::TTFConfig(font, size));
    label->setString(text);
}

// The widest a title stands.
constexpr float kTitleWidth = 370.f;

void fitLabel(engine::Label* label, const std::string& text, float size, float width) {
    if (!label) return;
    // The text has to be set before shrinking, because the width that is compared is that of the
    // current text.
    label->setString(text);
    Kit::shrinkToWidth(label, size, width);
}

// Labels start empty: buildRow only places them, and valueFunction fills them in later.
engine::Label* rowLabel(engine::Node* row, const engine::Vec2& where, const engine::Vec2& anchor) {
    engine::Label* label = Kit::label("", 24.f);
    label->setAnchorPoint(anchor);
    label->setPosition(where);
    row->addChild(label, 3);
    return label;
}

engine::Sprite* picture(engine::Node* row, const char* file, const engine::Vec2& where, float scale, int z) {
    engine::Sprite* sprite = engine::Sprite::create(file);
    sprite->setScale(scale);
    sprite->setPosition(where);
    row->addChild(sprite, z);
    return sprite;
}

// The data shown on one row, from the mode's record (row 0 the own guild).
struct RowData {
    int guildIndex = 0;
    std::string name;
    std::string master;
    int mark = 0;
    int level = 0;
};

}  // namespace

GuildRankingPopup::~GuildRankingPopup() = default;

// A tag of 0 or more allows one popup per tag on the parent, so an earlier one is removed first. A
// negative tag skips both the removal and the tagging.
GuildRankingPopup* GuildRankingPopup::open(engine::Node* parent, int mode, int tag) {
    if (!parent) return nullptr;
    ServerWait::clear();
    if (tag >= 0) {
        if (engine::Node* previous = parent->getChildByTag(tag)) previous->removeFromParent();
    }
    // Has to be set before create, because init reads the mode from here.
    gm()->guildRankingMode = mode;
    GuildRankingPopup* popup = GuildRankingPopup::create();
    if (!popup) return nullptr;
    popup->setAnchorPoint(at(0.f, 0.f));
    popup->setPosition(at(0.f, 0.f));
    if (tag >= 0) popup->setTag(tag);
    parent->addChild(popup, Kit::kPopupZ);
    return popup;
}

// Joins a damage value sent in two parts, the high one counting units of 100000000. High 3 and low
// 50 give 300000050; with high at 0 or below, only the low part is shown.
std::string GuildRankingPopup::damageText(int low, int high) {
    // Worked in 64 bits, so that no part from the server can overflow or print a sign inside.
    if (high < 1) return commas(low);
    // High 30 already makes 3000000000, more than a 32-bit int holds.
    return commas(static_cast<int64_t>(high) * kHighUnit + low);
}

bool GuildRankingPopup::init() {
    if (!engine::Layer::init()) return false;
    setName("GuildRankingPopup");
    GameManager* manager = gm();
    // Keeps the mode within the titles array and the branches below: 0 becomes 1 and 9 becomes 4,
    // so the empty entry at index 0 is not used.
    mode = std::clamp(manager->guildRankingMode, 1, 4);
    // In the world lobby the title of mode 1 differs, the switch button is left out, and a tapped
    // row is looked up on its own server.
    world = manager->lobbyMode == 3;
    rowDragged = false;
    frameX = manager->winWidthOffset + 247;
    frameY = 2;
    LayerListeners::keys(this);
    manager->blackSpriteCreate(this, 150);
    const float fx = static_cast<float>(frameX);
    const float fy = static_cast<float>(frameY);

    corner.build(this, fx, fy);
    engine::ui::Button* help = ScreenWidgets::makeButton(
        "Button/mulumbutton2.png", 0, [this](engine::Ref* s, TouchType t) { onClickHelpBtn(s, t); });
    help->setName("helpButton");
    help->setAnchorPoint(at(0.f, 0.f));
    help->setPosition(at(fx - 25.f, fy + 598.f));
    addChild(help, 100);
    const char* titles[] = {"", world ? "globalstr2110" : "globalstr656", "globalstr667", "globalstr1925",
                            "globalstr1926"};
    titleLabel = Kit::outlined(Kit::label("", 30.f));
    // Centred on the window and clear of the versus switch, whose right edge is 193 left of the
    // centre: 185 each side.
    fitLabel(titleLabel, Kit::text(titles[mode]), 30.f, kTitleWidth);
    titleLabel->setPosition(at(static_cast<float>(manager->winWidthOffset) + 640.f, fy + 619.f));
    addChild(titleLabel, 3);

    // The records hold fifty rows; a count beyond them is not read.
    const int announced = mode == 2 ? manager->guildDefendRanking.rowCount : manager->guildRanking.rowCount;
    const int rows = std::clamp(announced, 0, kRows);
    if (rows != announced) engine::log("!!!! guild ranking: %d rows announced, %d shown", announced, rows);
    // One more than the ranked rows, for the own guild in row 0. An empty ranking still shows that
    // row.
    rowCount = rows + 1;
    const float height = static_cast<float>(rowCount * 130);
    listContainer = engine::Layer::create();
    listContainer->setName("rankingList");
    // 130 for each row, so three ranked guilds give four rows and a height of 520. buildRow places
    // the rows by the same 130.
    listContainer->setContentSize(engine::Size(755.f, height));
    rowHighlight = engine::Sprite::create("ButtonCover/rankingframecover.png");
    rowHighlight->setAnchorPoint(at(0.f, 0.f));
    rowHighlight->setVisible(false);
    // One highlight serves the whole list and is moved to the pressed row. Its z of 16 puts it
    // above the rows, which stand at 4.
    listContainer->addChild(rowHighlight, 16);
    LayerListeners::touchesAt(this, listContainer, false);
    // buildRow uses rowCount and listContainer, so both have to be set before this loop.
    for (int i = 0; i < rowCount; ++i) buildRow(i);

    scrollView = engine::extension::ScrollView::create(engine::Size(755.f, kViewHeight), listContainer);
    scrollView->setName("rankingView");
    scrollView->setDirection(engine::extension::ScrollView::Direction::VERTICAL);
    scrollView->setAnchorPoint(at(0.f, 0.f));
    scrollView->setPosition(at(fx + 16.f, fy + 14.f));
    scrollView->setContentSize(listContainer->getContentSize());
    // Positions count from the lower edge, so this offset brings the top of the list to the top of
    // the view. A height of 520 gives 59; fifty ranked rows make 6630 and an offset of -6051.
    // Without it a long list would open at its last row.
    scrollView->setContentOffset(at(0.f, kViewHeight - height), false);
    addChild(scrollView, 2);

    // Only the two versus rankings have a counterpart to switch to, and only outside the world
    // lobby.
    if ((mode == 3 || mode == 4) && !world) {
        engine::ui::Button* change = engine::ui::Button::create("Button/setbutton.png", "Button/setbutton_c.png");
        change->setName("switchButton");
        change->setPressedActionEnabled(false);
        change->addTouchEventListener([this](engine::Ref* s, TouchType t) { onClickVsBtn(s, t); });
        change->setAnchorPoint(at(0.f, 0.f));
        change->setPosition(at(fx + 90.f, fy + 598.f));
        addChild(change, 100);
        engine::Label* label = Kit::outlined(Kit::label("", 20.f));
        fitLabel(label, Kit::text(mode == 3 ? "globalstr1931" : "globalstr1932"), 20.f, change->getContentSize().width);
        label->setPosition(at(change->getContentSize().width / 2.f, change->getContentSize().height / 2.f));
        change->addChild(label, 3);
    }
    // Comes after the rows are built, since it writes into the labels that buildRow stored.
    valueFunction();
    schedule(&GuildRankingPopup::scheduleFunction);
    return true;
}

// Creates the nodes of row i and stores its labels under the same index. Only the mark and level
// are read here; names, ranks and points follow in valueFunction. Which label slots are filled
// depends on the mode, and the rest keep what they held.
void GuildRankingPopup::buildRow(int i) {
    GameManager* manager = gm();
    const std::size_t k = static_cast<std::size_t>(i);
    RowData data;
    if (mode == 2) {
        const GameManager::sGuildTowerRankInfo& tower = manager->guildDefendRanking;
        data.mark = i == 0 ? tower.myGuildMark : tower.rows[i - 1].mark;
        data.level = i == 0 ? tower.myGuildLevel : tower.rows[i - 1].level;
    } else {
        const GameManager::sGuildRankInfo& ranking = manager->guildRanking;
        data.mark = i == 0 ? ranking.myGuildMark : ranking.rows[i - 1].mark;
        data.level = i == 0 ? ranking.myGuildLevel : ranking.rows[i - 1].level;
    }
    engine::ui::Button* row = engine::ui::Button::create(i == 0 ? "GuildScene/guildinfor1.png" : "GuildScene/guildinfor2.png",
                                                         i == 0 ? "GuildScene/guildinfor1.png" : "GuildScene/guildinfor2.png");
    row->setName("row" + std::to_string(i));
    // The tag carries the row's index to onClickGuildInfoBtn, where 0 means the own guild.
    row->setTag(i);
    row->setPressedActionEnabled(false);
    // Lets the touch pass on to the scroll view as well, so the list can be dragged with the
    // finger on a row.
    row->setSwallowTouches(false);
    row->addTouchEventListener([this](engine::Ref* s, TouchType t) { onClickGuildInfoBtn(s, t); });
    row->setAnchorPoint(at(0.f, 0.f));
    // Row 0 belongs at the top while y grows upwards, so the order is turned round: with four
    // rows, row 0 stands at 390 and row 3 at 0.
    row->setPosition(at(0.f, static_cast<float>((rowCount - 1 - i) * 130)));
    listContainer->addChild(row, 4);

    Kit::markWithLevel(row, data.mark, at(110.f, 20.f), data.level);

    rankLabels[k] = i == 0 ? rowLabel(row, at(330.f, 80.f), at(0.5f, 0.f)) : rowLabel(row, at(52.f, 58.f), at(0.5f, 0.5f));
    nameLabels[k] = rowLabel(row, i == 0 ? at(330.f, 43.f) : at(330.f, 63.f), at(0.5f, 0.5f));
    if (i == 0) {
        myGuildCaption = Kit::label(Kit::text("globalstr668"), 28.f);
        myGuildCaption->setDimensions(120.f, 150.f);
        myGuildCaption->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        myGuildCaption->setColor(kRankColour);
        myGuildCaption->setAnchorPoint(at(0.f, 0.f));
        const int language = manager->language;
        myGuildCaption->setPosition(language == 1 || language == 20 ? at(3.f, -3.f) : at(-3.f, -10.f));
        row->addChild(myGuildCaption, 2);
    } else {
        static const char* const kMedals[] = {"Popup/rankingmark1.png", "Popup/rankingmark2.png", "Popup/rankingmark3.png"};
        // Rows after the third get an empty sprite instead of none. rankedRowTexts uses the sprite
        // without a null check, and in the versus modes a tie can give such a row a medal after
        // all.
        medalSprites[k] = i <= 3 ? engine::Sprite::create(kMedals[i - 1]) : engine::Sprite::create();
        medalSprites[k]->setName("medal");
        medalSprites[k]->setAnchorPoint(at(0.f, 0.f));
        medalSprites[k]->setPosition(at(19.f, 33.f));
        row->addChild(medalSprites[k], 3);
    }
    if (mode == 2) {
        // Mode 2 has a caption and a damage value but no point label, so it returns before the
        // point label and the small pictures are made.
        captionLabels[k] = rowLabel(row, at(650.f, 80.f), at(0.5f, 0.5f));
        detailLabels[k] = rowLabel(row, at(650.f, 40.f), at(0.5f, 0.5f));
        return;
    }
    pointLabels[k] = rowLabel(row, at(570.f, 36.f), at(0.f, 0.5f));
    detailLabels[k] = rowLabel(row, at(570.f, 83.f), at(0.f, 0.5f));
    if (mode == 1) {
        picture(row, "GuildScene/master.png", at(525.f, 85.f), 0.4f, 100);
        picture(row, "GuildScene/guildScore.png", at(525.f, 37.f), 0.35f, 100);
    }
    picture(row, "MainScene/shotLine.png", at(620.f, 60.f), 0.6f, 110);
}

// Writes the texts of the finished rows, then colours and outlines the captions and details. The
// caption test matters because only mode 2 makes caption labels.
void GuildRankingPopup::valueFunction() {
    if (rowCount < 1) return;
    for (int i = 0; i < rowCount; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (rankLabels[k]) rankLabels[k]->enableOutline(engine::Color4B(0, 0, 0, 130), 2);
        if (i == 0) {
            ownRowTexts();
        } else {
            rankedRowTexts(i);
        }
        if (captionLabels[k]) {
            captionLabels[k]->setColor(kCaptionColour);
            Kit::outlined(captionLabels[k]);
        }
        if (detailLabels[k]) Kit::outlined(detailLabels[k]);
    }
}

// Fills row 0 from the own guild's fields of the mode's record. The label slots used in each
// branch are those buildRow made for that mode.
void GuildRankingPopup::ownRowTexts() {
    GameManager* manager = gm();
    const std::string font = manager->getLanguageString3();
    const std::string own = Kit::text("globalstr174");
    if (mode == 2) {
        const GameManager::sGuildTowerRankInfo& tower = manager->guildDefendRanking;
        setLabel(rankLabels[0], TextFormat::fill(own, {commas(tower.myRank)}), "fonts/nanum.otf", 24.f);
        setLabel(nameLabels[0], tower.myGuildName, "fonts/nicknamefont.otf", 24.f);
        setLabel(detailLabels[0], damageText(tower.myDamage1, tower.myDamage2), "fonts/nicknamefont.otf", 24.f);
        detailLabels[0]->setColor(kMasterColour);
        setLabel(captionLabels[0], Kit::text("globalstr670"), font, 24.f);
    } else {
        const GameManager::sGuildRankInfo& ranking = manager->guildRanking;
        // Outside mode 1 a rank from kUnranked upwards is not a place in the list, and
        // globalstr684 is shown instead of the number.
        const bool unranked = mode != 1 && ranking.myRank >= kUnranked;
        setLabel(rankLabels[0], unranked ? Kit::text("globalstr684") : TextFormat::fill(own, {commas(ranking.myRank)}),
                 font, 24.f);
        setLabel(nameLabels[0], ranking.myGuildName, "fonts/nicknamefont.otf", 24.f);
        if (mode == 1) {
            setLabel(pointLabels[0], std::to_string(ranking.myGuildAllPoint), "fonts/nanum.otf", 24.f);
            setLabel(detailLabels[0], ranking.myGuildMaster, "fonts/nicknamefont.otf", 24.f);
            detailLabels[0]->setColor(kMasterColour);
        } else {
            setLabel(pointLabels[0], std::to_string(ranking.myVsPoint), font, 24.f);
            pointLabels[0]->setColor(kYellow);
            // In the versus modes the points and the caption above them are centred on x 600.
            // buildRow had placed both left-aligned at 570, which suits mode 1 with its pictures
            // in front.
            pointLabels[0]->setAnchorPoint(at(0.5f, 0.5f));
            pointLabels[0]->setPosition(at(600.f, 36.f));
            setLabel(detailLabels[0], Kit::text("globalstr1869"), font, 24.f);
            detailLabels[0]->setAnchorPoint(at(0.5f, 0.5f));
            detailLabels[0]->setPosition(at(600.f, 83.f));
        }
    }
    rankLabels[0]->setColor(kYellow);
}

// Fills ranked row i, with i from 1 since it reads rows[i - 1]. It decides between medal and
// number first, then writes the mode's own columns.
void GuildRankingPopup::rankedRowTexts(int i) {
    GameManager* manager = gm();
    const std::size_t k = static_cast<std::size_t>(i);
    const std::string font = manager->getLanguageString3();
    // Modes 1 and 2 number the rows by position; the versus rankings show each row's own rank,
    // so that tied guilds share a medal or a number.
    int shown = i;
    // With versus ranks 1, 1, 3 and 4, rows 1 and 2 both carry the first medal, row 3 the third,
    // and row 4 shows the number 4.
    if (mode == 3 || mode == 4) shown = manager->guildRanking.rows[i - 1].rank;
    engine::Label* rank = rankLabels[k];
    if (shown >= 1 && shown <= 3) {
        rank->setVisible(false);
        if (mode == 3 || mode == 4) {
            // buildRow chose the medal by position, so it is replaced by the one for the rank: row
            // 2 with rank 1 changes from the second medal to the first.
            medalSprites[k]->setTexture("Popup/rankingmark" + std::to_string(shown) + ".png");
            medalSprites[k]->setAnchorPoint(at(0.f, 0.f));
        }
    } else {
        // A row of the first three whose rank lies beyond them shows its number, not a medal.
        medalSprites[k]->setVisible(false);
        rank->setTTFConfig(engine::TTFConfig(font, 40.f));
        // A long number is made smaller until it fits into 90, starting from size 40.
        fitLabel(rank, TextFormat::fill(Kit::text("globalstr170"), {shown}), 40.f, 90.f);
    }
    rank->setColor(kRankColour);
    if (mode == 2) {
        const GameManager::sGuildTowerRankRow& row = manager->guildDefendRanking.rows[i - 1];
        // In this record guildId holds the text that is shown as the name; the card in
        // onClickGuildInfoBtn takes its name from it too.
        setLabel(nameLabels[k], row.guildId, "fonts/nicknamefont.otf", 24.f);
        setLabel(detailLabels[k], damageText(row.damage1, row.damage2), "fonts/nicknamefont.otf", 24.f);
        setLabel(captionLabels[k], Kit::text("globalstr670"), font, 24.f);
        return;
    }
    const GameManager::sGuildRankRow& row = manager->guildRanking.rows[i - 1];
    setLabel(nameLabels[k], row.guildName, "fonts/nicknamefont.otf", 24.f);
    if (mode == 1) {
        setLabel(pointLabels[k], std::to_string(row.allPoint), "fonts/nanum.otf", 24.f);
        setLabel(detailLabels[k], row.masterName, "fonts/nicknamefont.otf", 24.f);
        detailLabels[k]->setColor(kMasterColour);
        return;
    }
    pointLabels[k]->setTTFConfig(engine::TTFConfig(font, 24.f));
    // Points and caption are both held to a width of 130, so that long values stay within their
    // column.
    fitLabel(pointLabels[k], std::to_string(row.vsPoint), 24.f, 130.f);
    pointLabels[k]->setColor(kYellow);
    pointLabels[k]->setAnchorPoint(at(0.5f, 0.5f));
    pointLabels[k]->setPosition(at(600.f, 36.f));
    detailLabels[k]->setTTFConfig(engine::TTFConfig(font, 24.f));
    fitLabel(detailLabels[k], Kit::text("globalstr1869"), 24.f, 130.f);
    detailLabels[k]->setAnchorPoint(at(0.5f, 0.5f));
    detailLabels[k]->setPosition(at(600.f, 83.f));
}

// Follows one touch on a row from press to release. BEGAN clears the drag mark, MOVED may set it,
// and ENDED opens the guild only if it is still clear. The own row takes part but has no highlight
// and opens nothing.
void GuildRankingPopup::onClickGuildInfoBtn(engine::Ref* sender, TouchType type) {
    auto* row = dynamic_cast<engine::ui::Button*>(sender);
    if (!row) return;
    const int t = row->getTag();
    switch (type) {
        case TouchType::BEGAN:
            rowDragged = false;
            if (t > 0) {
                rowHighlight->setPosition(row->getPosition());
                rowHighlight->setVisible(true);
            }
            return;
        case TouchType::MOVED: {
            // The cast cuts off the fraction, so a move of 7.9 still counts as 7 and stays a tap,
            // while 8 in either direction makes it a drag.
            const int d = static_cast<int>(row->getTouchBeganPosition().y - row->getTouchMovePosition().y);
            if (d >= -kTapTolerance && d <= kTapTolerance) {
                if (t > 0 && !rowDragged) {
                    rowHighlight->setPosition(row->getPosition());
                    rowHighlight->setVisible(true);
                }
            } else if (!rowDragged) {
                rowHighlight->setVisible(false);
                // Stays set until the next BEGAN, so a finger that returns to where it started
                // does not turn the drag back into a tap.
                rowDragged = true;
            }
            return;
        }
        case TouchType::CANCELED:
            rowHighlight->setVisible(false);
            return;
        case TouchType::ENDED:
            break;
    }
    rowHighlight->setVisible(false);
    // Also guards the record access below, which uses t - 1 as its index.
    if (t <= 0 || t >= rowCount || rowDragged) return;
    sound.normalbuttonsound();
    GameManager* manager = gm();
    // The card takes what the ranking already knows before the request goes out. Which fields are
    // written depends on the mode: the points and the server come only from the records of modes
    // 1, 3 and 4.
    GameManager::sGuildSelectInfo& card = manager->guildCard;
    int server = 0;
    if (mode == 2) {
        const GameManager::sGuildTowerRankRow& data = manager->guildDefendRanking.rows[t - 1];
        manager->guildSelectIndex = data.index;
        card.guildIndex = data.index;
        card.guildName = data.guildId;
        card.mark = data.mark;
        card.masterName = data.master;
        card.ranking = t;
        engine::log("!!!!! onClickGuildInfoBtn DEFEND tag : %d, guildIndex : %d", t, data.index);
    } else {
        const GameManager::sGuildRankRow& data = manager->guildRanking.rows[t - 1];
        manager->guildSelectIndex = data.guildIndex;
        card.guildIndex = data.guildIndex;
        card.guildName = data.guildName;
        card.mark = data.mark;
        card.masterName = data.masterName;
        card.ranking = t;
        // One field serves two kinds of points: the overall ones in mode 1 and the versus ones in
        // modes 3 and 4.
        card.totalPoint = mode == 1 ? data.allPoint : data.vsPoint;
        card.worldVsPoint = data.worldVsPoint;
        if (mode != 1) {
            // Shared state that outlives the tap; close sets guildVsMode back to 0.
            manager->guildVsMode = world ? 0 : 1;
            manager->guildVsTargetGuild = data.guildIndex;
        }
        server = data.server;
        engine::log("!!!!! onClickGuildInfoBtn NORMAL tag : %d, guildIndex : %d", t, data.guildIndex);
    }
    // An index below 1 names no guild, so message 137 is shown and no request is sent.
    if (manager->guildSelectIndex < 1) {
        Kit::showAlarm(this, 137);
        return;
    }
    // Rows of the world ranking can come from different servers, so the row's own is used there;
    // elsewhere it is the one kept in the save data.
    manager->guildSelectServer = world ? server : savedata.getrealphoneservercnt();
    request.start(this, kCard);
}

void GuildRankingPopup::onClickVsBtn(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    // Asks for the other of the two rankings: mode 3 requests 126 and mode 4 requests 125.
    request.start(this, mode == 3 ? kWeekVsRanking : kVsRanking);
}

void GuildRankingPopup::onClickHelpBtn(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    sound.normalbuttonsound();
    int topic = 16;
    // The world lobby is tested first, so mode 4 gives topic 32 there and 33 elsewhere. Modes 1
    // and 2 outside it keep 16.
    if (world || mode == 3) {
        topic = 32;
    } else if (mode == 4) {
        topic = 33;
    }
    InformationPopup::openOn(this, topic);
}

// Runs on every tick: it counts down the back-key guard, handles failed requests and waits for the
// card. Until the card's answer is in, nothing is opened.
void GuildRankingPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
    request.followFailures(this);
    if (!request.answered(kCard)) return;
    GuildClickInfoPopup::openOn(this, GuildClickInfoPopup::kOpenedFromRankings);
}

bool GuildRankingPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The corner object follows the touch through began, moved and ended, and its answer at the
    // end decides whether the popup closes.
    corner.began(touch->getLocation());
    return true;
}

void GuildRankingPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { corner.moved(touch->getLocation()); }

void GuildRankingPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (corner.ended(touch->getLocation(), true)) close();
}

void GuildRankingPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    close();
}

// The common end of the corner and the back key. It clears guildVsMode, which a tap on a versus
// row may have set to 1, and removes the popup last, as that may free it.
void GuildRankingPopup::close() {
    gm()->guildVsMode = 0;
    Kit::resetHandoff();
    removeFromParent();
}
