#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"
#include "engine/ui/KeyboardClient.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A text field without a box: its text (or placeholder) as a label, typed into through the
// on-screen keyboard, which a tap on the field attaches (or attachWithIME). Reports
// ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT and DELETE_BACKWARD. The return key detaches.
// With the maximum length on, typing stops at that many code points.
class TextField : public Widget, public KeyboardClient {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref* sender, EventType type)>;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    ~TextField() override;
    bool init() override;
    bool init(const std::string& placeholder, const std::string& fontName, float fontSize);
    const char* getTypeName() const override { return "TextField"; }

    void setString(const std::string& text);
    const std::string& getString() const { return m_text; }
    int getStringLength() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    void setTextColor(const Color4B& color);
    void setFontSize(float size);
    void setFontName(const std::string& name);
    void setMaxLengthEnabled(bool enabled) { m_maxLengthEnabled = enabled; }
    bool isMaxLengthEnabled() const { return m_maxLengthEnabled; }
    void setMaxLength(int length) { m_maxLength = length; }
    int getMaxLength() const { return m_maxLength; }
    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return m_password; }
    // What a password shows per code point ("*" unless set).
    void setPasswordStyleText(const std::string& style);
    void addEventListener(const ccTextFieldCallback& callback) { m_callback = callback; }

    void attachWithIME();
    void detachWithIME();
    bool getAttachWithIME() const { return m_attached; }

    Label* getRenderer() const { return m_label; }

    // With the touch area on, a touch hits the field within a box of the touch size centred on
    // the field instead of within its text.
    void setTouchAreaEnabled(bool enabled) { m_touchAreaEnabled = enabled; }
    bool isTouchAreaEnabled() const { return m_touchAreaEnabled; }
    void setTouchSize(const Size& size) { m_touchSize = size; }
    const Size& getTouchSize() const { return m_touchSize; }
    bool hitTest(const Vec2& worldPoint) const override;

    void keyboardInsertText(const std::string& text) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override;
    void keyboardDetached() override;

    void onExit() override;

private:
    void refresh();
    void report(EventType type);

    Label* m_label = nullptr;  // child
    std::string m_text;
    std::string m_placeholder;
    Color4B m_textColor = Color4B::WHITE;
    Color4B m_placeholderColor{170, 170, 170, 255};
    bool m_maxLengthEnabled = false;
    int m_maxLength = 10;
    bool m_password = false;
    std::string m_passwordStyle = "*";
    bool m_attached = false;
    bool m_touchAreaEnabled = false;
    Size m_touchSize;
    ccTextFieldCallback m_callback;
};

}  // namespace engine::ui
