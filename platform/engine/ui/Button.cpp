/*
 * Keeps up to three pictures and an optional title as child nodes of a touch widget, fits them to
 * its size and shows those that suit the press state. Loading a picture, switching nine-slicing or
 * putting in a title label ends in onSizeChanged(), which settles the size, lays out the children
 * and then applies the current state's look again. That last step makes a child replaced in the
 * middle of a press look right at once. The pictures and the title may each be null, and the state
 * methods then fall back on what is there.
 */
#include "engine/ui/Button.h"

#include "engine/base/CreateNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

namespace {
constexpr int kRendererZ = -2;
// One above the pictures, so the title is drawn over whichever of them is visible.
constexpr int kTitleZ = -1;
const Color3B kDisabledGrey(128, 128, 128);
}  // namespace

Button* Button::create() { return createNode<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    return createNode<Button>(normal, pressed, disabled, type);
}

bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled, type);
    return true;
}

// The old picture leaves the children first, so the caller must store the result over its pointer,
// null included. Null means an empty name or a picture that could not be made, and the state then
// falls back as if it had none.
Scale9Sprite* Button::loadRenderer(Scale9Sprite* current, const std::string& file, TextureResType type) {
    if (current) removeChild(current, true);
    if (file.empty()) return nullptr;
    Scale9Sprite* sprite =
        type == TextureResType::PLIST ? Scale9Sprite::createWithSpriteFrameName(file) : Scale9Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setScale9Enabled(m_scale9);
    // Insets with an empty size are held back, so the sprite keeps its own.
    if (m_scale9 && !m_capInsets.size.empty()) sprite->setCapInsets(m_capInsets);
    addChild(sprite, kRendererZ);
    return sprite;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // The three pictures, then the size and the state's look once for all of them.
    m_normalFile = normal;
    m_normal = loadRenderer(m_normal, normal, type);
    // The size follows the normal picture alone, so it can be settled before the other two are
    // loaded.
    adaptSize();
    m_pressedFile = pressed;
    m_pressed = loadRenderer(m_pressed, pressed, type);
    m_disabledFile = disabled;
    m_disabled = loadRenderer(m_disabled, disabled, type);
    onSizeChanged();
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    m_normalFile = file;
    m_normal = loadRenderer(m_normal, file, type);
    adaptSize();
    onSizeChanged();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    m_pressedFile = file;
    m_pressed = loadRenderer(m_pressed, file, type);
    onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    m_disabledFile = file;
    m_disabled = loadRenderer(m_disabled, file, type);
    onSizeChanged();
}

void Button::setScale9Enabled(bool enabled) {
    if (m_scale9 == enabled) return;
    m_scale9 = enabled;
    for (Scale9Sprite* r : {m_normal, m_pressed, m_disabled})
        if (r) r->setScale9Enabled(enabled);
    // Nine-sliced pictures stretch to a given size, so the button stops taking its size from its
    // content. Turning nine-slicing off does not undo this.
    if (enabled) ignoreContentAdaptWithSize(false);
    adaptSize();
    onSizeChanged();
}

void Button::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    for (Scale9Sprite* r : {m_normal, m_pressed, m_disabled})
        if (r) r->setCapInsets(capInsets);
}

// Without a normal picture the title gives the size, so a button of text alone is as large as its
// label; with neither, the size is a default one.
Size Button::getVirtualRendererSize() const {
    if (m_normal) return m_normal->getOriginalSize();
    if (m_title) return m_title->getContentSize();
    return Size();
}

void Button::adaptSize() {
    if (isIgnoreContentAdaptWithSize() && !m_scale9) setRendererSize(getVirtualRendererSize());
}

void Button::onSizeChanged() {
    // Must come before the size is read below, or the children would be laid out for the old one.
    adaptSize();
    const Size& size = getContentSize();
    Vec2 centre(size.width / 2.f, size.height / 2.f);
    for (Scale9Sprite* r : {m_normal, m_pressed, m_disabled}) {
        if (!r) continue;
        r->setPreferredSize(size);
        r->setPosition(centre);
    }
    if (m_title) m_title->setPosition(centre);
    // Keep the look of the current state.
    if (!isBright())
        onPressStateChangedToDisabled();
    else if (isHighlighted())
        onPressStateChangedToPressed();
    else
        onPressStateChangedToNormal();
}

