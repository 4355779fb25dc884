#pragma once

#include <cstdint>

#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"

// One row of the tower stage picker: a move button tagged with a monster record's stage and
// showing that stage. The picker handles the press.
class MuhanCell final : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    using Callback = engine::MenuCallback;

    ENGINE_CREATE_FUNC(MuhanCell)

    MuhanCell() = default;
    ~MuhanCell() override;
    MuhanCell(const MuhanCell&) = delete;
    MuhanCell& operator=(const MuhanCell&) = delete;

    const char* getTypeName() const override { return "MuhanCell"; }

    // Builds the row; a recycled cell has had its children removed first. The index is not used.
    void initWithCellSize(const engine::Size& size, int64_t index, const Callback& callback, int stage);

private:
    Callback m_callback;
};
