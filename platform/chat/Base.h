#pragma once

#include "chat/Types.h"

namespace ExitGames::Common {

class BaseListener;
class JString;

// Root of the chat layer's value types. Every one prints itself with toString(); texts print
// enclosed in double quotes, so that a text is told apart from a number in any printout.
//
// The process-wide listener set here gets the debug output of the common objects (for example a
// text that was not valid UTF-8). It is not owned: whoever registers it clears it before it goes.
class Base {
public:
    virtual ~Base() = default;
    virtual JString toString(bool withTypes = false) const = 0;

    static void setListener(BaseListener* listener);
    static BaseListener* getListener();
    static void setDebugOutputLevel(int level);
    static int getDebugOutputLevel();

protected:
    Base() = default;
    Base(const Base&) = default;
    Base& operator=(const Base&) = default;
    // Hands a line to the registered listener when the level is enabled.
    static void report(int debugLevel, const JString& text);
};

}  // namespace ExitGames::Common
