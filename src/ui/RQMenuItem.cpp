/*
 * Gives an image button its press animations, a guard against presses in quick succession and a
 * long press. The menu calls selected when a finger lands on or slides onto the item, unselected
 * when it leaves or lifts, and activate after unselected on a release. For a long press, selected
 * arms a timer, scheduleSelected runs when it is due and marks that it fired, and activate uses up
 * that mark to skip the ordinary callback. The time of the last accepted press is shared by all
 * items.
 */
#include "ui/RQMenuItem.h"

#include <new>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/actions/EaseIn.h"
#include "engine/director/actions/ScaleTo.h"
#include "engine/director/actions/Sequence.h"

namespace {
// A press within this many milliseconds of the last accepted one shows no pressed look.
constexpr int64_t kPressDebounceMs = 100;
constexpr float kLongRepeatInterval = 0.2f;
constexpr float kPressedScale = 0.9f;
constexpr float kEaseRate = 0.25f;
}  // namespace

int64_t RQMenuItem::_activate = 0;

RQMenuItem* RQMenuItem::create(const std::string& normalImage) { return create(normalImage, "", "", nullptr); }

RQMenuItem* RQMenuItem::create(const std::string& normalImage, const Callback& callback) {
    return create(normalImage, "", "", callback);
}

RQMenuItem* RQMenuItem::create(const std::string& normalImage, const std::string& selectedImage) {
    return create(normalImage, selectedImage, "", nullptr);
}

RQMenuItem* RQMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                               const Callback& callback) {
    return create(normalImage, selectedImage, "", callback);
}

RQMenuItem* RQMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage) {
    return create(normalImage, selectedImage, disabledImage, nullptr);
}

// The other overloads end up here. The result is autoreleased, or null when the pictures fail to
// initialise.
RQMenuItem* RQMenuItem::create(const std::string& normalImage, const std::string& selectedImage,
                               const std::string& disabledImage, const Callback& callback) {
    auto* item = new (std::nothrow) RQMenuItem();
    if (!item) return nullptr;
    if (!item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        item->release();
        return nullptr;
    }
    item->autorelease();
    return item;
}

RQMenuItem::~RQMenuItem() = default;

void RQMenuItem::setScale(float scale) {
    // The animations take their targets from this value and not from the current scale, so a press
    // that interrupts an animation does not leave the button a little smaller each time.
    m_baseScale = scale;
    engine::Node::setScale(scale);
}

bool RQMenuItem::isActivate() { return engine::Clock::nowMillis() - _activate <= kPressDebounceMs; }

void RQMenuItem::onExit() { engine::Node::onExit(); }

void RQMenuItem::runCallback() {
    if (!m_callback) return;
    // The callback may close the screen that holds the item.
    engine::RefPtr<RQMenuItem> keep(this);
    // A copy is called, so a callback that replaces the item's own does not destroy the function
    // while it runs.
    const Callback callback = m_callback;
    callback(this);
}

void RQMenuItem::selected() {
    if (!m_enabled) return;
    const int64_t now = engine::Clock::nowMillis();
    // A refused press leaves the stored time alone: after one accepted at 1000, a press at 1080 is
    // refused, but one at 1101 is accepted.
    if (now - _activate <= kPressDebounceMs) return;
    stopAllActions();
    if (m_bScaleEffect) {
        const auto base = static_cast<float>(m_baseScale);
        runAction(engine::EaseIn::create(engine::ScaleTo::create(0.5f, kPressedScale * base), kEaseRate));
    }
    engine::MenuItemImage::selected();
    if (m_longClick) {
        m_longArmed = true;
        schedule(&RQMenuItem::scheduleSelected, m_longClickTime);
    }
    _activate = now;
}

void RQMenuItem::unselected() {
    if (!m_enabled) return;
    stopAllActions();
    if (m_bScaleEffect)
        runAction(engine::EaseIn::create(engine::ScaleTo::create(0.25f, static_cast<float>(m_baseScale)), kEaseRate));
    engine::MenuItemImage::unselected();
    // The timer is stopped before activate runs. m_longFired is left as it is, because activate
    // still has to read it.
    if (m_longClick) {
        m_longArmed = false;
        unschedule(&RQMenuItem::scheduleSelected);
    }
}

void RQMenuItem::activate() {
    if (!m_enabled) return;
    stopAllActions();
    if (m_bScaleEffect) {
        const auto base = static_cast<float>(m_baseScale);
        // Dips to 0.9 and 0.845 of the base scale and comes back, in 0.1875 seconds altogether.
        runAction(engine::Sequence::create(engine::ScaleTo::create(0.0625f, base, kPressedScale * base),
                                           engine::ScaleTo::create(0.0625f, kPressedScale * base, 0.845f * base),
                                           engine::ScaleTo::create(0.0625f, base)));
    }
    if (!m_longClick) {
        engine::MenuItemImage::activate();
        return;
    }
    // The mark is read and cleared together, so one long press skips the ordinary callback of one
    // release only.
    const bool fired = m_longFired;
    m_longFired = false;
    if (!fired) engine::MenuItemImage::activate();
}

void RQMenuItem::scheduleSelected(float) {
    // Stopping the timer first makes it fire once; a repeat is scheduled anew below with its own,
    // shorter interval.
    unschedule(&RQMenuItem::scheduleSelected);
    // If the press was let go while the callback ran, a repeat scheduled afterwards ends here.
    if (!m_longArmed) return;
    if (m_pLongCallback) {
        if (m_enabled) {
            engine::log("RQMenuItem::scheduleSelected::m_pLongCallback");
            // The callback may release the item's last owner, and the members are still used after
            // it returns.
            engine::RefPtr<RQMenuItem> keep(this);
            const Callback callback = m_pLongCallback;
            callback(this);
            m_longFired = true;
            if (m_longRepeat) schedule(&RQMenuItem::scheduleSelected, kLongRepeatInterval);
        }
    } else {
        runCallback();
    }
    if (!m_longRepeat) m_longArmed = false;
}
