/*
 * Answers the card at once from savedata and two constants.
 */
#include "boot/TutorialGachaOneScene.h"

GearResultHandoff::Card TutorialGachaOneScene::serverFunction() {
    return GearResultHandoff::Card{savedata.getrealtempvalue4(), kStar, kItem};
}
