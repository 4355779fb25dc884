#pragma once

class RQScrollView;

// What a scroll view tells its owner. Every report names the reporting view.
class RQScrollViewDelegate {
public:
    virtual ~RQScrollViewDelegate() = default;
    // The content moved (every drag step, deceleration step and animated step).
    virtual void scrollViewDidScroll(RQScrollView*) {}
    virtual void scrollViewDidZoom(RQScrollView*) {}
    // A scroll came to rest inside the limits.
    virtual void scrollViewDidScrollEnd(RQScrollView*) {}
    // A fling ended beyond an edge and the content is being pulled back; Right when it settles
    // at a negative x, Left otherwise.
    virtual void scrollViewDidScrollTencionLeft(RQScrollView*) {}
    virtual void scrollViewDidScrollTencionRight(RQScrollView*) {}
};
