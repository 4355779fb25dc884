#pragma once

#include "boot/ServerListBoard.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/scene/Layer.h"

// The server list of an account load: the same three panels as the first-run list, fetched
// again (request 54), in slot order. A chosen server goes to tempserverchoose and, for the
// Google load kind (GameManager::guildSelectIndex 1), starts the Google sign-in; the screen that
// opened the popup sends the lookup and handles its answer.
class ServerChangePopup final : public engine::Layer {
public:
    static constexpr int kServerList = 54;

    static ServerChangePopup* create();

    ServerChangePopup();
    ~ServerChangePopup() override;

    bool init() override;
    void scheduleFunction(float dt);
    void onClickServerBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void googleloginFunction();
    void googleloginhandle(int value);
    void appleIDFunction() {}
    void gamecenterFunction() {}

    const ServerListBoard& board() const { return m_board; }

private:
    void chooseServer(int slot);

    SaveData data;
    Sound sound;
    ServerListBoard m_board;
};
