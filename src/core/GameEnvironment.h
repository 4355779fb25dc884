#pragma once

#include <string>

#include "engine/base/Geometry.h"

class GameManager;

// What the game state reads of the engine and the host at its construction, and the few engine
// calls of the core helpers, each behind one small function.
class GameEnvironment final {
public:
    // The scene director's window size (the design size once start-up has set it).
    static engine::Size windowSize();
    // The device language as the host reports it: two letters, five characters for Chinese.
    static std::string deviceLanguageCode();
    // Registers the game state as the community SDK's listener.
    static void registerCommunityListener(GameManager* manager);
    // Takes it off again where it is still the one registered.
    static void unregisterCommunityListener(GameManager* manager);
    // Ends the scene director (the app closes).
    static void endDirector();
};
