/*
 * Draws a framed grid of captioned boxes in one pass of init and afterwards only waits to be
 * closed. Each box is a sprite under the frame, with its caption and divider pieces as its own
 * children. cellKey turns a grid position into a text key, except for the headings over columns 1
 * to 5, which init takes from DailyRewardCell. The button and the back key both end in close.
 */
#include "shop/PostBoxInfoPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/LayerListeners.h"
#include "engine/Engine.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
#include "shop/DailyRewardCell.h"
#include "shop/ShopLabel.h"
#include "ui/ScreenWidgets.h"

namespace {

using engine::Color3B;
using engine::Vec2;

// The reward kinds of the columns 1 to 5, named as the daily-reward rows name them.
constexpr int kColumnKinds[5] = {2, 3, 101, 6, 100};
// Indexed by row and used for column 0 only; the other columns are white. A larger kRows needs
// more entries here.
const Color3B kRowColours[6] = {Color3B(255, 255, 255), Color3B(255, 0, 254),   Color3B(187, 59, 255),
                                Color3B(238, 169, 57),  Color3B(179, 200, 231), Color3B(207, 137, 83)};

GameManager* gm() { return GameManager::getInstance(); }

// Placed at z 0, so the caption, which init adds at z 1, is drawn over it.
engine::Sprite* decoration(engine::Node* cell, const char* picture, const Vec2& anchor, const Vec2& at) {
    engine::Sprite* sprite = engine::Sprite::create(picture);
    ShopLabel::place(cell, sprite, at.x, at.y, 0, anchor.x, anchor.y);
    return sprite;
}

}  // namespace

PostBoxInfoPopup::~PostBoxInfoPopup() = default;

// Column 0 runs from 2005 at row 1 to 2009 at row 5. The body takes five keys a column, top to
// bottom: column 1 holds 2023 to 2027, column 2 starts at 2028, and column 5, row 5 is 2017 + 25 +
// 5 = 2047. init does not look up the empty key of the other headings.
std::string PostBoxInfoPopup::cellKey(int column, int row) {
    if (column == 0 && row == 0) return "globalstr2019";
    if (column == 0) return "globalstr" + std::to_string(2004 + row);
    if (row == 0) return "";
    return "globalstr" + std::to_string(2017 + 5 * column + row);
}

bool PostBoxInfoPopup::init() {
    if (!engine::Layer::init()) return false;
    LayerListeners::keys(this);
    gm()->blackSpriteCreate(this, 150);

    // Only the inner 550 by 380 area stretches to reach the preferred size; the borders, 50 wide
    // on the left and 35 on the right, keep theirs.
    frame = engine::Scale9Sprite::create("Popup/popup.png", engine::Rect(0.f, 0.f, 635.f, 483.f),
                                         engine::Rect(50.f, 50.f, 550.f, 380.f));
    frame->setPreferredSize(engine::Size(1050.f, 540.f));
    gm()->addChild_WindowCenterOffset(this, frame, 1, 0, -30);

    engine::Label* title = engine::Label::createWithTTF(ShopLabel::text("globalstr2018"), ShopLabel::font(), 25.f,
                                                        engine::Size(1050.f, 50.f), engine::TextHAlignment::CENTER,
                                                        engine::TextVAlignment::TOP);
    ShopLabel::place(frame, title, 525.f, 528.f, 0, 0.5f, 1.f);

    engine::ui::Button* closeButton = ScreenWidgets::makeButton(
        "Button/xBtn3.png", -1, [this](engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
            onClickBtn(sender, event);
        });
    closeButton->setName("legendClose");
    ShopLabel::place(frame, closeButton, 1020.f, 540.f, 102, 1.f, 1.f);

    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            engine::Sprite* cell = engine::Sprite::create("Button/box_title_1.png");
            const engine::Size size = cell->getContentSize();
            const float w = size.width;
            const float h = size.height;
            cell->setName("cell" + std::to_string(column) + std::to_string(row));
            // Boxes are anchored at their lower left corner, so each further row drops by the box
            // height plus a gap of 5.
            ShopLabel::place(frame, cell, 30.f + static_cast<float>(column) * (w + 5.f),
                             400.f - static_cast<float>(row) * (h + 5.f), 10, 0.f, 0.f);
            const bool header = column == 0 || row == 0;
            std::string words = column >= 1 && row == 0 ? DailyRewardCell::getItemName(kColumnKinds[column - 1], 0)
                                                        : ShopLabel::text(cellKey(column, row));
            engine::Label* label = engine::Label::createWithTTF(words, ShopLabel::font(), 20.f, size,
                                                                engine::TextHAlignment::CENTER,
                                                                engine::TextVAlignment::CENTER);
            // Wrapped in its box, smaller where its lines would run past it.
            label->setOverflow(engine::Label::Overflow::SHRINK);
            label->setName("text");
            label->setColor(column == 0 ? kRowColours[row] : Color3B(255, 255, 255));
            if (header && column >= 1) {
                decoration(cell, "Popup/height_line.png", Vec2(1.f, 1.f), Vec2(0.f, h));
                decoration(cell, "Popup/diashape.png", Vec2(0.5f, 0.5f), Vec2(-2.f, 2.f));
            } else if (column == 0 && row <= 4) {
                decoration(cell, "Popup/width_line.png", Vec2(0.f, 0.f), Vec2(0.f, 0.f));
                // The corner box gets no ornament: the heading of column 1 already puts one on
                // that joint, its x of -2 being w + 3 as seen from the corner box.
                if (row >= 1) decoration(cell, "Popup/diashape.png", Vec2(0.5f, 0.5f), Vec2(w + 2.f, 2.f));
            }
            ShopLabel::place(cell, label, w / 2.f, h / 2.f, 1);
        }
    }
    return true;
}

void PostBoxInfoPopup::onClickBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event) {
    if (!ScreenWidgets::followPress(sender, event)) return;
    // The button's sound plays once with the press and once with the closing.
    sound.normalbuttonsound();
    sound.normalbuttonsound();
    close();
}

void PostBoxInfoPopup::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::KEY_BACK || savedata.getbackbuttoncnt() != 0) return;
    sound.normalbuttonsound();
    // The same key release reaches the mailbox underneath next: the guard keeps it open.
    savedata.setbackbuttoncnt(3);
    close();
}

// The extra reference keeps the object alive while its parent lets go of it. It may be gone once
// this returns, so callers make it their last step.
void PostBoxInfoPopup::close() {
    engine::RefPtr<PostBoxInfoPopup> keep(this);
    removeFromParent();
}
