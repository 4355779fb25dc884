#pragma once

#include <cstdint>

#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Scene.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

class RQTableView;

// The tower stage picker of the developers: on entering it fetches the test monster records
// (request 112, from the outside test source of the deployment settings), lists one row per
// record with its stage, and a row's button starts a tower battle of that stage. Its back item
// pops it. Nothing in the game opens it.
class MuhanTopSceneTest final : public engine::Scene, public RQTableViewDataSource, public RQTableViewDelegate {
public:
    static constexpr int kRequest = 112;

    ENGINE_CREATE_FUNC(MuhanTopSceneTest)
    static MuhanTopSceneTest* createScene() { return create(); }

    MuhanTopSceneTest() { setName("MuhanTopSceneTest"); }
    ~MuhanTopSceneTest() override;
    MuhanTopSceneTest(const MuhanTopSceneTest&) = delete;
    MuhanTopSceneTest& operator=(const MuhanTopSceneTest&) = delete;

    const char* getTypeName() const override { return "MuhanTopSceneTest"; }

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void scheduleFunction(float dt);
    void onClickConfirm(engine::Ref* sender);
    void onClickBack(engine::Ref* sender);

    engine::Size cellSizeForTable(RQTableView* table) override;
    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t index) override;
    int64_t numberOfCellsInTableView(RQTableView* table) override;
    void tableCellTouched(RQTableView*, RQTableViewCell*) override {}
    void scrollViewDidScroll(RQScrollView*) override {}
    void scrollViewDidZoom(RQScrollView*) override {}
    void scrollViewDidScrollEnd(RQScrollView*) override {}
    void scrollViewDidScrollTencionLeft(RQScrollView*) override {}
    void scrollViewDidScrollTencionRight(RQScrollView*) override {}

    RQTableView* getTable() const { return m_table; }

private:
    SaveData data;
    RQTableView* m_table = nullptr;
    bool m_requested = false;
};
