#pragma once

#include "contents/OwnRequest.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"

namespace engine {
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

// The guild yes/no confirmation through which every membership action is sent: the opener sets
// the action's arguments in GameManager, creates the popup, calls conformPopup(type) and adds it
// to itself (z 200; the developer console 20010). Yes sends the type's request behind a runner;
// the answer shows its message and updates or closes the screens involved (the opener, the screen
// under it, the live hub and the live guild panel, reached through GuildCheckTarget).
//
// A change the server refused shows its message (191 for 10000, 70 otherwise) on the opener and
// closes only the confirmation. The popup follows only its own request: a retry from the reload
// popup sends it again.
class GuildCheckPopup final : public engine::Layer {
public:
    enum EPopupType {
        LEAVE = 1,
        AUTO_ADMISSION = 2,
        APPROVE = 3,
        REFUSE = 4,
        CREATE = 5,
        JOIN_PENDING = 6,
        JOIN_NOW = 7,
        PASS_MASTER = 8,
        EXPEL = 9,
        CANCEL_APPLICATION = 10,
        MARK_CHANGE = 11,
        CLOSE_GUILD = 12,
        CONSOLE = 13,
    };

    ENGINE_CREATE_FUNC(GuildCheckPopup)

    GuildCheckPopup() = default;
    ~GuildCheckPopup() override;
    GuildCheckPopup(const GuildCheckPopup&) = delete;
    GuildCheckPopup& operator=(const GuildCheckPopup&) = delete;

    const char* getTypeName() const override { return "GuildCheckPopup"; }

    // The opener's whole road: created, placed at (0, 0), conformPopup(type), added to the opener
    // at z. Null when it cannot be built.
    static GuildCheckPopup* open(engine::Node* opener, int type, int z = 200);

    bool init() override;
    void conformPopup(int type);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);
    // The row of the member whose sheet is open (GameManager::guildTargetUser).
    static bool findItem(const GameManager::sGuildUserInfo& row);

    int getPopupType() const { return popupType; }
    engine::Label* getBodyLabel() const { return bodyLabel; }
    engine::Sprite* getYesCover() const { return yesCover; }
    engine::Sprite* getNoCover() const { return noCover; }

    // The request a type sends on yes, and the replies it waits for (0: the type sends nothing).
    static int requestOf(int type);
    static int repliesOf(int type);

private:
    void confirm();
    void close();
    void answered(int code);
    // A change the server refused: its message on the opener, this popup closed.
    void refused();
    void created();
    void createRefused();

    SaveData savedata;
    Sound sound;
    OwnRequest request;

    engine::Sprite* frame = nullptr;
    engine::Sprite* yesCover = nullptr;
    engine::Sprite* noCover = nullptr;
    engine::Sprite* markSprite = nullptr;
    engine::Label* bodyLabel = nullptr;
    int popupType = 0;
    engine::Layer* contentLayer = nullptr;
};
