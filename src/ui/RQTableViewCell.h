#pragma once

#include <cstdint>

#include "engine/scene/Node.h"

class RQTableViewCellDelegate;

// One row of an RQTableView. Its index is -1 while the table does not show it.
class RQTableViewCell : public engine::Node {
public:
    ENGINE_CREATE_FUNC(RQTableViewCell)

    RQTableViewCell() = default;
    ~RQTableViewCell() override = default;
    RQTableViewCell(const RQTableViewCell&) = delete;
    RQTableViewCell& operator=(const RQTableViewCell&) = delete;

    const char* getTypeName() const override { return "RQTableViewCell"; }

    void reset() { m_idx = -1; }
    int64_t getIdx() const { return m_idx; }
    void setIdx(int64_t idx) { m_idx = idx; }
    void setDelegate(RQTableViewCellDelegate* delegate) { m_delegate = delegate; }
    RQTableViewCellDelegate* getDelegate() const { return m_delegate; }

private:
    int64_t m_idx = -1;
    RQTableViewCellDelegate* m_delegate = nullptr;  // not owned
};
