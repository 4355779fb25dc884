/*
 * A text field drawn by two labels over optional background pictures and edited through the shared
 * Keyboard. A click opens the keyboard, which then sends typed text, deletions and the return key
 * to the keyboard methods here; these act only while m_editing is set. Typed text is filtered by
 * the input mode, cut to the maximum length, stored in m_text and reported to the delegate.
 * refreshLabels() derives what is shown from the fields, so the setters that affect text or layout
 * change a field and call it. Editing ends in endEditing(), whether by the return key or by the
 * keyboard being detached.
 */
#include "engine/ui/EditBox.h"

#include <algorithm>

#include "engine/base/CreateNode.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Keyboard.h"

namespace engine::ui {

namespace {

constexpr int kBackgroundZ = -2;
constexpr int kTextZ = -1;
const char* const kPasswordDot = "\xE2\x97\x8F";

// An empty name gives null, which the box takes as having no picture for that state.
Scale9Sprite* pictureOf(const std::string& file, TextureResType type) {
    if (file.empty()) return nullptr;
    return type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(file) : Scale9Sprite::create(file);
}

// The box's plain init() runs first because it makes the labels that the second step lays out when
// it sets the size. If it fails, the second step is skipped.
template <typename Init>
EditBox* make(Init init) {
    return createNodeWith<EditBox>([&](EditBox* box) { return box->init() && init(box); });
}

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed, Scale9Sprite* disabled) {
    return make([&](EditBox* b) { return b->initWithSizeAndBackgroundSprite(size, normal, pressed, disabled); });
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, TextureResType type) {
    return create(size, normalImage, "", "", type);
}

EditBox* EditBox::create(const Size& size, const std::string& normalImage, const std::string& pressedImage,
                         const std::string& disabledImage, TextureResType type) {
    return make([&](EditBox* b) {
        return b->initWithSizeAndBackgroundSprite(size, pictureOf(normalImage, type), pictureOf(pressedImage, type),
                                                  pictureOf(disabledImage, type));
    });
}

// The keyboard is shared and outlives the box, so it must not be left holding a box that is gone.
EditBox::~EditBox() { Keyboard::getInstance().forget(this); }

bool EditBox::init() {
    if (!Widget::init()) return false;
    // The size is the one given by the owner and does not follow the text or the pictures.
    ignoreContentAdaptWithSize(false);
    m_textLabel = Label::create("", m_fontName, m_fontSize);
    m_placeholderLabel = Label::create("", m_fontName, m_fontSize);
    for (Label* label : {m_textLabel, m_placeholderLabel}) {
        label->setAnchorPoint(Vec2(0, 0.5f));
        label->setOverflow(Label::Overflow::CLAMP);
        addChild(label, kTextZ);
    }
    m_placeholderLabel->setTextColor(m_placeholderColor);
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { openKeyboard(); });
    return true;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* normal, Scale9Sprite* pressed,
                                              Scale9Sprite* disabled) {
    // Stored before setContentSize() below, so that the size change finds the pictures to stretch
    // and centre.
    m_normal = normal;
    m_pressed = pressed;
    m_disabled = disabled;
    for (Scale9Sprite* s : {normal, pressed, disabled}) {
        if (!s) continue;
        s->setScale9Enabled(true);
        addChild(s, kBackgroundZ);
    }
    setContentSize(size);
    onPressStateChangedToNormal();
    return true;
}

// ---- look

void EditBox::onSizeChanged() {
    const Size& size = getContentSize();
    for (Scale9Sprite* s : {m_normal, m_pressed, m_disabled}) {
        if (!s) continue;
        s->setPreferredSize(size);
        s->setPosition(Vec2(size.width / 2.f, size.height / 2.f));
    }
    refreshLabels();
}

