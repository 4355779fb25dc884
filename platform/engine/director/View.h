#pragma once

#include <map>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class EventDispatcher;

enum class ResolutionPolicy {
    SHOW_ALL,      // the whole design area, letter-boxed: scale = min of both axes
    EXACT_FIT,     // the design area stretched to the frame on each axis
    NO_BORDER,     // the frame filled, part of the design area cut: scale = max of both axes
    FIXED_HEIGHT,  // the design height kept, the width follows the frame
    FIXED_WIDTH,   // the design width kept, the height follows the frame
};

// The window the game draws into: its frame size in pixels, the design resolution the game lays
// out in, the scale factors between both, the scissor (clip) state and the entry for input.
// Touch positions given to the touch* functions are design points, y up.
class View final {
public:
    View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    ResolutionPolicy getResolutionPolicy() const { return m_policy; }

    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    // The frame pixels the design area is drawn into.
    const Rect& getViewPortRect() const { return m_viewPort; }
    // The part of the design area that shows.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // A point of the frame in pixels, y down (as the device reports it), to design points, y up.
    Vec2 frameToDesign(const Vec2& framePixel) const;

    // Clip state in design points; the frame pixels follow from the scale factors.
    void setScissorInPoints(float x, float y, float width, float height);
    void setScissorEnabled(bool enabled) { m_scissorEnabled = enabled; }
    bool isScissorEnabled() const { return m_scissorEnabled; }
    const Rect& getScissorRect() const { return m_scissor; }
    Rect getScissorRectInPixels() const;

    // Input as the device delivers it, one call per finger event; positions in design points.
    void touchBegan(int id, const Vec2& location);
    void touchMoved(int id, const Vec2& location);
    void touchEnded(int id, const Vec2& location);
    void touchCancelled(int id, const Vec2& location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    // Fingers that are down right now.
    std::size_t activeTouches() const { return m_touches.size(); }
    // Lifts every finger (cancelling its touch) and clears the clip: a fresh window.
    void reset();

    void setEventDispatcher(EventDispatcher* dispatcher) { m_dispatcher = dispatcher; }

private:
    void updateScale();
    void finishTouch(int id, const Vec2& location, bool cancelled);

    Size m_frameSize{1280.f, 720.f};
    Size m_designSize{1280.f, 720.f};
    ResolutionPolicy m_policy = ResolutionPolicy::SHOW_ALL;
    float m_scaleX = 1.f;
    float m_scaleY = 1.f;
    Rect m_viewPort{0.f, 0.f, 1280.f, 720.f};
    bool m_scissorEnabled = false;
    Rect m_scissor;
    std::map<int, RefPtr<Touch>> m_touches;
    EventDispatcher* m_dispatcher = nullptr;
};

}  // namespace engine
