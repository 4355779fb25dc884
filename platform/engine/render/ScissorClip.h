#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Renderer;
class View;

// Clips what a node queues between begin and end to a rectangle in world points, as clipping
// containers (layouts, scroll views) need: two custom commands around the children, the second
// restoring the clip in force before the first (nested clips show their overlap). The object
// must live until the frame is rendered (a member of the clipping node).
class ScissorClip final {
public:
    void begin(Renderer* renderer, float globalZ, const Rect& worldRect);
    void end(Renderer* renderer, float globalZ);
    // What the two commands do when the renderer runs them.
    void open(View* view, const Rect& worldRect);
    void close(View* view) const;

private:
    bool m_savedEnabled = false;
    Rect m_savedRect;
};

}  // namespace engine
