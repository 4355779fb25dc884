#pragma once

namespace engine {
class Node;
}

// The in-battle information popup of a touched buff icon, as the tutorial battle opens it. The
// popup reads the kind from SaveData bufftouchcnt and goes once that is 0 again. Null while the
// battle HUD's popup is not part of the game: the touch then shows nothing.
class BuffInformation final {
public:
    static engine::Node* createPopup();
};
