#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

// The guild's one-button notice: a fixed title, one text and OK. It announces an acknowledged
// membership change (types 1 to 4), the finder's refusal while an application waits (5) and a
// store promotion's result (6 to 8; 0 with the opener's text). Its tick keeps the back-key guard
// and the reload handling of a running request alive while it is open.
class GuildOKPopup final : public engine::Layer {
public:
    enum EPopupType {
        TYPE_TEXT = 0,
        TYPE_JOINED = 1,
        TYPE_ENDED = 2,
        TYPE_ENDED_OTHER = 3,
        TYPE_MASTER = 4,
        TYPE_PENDING = 5,
        TYPE_PACK1 = 6,
        TYPE_PACK3 = 7,
        TYPE_DIA500 = 8,
    };

    ENGINE_CREATE_FUNC(GuildOKPopup)

    // Creates, builds and adds a notice at (0, 0) on the parent; null when it could not be made.
    static GuildOKPopup* openOn(engine::Node* parent, int type, const std::string& text, int z);
    // The text key of a type, empty for a type without one.
    static const char* textKey(int type);

    GuildOKPopup() = default;
    ~GuildOKPopup() override;

    const char* getTypeName() const override { return "GuildOKPopup"; }

    bool init() override;
    void conformPopup(int type, const std::string& text);
    void onClickOkbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void scheduleFunction(float dt);

    int getPopupType() const { return popupType; }
    engine::Label* getBodyLabel() const { return bodyLabel; }

private:
    void close();

    engine::Layer* contentLayer = nullptr;
    engine::Sprite* panel = nullptr;
    engine::Label* bodyLabel = nullptr;
    int popupType = 0;
    SaveData savedata;
    Sound sound;
};
