#pragma once

#include "chat/BaseListener.h"
#include "chat/JString.h"
#include "chat/JVector.h"
#include "chat/Object.h"
#include "chat/Types.h"

namespace ExitGames::Chat {

// What a chat client reports. Every callback runs inside the client's service() call, on the
// thread that calls it, never from within another request.
class Listener : public virtual Common::BaseListener {
public:
    ~Listener() override = default;

    virtual void onStateChange(int state) = 0;
    virtual void connectionErrorReturn(int errorCode) = 0;
    virtual void clientErrorReturn(int errorCode) = 0;
    virtual void warningReturn(int warningCode) = 0;
    virtual void serverErrorReturn(int errorCode) = 0;
    virtual void connectReturn(int errorCode, const Common::JString& errorString) = 0;
    virtual void disconnectReturn() = 0;
    // One result per channel asked for, in the same order.
    virtual void subscribeReturn(const Common::JVector<Common::JString>& channels,
                                 const Common::JVector<bool>& results) = 0;
    virtual void unsubscribeReturn(const Common::JVector<Common::JString>& channels) = 0;
    virtual void onStatusUpdate(const Common::JString& user, int status, bool gotMessage,
                                const Common::Object& message) = 0;
    // Senders and messages pair up by index.
    virtual void onGetMessages(const Common::JString& channelName, const Common::JVector<Common::JString>& senders,
                               const Common::JVector<Common::Object>& messages) = 0;
    virtual void onPrivateMessage(const Common::JString& sender, const Common::Object& message,
                                  const Common::JString& channelName) = 0;
    // Raw data sent to a channel by the service itself; the built-in hub sends none.
    virtual void onReceiveBroadcastMessage(const Common::JString& /*channelName*/,
                                           const Common::JVector<Common::nByte>& /*data*/) {}
};

}  // namespace ExitGames::Chat