// Scales the children and not the button, so a press leaves the button's own scale alone. The
// title is scaled with the pictures to stay in proportion.
void Button::setRenderersScale(float scale) {
    for (Scale9Sprite* r : {m_normal, m_pressed, m_disabled})
        if (r) r->setScale(scale);
    if (m_title) m_title->setScale(scale);
}

void Button::onPressStateChangedToNormal() {
    if (m_normal) {
        m_normal->setVisible(true);
        // Takes off the tint or the grey that the other two states may have left on this picture.
        m_normal->setColor(Color3B::WHITE);
    }
    if (m_pressed) m_pressed->setVisible(false);
    if (m_disabled) m_disabled->setVisible(false);
    setRenderersScale(1.f);
}

void Button::onPressStateChangedToPressed() {
    if (m_pressed) {
        m_pressed->setVisible(true);
        if (m_normal) m_normal->setVisible(false);
    } else if (m_normal) {
        // The disabled state may have hidden the normal picture, so it is shown again before it is
        // tinted.
        m_normal->setVisible(true);
        m_normal->setColor(m_pressedTint);
    }
    if (m_disabled) m_disabled->setVisible(false);
    // A zoom scale of 0.25 gives 1.25 here, and a negative one such as -0.1 shrinks the children
    // to 0.9.
    setRenderersScale(m_pressedAction ? 1.f + m_zoomScale : 1.f);
}

void Button::onPressStateChangedToDisabled() {
    if (m_disabled) {
        m_disabled->setVisible(true);
        if (m_normal) m_normal->setVisible(false);
    } else if (m_normal) {
        m_normal->setVisible(true);
        m_normal->setColor(kDisabledGrey);
    }
    if (m_pressed) m_pressed->setVisible(false);
    setRenderersScale(1.f);
}

// ---- title

Label* Button::getTitleLabel() {
    if (!m_title) {
        m_title = Label::create("", m_titleFontName, m_titleFontSize);
        m_title->setColor(m_titleColor);
        addChild(m_title, kTitleZ);
        // Centres the new label and gives it the scale of the current state; m_title must be set
        // by now for that.
        onSizeChanged();
    }
    return m_title;
}

void Button::setTitleLabel(Label* label) {
    // Without this test, setting the same label again would remove it from the children before
    // adding it back.
    if (label == m_title) return;
    if (m_title) removeChild(m_title, true);
    m_title = label;
    if (label) {
        addChild(label, kTitleZ);
        onSizeChanged();
    }
}

void Button::setTitleText(const std::string& text) {
    // Clearing the text of a button without a title does not make a label just to hold nothing.
    if (text.empty() && !m_title) return;
    getTitleLabel()->setString(text);
    // Matters when there is no normal picture, as the size then follows the title's.
    adaptSize();
}

std::string Button::getTitleText() const { return m_title ? m_title->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) {
    m_titleColor = color;
    if (m_title) m_title->setColor(color);
}

Color3B Button::getTitleColor() const { return m_title ? m_title->getColor() : m_titleColor; }

void Button::setTitleFontSize(float size) {
    // Kept even without a label, as getTitleLabel() makes the label with it later.
    m_titleFontSize = size;
    if (!m_title) return;
    if (m_title->getLabelType() == Label::Type::TTF) {
        TTFConfig config = m_title->getTTFConfig();
        config.fontSize = size;
        m_title->setTTFConfig(config);
    } else {
        m_title->setSystemFontSize(size);
    }
}

// The label is replaced rather than changed, so a pointer taken from getTitleLabel() before this
// call is no longer the title. The text and the colour are carried over from the old label.
void Button::setTitleFontName(const std::string& font) {
    m_titleFontName = font;
    if (!m_title) return;
    std::string text = m_title->getString();
    Label* fresh = Label::create(text, font, m_titleFontSize);
    fresh->setColor(m_title->getColor());
    setTitleLabel(fresh);
}

}  // namespace engine::ui