void EditBox::refreshLabels() {
    // The setters and size changes may come before init() has made the labels. The fields keep
    // their values until a later refresh.
    if (!m_textLabel) return;
    const Size& size = getContentSize();
    // A box narrower than its two paddings gives 0, not a negative width.
    const float inner = std::max(0.f, size.width - 2.f * TEXT_PADDING);
    const bool multiLine = m_inputMode == InputMode::ANY;
    std::string shown = m_text;
    // Only the shown copy is masked, one dot for each character rather than each byte; m_text
    // keeps the real text for the owner and the delegate.
    if (m_inputFlag == InputFlag::PASSWORD) {
        shown.clear();
        for (std::size_t i = 0, n = Utf8::length(m_text); i < n; ++i) shown += kPasswordDot;
    }
    m_textLabel->setString(shown);
    m_placeholderLabel->setString(m_placeholder);
    // One line runs on as long as the text; many lines wrap inside the box from its top.
    float anchorX = 0.f, x = TEXT_PADDING;
    // The anchor moves with the position, so the line grows the right way as text is typed:
    // centred in a box 200 wide, it sits at x 100 with anchor 0.5 and spreads to both sides. Many
    // lines stay at the left padding, and setAlignment() below aligns them within the label's
    // width.
    if (!multiLine && m_alignment == TextHAlignment::CENTER) anchorX = 0.5f, x = size.width / 2.f;
    if (!multiLine && m_alignment == TextHAlignment::RIGHT) anchorX = 1.f, x = size.width - TEXT_PADDING;
    for (Label* label : {m_textLabel, m_placeholderLabel}) {
        label->setDimensions(multiLine ? inner : 0.f, multiLine ? size.height : 0.f);
        label->setAlignment(m_alignment, multiLine ? TextVAlignment::TOP : TextVAlignment::CENTER);
        label->setAnchorPoint(Vec2(anchorX, 0.5f));
        label->setPosition(Vec2(x, size.height / 2.f));
    }
    // Exactly one of the two labels shows, decided by the stored text.
    m_textLabel->setVisible(!m_text.empty());
    m_placeholderLabel->setVisible(m_text.empty());
}

void EditBox::onPressStateChangedToNormal() {
    if (m_normal) m_normal->setVisible(true);
    if (m_pressed) m_pressed->setVisible(false);
    if (m_disabled) m_disabled->setVisible(false);
}

void EditBox::onPressStateChangedToPressed() {
    // Without a pressed picture the box keeps the look it has; there is no tint to fall back on as
    // in Button. The disabled state works the same way.
    if (!m_pressed) return;
    m_pressed->setVisible(true);
    if (m_normal) m_normal->setVisible(false);
    if (m_disabled) m_disabled->setVisible(false);
}

void EditBox::onPressStateChangedToDisabled() {
    if (!m_disabled) return;
    m_disabled->setVisible(true);
    if (m_normal) m_normal->setVisible(false);
    if (m_pressed) m_pressed->setVisible(false);
}

// ---- settings

void EditBox::setText(const std::string& text) {
    // Taken as it is: the input mode's filter, the maximum length and editBoxTextChanged() apply
    // to typed text, not to text set here.
    m_text = text;
    refreshLabels();
}

void EditBox::setFont(const std::string& fontName, float fontSize) {
    m_fontName = fontName;
    m_fontSize = fontSize;
    if (!m_textLabel) return;
    // A dot in the name is taken as the mark of a font file, so "Title.ttf" is loaded as TTF.
    if (m_textLabel->getLabelType() == Label::Type::TTF || fontName.find('.') != std::string::npos)
        m_textLabel->initWithTTF(m_textLabel->getString(), fontName, fontSize);
    else
        m_textLabel->initWithSystemFont(m_textLabel->getString(), fontName, fontSize);
    // The placeholder follows the text's font until setPlaceholderFont() gives it one of its own.
    if (!m_placeholderFontSet) {
        m_placeholderFontName = fontName;
        m_placeholderFontSize = fontSize;
        if (fontName.find('.') != std::string::npos)
            m_placeholderLabel->initWithTTF(m_placeholder, fontName, fontSize);
        else
            m_placeholderLabel->initWithSystemFont(m_placeholder, fontName, fontSize);
    }
    refreshLabels();
}

void EditBox::setFontColor(const Color4B& color) {
    m_fontColor = color;
    if (m_textLabel) m_textLabel->setTextColor(color);
}

void EditBox::setPlaceHolder(const std::string& text) {
    m_placeholder = text;
    refreshLabels();
}

void EditBox::setPlaceholderFont(const std::string& fontName, float fontSize) {
    // Set before the label is looked at, so a font given before init() also stops setFont() from
    // replacing it.
    m_placeholderFontSet = true;
    m_placeholderFontName = fontName;
    m_placeholderFontSize = fontSize;
    if (!m_placeholderLabel) return;
    if (fontName.find('.') != std::string::npos)
        m_placeholderLabel->initWithTTF(m_placeholder, fontName, fontSize);
    else
        m_placeholderLabel->initWithSystemFont(m_placeholder, fontName, fontSize);
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    m_placeholderColor = color;
    if (m_placeholderLabel) m_placeholderLabel->setTextColor(color);
}

void EditBox::setInputMode(InputMode mode) {
    // Affects the layout and what is typed from now on; text already held is not filtered again.
    m_inputMode = mode;
    refreshLabels();
}

void EditBox::setInputFlag(InputFlag flag) {
    m_inputFlag = flag;
    refreshLabels();
}

void EditBox::setTextHorizontalAlignment(TextHAlignment alignment) {
    m_alignment = alignment;
    refreshLabels();
}

// ---- editing

