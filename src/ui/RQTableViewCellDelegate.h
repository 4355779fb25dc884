#pragma once

#include "engine/base/Color.h"

// How a table in highlight mode tells its cells which one is the centre cell: the centre cell
// hears changeLabelColor with the highlight colour, every other cell combackLabelColor. Both do
// nothing unless a cell overrides them.
class RQTableViewCellDelegate {
public:
    virtual ~RQTableViewCellDelegate() = default;
    virtual void changeLabelColor(engine::Color4B color) { (void)color; }
    virtual void combackLabelColor() {}
};
