/*
 * Shows a string, its masked form or a placeholder in one label and edits it from keyboard
 * callbacks. Each change of text or look ends in refresh(), which rebuilds the label and resizes
 * the field to it. The attached flag gates keyboard input; it is set on attaching and cleared only
 * when the keyboard calls back that it has detached. Edits from the keyboard are reported to the
 * listener, while setString() changes the text silently.
 */
#include "engine/ui/TextField.h"

#include "engine/base/CreateNode.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Label.h"
#include "engine/ui/Keyboard.h"

namespace engine::ui {

TextField* TextField::create() { return createNode<TextField>(); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    return createNode<TextField>(placeholder, fontName, fontSize);
}

// The field can be destroyed while still attached, so the keyboard is told to drop it.
TextField::~TextField() { Keyboard::getInstance().forget(this); }

bool TextField::init() { return init("", "Arial", 20.f); }

bool TextField::init(const std::string& placeholder, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    m_placeholder = placeholder;
    m_label = Label::create("", fontName, fontSize);
    addChild(m_label, -1);
    setTouchEnabled(true);
    // The tap handling occupies the widget's own click listener.
    addClickEventListener([this](Ref*) { attachWithIME(); });
    refresh();
    return true;
}

void TextField::refresh() {
    if (!m_label) return;
    const bool empty = m_text.empty();
    std::string shown = m_text;
    if (m_password && !empty) {
        shown.clear();
        // One mark per code point, not per byte: three letters of which one takes two bytes still
        // show three marks. The placeholder is never masked.
        for (std::size_t i = 0, n = Utf8::length(m_text); i < n; ++i) shown += m_passwordStyle;
    }
    m_label->setString(empty ? m_placeholder : shown);
    m_label->setTextColor(empty ? m_placeholderColor : m_textColor);
    // The field is as large as what it shows.
    setRendererSize(m_label->getContentSize());
    // Comes after the size update, since the centre is taken from the new content size.
    m_label->setPosition(Vec2(getContentSize().width / 2.f, getContentSize().height / 2.f));
}

void TextField::report(EventType type) {
    ccTextFieldCallback callback = m_callback;
    // Keeps the field alive if the listener releases it.
    RefPtr<TextField> keep(this);
    if (callback) callback(this, type);
}

void TextField::setString(const std::string& text) {
    // A limit of zero or less counts as no limit, here and while typing.
    m_text = m_maxLengthEnabled && m_maxLength > 0 ? Utf8::prefix(text, static_cast<std::size_t>(m_maxLength)) : text;
    refresh();
}

int TextField::getStringLength() const { return static_cast<int>(Utf8::length(m_text)); }

void TextField::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refresh();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    m_placeholderColor = color;
    refresh();
}

void TextField::setTextColor(const Color4B& color) {
    m_textColor = color;
    refresh();
}

void TextField::setFontSize(float size) {
    if (m_label->getLabelType() == Label::Type::TTF) {
        TTFConfig config = m_label->getTTFConfig();
        config.fontSize = size;
        m_label->setTTFConfig(config);
    } else {
        m_label->setSystemFontSize(size);
    }
    refresh();
}

void TextField::setFontName(const std::string& name) {
    float size = m_label->getFontSize();
    // A dot marks a font file name, as in "name.ttf"; a name without one is taken as a system
    // font. The size is carried over.
    if (name.find('.') != std::string::npos)
        m_label->initWithTTF(m_label->getString(), name, size);
    else
        m_label->initWithSystemFont(m_label->getString(), name, size);
    refresh();
}

void TextField::setPasswordEnabled(bool enabled) {
    m_password = enabled;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& style) {
    // Anything but exactly one code point is ignored, which keeps the masked text as long as the
    // real one.
    if (Utf8::length(style) != 1) return;
    m_passwordStyle = style;
    refresh();
}

bool TextField::hitTest(const Vec2& worldPoint) const {
    if (!m_touchAreaEnabled) return Widget::hitTest(worldPoint);
    const Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // The box may reach outside the field: a 200 x 60 touch size on a 100 x 20 field covers x from
    // -50 to 150 and y from -20 to 40.
    const Rect area(size.width / 2.f - m_touchSize.width / 2.f, size.height / 2.f - m_touchSize.height / 2.f,
                    m_touchSize.width, m_touchSize.height);
    return area.containsPoint(local);
}

void TextField::attachWithIME() {
    // A repeated tap while attached neither attaches nor reports again.
    if (m_attached || !isEnabled()) return;
    Keyboard::getInstance().attach(this);
    m_attached = true;
    report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!m_attached) return;
    // The flag and the report are left to keyboardDetached().
    Keyboard::getInstance().detach(this);
}

void TextField::keyboardDetached() {
    if (!m_attached) return;
    m_attached = false;
    // The flag is cleared and the keyboard released before the report, so a listener may attach
    // again from it.
    Keyboard::getInstance().forget(this);
    report(EventType::DETACH_WITH_IME);
}

void TextField::keyboardInsertText(const std::string& text) {
    if (!m_attached) return;
    std::string typed;
    for (char32_t cp : Utf8::decode(text))
        if (cp != '\n' && cp != '\r') Utf8::append(cp, typed);
    if (m_maxLengthEnabled && m_maxLength > 0) {
        std::size_t have = Utf8::length(m_text);
        // Tested before subtracting, as the unsigned difference would wrap when the text is
        // already over the limit. With a limit of 10 and 8 present, typing "abcd" adds "ab".
        std::size_t room = have >= static_cast<std::size_t>(m_maxLength) ? 0 : m_maxLength - have;
        typed = Utf8::prefix(typed, room);
    }
    // Input of line breaks alone, or into a full field, changes and reports nothing.
    if (typed.empty()) return;
    m_text += typed;
    refresh();
    report(EventType::INSERT_TEXT);
}

void TextField::keyboardDeleteBackward() {
    if (!m_attached || m_text.empty()) return;
    // Decoded first so that a whole code point goes, not just its last byte.
    std::u32string cps = Utf8::decode(m_text);
    cps.pop_back();
    m_text = Utf8::encode(cps);
    refresh();
    report(EventType::DELETE_BACKWARD);
}

void TextField::keyboardReturn() { detachWithIME(); }

void TextField::onExit() {
    // A field leaving the scene must not go on receiving typed text.
    detachWithIME();
    Widget::onExit();
}

}  // namespace engine::ui
