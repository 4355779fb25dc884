/*
 * Shows up to five kinds of spare copies and turns a press on one of them into a number for the
 * screen that opened the popup. init builds five identical cells, then firstFunction fills them
 * from the save data and registers press regions for the cells that hold copies. A touch passes
 * through the shared CoverButtons from began to ended, and only the end acts. Picking a cell
 * writes realtempvalue20 before the popup removes itself; the X and the back key leave that field
 * alone, so closing chooses nothing.
 */
#include "gear/GanghwaPopup.h"

#include "core/CRISTAL_KIND.h"
#include "core/CristalManager.h"
#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "gear/GearItem.h"
#include "gear/GearPopupKit.h"
#include "ui/BackKeyGuard.h"
#include "ui/PressCover.h"

namespace {

using Kit = GearPopupKit;
using engine::Vec2;

const engine::Color4B kBlack(0, 0, 0, 255);

}  // namespace

GanghwaPopup::~GanghwaPopup() = default;

// Each band of five codes opens one more cell: code 7 gives 2 and code 18 gives 4. The ends are
// open, so 0 gives 1 and any code above 20 gives 5, which keeps the result within kCells.
int GanghwaPopup::cristalCellsOf(int code) {
    if (code <= 5) return 1;
    if (code <= 10) return 2;
    if (code <= 15) return 3;
    if (code <= 20) return 4;
    return 5;
}

bool GanghwaPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    LayerListeners::touches(this, true);
    GameManager* manager = GameManager::getInstance();
    manager->blackSpriteCreate(this, 150);
    const bool cristal = GearItem::isCristal(savedata.getgardeptouchcnt());

    background = Kit::picture("Popup/ganghwapopup2.png");
    background->setPosition(Vec2(static_cast<float>(backgroundx), static_cast<float>(backgroundy)));
    addChild(background, 1);
    titlelabel = engine::Label::createWithTTF(Kit::text(cristal ? "globalstr1792" : "globalstr592"), Kit::font(), 28.f);
    titlelabel->enableOutline(kBlack, 1);
    titlelabel->enableShadow(kBlack, engine::Size(2.f, -2.f), 0);
    titlelabel->setPosition(Vec2(640.f, 471.f));
    addChild(titlelabel, 3);

    for (int k = 0; k < kCells; ++k) {
        cellframe[k] = Kit::picture("Gear/gearframe.png");
        cellframe[k]->setPosition(Vec2(20.f + 170.f * static_cast<float>(k), 24.f));
        background->addChild(cellframe[k], 2);
        cellpicture[k] = Kit::holder(cellframe[k], Vec2(4.f, 170.f), 3, Vec2(0.f, 1.f));
        cellstar[k] = Kit::holder(cellframe[k], Vec2(77.f, 54.f), 6);
        cellname[k] = engine::Label::createWithTTF("", Kit::font(), 18.f);
        cellname[k]->setPosition(Vec2(77.f, 18.f));
        cellframe[k]->addChild(cellname[k], 6);
        cellcount[k] = engine::Label::createWithTTF("", "fonts/nanum.otf", 18.f);
        // A gear's count ends at x 147 on top of its number cover. A crystal's count starts at x
        // 10 instead, and its cover is hidden.
        cellcount[k]->setAnchorPoint(cristal ? Vec2(0.f, 0.5f) : Vec2(1.f, 0.5f));
        cellcount[k]->setPosition(cristal ? Vec2(10.f, 157.f) : Vec2(147.f, 157.f));
        cellframe[k]->addChild(cellcount[k], 6);
        cellnumbercover[k] = Kit::picture("Gear/gearnumbercover.png");
        cellnumbercover[k]->setVisible(!cristal);
        cellframe[k]->addChild(cellnumbercover[k], 3);
        // At z 100 the shade lies over everything else in the cell; firstFunction hides it where
        // there is a copy to pick.
        cellshade[k] = Kit::picture("ButtonCover/gearframecover.png");
        cellshade[k]->setOpacity(200);
        cellframe[k]->addChild(cellshade[k], 100);
    }

    buttons.build(background, 100);
    buttons.add({CLOSE, 1002.f, 1152.f, 445.f, 567.f, "ButtonCover/xcover.png", Vec2(828.f, 219.f)});
    // Needs the cells and the built buttons, because it fills the former and adds regions to the
    // latter.
    firstFunction();
    schedule(&GanghwaPopup::scheduleFunction);
    return true;
}

