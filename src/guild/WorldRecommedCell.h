#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/CreateNode.h"
#include "ui/RQTableViewCell.h"
#include "ui/RQTableViewCellDelegate.h"

namespace engine {
class Ref;
}  // namespace engine

// One row of the world guild recommend list: the recommended guild's name and a move button
// that carries the row's number on its label and as its tag.
class WorldRecommedCell final : public RQTableViewCell, public RQTableViewCellDelegate {
public:
    using Callback = std::function<void(engine::Ref*)>;
    static constexpr int kButtonZ = 3;

    ENGINE_CREATE_FUNC(WorldRecommedCell)

    WorldRecommedCell() = default;
    ~WorldRecommedCell() override;
    WorldRecommedCell(const WorldRecommedCell&) = delete;
    WorldRecommedCell& operator=(const WorldRecommedCell&) = delete;

    const char* getTypeName() const override { return "WorldRecommedCell"; }

    // Fills the row: its size, its index (not drawn), the button's callback, the number shown on
    // the button and used as its tag, and the guild's name.
    void initWithCellSize(const engine::Size& size, int64_t index, const Callback& callback, int number,
                          const std::string& name);

private:
    Callback callback;
};
