#pragma once

#include <cstdint>

#include "core/SaveData.h"
#include "core/ValueData.h"
#include "engine/base/CreateNode.h"
#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"

// One column of the table-view gacha hall: the two draw cards of a box kind, the ten-draw card
// below (slot 0) and the single-draw card above (slot 1), each with its box picture and
// blinking light, title, draw button, the lock cover where the player may not draw yet, and the
// tutorial's free mark. A card's draw tag t (0 to 11) is box kind t / 2 + 1, even t the ten
// draw; it tags the card, its menu and its button.
class newGachaCell final : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    using Callback = engine::MenuCallback;

    static constexpr int kTags = 12;

    ENGINE_CREATE_FUNC(newGachaCell)

    newGachaCell() = default;
    ~newGachaCell() override;
    newGachaCell(const newGachaCell&) = delete;
    newGachaCell& operator=(const newGachaCell&) = delete;

    const char* getTypeName() const override { return "newGachaCell"; }

    // A recycled cell has had its children removed first. The index is not used.
    void initWithCellSize(const engine::Size& size, int64_t index, const Callback& callback);
    // The card of draw tag `tag` (0 to 11; others build nothing) in slot 0 or 1.
    void setRow(long tag, int slot);

    // The title key of a draw tag, and whether its lock cover shows by the stored values.
    static const char* titleKeyOf(long tag);
    static const char* lockKeyOf(long tag);
    static bool lockShown(long tag);

private:
    Callback m_callback;
    ValueData values;
    SaveData data;
};
