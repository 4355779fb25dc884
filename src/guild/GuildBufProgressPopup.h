#pragma once

#include <vector>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"
#include "guild/GuildBufPopup.h"

namespace engine {
class Event;
class Label;
class Scale9Sprite;
class Sprite;
class Touch;
}  // namespace engine

// How far the guild has come on one buff: a bar filled by the guild's donation against the
// buff's last threshold, a marker and a "%d%%" label (white once reached, grey before) at each
// level's threshold, and the gold still needed for the next level. Read-only; the buff screen
// opens it from a buff icon, whose tag (101 to 103) it leaves in `GameManager::guildReplyValue`.
class GuildBufProgressPopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;
    using sBufInfoStruct = GuildBufPopup::sBufInfoStruct;
    using sBufShopStruct = GuildBufPopup::sBufShopStruct;

    static constexpr int kFirstIconTag = 101;
    static constexpr float kFillHeight = 37.f;

    ENGINE_CREATE_FUNC(GuildBufProgressPopup)

    GuildBufProgressPopup() = default;
    ~GuildBufProgressPopup() override;
    GuildBufProgressPopup(const GuildBufProgressPopup&) = delete;
    GuildBufProgressPopup& operator=(const GuildBufProgressPopup&) = delete;

    const char* getTypeName() const override { return "GuildBufProgressPopup"; }

    bool init() override;
    void onClickCloseBtn(engine::Ref* sender, TouchEventType type);
    void scheduleFunction(float dt);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    int shownBuff() const { return bufIndex; }
    engine::Sprite* fill() const { return barFill; }
    // The full width of the fill picture, as the markers are placed against it.
    int fullWidth() const { return fillWidth; }
    const std::vector<engine::Sprite*>& markers() const { return levelMarkers; }
    const std::vector<engine::Label*>& labels() const { return levelLabels; }
    engine::Label* neededLabel() const { return needed; }

private:
    void buildBar();
    void closePopup();

    SaveData savedata;
    Sound sound;
    std::vector<sBufShopStruct> bufList;
    engine::Scale9Sprite* background = nullptr;
    engine::Sprite* closeCover = nullptr;
    int bufIndex = 0;
    engine::Sprite* barFill = nullptr;
    int fillWidth = 0;
    std::vector<engine::Sprite*> levelMarkers;
    std::vector<engine::Label*> levelLabels;
    engine::Label* needed = nullptr;
};
