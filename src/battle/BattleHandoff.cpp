/*
 * Copies the battle's outcome values out of SaveData into one BattleHandoff, field by field
 * through the getters; the result does not follow later changes, so a reader needing newer values
 * must call read again.
 */
#include "battle/BattleHandoff.h"

#include "core/SaveData.h"

BattleHandoff BattleHandoff::read() {
    SaveData savedata;
    BattleHandoff h;
    h.whatcontentcnt = savedata.getwhatcontentcnt();
    h.whatfightcnt = savedata.getwhatfightcnt();
    h.gameovercnt = savedata.getgameovercnt();
    h.realtempvalue11 = savedata.getrealtempvalue11();
    h.timeover = savedata.gettimeover();
    h.senddrahellcode = savedata.getsenddrahellcode();
    h.drahellnowvalue = savedata.getdrahellnowvalue();
    h.serverTowerDamage = savedata.getserverTowerDamage();
    h.illusionStep = savedata.getillusionStep();
    h.boxvalue = savedata.getboxvalue();
    h.caveboxcnt = savedata.getcaveboxcnt();
    return h;
}
