#pragma once

#include <cstdint>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "ui/RQTableViewDataSource.h"
#include "ui/RQTableViewDelegate.h"

namespace engine {
class Ref;
}  // namespace engine
class RQTableView;

// The guilds recommended for the world guild war, as reply 150 left them in the shared guild
// list rows: one row per guild, numbered by its place, each with a move button that carries
// that number. The close button and the back key (whatever backbuttoncnt holds) close it and
// clear GameManager::guildVsMode.
class WorldGuildRecommentList final : public engine::Layer, public RQTableViewDataSource, public RQTableViewDelegate {
public:
    static constexpr int kCloseTag = 10;

    static WorldGuildRecommentList* create();
    // How the hub opens it after 150: anchor and position (0, 0), z-order 99999 on the hub.
    static WorldGuildRecommentList* openOn(engine::Node* hub);

    WorldGuildRecommentList() = default;
    ~WorldGuildRecommentList() override;
    WorldGuildRecommentList(const WorldGuildRecommentList&) = delete;
    WorldGuildRecommentList& operator=(const WorldGuildRecommentList&) = delete;

    const char* getTypeName() const override { return "WorldGuildRecommentList"; }

    bool init() override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void onClickBack(engine::Ref* sender);
    // A row's move button: its tag is the row's number. It leads nowhere.
    void onClickConfirm(engine::Ref* sender);
    void scheduleFunction(float dt);

    void scrollViewDidScroll(RQScrollView* view) override;
    void scrollViewDidZoom(RQScrollView* view) override;
    void tableCellTouched(RQTableView* table, RQTableViewCell* cell) override;
    void scrollViewDidScrollEnd(RQScrollView* view) override;
    void scrollViewDidScrollTencionLeft(RQScrollView* view) override;
    void scrollViewDidScrollTencionRight(RQScrollView* view) override;
    engine::Size cellSizeForTable(RQTableView* table) override;
    RQTableViewCell* tableCellAtIndex(RQTableView* table, int64_t idx) override;
    int64_t numberOfCellsInTableView(RQTableView* table) override;

    RQTableView* getTableView() const { return tableView; }

private:
    void close();

    SaveData savedata;
    Sound sound;
    RQTableView* tableView = nullptr;
    // The recommended guilds the reply left, read when the list opens.
    int rows = 0;
};
