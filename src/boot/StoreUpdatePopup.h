#pragma once

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The forced-update notice: it stops a client that may not play now. With the lowest allowed
// build (serverversion 0) at 99999 the servers are in maintenance: OK, alone and centred, opens
// the community page. Otherwise the client is too old: OK opens the store page, close removes
// the notice. OK never closes it; the back key does nothing; its cover takes every other touch.
class StoreUpdatePopup final : public engine::Layer {
public:
    static StoreUpdatePopup* create();

    StoreUpdatePopup();
    ~StoreUpdatePopup() override;

    bool init() override;
    void onClickOKbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void scheduleFunction(float dt);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    static bool isMaintenance();

    engine::Sprite* getPanel() const { return panel; }
    engine::ui::Button* getOkButton() const { return okButton; }
    engine::ui::Button* getCloseButton() const { return closeButton; }

private:
    SaveData data;
    Sound sound;
    engine::Sprite* panel = nullptr;
    engine::ui::Button* okButton = nullptr;
    engine::ui::Button* closeButton = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;
};
