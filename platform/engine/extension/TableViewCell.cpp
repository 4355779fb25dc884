#include "engine/extension/TableViewCell.h"

#include "engine/base/CreateNode.h"

namespace engine::extension {

TableViewCell* TableViewCell::create() { return createNode<TableViewCell>(); }

bool TableViewCell::init() {
    m_idx = -1;
    return true;
}

}  // namespace engine::extension
