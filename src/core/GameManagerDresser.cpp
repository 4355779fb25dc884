#include "core/CharacterDresser.h"
#include "core/GameManager.h"
#include "skeleton/SkeletonAnimation.h"

// The dresser keeps nothing between calls: screens dress again whenever the equipped codes
// change. A name a slot does not hold leaves that slot as it was.

void GameManager::wearFunction(std::vector<int> codes, skeleton::SkeletonAnimation* skeleton) {
    if (!skeleton) {
        return;
    }
    for (const CharacterDresser::Piece& piece : CharacterDresser::dress(codes, language)) {
        skeleton->setAttachment(piece.slot, piece.attachment);
    }
}

void GameManager::wearFunction2(std::vector<int> codes, skeleton::SkeletonAnimation* skeleton1,
                                skeleton::SkeletonAnimation* skeleton2, skeleton::SkeletonAnimation* skeleton3,
                                skeleton::SkeletonAnimation* skeleton4) {
    skeleton::SkeletonAnimation* const skeletons[] = {skeleton1, skeleton2, skeleton3, skeleton4};
    for (const CharacterDresser::Piece& piece : CharacterDresser::dress(codes, language)) {
        for (skeleton::SkeletonAnimation* skeleton : skeletons) {
            if (skeleton) {
                skeleton->setAttachment(piece.slot, piece.attachment);
            }
        }
    }
}
