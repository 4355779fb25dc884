#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

// The scenes a finished battle is handed to. Each create function answers the scene to run in
// place of the battle, made at once; each open function makes it over frames (its first part in
// this frame, the battle standing still meanwhile) and puts it in place of the battle once made.
// The stage and tower, arena and raid, mirror and cave results are the scenes themselves, the
// illusion trial's too; the guild battles end in the guild hub.
class BattleResultScenes final {
public:
    // Campaign stage (won after request 12, lost once the ticket is spent) and infinite tower.
    static engine::Scene* createGameOverScene();
    static void openGameOverScene();
    // Cave: won after request 3, lost once the ticket is spent.
    static engine::Scene* createCaveEndScene();
    static void openCaveEndScene();
    // Arena, hell training, pure arena, dragon raid, tower defence, guild versus, World ends.
    static engine::Scene* createDraHellVsPureEndScene();
    static void openDraHellVsPureEndScene();
    // Mirror: won after request 18, lost once the ticket is spent.
    static engine::Scene* createMirrorLoseEndScene();
    static void openMirrorLoseEndScene();
    // Illusion trial after request 105 (whatever its verdict: the scene deals only the rows the
    // reply wrote).
    static engine::Scene* createIllusionEndScene();
    static void openIllusionEndScene();
    // The guild hub in GameManager::lobbyMode's mode; it puts a guild doll battle's end through.
    static engine::Scene* createGuildScene();

    // The pictures the result of a battle of this kind shows every time it is won (none for the
    // results that have no such list): what the battle loads ahead while no result of its kind
    // has been seen yet (ResultPicturesAhead).
    static std::vector<std::string> picturesOfAWin(int battleType);

    BattleResultScenes() = delete;
};
