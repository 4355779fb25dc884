#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/KeyboardClient.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

// A text entry box: a nine-slice background of the given size, the text (or, while it is empty,
// the placeholder) inside it, and the on-screen keyboard when the player taps it.
//
// Typing goes through the keyboard (ui::Keyboard; tests type with the harness): the input mode
// filters what is typed (NUMERIC digits, DECIMAL digits and ".", PHONE_NUMBER digits and "+*#()-
// ", ANY alone keeps line breaks: its return key types one), the maximum length (in code points;
// 0 or less: none) cuts what does not fit, and each change reaches the delegate with the whole
// text. The return key of the other modes ends editing: editBoxEditingDidEnd,
// editBoxEditingDidEndWithAction(RETURN), editBoxReturn. Closing the keyboard otherwise, or
// opening it for another box, ends with editBoxEditingDidEnd and the action UNKNOWN. Text set by
// the program reaches no delegate call. A password box shows one dot per code point.
class EditBox : public Widget, public KeyboardClient {
public:
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD, SENSITIVE, INITIAL_CAPS_WORD, INITIAL_CAPS_SENTENCE, INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };

    static constexpr float TEXT_PADDING = 5.f;

    static EditBox* create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed = nullptr,
                           Scale9Sprite* disabled = nullptr);
    static EditBox* create(const Size& size, const std::string& normalImage,
                           TextureResType type = TextureResType::LOCAL);
    static EditBox* create(const Size& size, const std::string& normalImage, const std::string& pressedImage,
                           const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    ~EditBox() override;
    bool init() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                         Scale9Sprite* disabled);
    const char* getTypeName() const override { return "EditBox"; }

    void setDelegate(EditBoxDelegate* delegate) { m_delegate = delegate; }
    EditBoxDelegate* getDelegate() const { return m_delegate; }

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setFont(const std::string& fontName, float fontSize);
    void setFontName(const std::string& fontName) { setFont(fontName, m_fontSize); }
    void setFontSize(float fontSize) { setFont(m_fontName, fontSize); }
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    void setFontColor(const Color3B& color) { setFontColor(Color4B(color)); }
    void setFontColor(const Color4B& color);
    const Color4B& getFontColor() const { return m_fontColor; }

    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return m_placeholder; }
    // Until set, the placeholder uses the text's font.
    void setPlaceholderFont(const std::string& fontName, float fontSize);
    void setPlaceholderFontName(const std::string& fontName) { setPlaceholderFont(fontName, m_placeholderFontSize); }
    void setPlaceholderFontSize(float fontSize) { setPlaceholderFont(m_placeholderFontName, fontSize); }
    void setPlaceholderFontColor(const Color3B& color) { setPlaceholderFontColor(Color4B(color)); }
    void setPlaceholderFontColor(const Color4B& color);
    const Color4B& getPlaceholderFontColor() const { return m_placeholderColor; }

    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return m_inputMode; }
    void setInputFlag(InputFlag flag);
    InputFlag getInputFlag() const { return m_inputFlag; }
    void setReturnType(KeyboardReturnType type) { m_returnType = type; }
    KeyboardReturnType getReturnType() const { return m_returnType; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return m_alignment; }

    // The keyboard for this box (editing begins), and closing it (editing ends).
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return m_editing; }

    // What the box shows: the text (dots for a password) or the placeholder.
    Label* getTextLabel() const { return m_textLabel; }
    Label* getPlaceholderLabel() const { return m_placeholderLabel; }
    Scale9Sprite* getBackgroundSprite() const { return m_normal; }

    // ---- the keyboard's side
    void keyboardInsertText(const std::string& text) override;
    void keyboardDeleteBackward() override;
    void keyboardReturn() override;
    void keyboardDetached() override;

    void onExit() override;

protected:
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    void endEditing(EditBoxDelegate::EditBoxEndAction action);
    void changeTypedText(const std::string& text);
    void refreshLabels();
    std::string filter(const std::string& typed) const;

    EditBoxDelegate* m_delegate = nullptr;
    Scale9Sprite* m_normal = nullptr;  // children
    Scale9Sprite* m_pressed = nullptr;
    Scale9Sprite* m_disabled = nullptr;
    Label* m_textLabel = nullptr;
    Label* m_placeholderLabel = nullptr;

    std::string m_text;
    std::string m_placeholder;
    std::string m_fontName = "Arial";
    float m_fontSize = 20.f;
    Color4B m_fontColor = Color4B::WHITE;
    std::string m_placeholderFontName = "Arial";
    float m_placeholderFontSize = 20.f;
    bool m_placeholderFontSet = false;
    Color4B m_placeholderColor{170, 170, 170, 255};
    int m_maxLength = 0;
    InputMode m_inputMode = InputMode::SINGLE_LINE;
    InputFlag m_inputFlag = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType m_returnType = KeyboardReturnType::DEFAULT;
    TextHAlignment m_alignment = TextHAlignment::LEFT;
    bool m_editing = false;
};

}  // namespace engine::ui
