#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}

// The dragon battle opens with some two hundred nodes that start hidden or blank: its pools (hit
// sparks, damage and heal digits, buff icons, effect sprites), its covers, its four bodies and the
// skill buttons' parts. Made in the frame the battle opens they cost that frame most of its build. The logo
// scene before it waits on the server for many frames: there the nodes are made, a few a frame,
// and the battle's build takes them instead of making its own.
//
// A made node is as one made at the ask (blank or with its picture, never placed or shown), so a
// build that finds none (a short wait, a font of another language) makes it then, as before.
// What the build leaves is let go of, a few a frame, once the logo scene has gone.
class TutorialNodesAhead final {
public:
    // Makes the battle's nodes over the frames of `node` (the logo scene), with the texts'
    // font of the language set now, while the tutorial is still ahead of the account.
    static void makeOver(engine::Node* node);

    // A sprite of the picture (none: a blank sprite), a digit label of the character map, or a
    // label with no text yet: made ahead where one is waiting, else made now.
    static engine::Sprite* sprite(const std::string& file = std::string());
    static engine::Label* digits(const std::string& charMap);
    static engine::Label* blankText(const std::string& font, float size);
    // A skeleton's body from its files, in its set-up pose.
    static skeleton::SkeletonAnimation* body(const std::string& json, const std::string& atlas);

    // How many nodes the making plans, how many are made and not taken, and how many of the
    // battle's asks came since the making began and how many of them found one (for tests).
    static std::size_t planned();
    static std::size_t waiting();
    static std::size_t asked();
    static std::size_t taken();
    // Made nodes no battle took, still to be let go of.
    static std::size_t leftToLetGo();

    // Nodes made (or let go of) in one frame; a body costs as much as a few.
    static constexpr int kPerFrame = 8;
    static constexpr int kSkeletonCost = 4;
    // Frames the logo scene's first requests have to themselves.
    static constexpr int kFirstFramesLeft = 3;
};
