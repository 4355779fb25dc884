#pragma once

#include "engine/base/Color.h"

// What a table cell may carry so that the table's colour-change mode can mark it: the cell in
// the marked slot gets changeLabelColor (opaque black), every other cell combackLabelColor.
class RQTableViewCellDelegate {
public:
    virtual ~RQTableViewCellDelegate() = default;
    virtual void changeLabelColor(const engine::Color4B&) {}
    virtual void combackLabelColor() {}
};
