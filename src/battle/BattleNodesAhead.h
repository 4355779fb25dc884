#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {
class Label;
class Node;
class Sprite;
}

namespace skeleton {
class SkeletonAnimation;
}

// Nodes of the coming battle made on the frames its loading overlay shows, so that the battle's
// own frame takes them ready. A battle's build asks for its pictures, skeletons and labels here;
// the asks are kept, in order, and the next loading overlay makes the same nodes a few a frame.
// The build takes a made node for an ask that matches one (the same picture, skeleton files,
// text, font and size) and creates the others as before. A made node is the node the build would
// have created: only the frame it is made on moves. Its parent, depth and place among its
// siblings come with addChild, and a skeleton taken is scheduled anew, so its per-frame update
// keeps the place among the battle's updates that a node made in the build gets.
//
// Outside a build the factories only create. What an overlay made and the build did not take is
// let go when the build ends, or with the overlay when no battle follows it.
class BattleNodesAhead final {
public:
    BattleNodesAhead() = delete;

    // The skeleton files of the fighter bodies that every battle asks for, seven of them at the
    // least (the enemy's overlay, skill double and skill shade, and the hero's figure and its
    // three): the first battle of a process has no earlier build to follow, so an overlay before
    // it makes those.
    static constexpr const char* kFighterJson = "MainScene/fighter.json";
    static constexpr const char* kFighterAtlas = "MainScene/fighter.atlas";
    static constexpr int kFightersInEveryBattle = 7;

    // A path or digits' picture becomes a string only if its node is made: an ask answered by a
    // made node costs no allocation.
    static engine::Sprite* sprite(std::string_view path);
    static skeleton::SkeletonAnimation* skeleton(const std::string& json, const std::string& atlas);
    static engine::Label* textLabel(const std::string& text, const std::string& font, float size);
    // Digits from a picture of ten 24 x 30 characters from '0'.
    static engine::Label* digitLabel(std::string_view digits);

    // A battle's build runs between the two.
    static void beginBuild();
    static void endBuild();

    // A loading overlay or the fade into a battle begins: the last build's asks are made from the
    // first on, unless a making is under way already; before the first build, the fighter bodies
    // and the pictures every HUD asks for.
    static void startMaking();
    // Makes the next few (none while a build is under way); false when every ask of the last
    // build is made.
    static bool makeSome();
    // Starts the making and makes the next few on each of the node's frames: for the cover that
    // fades an entry screen into its battle.
    static void makeOver(engine::Node* node);
    // Lets go of what was made and not taken.
    static void dropMade();

    static std::size_t madeWaiting();
    // The asks of the last build, and how many of them it took made.
    static std::size_t lastBuildAsks();
    static std::size_t lastBuildTaken();

    // What a new process starts with: nothing made, no build kept.
    static void reset();
};
