/*
 * Reads one of three saved progress values, picked by difficulty 1 to 3, or gives 0.
 */
#include "battle/CampaignStage.h"

#include "core/SaveData.h"

int CampaignStage::progressOf(int difficulty) {
    const SaveData data;
    switch (difficulty) {
        case 1: return data.getnowstage();
        case 2: return data.getnowstage_2();
        case 3: return data.getnowstage_3();
        default: return 0;
    }
}
