/*
 * Ties a screen to the request it sent: start remembers the code, answered accepts the finished
 * replies once and then forgets it, and followFailures does nothing unless that code is still the
 * current one.
 */
#include "contents/OwnRequest.h"

#include "core/SaveData.h"
#include "net/ServerWait.h"
#include "ui/ScreenRequests.h"

void OwnRequest::start(engine::Node* owner, int code, int replies) {
    m_code = code;
    ScreenRequests::start(owner, code, replies);
}

bool OwnRequest::waiting() const { return m_code != 0 && SaveData().getwhatserverloading() == m_code; }

bool OwnRequest::answered(int code) {
    if (m_code != code || !ScreenRequests::isDone(code)) return false;
    m_code = 0;
    ServerWait::clear();
    return true;
}

void OwnRequest::followFailures(engine::Node* owner) const {
    if (!waiting()) return;
    ScreenRequests::retryWhenAsked(owner);
    ScreenRequests::reloadWhenGivenUp(owner);
}
