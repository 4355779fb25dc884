#pragma once

#include <cstdint>
#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "shop/QuestData.h"
#include "ui/CoverButtons.h"
#include "ui/HiddenBuild.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

class RQTableView;

namespace engine {
namespace ui {
class Button;
}  // namespace ui
class EventListener;
class Sprite;
}  // namespace engine

// The daily quest list: the 25 quests with their progress, the complete ones first. A complete
// quest is claimed through the server (19) and its reward granted here; the row of an unfinished
// quest closes the list and has the town open that quest's content (questmovecnt). The header's
// button shows the time left to the daily reset (1002). The town adds it at (0, 0), z 99999,
// after the quest-list read (998). What it lists is read when it opens; its panel, its table and
// its rows are made hidden over the frames after, the panel and table on the first, then a row a
// frame; it shows whole when the last is made, or at once on a touch or a key. A claim's reply
// lists the quests anew on its frame (presses read that list) and the table shows it on the next,
// the rows it keeps at once and a row it makes again on the frame after.
class newQuestPopup final : public engine::Layer, public RQTableViewDataSource, public RQTableViewDelegate {
public:
    ENGINE_CREATE_FUNC(newQuestPopup)
    // The list made whole and shown at once, for whoever reads it on the frame it is made.
    static newQuestPopup* createWhole();

    static constexpr int kQuests = 25;

    newQuestPopup() { setName("newQuestPopup"); }
    ~newQuestPopup() override;
    newQuestPopup(const newQuestPopup&) = delete;
    newQuestPopup& operator=(const newQuestPopup&) = delete;

    const char* getTypeName() const override { return "newQuestPopup"; }

    bool init() override;
    void SettingQuestData();
    void SortingList(const std::vector<engine::RefPtr<QuestData>>& rows);
    bool bCheckSucessData(int quest) const;
    void bosangFunction();
    void onClickConfirm(engine::Ref* sender);
    void onClickInitTimeBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void closeThis();
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    engine::Size cellSizeForTable(RQTableView* table) override;
    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t index) override;
    int64_t numberOfCellsInTableView(RQTableView* table) override;
    void tableCellTouched(RQTableView*, RQTableViewCell*) override {}
    void scrollViewDidScroll(RQScrollView*) override {}
    void scrollViewDidZoom(RQScrollView*) override {}
    void scrollViewDidScrollEnd(RQScrollView*) override {}
    void scrollViewDidScrollTencionLeft(RQScrollView*) override {}
    void scrollViewDidScrollTencionRight(RQScrollView*) override {}

    // The quests shown, in display order, and whether each is complete.
    std::vector<int> shownQuests() const;
    bool shownComplete(int quest) const;
    RQTableView* getTable() const { return table; }
    bool isBuilt() const { return !build.isBuilding(); }
    // True while rows of a claim's new list are still to be made.
    bool isRelisting() const { return relist.isBuilding(); }
    engine::ui::Button* getInitTimeButton() const { return initTimeButton; }
    engine::Sprite* getPressCover() const { return buttons.cover(); }

private:
    // The parts made on the first frame after it opens: the panel with its buttons, then the
    // table, which queues the rows, and the listeners.
    void makeFrame();
    void makeTable();
    const QuestData* shownRow(int quest) const;
    // SettingQuestData and bCheckSucessData with the quests' values already read (null: read them).
    void settingQuestData(const int* values);
    bool reachesGoal(int quest, const int* values) const;
    void showMessage(int kind);
    void claimReply();
    // The table takes the quests listed by the last claim.
    void showListed();

    SaveData savedata;
    ValueData valuedata;
    Sound sound;
    CoverButtons buttons;
    std::vector<engine::RefPtr<QuestData>> shown;
    // Each quest's row as last made, by quest, and whether its reward was taken today then.
    std::vector<engine::RefPtr<QuestData>> made;
    bool takenToday[kQuests] = {};
    // What the table shows: the list as it was on the frame before a claim's reply.
    std::vector<engine::RefPtr<QuestData>> listed;
    bool tableStale = false;
    engine::Sprite* panel = nullptr;
    engine::Layer* touchLayer = nullptr;
    HiddenBuild build;
    // The rows a claim's new list makes (those not kept), made on the frame after the table takes
    // the list, each hidden until made; a touch or a key makes them first. It hides only
    // `relistHolder`, an empty node of its own.
    HiddenBuild relist;
    engine::Node* relistHolder = nullptr;
    bool relisting = false;
    RQTableView* table = nullptr;
    engine::ui::Button* initTimeButton = nullptr;
    engine::EventListener* keyListener = nullptr;
    engine::EventListener* touchListener = nullptr;
    int x0 = 280;
    int y0 = 2;
};
