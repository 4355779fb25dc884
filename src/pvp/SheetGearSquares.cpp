/*
 * Draws the six gear squares of a player sheet, finds the one under a touch and opens its gear
 * viewer. Squares are numbered 1 to 6 for touches, with 0 for none, while the arrays and the code
 * list count slots from 0, so square n is slot n - 1. build makes the nodes once and dress then
 * puts pictures on them from the codes. squareAt, coverAt and open must be given the same
 * positions and codes as the drawing, or the touch, the press cover and the viewer would disagree
 * with what is seen.
 */
#include "pvp/SheetGearSquares.h"

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Sprite.h"
#include "gear/BookGearInformationPopup2.h"
#include "gear/BookGearInformationPopup3.h"
#include "pvp/ListPopupChores.h"
#include "pvp/MiniGearItemOffset.h"
#include "pvp/MiniGearSlot.h"

namespace {

using engine::Vec2;

// Left edges, counted from baseX, of the first five squares; squareAt and coverAt share them so
// that a press cover lands on the area that was hit.
constexpr float kLefts[5] = {16.f, 129.f, 242.f, 352.f, 465.f};

engine::Sprite* blank(float x, float y, const Vec2& anchor) {
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

// A slot outside the list counts as code 0, so a short or empty list gives empty squares instead
// of a read past its end.
int codeAt(const std::vector<int>& codes, int slot) {
    return slot >= 0 && static_cast<std::size_t>(slot) < codes.size() ? codes[static_cast<std::size_t>(slot)] : 0;
}

}  // namespace

SheetGearSquares::Nodes SheetGearSquares::build(engine::Node* sheet, int baseX, int petX, int petY,
                                                const int (&plus)[kSquares]) {
    Nodes nodes;
    for (int i = 0; i < kSquares; ++i) {
        nodes.frame[i] = blank(static_cast<float>(baseX + 16 + 113 * i), 150.f, Vec2(0.f, 0.f));
        sheet->addChild(nodes.frame[i], 2);
        // Item, star and badge are children of the frame: their positions count from its corner
        // and they move along with it.
        nodes.item[i] = blank(5.f, 101.f, Vec2(0.f, 1.f));
        nodes.frame[i]->addChild(nodes.item[i], 2);
        nodes.star[i] = blank(6.f, 6.f, Vec2(0.5f, 0.5f));
        nodes.frame[i]->addChild(nodes.star[i], 3);
        nodes.badge[i] = blank(85.f, 89.f, Vec2(0.5f, 0.5f));
        nodes.frame[i]->addChild(nodes.badge[i], 130);
        // A plus of 7 loads "Popup/ganghwa7.png" at 80 percent; below 1 the badge stays an empty
        // sprite.
        if (plus[i] >= 1) {
            nodes.badge[i]->initWithFile("Popup/ganghwa" + std::to_string(plus[i]) + ".png");
            nodes.badge[i]->setScale(0.8f);
        }
    }
    // The loop lined the sixth frame up with the others; it belongs at the pet position, and its
    // children come along.
    nodes.frame[5]->setPosition(Vec2(static_cast<float>(petX + 7), static_cast<float>(petY + 6)));
    return nodes;
}

void SheetGearSquares::dress(const Nodes& nodes, const std::vector<int>& codes) {
    for (int i = 0; i < kSquares; ++i) {
        const int code = codeAt(codes, i);
        nodes.frame[i]->initWithFile(MiniGearSlot::framePicture(code));
        nodes.frame[i]->setAnchorPoint(Vec2(0.f, 0.f));
        // An empty square gets its frame picture and nothing else; its star and item are left as
        // they are.
        if (code < 1) continue;
        nodes.star[i]->initWithFile(MiniGearSlot::starPicture(code));
        // build centred the star on (6, 6); from here on its lower left corner sits at that point.
        nodes.star[i]->setAnchorPoint(Vec2(0.f, 0.f));
        nodes.star[i]->setScale(0.66f);
        Vec2 at;
        // Without an offset for this code the item keeps the position it already has, (5, 101)
        // after build.
        if (MiniGearItemOffset::find(MiniGearSlot::folderOf(i), code, at)) nodes.item[i]->setPosition(at);
        nodes.item[i]->initWithFile(MiniGearSlot::itemPicture(i, code));
        nodes.item[i]->setAnchorPoint(Vec2(0.f, 1.f));
        nodes.item[i]->setScale(0.66f);
    }
}

// The five squares in the row are tested before the sixth, so they win where areas overlap. With
// baseX 100, a touch at (230, 200) falls between 229 and 335 and gives 2.
int SheetGearSquares::squareAt(float x, float y, int baseX, int petX, int petY, bool edgesOut) {
    const float b = static_cast<float>(baseX);
    for (int i = 0; i < 5; ++i) {
        if (x >= b + kLefts[i] && x <= b + kLefts[i] + 106.f && y >= 150.f && y <= 256.f) return i + 1;
    }
    const float px = static_cast<float>(petX);
    const float py = static_cast<float>(petY);
    // `edgesOut` decides only whether the border of the sixth square counts: with petX 600, a
    // touch at x 600 misses when it is true and can hit when it is false.
    const bool inside = edgesOut ? x > px && x < px + 118.f && y > py && y < py + 118.f
                                 : x >= px && x <= px + 118.f && y >= py && y <= py + 118.f;
    return inside ? 6 : 0;
}

// Takes squares 1 to 6 only, because any other number would index outside kLefts; showPressCover
// handles 0 before it calls this.
Vec2 SheetGearSquares::coverAt(int square, int baseX, int petX, int petY) {
    if (square == 6) return Vec2(static_cast<float>(petX + 6), static_cast<float>(petY + 6));
    return Vec2(static_cast<float>(baseX) + kLefts[square - 1], 150.f);
}

// Writes what the viewer is to show into SaveData before opening it. `plus` is indexed only inside
// the branches, where slot is 0 to 5; square 0 matches no branch and does nothing.
void SheetGearSquares::open(engine::Node* sheet, int square, const std::vector<int>& codes,
                            const int (&plus)[kSquares]) {
    SaveData save;
    Sound sound;
    const int slot = square - 1;
    const int code = codeAt(codes, slot);
    // Stores slots 0, 1, 2 and 5 together, whichever of those squares was tapped; slots 3 and 4
    // have no part in it.
    auto pieces = [&save, &codes] {
        save.setsetitemgearing1(codeAt(codes, 0));
        save.setsetitemgearing2(codeAt(codes, 1));
        save.setsetitemgearing3(codeAt(codes, 2));
        save.setsetitemgearing5(codeAt(codes, 5));
    };
    if (square >= 1 && square <= 3) {
        // The main squares open the viewer whatever they hold.
        sound.normalbuttonsound();
        pieces();
        save.setgeartouchcnt(code);
        save.settempvalue(1);
        save.settempganghwacnt(plus[slot]);
        save.setgeardeptouchcnt(square);
        BookGearInformationPopup3::openOn(sheet, Vec2(0.f, 0.f));
    } else if (square == 4 || square == 5) {
        // An empty square 4 or 5 shows its own message and returns before the sound and before
        // SaveData is touched.
        if (code == 0) {
            ListPopupChores::showMessage(sheet, square == 4 ? 38 : 39);
            return;
        }
        sound.normalbuttonsound();
        save.setgeartouchcnt(code);
        save.settempvalue(0);
        save.settempganghwacnt(plus[slot]);
        // Both squares pass 4 here, so the gear code is what tells them apart; square 6 below
        // passes 5.
        save.setgeardeptouchcnt(4);
        BookGearInformationPopup2::openOn(sheet, Vec2(0.f, 0.f));
    } else if (square == 6) {
        if (code == 0) {
            ListPopupChores::showMessage(sheet, 128);
            return;
        }
        save.settempganghwacnt(plus[slot]);
        sound.normalbuttonsound();
        ListPopupChores::resetMessage();
        save.setgeartouchcnt(code);
        save.setgeardeptouchcnt(5);
        save.settempvalue(1);
        pieces();
        BookGearInformationPopup3::openOn(sheet, Vec2(0.f, 0.f));
    }
}

void SheetGearSquares::showPressCover(engine::Sprite* cover, int square, int baseX, int petX, int petY) {
    if (!cover) return;
    // Square 0 stands for the back button here, and its cover takes the place and top left anchor
    // that SheetFrame gives that button.
    if (square == 0) {
        cover->initWithFile("ButtonCover/backbuttoncover.png");
        cover->setAnchorPoint(engine::Vec2(0.f, 1.f));
        cover->setPosition(engine::Vec2(10.f, 716.f));
    } else {
        cover->initWithFile("ButtonCover/minigearframecover.png");
        cover->setAnchorPoint(engine::Vec2(0.f, 0.f));
        cover->setPosition(coverAt(square, baseX, petX, petY));
    }
    cover->setVisible(true);
}
