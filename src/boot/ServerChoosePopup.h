#pragma once

#include <memory>
#include <vector>

#include "boot/ServerListBoard.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/LogCapture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

// The first-run server list, a full scene: on entry it fetches the server list (request 54),
// then shows every listed server in its band's panel with its status word, sorted by status. A
// chosen server goes to the new-game confirmation (RealServerChoosePopup), or after the
// settings' new-game action ("saveServerMoveState" 1) to the server-move popup. The scene never
// leaves by itself; the back key does nothing here.
class ServerChoosePopup final : public engine::Scene {
public:
    using sServerListStruct = ServerListBoard::Row;

    static ServerChoosePopup* createScene();

    ServerChoosePopup();
    ~ServerChoosePopup() override;

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void scheduleFunction(float dt);
    void onClickServerBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void sortList();
    void sortList2();
    void sortList3();
    static bool serverListDescList(sServerListStruct a, sServerListStruct b);

    const ServerListBoard& board() const { return m_board; }
    ServerListBoard& board() { return m_board; }

private:
    void buildList();
    // The background and the board's frame, on `owner`.
    void buildFrameOn(engine::Node* owner);
    void chooseServer(int slot);
    void addRunner();

    SaveData data;
    Sound sound;
    ServerListBoard m_board;
    bool m_started = false;
    // The list's reply is in and read; the lists are made on the next tick.
    bool m_listDue = false;
    // The background and the board's frame, made with the scene before the first frame and
    // placed when the list arrives, with the lines their making logged (written then, where a
    // making on that frame writes them). Null when the scene is made on a frame.
    engine::RefPtr<engine::Node> m_frameAhead;
    std::unique_ptr<engine::LogCapture> m_frameAheadLines;
};
