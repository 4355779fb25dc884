// The inventory grid of the shown category and the eleven slot cells.
#include <array>
#include <utility>

#include "battle/LabelFit.h"
#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/TextFormat.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearScene.h"
#include "gear/GearSlot.h"
#include "gear/GearSlotPlacement.h"

namespace {

constexpr int kLastRow = 49;
// Cells drawn a frame beyond those in view: two rows, a small part of the frame.
constexpr int kCellsDrawnPerFrame = 8;
constexpr float kNameWidth = 140.f;
constexpr float kSmallestNameSize = 8.f;
const engine::Vec2 kLowerLeft(0.f, 0.f);
const engine::Vec2 kUpperLeft(0.f, 1.f);

int rowOf(int k) { return k / GearScene::kColumns; }
int baseY(int row) { return 9069 - 184 * row; }

void dropChild(engine::Node* node, int tag) {
    if (engine::Node* child = node->getChildByTag(tag)) node->removeChild(child);
}

}  // namespace

void GearScene::whatnameFunction(int category, int star, int item) {
    nameText = textOf(GearItem::textKey(category, star, item));
    starImagePath = "Gear/star" + std::to_string(star) + ".png";
    nameFontSize = 18;
}

void GearScene::geartouchFunction() {
    if (GearItem::isCristal(shownCategory) || viewMode == 2) {
        viewMode = 2;
        firstgearinFunction2();
    } else {
        viewMode = 1;
        firstgearinFunction();
    }
    if (listCount > kCells - 1 && fullWarningOff == 0) {
        fullWarningOff = 1;
        showAlarm(69);
    }

    for (int k = 0; k < kCells; ++k) {
        cellTouchable[k] = 0;
        cellRects[k].y = baseY(rowOf(k));
    }

    for (engine::Sprite* cover : tabCovers) cover->setVisible(true);
    if (shownCategory < 1 || shownCategory > 10) {
        for (int k = 0; k < kCells; ++k) drawCell(k, false);
        return;
    }
    tabCovers[(shownCategory - 1) % 5]->setVisible(false);

    countLabel->initWithTTF(TextFormat::fill(textOf("globalstr601"), {listCount}), font(), 21.f);
    countLabel->enableOutline(engine::Color4B::BLACK, 1);
    countLabel->enableShadow(engine::Color4B::BLACK, engine::Size(2.f, -2.f));

    // One or two rows stand at the top of the view instead of the bottom of the grid.
    const int rows = (listCount + kColumns - 1) / kColumns;
    auto moveRow = [this](int row, int y) {
        for (int c = 0; c < kColumns; ++c) cellRects[row * kColumns + c].y = y;
    };
    auto ribbonsAt = [this](int first) {
        equipRibbon1->setPosition(engine::Vec2(static_cast<float>(cellRects[first].x), static_cast<float>(cellRects[first].y)));
        equipRibbon2->setPosition(
            engine::Vec2(static_cast<float>(cellRects[first + 1].x), static_cast<float>(cellRects[first + 1].y)));
    };
    if (rows == 2) {
        moveRow(kLastRow - 1, 395);
        moveRow(kLastRow, 211);
        ribbonsAt(192);
    } else if (rows == 1) {
        moveRow(kLastRow, 395);
        ribbonsAt(196);
    }

    if (rows <= 2) {
        gridScrollView->setContentSize(engine::Size(638.f, 579.f));
        gridScrollView->setContentOffset(engine::Vec2(0.f, 0.f), false);
    } else {
        gridScrollView->setContentSize(engine::Size(638.f, static_cast<float>(605 + 184 * (rows - 3))));
        gridScrollView->setContentOffset(engine::Vec2(0.f, static_cast<float>(-(26 + 184 * (rows - 3)))), false);
    }

    for (int k = (kLastRow + 1 - rows) * kColumns; k < kCells; ++k) cellTouchable[k] = 1;
    // The cells after the last entry of the last row.
    const int pad = (kColumns - listCount % kColumns) % kColumns;
    for (int k = kCells - pad; k < kCells; ++k) cellTouchable[k] = 0;

    // What the view shows is drawn now (on a screen being made, on its next frame); the rest over
    // the next frames.
    if (!gridDrawHeld) {
        drawCellsInView();
        listDrawnThisFrame = true;
    }
}

bool GearScene::gridDrawn() const {
    return cellStale.allDrawn();
}

