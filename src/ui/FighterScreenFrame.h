#pragma once

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// The frame of the full screens that show the player's fighter on the left panel (the arenas,
// the infinite tower): the backdrop, the top strip, the black fade cover, the fighter in "idle"
// over its shadow, the left panel, the hidden press cover, the title and the back button. The
// screen stands at the wide-screen x-offset and takes 1280 x 720 design positions.
class FighterScreenFrame final {
public:
    struct Options {
        std::string title;           // the title's text
        float titleX = 158.f;        // its left end
        int fadeAlpha = 255;         // the fade cover's opacity to start with
        bool backdropCentred = false;  // the backdrop centred on the design area, else at the window's left edge
    };
    struct Parts {
        engine::Sprite* fadeCover = nullptr;
        skeleton::SkeletonAnimation* fighter = nullptr;
        engine::Sprite* panel = nullptr;
        engine::Sprite* pressCover = nullptr;
        engine::Label* title = nullptr;
    };

    static Parts build(engine::Node* screen, const Options& options);
    // The same parts handed to `add` with their z-orders, in the order the screen takes them:
    // a screen made ahead adds them later.
    using Adder = std::function<void(engine::Node*, int)>;
    static Parts build(const Adder& add, const Options& options);

    FighterScreenFrame() = delete;
};
