#include "ui/HiddenBuild.h"

#include <algorithm>
#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventTouch.h"
#include "engine/scene/Node.h"

namespace {

const char* const kStepKey = "hiddenBuild";
// Ahead of every listener of the screens (they have scene-graph priority), so that the popup is
// whole before any of them hears the finger or the key.
constexpr int kFirstOfAll = -1000000;

}  // namespace

HiddenBuild::~HiddenBuild() { stopListening(); }

void HiddenBuild::begin(engine::Node* popup, std::initializer_list<int> partsPerFrame) {
    if (!popup || m_popup) return;
    m_popup = popup;
    m_partsPerFrame.clear();
    for (const int parts : partsPerFrame) m_partsPerFrame.push_back(std::max(1, parts));
    if (m_partsPerFrame.empty()) m_partsPerFrame.push_back(1);
    m_frame = 0;
    // Room for a big popup's parts at once: growing the queue would move every part queued.
    m_parts.reserve(64);
    popup->setVisible(false);
    popup->schedule([this](float) { step(); }, kStepKey);

    engine::EventDispatcher* dispatcher = popup->getEventDispatcher();
    m_dispatcher = dispatcher;
    m_touches = engine::EventListenerTouchOneByOne::create();
    m_touches->setSwallowTouches(false);
    // The finger is given again to the listeners of the whole popup, which did not exist when
    // it came down; this listener claims nothing.
    m_touches->onTouchBegan = [this, dispatcher](engine::Touch* touch, engine::Event* event) {
        if (leftTheScreen()) return false;
        finish();
        event->stopPropagation();
        dispatcher->dispatchTouchEvent(engine::EventTouch::EventCode::BEGAN, touch);
        return false;
    };
    dispatcher->addEventListenerWithFixedPriority(m_touches.get(), kFirstOfAll);
    m_keys = engine::EventListenerKeyboard::create();
    m_keys->onKeyPressed = [this, dispatcher](engine::KeyCode key, engine::Event* event) {
        if (leftTheScreen()) return;
        finish();
        event->stopPropagation();
        dispatcher->dispatchKeyEvent(key, true);
    };
    m_keys->onKeyReleased = [this, dispatcher](engine::KeyCode key, engine::Event* event) {
        if (leftTheScreen()) return;
        finish();
        event->stopPropagation();
        dispatcher->dispatchKeyEvent(key, false);
    };
    dispatcher->addEventListenerWithFixedPriority(m_keys.get(), kFirstOfAll);
}

void HiddenBuild::add(const engine::Ref* holder, std::function<void()> part) {
    if (!m_popup) {
        part();
        return;
    }
    m_parts.push_back({holder, std::move(part)});
}

void HiddenBuild::drop(const engine::Ref* holder) {
    std::erase_if(m_parts, [holder](const Part& queued) { return queued.holder == holder; });
}

void HiddenBuild::step() {
    const int share = m_partsPerFrame[std::min(m_frame, m_partsPerFrame.size() - 1)];
    ++m_frame;
    for (int made = 0; made < share && !m_parts.empty(); ++made) {
        Part part = std::move(m_parts.front());
        m_parts.erase(m_parts.begin());
        part.make();
    }
    if (m_parts.empty()) finish();
}

void HiddenBuild::finish() {
    if (!m_popup) return;
    engine::Node* popup = m_popup;
    // Parts may queue others while they are made; those run at once from here on.
    std::vector<Part> left = std::move(m_parts);
    m_parts.clear();
    m_popup = nullptr;
    stopListening();
    popup->unschedule(kStepKey);
    for (Part& part : left) part.make();
    popup->setVisible(true);
}

// A popup taken off the screen before it was whole (its scene replaced, say) is not made: the
// input goes on to the screen as if the build had never listened.
bool HiddenBuild::leftTheScreen() {
    if (m_popup->isRunning()) return false;
    stopListening();
    return true;
}

void HiddenBuild::stopListening() {
    for (engine::EventListener* listener : {static_cast<engine::EventListener*>(m_touches.get()),
                                            static_cast<engine::EventListener*>(m_keys.get())}) {
        if (listener && listener->isRegistered()) m_dispatcher->removeEventListener(listener);
    }
    m_touches = nullptr;
    m_keys = nullptr;
}