void GearScene::drawCellsInView() {
    // The container's cells between the view's lower and upper edges.
    const float low = -gridScrollView->getContentOffset().y;
    const float high = low + gridScrollView->getViewSize().height;
    cellStale.drawInView(cellRects, low, high, [this](int k) { drawCell(k, false); });
}

// The stale cells in view from the top, at most `most` of those that cost a drawing (a cell that
// stays unbuilt costs nothing); true once none is left.
bool GearScene::drawCellsInViewFromTop(int most) {
    const float low = -gridScrollView->getContentOffset().y;
    const float high = low + gridScrollView->getViewSize().height;
    for (int k = 0; k < kCells; ++k) {
        const auto y = static_cast<float>(cellRects[k].y);
        if (!cellStale.stale(k) || y >= high || y + static_cast<float>(cellRects[k].height) <= low) continue;
        if (cellFrames[k] || cellTouchable[k]) {
            if (most == 0) return false;
            --most;
        }
        drawCell(k, false);
    }
    return true;
}

void GearScene::drawGridStep(float) {
    // A frame that drew a new list's cells in view leaves those out of view to the next one.
    const bool listDrawn = std::exchange(listDrawnThisFrame, false);
    // Once every cell shows the list, a frame has nothing to look through.
    // A list reply's frames draw the cells in view themselves.
    if (!isBuilt() || gridDrawn() || listFramesLeft > 0) return;
    drawCellsInView();
    if (listDrawn) return;
    // Down from the first entry, where the view opens on a long list; a cell that stays unbuilt
    // costs nothing.
    cellStale.drawNext(
        kCellsDrawnPerFrame, [this](int k) { return cellFrames[k] || cellTouchable[k] ? 1 : 0; },
        [this](int k) { drawCell(k, false); });
}

void GearScene::drawCell(int k, bool build) {
    cellStale.clear(k);
    if (!cellFrames[k]) {
        if (!build && !cellTouchable[k]) return;
        buildCell(k);
    }
    cellFrames[k]->setVisible(cellTouchable[k] != 0);
    cellFrames[k]->setPositionY(static_cast<float>(cellRects[k].y));
    clearCell(k);
    if (k < cellFillStart || k >= cellFillEnd) return;
    if (cellFillMode == 1) fillGearCell(k);
    if (cellFillMode == 2) fillCristalCell(k);
}

void GearScene::readyCell(int k) {
    if (cellStale.stale(k) || !cellFrames[k]) drawCell(k, true);
}

// Both cell fillers start alike: the ribbons hidden, the entries counted, the cells they take.
void GearScene::beginCellFill(int& start, int& end) {
    equipRibbon1->setVisible(false);
    equipRibbon2->setVisible(false);
    listCount = 0;
    for (const GearListEntry& entry : gearList) listCount += entry.code > 0 ? 1 : 0;
    end = kCells - (kColumns - listCount % kColumns) % kColumns;
    start = end - listCount;
}

// What either filler draws on a cell goes first: the gear view's star and name, a crystal's
// picture and badges, a preset ribbon.
void GearScene::clearCell(int k) {
    cellStars[k]->setVisible(false);
    cellNameLabels[k]->setVisible(false);
    CristalManager::getInstance()->removeImageSprite(cellImages[k]);
    dropChild(cellFrames[k], PRESET_RIBBON_TAG);
}

// An entry's equipped mark moves its ribbon to column 0 (mark 1) or 1 (mark 2) of its row.
void GearScene::placeRibbonOf(int k) {
    const int mark = gearList[k].equipMark;
    if (mark != 1 && mark != 2) return;
    const ScrollRect& cell = cellRects[k - k % kColumns + mark - 1];
    (mark == 1 ? equipRibbon1 : equipRibbon2)
        ->setPosition(engine::Vec2(static_cast<float>(cell.x), static_cast<float>(cell.y)));
}

// Both fillers mark every cell for drawing; drawCell fills those that hold entries.
void GearScene::firstgearinFunction() {
    int start = 0;
    int end = 0;
    beginCellFill(start, end);
    cellFillStart = start;
    cellFillEnd = end;
    cellFillMode = 1;
    for (int k = start; k < end; ++k) placeRibbonOf(k);
    cellStale.markAll();
    if (GameManager::getInstance()->presetGearUids.empty()) {
        equipRibbon1->setVisible(equipMarkCount >= 1);
        equipRibbon2->setVisible(equipMarkCount >= 2);
    }
}

