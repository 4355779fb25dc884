/*
 * Drives widgets as a player would: taps become harness touches, and typing goes to the Keyboard
 * singleton, which serves whichever box holds it. WebLoads installs a load handler for the web
 * views and notes each address. It then either keeps the load until the test ends it or, when a
 * rule matches, posts the result to the main-thread queue. Both ways finish in
 * WebView::reportLoad.
 */
#include "testing/WidgetDrivers.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Keyboard.h"
#include "engine/ui/WebView.h"
#include "engine/ui/Widget.h"
#include "testing/Harness.h"

namespace engine::testkit {

void tap(Harness& harness, const ui::Widget* widget) {
    if (!widget) return;
    // The centre is taken in the widget's own coordinates, then converted: a 200 by 80 widget is
    // touched at its local (100, 40).
    const Size& size = widget->getContentSize();
    harness.touch(widget->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f)));
}

bool typeInto(Harness& harness, ui::EditBox* box, std::string_view text, bool pressReturnKey) {
    if (!box) return false;
    tap(harness, box);
    // Without this check, the text could go to another box that still holds the keyboard.
    if (!box->isEditing()) return false;
    ui::Keyboard::getInstance().typeText(std::string(text));
    if (pressReturnKey) ui::Keyboard::getInstance().pressReturn();
    return true;
}

bool typeText(std::string_view text) { return ui::Keyboard::getInstance().typeText(std::string(text)); }

bool deleteBackward(int count) {
    bool any = false;
    // The call stands before `|| any` so that every deletion is attempted; the other way round,
    // the first success would skip the rest.
    for (int i = 0; i < count; ++i) any = ui::Keyboard::getInstance().deleteBackward() || any;
    return any;
}

bool pressReturn() { return ui::Keyboard::getInstance().pressReturn(); }

bool isKeyboardOpen() { return ui::Keyboard::getInstance().isOpen(); }

void closeKeyboard() { ui::Keyboard::getInstance().close(); }

// ---- web views

WebLoads::WebLoads() {
    // The handler captures this, so the destructor has to clear it and the object cannot be
    // copied.
    ui::WebView::setLoadHandler([this](ui::WebView* view, const std::string& url, int id) {
        m_requested.push_back(url);
        auto matches = [&url](const std::vector<std::string>& pieces) {
            for (const std::string& p : pieces)
                if (url.find(p) != std::string::npos) return true;
            return false;
        };
        if (matches(m_autoFail) || matches(m_autoFinish)) {
            // Failure wins when an address matches both lists.
            bool success = !matches(m_autoFail);
            // Posted rather than reported here, so the handler returns before the view's callback
            // runs.
            MainThreadQueue::instance().post([view, id, success] { ui::WebView::reportLoad(view, id, success); });
            return;
        }
        m_pending.push_back({view, url, id});
    });
}

WebLoads::~WebLoads() { ui::WebView::setLoadHandler({}); }

bool WebLoads::end(std::string_view piece, bool success) {
    for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
        if (!piece.empty() && it->url.find(piece) == std::string::npos) continue;
        // Copied and erased before reporting: the callback may start a load, which appends to
        // m_pending and can invalidate the iterator.
        Load load = *it;
        m_pending.erase(it);
        ui::WebView::reportLoad(load.view, load.id, success);
        return true;
    }
    return false;
}

bool WebLoads::finish(std::string_view piece) { return end(piece, true); }

bool WebLoads::fail(std::string_view piece) { return end(piece, false); }

// Only the loads waiting now: a callback that loads again (a reload after a failure) starts a
// load for the next decision.
void WebLoads::finishAll() {
    // The count is taken first, and new loads join at the back while end() takes the front. With
    // two waiting that both reload, two are ended and the two new ones stay.
    for (std::size_t n = m_pending.size(); n > 0 && end({}, true); --n) {
    }
}

void WebLoads::failAll() {
    for (std::size_t n = m_pending.size(); n > 0 && end({}, false); --n) {
    }
}

}  // namespace engine::testkit
