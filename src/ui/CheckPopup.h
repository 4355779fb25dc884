#pragma once

#include <functional>
#include <string>

#include "core/SaveData.h"
#include "core/Sound.h"
#include "engine/base/CreateNode.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The general confirmation: a panel with a title, a wrapped body and one or two buttons whose
// texts the caller chooses, each reporting to its own callback (always with true). The caller
// passes ready-made texts; the dialog knows nothing of what it confirms. The back key closes it
// without a callback unless it is locked.
//
// While it is open it also serves the request that a callback or the screen beneath started:
// a retry chosen in the reload popup sends the request again, and a runner that gave up opens
// the reload popup.
class CheckPopup : public engine::Layer {
public:
    using Callback = std::function<void(bool)>;

    ENGINE_CREATE_FUNC(CheckPopup)

    CheckPopup() = default;
    ~CheckPopup() override;
    CheckPopup(const CheckPopup&) = delete;
    CheckPopup& operator=(const CheckPopup&) = delete;

    const char* getTypeName() const override { return "CheckPopup"; }

    bool init() override;
    // Title and text are shown as they are; the keys name the buttons' texts. Call once, after
    // init.
    void conformPopup(const std::string& title, const std::string& text, const Callback& confirmCallback,
                      bool oneButton, const std::string& confirmKey, const std::string& secondKey,
                      const Callback& secondCallback);
    // While locked the back key does nothing; the buttons still close the dialog.
    void lockPopup(bool flag) { m_lock = flag; }
    bool isLocked() const { return m_lock; }

    void onClickOkbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);
    void onClickClosebtn(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);
    void onClickCallBackbtn(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);
    void onKeyReleased(engine::KeyCode keyCode, engine::Event* event) override;
    void scheduleFunction(float dt);

    engine::Sprite* getPanel() const { return m_panel; }
    engine::Layer* getContentLayer() const { return m_content; }
    engine::ui::Button* getConfirmButton() const { return m_confirmButton; }
    engine::ui::Button* getSecondButton() const { return m_secondButton; }
    engine::Label* getTitleLabel() const { return m_title; }
    engine::Label* getBodyLabel() const { return m_body; }

private:
    engine::ui::Button* makeButton(const std::string& picture, const std::string& textKey, float x);
    // The button's tint follows the finger while it is held; answers whether it was released on it.
    bool followPress(engine::Ref* sender, engine::ui::Widget::TouchEventType eventType);
    void clearPendingMessage();
    void closePopup();

    SaveData savedata;
    Sound sound;
    Callback m_confirmCallback;
    Callback m_secondCallback;
    engine::Sprite* m_panel = nullptr;    // in the content layer
    engine::Layer* m_content = nullptr;   // a child of the dialog
    engine::ui::Button* m_confirmButton = nullptr;
    engine::ui::Button* m_secondButton = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_body = nullptr;
    bool m_lock = false;
};
