#pragma once

#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "pvp/RankingListView.h"
#include "pvp/RankingRows.h"
#include "ui/HiddenBuild.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"
#include "ui/ScrollRect.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
enum class KeyCode;
namespace extension {
class ScrollView;
}
}  // namespace engine

class LabelTTFScroll;
class RankingCell;
class RQTableView;

// One tab of the all-contents ranking: its name, the ranked kind, the local rank code and the
// caption index set with it.
struct RankingTab {
    const char* nameKey;
    int kind;
    int rankCode;
    int captionIndex;
};

// The ranking popup of the town and the guild hub: a column of content tabs (8 locally, 5 in
// the cross-server towns, lobby modes 1 and 3) beside the player's row and the top fifty of the
// chosen content. A tab fetches its ranking (38, or 132) and redraws the rows in place; a ranked
// row fetches that player's build (39, or 130) and pushes his sheet. The opener has fetched the
// first tab's list before adding it at (0, 0). It is made hidden over the frames after it is
// added and shows whole on the last (a touch or a key before then finishes it at once). A tab's
// list is taken over frames: its rows read on the reply's frame, the count line, captions,
// servers and the rows' values on the next, then the rows in view two a frame; a touch before
// then finishes it at once.
class AllRankingPopup : public engine::Layer, public RQTableViewDataSource, public RQTableViewDelegate {
public:
    static constexpr int kLocalTabs = 8;
    static constexpr int kWorldTabs = 5;
    static const RankingTab kLocalTabTable[kLocalTabs];
    static const RankingTab kWorldTabTable[kWorldTabs];

    static AllRankingPopup* create();
    // Provided here so that making one does not first zero its many kilobytes: every member
    // starts as it is declared.
    AllRankingPopup();
    ~AllRankingPopup() override;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scrollViewDidScroll(RQScrollView*) override {}
    void scrollViewDidZoom(RQScrollView*) override {}
    void tableCellTouched(RQTableView*, RQTableViewCell*) override {}
    void scrollViewDidScrollEnd(RQScrollView*) override {}
    void scrollViewDidScrollTencionLeft(RQScrollView*) override {}
    void scrollViewDidScrollTencionRight(RQScrollView*) override {}
    engine::Size cellSizeForTable(RQTableView* table) override;
    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t index) override;
    int64_t numberOfCellsInTableView(RQTableView* table) override;

    void serverFunction();
    void whatnameFunction();
    void depFunction();
    void valueFunction();
    void scheduleFunction(float dt);
    void onClickConfirm(engine::Ref* sender);

    // Lobby modes 1 and 3.
    static bool worldMode();
    // Whole and shown.
    bool isBuilt() const { return !build.isBuilding(); }
    // No tab's list is still being taken.
    bool listTaken() const { return listPartsLeft == 0; }

    int originX = 0;
    int originY = 2;
    int pressedButton = 0;  // 1 close, 77 help
    int touchedRow = 0;
    float touchStartX = 0.f;
    float touchStartY = 0.f;
    ScrollRect touchPoint;
    std::string contentName;
    int captionIndex = 6;
    RankingRows rows;
    // The list on screen, which a refused tab keeps.
    int shownKind = 7;
    int shownRankCode = 1;
    int shownCaptionIndex = 6;

    engine::Sprite* background = nullptr;
    engine::Sprite* pressCover = nullptr;
    engine::Label* titleLabel = nullptr;
    LabelTTFScroll* countScroll = nullptr;
    engine::extension::ScrollView* scrollView = nullptr;
    RQTableView* tabTable = nullptr;
    RankingListView list;
    std::vector<engine::RefPtr<RankingCell>> tabsAhead;

private:
    // A row drawn costs a third of a frame.
    static constexpr int kRowsDrawnHidden = 1;
    // The rows in view drawn a frame while a tab's list is taken on screen.
    static constexpr int kRowsDrawnShown = 2;

    // The dimmer, backdrop, press cover and title.
    void makeFrame();
    // The list's first row with the count line on it.
    void makeFirstRow();
    // Tabs first to last made ahead for the table, whose first filling takes them.
    void makeTabCells(int first, int last);
    RankingCell* makeTabCell(RankingCell* cell, int64_t index);
    void makeTabs();
    // The held rows in view, a few a frame while the popup is hidden.
    void drawRowsInView();
    // Every fill of the list for the chosen kind, held for drawing: the rows read, the count line,
    // the captions and servers, then the names and records.
    void fillList();
    void fillListHead();
    // The head's two halves: the rows and the content's name read (the list held from here),
    // then the count line, captions and servers.
    void readListRows();
    void drawListHead();
    void fillListValues();
    // A tab's list after its rows are read: the head and values, then the held rows in view two
    // a frame; or what is left of it at once.
    void takeListPart();
    void finishListTaking();
    bool inList(float x, float y) const;
    bool inClose(float x, float y) const;
    bool inHelp(float x, float y) const;
    void openSheet(int row);
    void rankAnswered();
    void sheetAnswered(bool crossServer);
    // The help page, topic 11.
    void openInformationPopup();

    SaveData saveData;
    Sound sound;
    HiddenBuild build;
    // 2: the head, values and rows to come, 1: rows only, 0: nothing pending.
    int listPartsLeft = 0;
};
