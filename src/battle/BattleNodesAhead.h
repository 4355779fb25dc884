#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Sprite;
}

namespace skeleton {
class SkeletonAnimation;
}

// Nodes of the coming battle made on the frames its loading overlay shows, so that the battle's
// own frame takes them ready. A battle's build asks for its pictures and skeletons here; the asks
// are kept, in order, and the next loading overlay makes the same nodes a few a frame. The build
// takes a made node for an ask that matches one (the same picture, the same skeleton files) and
// creates the others as before. A made node is the node the build would have created: only the
// frame it is made on moves. Its parent, depth and place among its siblings come with addChild,
// and a skeleton taken is scheduled anew, so its per-frame update keeps the place among the
// battle's updates that a node made in the build gets.
//
// Outside a build the factories only create. What an overlay made and the build did not take is
// let go when the build ends, or with the overlay when no battle follows it.
class BattleNodesAhead final {
public:
    BattleNodesAhead() = delete;

    static engine::Sprite* sprite(const std::string& path);
    static skeleton::SkeletonAnimation* skeleton(const std::string& json, const std::string& atlas);

    // A battle's build runs between the two.
    static void beginBuild();
    static void endBuild();

    // A loading overlay opens: the last build's asks are made from the first on.
    static void startMaking();
    // Makes the next few; false when every ask of the last build is made.
    static bool makeSome();
    // Lets go of what was made and not taken.
    static void dropMade();

    static std::size_t madeWaiting();
    // The asks of the last build, and how many of them it took made.
    static std::size_t lastBuildAsks();
    static std::size_t lastBuildTaken();

    // What a new process starts with: nothing made, no build kept.
    static void reset();
};
