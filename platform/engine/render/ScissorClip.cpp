#include "engine/render/ScissorClip.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"

namespace engine {

// The commands are queued as the renderer's own clip commands: a function object holding the
// rectangle would be made and freed on every frame for every clipping node on screen.
void ScissorClip::begin(Renderer* renderer, float globalZ, const Rect& worldRect) {
    renderer->addClipCommand(globalZ, this, Director::getInstance()->getView(), worldRect);
}

void ScissorClip::end(Renderer* renderer, float globalZ) {
    renderer->addClipCommand(globalZ, this, Director::getInstance()->getView(), std::nullopt);
}

void ScissorClip::open(View* view, const Rect& worldRect) {
    m_savedEnabled = view->isScissorEnabled();
    m_savedRect = view->getScissorRect();
    Rect r = m_savedEnabled ? m_savedRect.intersection(worldRect) : worldRect;
    view->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

void ScissorClip::close(View* view) const {
    if (m_savedEnabled)
        view->setScissorInPoints(m_savedRect.origin.x, m_savedRect.origin.y, m_savedRect.size.width,
                                 m_savedRect.size.height);
    else
        view->setScissorEnabled(false);
}

}  // namespace engine
