// The quest list's go button: the content of a quest that is not complete opens directly.
#include "engine/Engine.h"
#include "lobby/MainScene.h"

// Takes the player from a quest to the content that completes it, by the number left in
// questmovecnt. Some numbers open a popup or push a scene at once; others start a server request,
// and the tick opens the screen when the replies are in. The number is set back to 0 at the end,
// also when no case matches, so that one press leads to one move.
void MainScene::questmoveFunction() {
    const int quest = savedata.getquestmovecnt();
    if (quest == 0) return;
    switch (quest) {
        case 1: openStageMapPopup(); break;
        case 2: openGoldBuyPopup(); break;
        case 3: case 20: openTicketBuyPopup(99999); break;
        case 4: case 5: case 6: case 7: case 22:
            sound.voicesound(16);
            pushGachaBoxScene();
            break;
        case 8:
            savedata.setrealtempvalue17(99);
            openStageMapPopup();
            break;
        case 9: startRequest(31); break;
        case 10:
            savedata.setsendrankcnt(2);
            startRequest(42);
            break;
        case 11:
            savedata.setautoreonoff(0);
            openCavePopup();
            break;
        case 12:
            // The arena is remembered here because request 23 serves two: when it completes, the
            // tick opens VsPopup for 1 and PureVsPopup for 2.
            savedata.setvspuretouchcnt(1);
            startRequest(23);
            break;
        case 13: openMirrorPopup(); break;
        case 14:
            savedata.setsendrankcnt(1);
            startRequest(41);
            break;
        case 15: openShopPopup(); break;
        case 16:
            if (savedata.getgoldmakenewonoff() == 1) {
                savedata.setgoldmakenewonoff(0);
                savedata.setmainvaluenew(9);
            }
            openGoldMakePopup(100000);
            break;
        case 17:
            savedata.setvspuretouchcnt(2);
            startRequest(23);
            break;
        case 18: openDiaPopup(true); break;
        case 19: openSettingPopup(); break;
        case 21: onVideoClick(nullptr); break;
        case 23: case 24:
            // The guild hub reads the value and clears it when it opens.
            replaceWithGuildScene(false);
            return;
        case 25: openIllusionPopup(); break;
        default: break;
    }
    savedata.setquestmovecnt(0);
}
