#pragma once

#include <functional>

#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"

namespace engine {
class Ref;
}

// A tab of the all-contents ranking: a menu item ("Popup/allrankpopup_button.png", tag = the
// tab) with the tab's name, calling back the popup that owns the table.
class RankingCell : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    using Callback = std::function<void(engine::Ref*)>;

    static RankingCell* create();
    ~RankingCell() override;

    // The cell's content for the tab; the name key comes from the owner's tab table.
    void initWithCellSize(const engine::Size& size, int index, const char* nameKey, Callback callback);

    Callback clickCallback;
};
