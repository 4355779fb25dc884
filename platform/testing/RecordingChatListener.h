/*
 * Turns chat callbacks into plain text lines, in the order they arrive, so a test can compare a
 * whole conversation as strings. Each line starts with a word for the callback, which with() uses
 * to pick out one kind. State changes are also kept as numbers and passed on to the hook.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "chat/Listener.h"

namespace engine::testkit {

// Writes every callback as one line; a hook lets a test act from inside onStateChange.
class RecordingChatListener final : public ExitGames::Chat::Listener {
public:
    // Plain vectors without a lock: callbacks and the test's reads belong on one thread.
    std::vector<std::string> lines;
    std::vector<int> states;
    std::function<void(int)> onState;

    static std::string utf8(const ExitGames::Common::JString& s) { return s.UTF8Representation().str(); }

    void debugReturn(int level, const ExitGames::Common::JString& text) override {
        lines.push_back("debug " + std::to_string(level) + " " + utf8(text));
    }
    void onStateChange(int state) override {
        states.push_back(state);
        lines.push_back("state " + std::to_string(state));
        // Called after the state is recorded, so the hook finds it last in both lists, and lines
        // caused by what the hook does come after it.
        if (onState) onState(state);
    }
    void connectionErrorReturn(int code) override { lines.push_back("connectionError " + std::to_string(code)); }
    void clientErrorReturn(int code) override { lines.push_back("clientError " + std::to_string(code)); }
    void warningReturn(int code) override { lines.push_back("warning " + std::to_string(code)); }
    void serverErrorReturn(int code) override { lines.push_back("serverError " + std::to_string(code)); }
    void connectReturn(int code, const ExitGames::Common::JString& text) override {
        // An empty text drops its separating space too, giving "connect 0" with nothing trailing.
        lines.push_back("connect " + std::to_string(code) + (text.isEmpty() ? "" : " " + utf8(text)));
    }
    void disconnectReturn() override { lines.push_back("disconnect"); }
    void subscribeReturn(const ExitGames::Common::JVector<ExitGames::Common::JString>& channels,
                         const ExitGames::Common::JVector<bool>& results) override {
        lines.push_back("subscribe " + utf8(channels.toString()) + " " + utf8(results.toString()));
    }
    void unsubscribeReturn(const ExitGames::Common::JVector<ExitGames::Common::JString>& channels) override {
        lines.push_back("unsubscribe " + utf8(channels.toString()));
    }
    void onStatusUpdate(const ExitGames::Common::JString& user, int status, bool, const ExitGames::Common::Object&) override {
        // The flag and the object that come with a status are left out, so lines cannot tell such
        // updates apart.
        lines.push_back("status " + utf8(user) + " " + std::to_string(status));
    }
    void onGetMessages(const ExitGames::Common::JString& channel,
                       const ExitGames::Common::JVector<ExitGames::Common::JString>& senders,
                       const ExitGames::Common::JVector<ExitGames::Common::Object>& messages) override {
        // Senders and messages are parallel lists, so messages must be at least as long as
        // senders. A batch of three gives three lines, an empty one none.
        for (std::size_t i = 0; i < senders.getSize(); ++i)
            lines.push_back("message " + utf8(channel) + " " + utf8(senders[i]) + " " + utf8(messages[i].toString()));
    }
    void onPrivateMessage(const ExitGames::Common::JString& sender, const ExitGames::Common::Object& message,
                          const ExitGames::Common::JString& channel) override {
        // Channel before sender, the same order as in the "message" lines, though the parameters
        // come the other way round.
        lines.push_back("private " + utf8(channel) + " " + utf8(sender) + " " + utf8(message.toString()));
    }

    // Lines that start with the prefix.
    std::vector<std::string> with(const std::string& prefix) const {
        std::vector<std::string> out;
        // rfind from position 0 tests the start of the line only. The prefix "connect" also takes
        // in "connectionError 5"; "connect " with its space does not.
        for (const auto& l : lines)
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace engine::testkit