void EditBox::openKeyboard() {
    if (m_editing || !isEnabled()) return;
    // Comes before m_editing is set: if attaching calls keyboardDetached() on this box, no end is
    // reported for an edit that has not begun.
    Keyboard::getInstance().attach(this);
    m_editing = true;
    // The delegate may remove the box from its parent, so a reference is held until the call is
    // over.
    RefPtr<EditBox> keep(this);
    if (m_delegate) m_delegate->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    // m_editing is not cleared here: that is left to endEditing(), reached through
    // keyboardDetached().
    if (!m_editing) return;
    Keyboard::getInstance().detach(this);
}

void EditBox::keyboardDetached() {
    // The test keeps the delegate from hearing of the end twice when the return key has already
    // ended the edit.
    if (m_editing) endEditing(EditBoxDelegate::EditBoxEndAction::UNKNOWN);
}

void EditBox::endEditing(EditBoxDelegate::EditBoxEndAction action) {
    // Cleared before anything else is called, so that a keyboardDetached() arriving meanwhile does
    // nothing and the delegate may open the keyboard again from its callbacks.
    m_editing = false;
    Keyboard::getInstance().forget(this);
    RefPtr<EditBox> keep(this);
    if (!m_delegate) return;
    // A copy, so that the calls below go to the same delegate even if one of them changes
    // m_delegate.
    EditBoxDelegate* delegate = m_delegate;
    delegate->editBoxEditingDidEnd(this);
    delegate->editBoxEditingDidEndWithAction(this, action);
    if (action == EditBoxDelegate::EditBoxEndAction::RETURN) delegate->editBoxReturn(this);
}

// Goes by whole code points, so a character of several bytes is kept or dropped as one. In NUMERIC
// mode "12a-3" becomes "123".
std::string EditBox::filter(const std::string& typed) const {
    std::string out;
    for (char32_t cp : Utf8::decode(typed)) {
        bool keep = true;
        switch (m_inputMode) {
            case InputMode::NUMERIC: keep = cp >= '0' && cp <= '9'; break;
            case InputMode::DECIMAL: keep = (cp >= '0' && cp <= '9') || cp == '.'; break;
            case InputMode::PHONE_NUMBER:
                keep = (cp >= '0' && cp <= '9') || cp == '+' || cp == '*' || cp == '#' || cp == '(' || cp == ')' ||
                       cp == '-' || cp == ' ';
                break;
            // Line feeds stay, as this is the mode with many lines, and a "\r\n" pair becomes a
            // single "\n". The default case drops both to keep the text on one line.
            case InputMode::ANY: keep = cp != '\r'; break;
            default: keep = cp != '\n' && cp != '\r'; break;
        }
        if (keep) Utf8::append(cp, out);
    }
    return out;
}

void EditBox::changeTypedText(const std::string& text) {
    // Text that comes out the same is not reported as a change.
    if (text == m_text) return;
    m_text = text;
    // The labels are brought up to date before the delegate hears of the change.
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (m_delegate) m_delegate->editBoxTextChanged(this, m_text);
}

void EditBox::keyboardInsertText(const std::string& text) {
    if (!m_editing) return;
    // Filtered before the limit is applied, so dropped characters use up no room.
    std::string typed = filter(text);
    if (m_maxLength > 0) {
        std::size_t have = Utf8::length(m_text);
        // With a limit of 10 and 8 characters held, room is 2 and a paste of 5 keeps its first 2.
        // Text from setText() may already be over the limit; room is then 0, where the unsigned
        // subtraction would wrap to a huge number. A limit of 0 or less means none.
        std::size_t room = have >= static_cast<std::size_t>(m_maxLength) ? 0 : m_maxLength - have;
        typed = Utf8::prefix(typed, room);
    }
    if (typed.empty()) return;
    changeTypedText(m_text + typed);
}

void EditBox::keyboardDeleteBackward() {
    if (!m_editing || m_text.empty()) return;
    // Decoded so that one press takes a whole code point: cutting the last byte of a two-byte
    // character would leave broken UTF-8.
    std::u32string cps = Utf8::decode(m_text);
    cps.pop_back();
    changeTypedText(Utf8::encode(cps));
}

void EditBox::keyboardReturn() {
    if (!m_editing) return;
    if (m_inputMode == InputMode::ANY) {
        // Goes the way of typed text, so the new line counts towards the maximum length and is
        // dropped when there is no room. Editing goes on.
        keyboardInsertText("\n");
        return;
    }
    endEditing(EditBoxDelegate::EditBoxEndAction::RETURN);
}

void EditBox::onExit() {
    // A box leaving the scene ends its edit first, while it is still set up, so the keyboard does
    // not go on typing into it.
    closeKeyboard();
    Widget::onExit();
}

}  // namespace engine::ui
