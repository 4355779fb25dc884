#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
namespace extension {
class ScrollView;
}  // namespace extension
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The town's material bag: the two bags of 35 materials, one at a time, as a scrolling grid of
// seven rows (the chapter, the material's star) and five columns (the chapter's item stages,
// the item number). Cells open as the campaign progress reaches their stage; an open cell opens
// the stage detail of the stage that drops it, a locked one names the stage to clear first
// (message 17). From stage 22 on, four tabs switch the bag or open the compose screen on bag 1
// or 2. Added by the town at z 99999 with tag 10011.
class BagPopup final : public engine::Layer {
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 5;
    static constexpr int kTabsFromStage = 22;
    static constexpr float kDragLimit = 25.f;

    static BagPopup* create();

    BagPopup() = default;
    ~BagPopup() override;
    BagPopup(const BagPopup&) = delete;
    BagPopup& operator=(const BagPopup&) = delete;

    const char* getTypeName() const override { return "BagPopup"; }

    bool init() override;
    void refresh();
    void scheduleFunction(float dt);
    void onClickTabBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void sunhubuttonFunction();
    void bagvalueFunction();
    void servervalueFunction();
    void valueFunction();
    void whatnameFunction(int row, int column, int bag);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }
    // The popup shows once its board, its tabs and the rows in view are made (over the frames
    // after it is added, two cells a frame); the others are made as they come into view.
    int madeRows() const { return rowsMade; }
    bool isShown() const { return shown; }
    void finishBuild();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The stage of column 1..5 of a chapter: 1, 3, 5, 7, 10.
    static int stageOf(int column);
    // How many cells a progress opens: 5 a chapter, then 1, 1, 2, 2, 3, 3, 4, 4, 4 for its
    // stages 1..9.
    static int openCountOf(int progress);

    int shownBag = 1;
    int openCount = 0;
    int itemCounts[35] = {};
    int boardX = 0;
    int boardY = 2;
    int pressedButton = 0;
    int touchedRow = 0;
    int touchedColumn = 0;
    int nameFontSize = 18;
    std::string materialName;

private:
    struct Cell {
        engine::Sprite* frame = nullptr;
        engine::Sprite* picture = nullptr;
        engine::Label* name = nullptr;
        engine::Sprite* backing = nullptr;
        engine::Label* count = nullptr;
        engine::Sprite* lock = nullptr;
    };

    bool inClose(float x, float y) const;
    bool inHelp(float x, float y) const;
    void close();
    void colourTabs();
    void makeBoard();
    void makeTabs(int from, int to);
    void makeRow(int row);
    void makeCell(int row, int column);
    void makeRows();
    bool rowInView(int row) const;
    void fillCell(int row, int column);
    void showPicture(int row, int column);

    SaveData savedata;
    Sound sound;
    engine::extension::ScrollView* scrollView = nullptr;
    engine::Layer* container = nullptr;
    engine::Sprite* buttonCover = nullptr;
    engine::Sprite* cellCover = nullptr;
    engine::ui::Button* tabs[4] = {};
    engine::Label* tabCaptions[4] = {};
    Cell cells[kRows][kColumns];
    ScrollRect cellRects[kRows][kColumns];
    ScrollRect touchRect{-1, -1, 1, 1};
    engine::Vec2 touchStart;
    int rowsMade = 0;
    // Cells made of the row after the last whole one, while the bag is still hidden.
    int cellsMade = 0;
    bool boardMade = false;
    bool hasTabs = false;
    bool rowsInViewMade = false;
    bool shown = false;
};
