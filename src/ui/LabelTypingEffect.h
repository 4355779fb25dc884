#pragma once

#include <functional>
#include <string>

#include "engine/base/Color.h"

namespace engine {
class Label;
}  // namespace engine

// A typewriter reveal on an existing label: every letter but the last starts transparent and one
// appears per tick in the given colour; the callback runs after the last of them. Callers end
// their texts with a space, so that every visible letter is typed. A new reveal on a label
// replaces the one running on it.
class LabelTypingEffect {
public:
    using Callback = std::function<void()>;

    static void typeMessage(engine::Label* label, const std::string& text);
    static void typeMessage(engine::Label* label, const std::string& text, const engine::Color3B& color);
    static void typeMessage(engine::Label* label, const std::string& text, float interval);
    static void typeMessage(engine::Label* label, const std::string& text, float interval,
                            const engine::Color3B& color);
    static void typeMessage(engine::Label* label, const std::string& text, float interval, const Callback& callback);
    static void typeMessage(engine::Label* label, const std::string& text, float interval,
                            const engine::Color3B& color, const Callback& callback);

    // Whether a reveal is running on the label.
    static bool isTyping(const engine::Label* label);

    LabelTypingEffect() = delete;
};
