#pragma once

#include <sys/types.h>

#include "engine/scene/Node.h"

namespace engine::extension {

// One row (or column) of a table view. Its index is -1 while it is not in use.
class TableViewCell : public Node {
public:
    static TableViewCell* create();
    bool init() override;
    const char* getTypeName() const override { return "TableViewCell"; }

    ssize_t getIdx() const { return m_idx; }
    void setIdx(ssize_t idx) { m_idx = idx; }
    // Back to no index, as when the table recycles the cell.
    virtual void reset() { m_idx = -1; }

private:
    ssize_t m_idx = -1;
};

}  // namespace engine::extension