void GearScene::fillGearCell(int k) {
    const int code = gearList[k].code;
    cellStars[k]->setVisible(true);
    cellNameLabels[k]->setVisible(true);
    whatnameFunction(shownCategory, GearItem::starOf(code), GearItem::itemOf(code));
    nameFontSize = static_cast<int>(LabelFit::fitToWidth(cellNameLabels[k], nameText, font(),
                                                         static_cast<float>(nameFontSize), kNameWidth,
                                                         kSmallestNameSize));
    cellStars[k]->setTexture(starImagePath);
    cellNewSprites[k]->setVisible(gearListNew[k] != 0);
    cellImages[k]->setTexture(GearItem::imagePath(shownCategory, code));
    cellImages[k]->setAnchorPoint(kUpperLeft);
    cellBadges[k]->setTexture(GearItem::ganghwaBadgePath(gearList[k].ganghwa));
    cellBadges[k]->setVisible(true);

    // A gear held by a preset wears its own ribbon.
    for (int uid : GameManager::getInstance()->presetGearUids) {
        if (uid <= 0 || uid != gearListUids[k]) continue;
        engine::Sprite* ribbon = makeRibbon();
        ribbon->setPosition(kLowerLeft);
        cellFrames[k]->addChild(ribbon, 15, PRESET_RIBBON_TAG);
        break;
    }
}

void GearScene::firstgearinFunction2() {
    int start = 0;
    int end = 0;
    beginCellFill(start, end);
    cellFillStart = start;
    cellFillEnd = end;
    cellFillMode = 2;
    for (int k = start; k < end; ++k) placeRibbonOf(k);
    cellStale.markAll();
    equipRibbon1->setVisible(equipMarkCount >= 1);
    equipRibbon2->setVisible(equipMarkCount >= 2);
}

void GearScene::fillCristalCell(int k) {
    const int kind = GearItem::isCristal(shownCategory) ? shownCategory - 5 : 0;
    cellBadges[k]->setVisible(false);
    cellNewSprites[k]->setVisible(gearListNew[k] != 0);
    CristalManager::getInstance()->setImageSprite(cellImages[k], static_cast<CRISTAL_KIND>(kind), gearList[k].code,
                                                  gearList[k].ganghwa, true, 17, false, true);
    cellImages[k]->setAnchorPoint(kUpperLeft);
}

void GearScene::miniitemposition() {
    // The crystal view and the screen's last part ask again for slots that stand drawn, and a
    // gear put on changes one slot: a slot is drawn again only from a new code or +level.
    for (int i = 0; i < 6; ++i) {
        const int slot = i + 1;
        const int code = equippedCodes[static_cast<size_t>(i)];
        if (slotInputs[static_cast<size_t>(i)].same({code, equippedGanghwa[i]})) continue;
        slotBadges[i]->setTexture(GearItem::ganghwaBadgePath(equippedGanghwa[i]));
        slotBadges[i]->setScale(0.8f);
        slotFrames[i]->setTexture(GearItem::slotFramePath(slot, code));
        slotFrames[i]->setAnchorPoint(kLowerLeft);
        if (code <= 0) continue;
        slotStars[i]->setTexture(GearItem::starPath(code));
        slotStars[i]->setAnchorPoint(kLowerLeft);
        slotStars[i]->setScale(0.66f);
        const int category = GearSlot::categoryOf(slot);
        const int folder = category == 5 ? 8 : category;
        if (auto at = GearSlotPlacement::pictureAt(folder, code)) slotImages[i]->setPosition(*at);
        slotImages[i]->setTexture(GearItem::imagePath(category, code));
        slotImages[i]->setAnchorPoint(kUpperLeft);
        slotImages[i]->setScale(0.66f);
    }
    CristalManager* cristals = CristalManager::getInstance();
    for (int i = 6; i < kSlots; ++i) {
        const int code = equippedCodes[static_cast<size_t>(i)];
        if (slotInputs[static_cast<size_t>(i)].same({code, savedata.getserverganghwa(i)})) continue;
        cristals->removeImageSprite(slotImages[i]);
        slotFrames[i]->setTexture(cristals->getFrameName(cristals->getStarData(code)));
        slotFrames[i]->setAnchorPoint(kLowerLeft);
        cristals->setImageSprite(slotImages[i], static_cast<CRISTAL_KIND>(i - 5), code, savedata.getserverganghwa(i),
                                 false, 10, false, true);
        slotImages[i]->setScale(0.78f);
        slotImages[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const engine::Size frame = slotFrames[i]->getContentSize();
        slotImages[i]->setPosition(engine::Vec2(frame.width / 2.f, frame.height / 2.f));
    }
}
