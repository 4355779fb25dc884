#pragma once

#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Event;
class Label;
class Ref;
class Sprite;
namespace extension {
class ScrollView;
}  // namespace extension
}  // namespace engine

// One guild notice in full over the board: its title, its body in a scrolling area sized by its
// lines, and the body's characters against the body limit. It sends nothing and only closes.
class GuildNoticePopup : public engine::Layer {
public:
    static GuildNoticePopup* create();

    const char* getTypeName() const override { return "GuildNoticePopup"; }
    bool init() override;
    void popupType(const std::string& title, const std::string& body);
    void onClickCloseBtn(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void scheduleFunction(float dt);

    engine::extension::ScrollView* bodyView() const { return view; }
    engine::Layer* bodyContainer() const { return container; }
    engine::Label* countText() const { return countLabel; }
    engine::Label* titleText() const { return titleLabel; }

private:
    void closePopup();

    SaveData savedata;
    Sound sound;
    engine::Sprite* background = nullptr;
    engine::extension::ScrollView* view = nullptr;
    engine::Layer* container = nullptr;
    int bodyLimit = 0;
    engine::Label* countLabel = nullptr;
    engine::Label* titleLabel = nullptr;
};
