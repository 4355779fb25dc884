#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

// The mailbox's legend: a fixed table of six by six text cells (the reward kinds across, the
// kinds of post down, what each post of a kind gives in the body). It reads no game state. The
// close button and the back key remove it; its dark cover keeps touches from the mailbox. The
// mailbox adds it at (0, 0), z 100000.
class PostBoxInfoPopup final : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PostBoxInfoPopup)

    static constexpr int kColumns = 6;
    static constexpr int kRows = 6;

    PostBoxInfoPopup() { setName("PostBoxInfoPopup"); }
    ~PostBoxInfoPopup() override;
    PostBoxInfoPopup(const PostBoxInfoPopup&) = delete;
    PostBoxInfoPopup& operator=(const PostBoxInfoPopup&) = delete;

    const char* getTypeName() const override { return "PostBoxInfoPopup"; }

    bool init() override;
    void onClickBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The text key of a cell (column, row), row 0 the top.
    static std::string cellKey(int column, int row);

    engine::Scale9Sprite* getFrame() const { return frame; }

private:
    void close();

    SaveData savedata;
    Sound sound;
    engine::Scale9Sprite* frame = nullptr;
};
