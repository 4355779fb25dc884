#pragma once

#include <string>

#include "engine/base/Color.h"

namespace engine {
class Node;
}  // namespace engine

// The free-text banner the developer tools answer with: an AlarmPopup given the text in a
// colour for 100 frames, at (0, 0) on the parent, z-order 99999; and their back key, which
// clears it.
class ToolBanner final {
public:
    static constexpr int kFrames = 100;
    static constexpr int kZ = 99999;

    static void show(engine::Node* parent, const std::string& text, const engine::Color3B& color);
    // The tools' back key: a showing banner goes (alarmcnt 9999, alarmnew and alarmremove 0),
    // the key's guard goes up for three frames and the tool closes. No sound.
    static void closeByBackKey(engine::Node* tool);

    ToolBanner() = delete;
};
