#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/extension/ScrollView.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/HiddenBuild.h"
#include "ui/ScrollRect.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The collection book over the town: five gear tabs of 7 x 5 entries (stars 7 at the top) with
// the book flags of SaveData booknewonoff (0 not found: covered, 1 new: the new mark, 2 seen), and
// a sixth tab of the two material bags, found by the campaign progress of the bag's difficulty.
//
// A gear entry opens its read-only viewer; a new one first reports the look to the server
// (request 25) and opens the viewer with the first-look reward (realtempvalue17 1) once the
// server has accepted it. A found material opens the stage that drops it, one beyond the
// progress names the stage to clear first (message 17).
//
// The town adds it at (0, 0), z 99999, once the flags were fetched (request 999). It is made
// hidden over the frames after that and shows whole with the last part (`isBuilt`); a touch or
// the back key before then finishes it at once. Everything it opens is its child. Node names for whoever reads the screen: "panel", "tabCover1".."tabCover6",
// "pressCover", "highlight", "scroll", "cell<r><c>" (row 0 at the top) with the children "cover",
// "star", "name", "picture", "newMark<r><c>", "legend", "legendText", "count", "bag1", "bag2".
class BookPopup final : public engine::Layer, public engine::extension::ScrollViewDelegate {
public:
    ENGINE_CREATE_FUNC(BookPopup)

    static constexpr int kRows = 7;
    static constexpr int kColumns = 5;
    static constexpr int kMaterialTab = 6;
    static constexpr int kSeenCode = 25;

    // The town's opener, after request 999: at (0, 0), z 99999.
    static BookPopup* openOn(engine::Node* town);

    BookPopup() = default;
    ~BookPopup() override;
    BookPopup(const BookPopup&) = delete;
    BookPopup& operator=(const BookPopup&) = delete;
    const char* getTypeName() const override { return "BookPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scrollViewDidScroll(engine::extension::ScrollView* view) override;

    void servervalueFunction();
    void bagvalueFunction();
    void onClickTabBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void sunhubuttonFunction();
    void scheduleFunction(float dt);
    void valueFunction();
    void whatnameFunction(int tab, int star, int item, int bag);
    static bool collision(const ScrollRect& a, const ScrollRect& b) { return ScrollRect::collision(a, b); }
    bool isBuilt() const { return !build.isBuilding(); }

    // Materials found with progress p of a bag: 5 x (p / 10) + f(p mod 10); 0 below progress 0.
    static int materialsFound(int progress);
    // The hit rectangle of a cell in the content layer (row 0 at the top).
    static ScrollRect cellRect(int row, int column);

    int getCurrentTab() const { return currentTab; }
    int getBagKind() const { return bagKind; }
    int getFoundCount() const { return foundCount; }
    int getMaterialCount() const { return materialCount; }
    engine::extension::ScrollView* getScrollView() const { return scroll; }

private:
    enum Pressed { PRESSED_NONE = 0, PRESSED_CLOSE = 1, PRESSED_TAB1 = 2, PRESSED_TAB6 = 8 };

    void buildCell(int row, int column);
    void buildDecor();
    // The tabs' captions and covers first to last, then the count, the legend and what goes with
    // them.
    void buildTabLabels(int first, int last);
    void buildTabRest();
    static constexpr int kTabs = 6;
    void buildBagButtons();
    engine::Label* styledLabel(const std::string& text, float size, float width);
    void scrollToTop();
    void setGearPicture(int row, int column);
    void setMaterialPicture(int row, int column);
    // The steps of drawing a tab and a bag, in their order; the build makes them a few a frame.
    void showBagChoice();
    void showTabControls();
    void showRowEntries(int row);
    // Columns first to last of a row's entries.
    void showEntries(int row, int first, int last);
    static constexpr int kNamesFirstPart = 3;
    void showTabCount();
    void showRowPictures(int row);
    void queueBuild();
    // Rows of cells wholly beyond the view are clipped away: they are not drawn at all.
    void showRowsInView();
    // The control (close 1, tabs 2..6 and 8) under a point of the book, or 0.
    int pressedAt(const engine::Vec2& at) const;
    bool inPressed(int pressed, const engine::Vec2& at) const;
    void showPressCover(int pressed);
    static int tabOfPressed(int pressed) { return pressed == PRESSED_TAB6 ? kMaterialTab : pressed - 1; }
    void deselect();
    void touchGear(int row, int column);
    void touchMaterial(int row, int column);
    void openViewer();
    void closeBook();
    // The report of a new entry: its answer, the reload dialog and giving up.
    void seenAnswered();
    void askRetryOrGiveUp();
    void giveUpReport();
    bool reportRunning() const;

    SaveData savedata;
    Sound sound;
    HiddenBuild build;

    int rowCount = 0;
    int panelX = 0;
    int panelY = 0;
    int currentTab = 1;
    int bagKind = 1;
    int entryStates[kRows][kColumns] = {};
    int foundCount = 0;
    int materialCount = 0;
    ScrollRect cellRects[kRows][kColumns] = {};
    ScrollRect touchRect{-1, -1, 0, 0};
    float touchStart[2] = {0.f, 0.f};
    int selectedRow = 0;
    int selectedColumn = 0;
    int pressedButton = 0;
    int nameFontSize = 18;
    // The entry whose first look is being reported (tab, row, column; 0 when none).
    int reportTab = 0;
    int reportRow = 0;
    int reportColumn = 0;

    engine::extension::ScrollView* scroll = nullptr;
    engine::Layer* content = nullptr;
    engine::Sprite* frames[kRows][kColumns] = {};
    engine::Sprite* covers[kRows][kColumns] = {};
    engine::Sprite* stars[kRows][kColumns] = {};
    engine::Label* names[kRows][kColumns] = {};
    engine::Sprite* pictures[kRows][kColumns] = {};
    engine::Sprite* newMarks[kRows][kColumns] = {};
    engine::Sprite* panel = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Sprite* tabCovers[kTabs] = {};
    engine::Sprite* legend = nullptr;
    engine::Label* legendText = nullptr;
    engine::Label* countLabel = nullptr;
    engine::ui::Button* bagButtons[2] = {};
    engine::Label* bagLabels[2] = {};
};
