#pragma once

#include "engine/base/CreateNode.h"
#include "ui/TwoButtonPopup.h"

namespace engine {
class Scene;
}  // namespace engine

// "Leave the battle?": the battle's pause popup opens it. Confirming has the server spend the
// content's ticket first where the content takes one (request 99), reloads the whole account
// (request 36) and then replaces the battle with the town: the cross-server town when
// GameManager::lobbyMode is 1, else the lobby. A refused ticket (10000) shows message 191 and
// leaves the player in the paused battle with the dialog open.
class HomeOkPopup final : public TwoButtonPopup {
public:
    ENGINE_CREATE_FUNC(HomeOkPopup)

    static constexpr int kTicketUseCode = 99;
    static constexpr int kUserLoadCode = 36;

    HomeOkPopup() = default;
    ~HomeOkPopup() override;

    const char* getTypeName() const override { return "HomeOkPopup"; }

    // The town to go back to, in the mode GameManager::lobbyMode holds.
    static engine::Scene* createTownScene();
    // Replaces the running scene with it: the lobby is made over the next frames first.
    static void replaceWithTownScene();

protected:
    void confirmAction() override;
    void serverWaitStep() override;
    void touchStarted() override;

private:
    void startRequest(int code);
};