// The size goes back to 18 on each call because firstFunction writes the fitted size into
// namefontsize. Without the reset, one long name would make the names in the following cells start
// from its smaller size.
void GanghwaPopup::whatnameFunction(int category, int star, int item) {
    namefontsize = 18;
    nametext = Kit::text(GearItem::textKey(category, star, item));
}

// Meant to run once per popup, since each run adds the press regions again.
void GanghwaPopup::firstFunction() {
    const int category = savedata.getgardeptouchcnt();
    const int code = savedata.getgeartouchcnt();
    const bool cristal = GearItem::isCristal(category);
    const int star = GearItem::starOf(code);
    const int filled = cristal ? cristalCellsOf(code) : kCells;
    CristalManager* cristals = CristalManager::getInstance();
    for (int k = 0; k < kCells; ++k) {
        // Cells beyond the crystal's range count as 0 whatever the save data holds for them, so
        // they stay shaded and get no press region.
        const int count = k < filled ? savedata.gettempganghwajeryuvalue(k) : 0;
        cellcount[k]->setString(std::to_string(count));
        cellshade[k]->setVisible(count <= 0);
        if (k >= filled) {
            cellcount[k]->setVisible(false);
            continue;
        }
        if (cristal) {
            const auto kind = static_cast<CRISTAL_KIND>(category - 5);
            // The cell index is passed as the +level, so cell 0 pictures the crystal at +0 and
            // cell 2 at +2.
            cristals->setImageSprite(cellpicture[k], kind, code, k, true, 17, true, true);
            cellpicture[k]->setAnchorPoint(Vec2(0.f, 1.f));
            // The crystal picture carries its name; the cell's own name line stays empty.
            cellname[k]->setVisible(false);
            cellstar[k]->setVisible(false);
        } else {
            // All five cells share the selected gear's star and differ only in the item number, 1
            // to 5.
            cellpicture[k]->setTexture(GearItem::imagePath(category, GearItem::codeOf(star, k + 1)));
            cellpicture[k]->setAnchorPoint(Vec2(0.f, 1.f));
            cellstar[k]->setTexture("Gear/star" + std::to_string(star) + ".png");
            whatnameFunction(category, star, k + 1);
            namefontsize = static_cast<int>(Kit::refit(cellname[k], nametext, static_cast<float>(namefontsize), 140.f));
        }
        if (count > 0) {
            // The press region is in screen coordinates and its cover in those of the background
            // at (202, 237). For k = 2 the region starts at (562, 261) and the cover stands at
            // (360, 24), which is the same point.
            const float left = 222.f + 170.f * static_cast<float>(k);
            buttons.add({CELL0 + k, left, left + 156.f, 261.f, 435.f, "ButtonCover/gearframecover.png",
                         Vec2(20.f + 170.f * static_cast<float>(k), 24.f)});
        }
    }
}

bool GanghwaPopup::onTouchBegan(engine::Touch* touch, engine::Event*) {
    buttons.began(PressCover::designPoint(touch));
    buttontouchcnt = buttons.pressed();
    return true;
}

void GanghwaPopup::onTouchMoved(engine::Touch* touch, engine::Event*) { buttons.moved(PressCover::designPoint(touch)); }

void GanghwaPopup::onTouchEnded(engine::Touch* touch, engine::Event*) {
    const int acting = buttons.ended(PressCover::designPoint(touch));
    buttontouchcnt = NONE;
    if (acting == CLOSE) {
        sound.normalbuttonsound();
        return close();
    }
    if (acting >= CELL0 && acting < CELL0 + kCells) {
        sound.gearwearsound();
        // Region 4 is cell 2 and is stored as 3. The number starts at 1 because the screen's tick
        // takes 0 to mean that nothing was picked.
        savedata.setrealtempvalue20(acting - CELL0 + 1);
        removeFromParent();
    }
}

// Shared by the X and the back key. Messages are dismissed before the removal, after which this
// object may be gone.
void GanghwaPopup::close() {
    Kit::dismissMessages();
    removeFromParent();
}

void GanghwaPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (!BackKeyGuard::take(key)) return;
    close();
}

void GanghwaPopup::scheduleFunction(float) {
    BackKeyGuard::countDown();
}
