#pragma once

#include "core/SaveData.h"
#include "engine/base/CreateNode.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

namespace engine {
class Event;
class Sprite;
class Touch;
}  // namespace engine

// The developer panel "Cheat Popup": thirty-four buttons, each asking the test game server to
// apply its test code to the account (request 1000: the code, then the account loaded again),
// after which the town's top bar is redrawn and a yellow banner says what was done. The town's
// test button, which stands only in a developer build, adds it at (0, 0), z-order 20000; its
// back button (tag 1000) and the back key close it. Outside a developer build it sends nothing.
class testPopup final : public engine::Layer {
public:
    using TouchEventType = engine::ui::Widget::TouchEventType;

    static constexpr int kCodes = 34;
    static constexpr int kBackTag = 1000;
    static constexpr int kRequest = 1000;

    ENGINE_CREATE_FUNC(testPopup)

    testPopup() { setName("testPopup"); }
    ~testPopup() override;
    testPopup(const testPopup&) = delete;
    testPopup& operator=(const testPopup&) = delete;

    const char* getTypeName() const override { return "testPopup"; }

    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    void onClickTestCode(engine::Ref* sender, TouchEventType type);
    void scheduleFunction(float dt);

    // The button's label and the banner after its reply, for codes 1 to 34 (empty otherwise).
    static const char* labelOf(int code);
    static const char* bannerOf(int code);

    engine::Layer* board() const { return m_board; }
    engine::Sprite* coverPicture() const { return m_cover; }

private:
    void finishRequest();
    void failRequest();

    SaveData data;
    engine::Sprite* m_cover = nullptr;
    engine::Layer* m_board = nullptr;
};
