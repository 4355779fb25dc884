#pragma once

#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "ui/HiddenBuild.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

class RQTableView;

namespace engine {
namespace ui {
class Button;
}  // namespace ui
class Sprite;
}  // namespace engine

// The daily-reward season: one column per day with the normal row (a rewarded video, or none
// with the super pass) and the special row (super-pass owners), and the super pass on sale at
// the side. A claim rolls the day's reward on the device, writes it into the step (request 124
// sends the steps and the roll), re-reads the season (123) and reveals the gear won. The town
// adds it at (0, 0), z 20000, tag 20011, after its season read; a rewarded video the popup
// started ends in the town's callback, which calls goToNormalRewardServer. While it waits it
// also serves its own retries and the reload popup of a given-up wait (the town leaves other
// screens' waits to them). What it sets of the shared state is set when it is made; its side, the
// side's texts, buy button, table and menu, then each column's rows in halves, are made hidden over the frames after it
// opens, a part a frame; it shows whole when the last is made, or at once on a touch or a key.
class DailyRewardPopup final : public engine::Layer, public RQTableViewDataSource, public RQTableViewDelegate {
public:
    static constexpr int kCloseTag = 10;
    static constexpr int kSkipVideoTag = 13;
    static constexpr int kBuyPopupTag = 110;

    static DailyRewardPopup* create();
    // The same popup made whole and shown at once, for whoever reads it on the frame it is made.
    static DailyRewardPopup* createWhole();

    DailyRewardPopup() { setName("DailyRewardPopup"); }
    ~DailyRewardPopup() override;
    DailyRewardPopup(const DailyRewardPopup&) = delete;
    DailyRewardPopup& operator=(const DailyRewardPopup&) = delete;

    const char* getTypeName() const override { return "DailyRewardPopup"; }

    void onEnter() override;
    bool init() override;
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

    int getScrollingIndex() const;
    void onBuyButton(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onClickButton(engine::Ref* sender);
    void onClickConfirm(engine::Ref* sender);
    // Sends the claim of the pending normal step (a video has been watched, or none was needed).
    void goToNormalRewardServer();
    void scheduleFunction(float dt);

    RQTableView* getTable() const { return table; }
    bool isBuilt() const { return !build.isBuilding(); }
    // True while the days a season reread changed are still to be made again.
    bool isRefreshing() const { return refresh.isBuilding(); }
    engine::ui::Button* getBuyButton() const { return buyButton; }
    bool skipsVideo() const { return skipVideoAd; }

private:
    // The parts made after the first: the side with the pass on sale, its texts, its buy button,
    // the table (which queues its rows), the close menu.
    void makeSide();
    void makeSideTexts();
    void makeBuyButton();
    void makeTable();
    void makeMenu();
    // Makes again the days whose look the reread changed (all of them when the list cannot say).
    void refreshDays();
    // The refresh's first part: queues a part for each day whose look changed.
    void queueChangedDays();
    void startRequest(int code);
    void showMessage(int kind);
    void closePopup();
    // Remembers the step's value before the claim writes its code into it.
    void keepStep(bool special, int step);
    void putStepBack();

    SaveData savedata;
    Sound sound;
    HiddenBuild build;
    // The days a season reread makes again while the popup stays shown: the days compared on the
    // frame after the reply, then each changed day on a frame of its own and its rows a half a
    // frame (each day hidden from its remaking until whole); a touch or a key finishes them
    // first. It hides only `refreshHolder`, an empty node of its own.
    HiddenBuild refresh;
    engine::Node* refreshHolder = nullptr;
    RQTableView* table = nullptr;
    engine::Sprite* background = nullptr;
    engine::Sprite* side = nullptr;
    float underSecond = 0.f;
    engine::ui::Button* buyButton = nullptr;
    bool skipVideoAd = false;
    bool revealOnRefresh = false;
    // The step the claim in flight wrote: its list, index and former value.
    bool keptSpecial = false;
    int keptStep = -1;
    int keptValue = 0;
};
