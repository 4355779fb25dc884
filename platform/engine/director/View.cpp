/*
 * Maps between frame pixels and design points, and turns raw finger and key input into dispatched
 * events. Both size setters end in updateScale, which derives the scale factors and viewport that
 * the conversions read. A finger stays in m_touches under its id from touchBegan until
 * finishTouch, the shared way out for ending, cancelling and reset. Without a dispatcher the
 * touches are still tracked, but no event goes out.
 */
#include "engine/director/View.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventTouch.h"

namespace engine {

View::View() { updateScale(); }

void View::setFrameSize(float width, float height) {
    // A zero size would lead to a division by zero, here through the scale factors that the
    // conversions divide by.
    if (width <= 0.f || height <= 0.f) {
        log("View: frame size %.1f x %.1f ignored", width, height);
        return;
    }
    m_frameSize = Size(width, height);
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.f || height <= 0.f) {
        log("View: design resolution %.1f x %.1f ignored", width, height);
        return;
    }
    m_designSize = Size(width, height);
    m_policy = policy;
    updateScale();
}

void View::updateScale() {
    float sx = m_frameSize.width / m_designSize.width;
    float sy = m_frameSize.height / m_designSize.height;
    switch (m_policy) {
        case ResolutionPolicy::SHOW_ALL: m_scaleX = m_scaleY = std::min(sx, sy); break;
        case ResolutionPolicy::NO_BORDER: m_scaleX = m_scaleY = std::max(sx, sy); break;
        case ResolutionPolicy::EXACT_FIT:
            m_scaleX = sx;
            m_scaleY = sy;
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            m_scaleX = m_scaleY = sy;
            // The stored design width is replaced: a 1600 x 720 frame with a 1280 x 720 design
            // gives scale 1 and width 1600.
            m_designSize.width = m_frameSize.width / sy;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            m_scaleX = m_scaleY = sx;
            m_designSize.height = m_frameSize.height / sx;
            break;
    }
    // The scaled area is centred in the frame. With SHOW_ALL, a 1280 x 720 design in a 1920 x 1440
    // frame scales by 1.5 to 1920 x 1080, at y = 180. Under NO_BORDER the area can exceed the
    // frame, which makes an origin negative.
    float w = m_designSize.width * m_scaleX;
    float h = m_designSize.height * m_scaleY;
    m_viewPort = Rect((m_frameSize.width - w) / 2.f, (m_frameSize.height - h) / 2.f, w, h);
}

Size View::getVisibleSize() const {
    // A 1280 x 720 design in a 1280 x 960 frame scales by 4/3, so 960 x 720 shows and the visible
    // origin is x = 160.
    if (m_policy == ResolutionPolicy::NO_BORDER)
        return Size(m_frameSize.width / m_scaleX, m_frameSize.height / m_scaleY);
    return m_designSize;
}

Vec2 View::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((m_designSize.width - visible.width) / 2.f, (m_designSize.height - visible.height) / 2.f);
}

Vec2 View::frameToDesign(const Vec2& framePixel) const {
    float x = (framePixel.x - m_viewPort.origin.x) / m_scaleX;
    float yDown = (framePixel.y - m_viewPort.origin.y) / m_scaleY;
    // The flip comes after the offset and scale are removed, so the viewport's top edge maps to
    // the full design height.
    return Vec2(x, m_designSize.height - yDown);
}

void View::setScissorInPoints(float x, float y, float width, float height) {
    m_scissor = Rect(x, y, std::max(width, 0.f), std::max(height, 0.f));
    m_scissorEnabled = true;
}

Rect View::getScissorRectInPixels() const {
    return Rect(m_scissor.origin.x * m_scaleX + m_viewPort.origin.x,
                m_scissor.origin.y * m_scaleY + m_viewPort.origin.y, m_scissor.size.width * m_scaleX,
                m_scissor.size.height * m_scaleY);
}

void View::touchBegan(int id, const Vec2& location) {
    if (m_touches.count(id)) {
        log("View: touch %d began twice; the first is cancelled", id);
        // This removes the old entry first; emplace would otherwise keep it and drop the new
        // touch.
        finishTouch(id, location, true);
    }
    RefPtr<Touch> touch = Touch::create(id, location);
    m_touches.emplace(id, touch);
    if (m_dispatcher) m_dispatcher->dispatchTouchEvent(EventTouch::EventCode::BEGAN, touch.get());
}

void View::touchMoved(int id, const Vec2& location) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    // The local reference keeps the touch alive if a handler ends it during the dispatch.
    RefPtr<Touch> touch = it->second;
    touch->moveTo(location);
    if (m_dispatcher) m_dispatcher->dispatchTouchEvent(EventTouch::EventCode::MOVED, touch.get());
}

void View::touchEnded(int id, const Vec2& location) { finishTouch(id, location, false); }

void View::touchCancelled(int id, const Vec2& location) { finishTouch(id, location, true); }

void View::finishTouch(int id, const Vec2& location, bool cancelled) {
    auto it = m_touches.find(id);
    if (it == m_touches.end()) return;
    RefPtr<Touch> touch = it->second;
    // Erased before the dispatch, so a handler sees this finger as already lifted and a nested
    // reset cannot finish it twice.
    m_touches.erase(it);
    touch->moveTo(location);
    if (m_dispatcher)
        m_dispatcher->dispatchTouchEvent(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED,
                                         touch.get());
}

void View::keyPressed(KeyCode key) {
    if (m_dispatcher) m_dispatcher->dispatchKeyEvent(key, true);
}

void View::keyReleased(KeyCode key) {
    if (m_dispatcher) m_dispatcher->dispatchKeyEvent(key, false);
}

void View::reset() {
    // begin() is fetched anew on each pass because finishTouch erases the entry the iterator
    // points to.
    while (!m_touches.empty()) {
        auto it = m_touches.begin();
        finishTouch(it->first, it->second->getLocation(), true);
    }
    m_scissorEnabled = false;
    m_scissor = Rect();
}

}  // namespace engine
