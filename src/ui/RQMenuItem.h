#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/MenuItemImage.h"

// The game's image button for RQMenu: the engine's image menu item (normal, selected and disabled
// pictures, a callback on activation) with three additions:
// - with m_bScaleEffect a press, a release and an activation animate the scale;
// - a press that follows the last accepted press of any item within 100 ms shows no pressed
//   look and arms no long press (it still activates on release);
// - with setLongLongClick(true) holding the press for the long click time fires the long
//   callback, and the release then skips the ordinary callback.
class RQMenuItem : public engine::MenuItemImage {
public:
    using Callback = engine::MenuCallback;

    static RQMenuItem* create(const std::string& normalImage);
    static RQMenuItem* create(const std::string& normalImage, const Callback& callback);
    static RQMenuItem* create(const std::string& normalImage, const std::string& selectedImage);
    static RQMenuItem* create(const std::string& normalImage, const std::string& selectedImage,
                              const Callback& callback);
    static RQMenuItem* create(const std::string& normalImage, const std::string& selectedImage,
                              const std::string& disabledImage);
    static RQMenuItem* create(const std::string& normalImage, const std::string& selectedImage,
                              const std::string& disabledImage, const Callback& callback);

    RQMenuItem() = default;
    ~RQMenuItem() override;
    RQMenuItem(const RQMenuItem&) = delete;
    RQMenuItem& operator=(const RQMenuItem&) = delete;

    const char* getTypeName() const override { return "RQMenuItem"; }

    // Missing names are empty: no picture for them.
    using engine::MenuItemImage::initWithNormalImage;

    // Also the scale the button returns to after its animations.
    using engine::Node::setScale;
    void setScale(float scale) override;
    double getBaseScale() const { return m_baseScale; }
    void setLongCallback(const Callback& callback) { m_pLongCallback = callback; }
    void setLongLongClick(bool on) { m_longClick = on; }
    void setLongClickTime(float seconds) { m_longClickTime = seconds; }
    // The long callback repeats every 0.2 s while the press is held.
    void setLongClickRepeat(bool on) { m_longRepeat = on; }
    // At most 100 ms since the last accepted press of any item.
    static bool isActivate();

    void onExit() override;
    void activate() override;
    void selected() override;
    void unselected() override;
    void scheduleSelected(float dt);

    // Press, release and activation animate the scale; the owner sets it directly.
    bool m_bScaleEffect = false;

private:
    // The item's own callback, whatever the long-press state.
    void runCallback();

    // The engine clock's milliseconds at the last accepted press of any item.
    static int64_t _activate;

    double m_baseScale = 1.0;
    Callback m_pLongCallback;
    bool m_longClick = false;
    float m_longClickTime = 1.f;
    bool m_longArmed = false;
    bool m_longFired = false;
    bool m_longRepeat = false;
};
