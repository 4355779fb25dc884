#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// A battle's result scene loads its pictures on the frame it opens, the frame that also takes
// the battle down: the overlay before the battle let go of every texture no scene held, so each
// result loads its pictures anew. The pictures the last result of a kind showed are loaded again
// over the next battle that ends in a result of that kind, a few a frame once the battle is under
// way, and held until the battle goes, by when its result holds what it shows. What is loaded is
// only what a result of that kind showed before: a result that shows others loads those itself.
// Before the first result of a kind has been seen, the battle loads what such a result shows
// every time it is won (BattleResultScenes::picturesOfAWin), the same way.
class ResultPicturesAhead final {
public:
    // The result scenes (BattleResultScenes opens them).
    enum class Result { None, GameOver, Cave, Versus, Mirror, Illusion };
    // The result a battle of this kind ends in: the campaign and the tower the game-over scene,
    // the arenas, the raid, hell and the guild's fights the versus result; the guild's doll
    // battle goes back to the guild hub.
    static Result resultOf(int battleType);

    // Notes the pictures in the result's tree, for the next battle that ends in a result of its
    // kind: once it has shown a little while (a player may leave it within a second), and again
    // a second in, when it has dealt its cards. The pictures noted before for the kind that this
    // result does not show stay after its own, up to kMostPictures.
    static void noteLater(engine::Node* result, Result kind);
    // A frame of a battle of this kind: loads a few of the pictures noted for its result.
    static void loadSome(int battleType);
    // The battle has gone: its result holds what it shows.
    static void letGo();

    // The pictures noted for a result, and how many are loaded and held now (for tests).
    static const std::vector<std::string>& noted(Result kind);
    static std::size_t held();
    // Forgets every note (a new process).
    static void reset();

    static constexpr float kNoteAfter = 0.25f;
    static constexpr float kNoteAgainAfter = 1.f;
    static constexpr int kFirstFrames = 60;
    static constexpr int kPerFrame = 2;
    static constexpr std::size_t kMostPictures = 64;
};
