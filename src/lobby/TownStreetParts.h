#pragma once

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace skeleton {
class SkeletonAnimation;
}  // namespace skeleton

// The nodes of the town's street that the town acts on after it took the picture they stand in:
// the buildings it tints and schedules, the contents and their plates, the dots, the gate and
// the animated frames. The street's layer holds them; these only point at them.
struct TownStreetParts {
    static constexpr int kContents = 11;

    skeleton::SkeletonAnimation* mirrorSpine = nullptr;
    skeleton::SkeletonAnimation* sixSpine = nullptr;
    skeleton::SkeletonAnimation* trainingSpine = nullptr;
    skeleton::SkeletonAnimation* treasureSpine = nullptr;
    skeleton::SkeletonAnimation* guildSpine = nullptr;
    skeleton::SkeletonAnimation* caveSpine = nullptr;
    engine::Sprite* guildPlate = nullptr;
    engine::Sprite* tower = nullptr;
    engine::Sprite* towerPlate = nullptr;
    engine::Sprite* towerLights[2] = {};
    engine::Sprite* contentSprites[kContents] = {};
    engine::Sprite* contentPlates[kContents] = {};
    engine::Label* contentLabels[kContents] = {};
    engine::Sprite* arenaNewDot = nullptr;
    engine::Sprite* goldMineNewDot = nullptr;
    engine::Sprite* worldGate = nullptr;
    engine::Sprite* ani1Frames[3] = {};
    engine::Sprite* ani7Frames[4] = {};
    engine::Sprite* light8 = nullptr;
    engine::Sprite* ani10 = nullptr;
    engine::Sprite* light11 = nullptr;
    engine::Sprite* light11b = nullptr;
};
