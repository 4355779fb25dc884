/*
 * Shows the guild rows held by GameManager as a vertical table on a panel, with a close button
 * above it. init() fixes the row count once and builds the nodes; the table then calls back for
 * the count, the size and the cells. Names are not copied into the list but read from
 * GameManager::guildSearchResults whenever a cell is filled, so those rows must stay in place
 * while the list is open. The close button and the back key share close().
 */
#include "guild/WorldGuildRecommentList.h"

#include <algorithm>
#include <iterator>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "guild/WorldRecommedCell.h"
#include "guild/WorldWarKit.h"
#include "ui/PopupPlacement.h"
#include "ui/RQMenu.h"
#include "ui/RQMenuItem.h"
#include "ui/RQTableView.h"

using engine::Size;
using engine::Vec2;

namespace {

GameManager* manager() { return GameManager::getInstance(); }

}  // namespace

WorldGuildRecommentList* WorldGuildRecommentList::create() { return engine::createNode<WorldGuildRecommentList>(); }

WorldGuildRecommentList* WorldGuildRecommentList::openOn(engine::Node* hub) {
    return PopupPlacement::addTo<WorldGuildRecommentList>(hub, Vec2(0.f, 0.f));
}

WorldGuildRecommentList::~WorldGuildRecommentList() = default;

bool WorldGuildRecommentList::init() {
    if (!engine::Layer::init()) return false;
    GameManager* gm = manager();
    // The reply's row count, never past the rows the list holds.
    const int held = static_cast<int>(std::size(gm->guildSearchResults));
    // guildSelectIndex serves as a count here. A negative one gives an empty list, and one larger
    // than the array is cut to its size.
    rows = std::clamp(gm->guildSelectIndex, 0, held);
    LayerListeners::keys(this);
    gm->blackSpriteCreate(this, 150);

    const Vec2 at(static_cast<float>(gm->winWidthOffset + 280), 2.f);
    engine::Sprite* panel = engine::Sprite::create("Popup/rankingpopup.png");
    panel->setAnchorPoint(Vec2(0.f, 0.f));
    panel->setPosition(at);
    addChild(panel, 1);

    // The table shares the panel's lower left corner, so the 80 taken off its height stays free at
    // the panel's top.
    const Size view(panel->getContentSize().width, panel->getContentSize().height - 80.f);
    // The rows must be counted before this, as the table asks this object for its count and cells.
    tableView = RQTableView::create(this, view);
    tableView->setDelegate(this);
    tableView->setDirection(RQScrollView::Direction::VERTICAL);
    tableView->setVerticalFillOrder(RQTableView::VerticalFillOrder::TOP_DOWN);
    tableView->setAnchorPoint(Vec2(0.f, 0.f));
    tableView->setPosition(at);
    addChild(tableView, 2);
    tableView->reloadData();

    RQMenuItem* close = RQMenuItem::create("Button/xbutton.png", "Button/xbutton.png",
                                           [this](engine::Ref* sender) { onClickBack(sender); });
    close->setTag(kCloseTag);
    close->setAnchorPoint(Vec2(1.f, 1.f));
    close->setPosition(Vec2(782.f, 644.f));
    // At the panel's place but above the table, which would take the button's touches.
    RQMenu* menu = RQMenu::create(close, nullptr);
    menu->setPosition(at);
    addChild(menu, 3);
    return true;
}

void WorldGuildRecommentList::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key == engine::KeyCode::KEY_BACK) close();
}

void WorldGuildRecommentList::onClickBack(engine::Ref*) { close(); }

void WorldGuildRecommentList::onClickConfirm(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // A sender that is not a node is logged as row -1.
    engine::log("!!!! WorldGuildRecommentList row %d", button ? button->getTag() : -1);
}

void WorldGuildRecommentList::scheduleFunction(float) {}

void WorldGuildRecommentList::scrollViewDidScroll(RQScrollView*) {}
void WorldGuildRecommentList::scrollViewDidZoom(RQScrollView*) {}
void WorldGuildRecommentList::tableCellTouched(RQTableView*, RQTableViewCell*) {}
void WorldGuildRecommentList::scrollViewDidScrollEnd(RQScrollView*) {}
void WorldGuildRecommentList::scrollViewDidScrollTencionLeft(RQScrollView*) {}
void WorldGuildRecommentList::scrollViewDidScrollTencionRight(RQScrollView*) {}

engine::Size WorldGuildRecommentList::cellSizeForTable(RQTableView*) { return Size(152.f, 90.f); }

RQTableViewCell* WorldGuildRecommentList::tableCellAtIndex(RQTableView* table, int64_t idx) {
    auto* cell = dynamic_cast<WorldRecommedCell*>(table->dequeueCell());
    if (cell) {
        // initWithCellSize adds a new menu and name each time, so a reused cell is emptied first
        // or the old row would show through the new one.
        cell->removeAllChildrenWithCleanup(true);
    } else {
        cell = WorldRecommedCell::create();
    }
    // Keeps the read inside the counted rows: with 5 rows, index 7 reads row 4, and with none it
    // falls back to row 0. The button's number is one higher, so row 0 shows 1.
    const int row = static_cast<int>(std::clamp<int64_t>(idx, 0, rows > 0 ? rows - 1 : 0));
    const std::string& name = manager()->guildSearchResults[row].name;
    cell->initWithCellSize(tableCellSizeForIndex(table, idx), idx,
                           [this](engine::Ref* sender) { onClickConfirm(sender); }, row + 1, name);
    return cell;
}

int64_t WorldGuildRecommentList::numberOfCellsInTableView(RQTableView*) { return rows; }

void WorldGuildRecommentList::close() {
    manager()->guildVsMode = 0;
    sound.normalbuttonsound();
    WorldWarKit::dismissMessages();
    savedata.setbackbuttoncnt(3);
    // Comes last because it may release the list, whose sound and savedata members are used above.
    removeFromParent();
}
