#include "engine/render/ScissorClip.h"

#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/Renderer.h"

namespace engine {

void ScissorClip::begin(Renderer* renderer, float globalZ, const Rect& worldRect) {
    View* view = Director::getInstance()->getView();
    renderer->addCustomCommand(globalZ, [this, view, worldRect] {
        m_savedEnabled = view->isScissorEnabled();
        m_savedRect = view->getScissorRect();
        Rect r = m_savedEnabled ? m_savedRect.intersection(worldRect) : worldRect;
        view->setScissorInPoints(r.origin.x, r.origin.y, r.size.width, r.size.height);
    });
}

void ScissorClip::end(Renderer* renderer, float globalZ) {
    View* view = Director::getInstance()->getView();
    renderer->addCustomCommand(globalZ, [this, view] {
        if (m_savedEnabled)
            view->setScissorInPoints(m_savedRect.origin.x, m_savedRect.origin.y, m_savedRect.size.width,
                                     m_savedRect.size.height);
        else
            view->setScissorEnabled(false);
    });
}

}  // namespace engine
