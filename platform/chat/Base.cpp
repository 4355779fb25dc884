/*
 * Holds the process-wide debug listener and level in atomics, and passes a line on when both allow
 * it.
 */
#include "chat/Base.h"

#include <atomic>

#include "chat/BaseListener.h"
#include "chat/JString.h"

namespace ExitGames::Common {

namespace {
std::atomic<BaseListener*> g_listener{nullptr};
std::atomic<int> g_level{DebugLevel::WARNINGS};
}  // namespace

void Base::setListener(BaseListener* listener) { g_listener = listener; }
BaseListener* Base::getListener() { return g_listener; }
void Base::setDebugOutputLevel(int level) { g_level = level; }
int Base::getDebugOutputLevel() { return g_level; }

void Base::report(int debugLevel, const JString& text) {
    // Reading the pointer once makes the null check and the call use the same listener, even if
    // another thread replaces it in between.
    BaseListener* listener = g_listener;
    if (listener && debugLevel <= g_level) listener->debugReturn(debugLevel, text);
}

}  // namespace ExitGames::Common
