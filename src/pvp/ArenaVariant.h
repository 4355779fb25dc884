#pragma once

#include <array>

#include "battle/BATTLE_TYPE.h"
#include "core/ContentsType.h"

class GameManager;
class SaveData;

// One step of an arena screen's frame tick. The two arenas run the same steps in orders of their
// own, and several steps can act in one frame.
enum class ArenaTickStep : int {
    BackGuard,     // the back key's guard counts down
    CoverFade,     // the entry cover fades out
    Cooldown,      // the fight cool-down's second
    LabelPulse,    // the cool-down or entries label pulses
    Currency,      // mainvaluenew: the numbers again, the gold or diamond pulse
    Retry,         // reloadonoff 1: the runner again
    GiveUp,        // reloadonoff 998: the reload popup
    BattleCheck,   // reply 137
    WorldSheet,    // reply 128
    LocalSheet,    // reply 39
    Fight,         // reply 5 or 129
    WorldBuy,      // reply 135
    LocalBuy,      // reply 8
    Records,       // reply 17 or 136
    WorldRefresh,  // reply 127
    LocalRefresh,  // reply 23
    Ranking,       // reply 38 or 132
    Leave,         // reply 55
    BattleStart,   // loadingcnt 1: the fade into the battle
    RefreshWait,   // the refresh wait's frame
};

// What tells the arena and the pure arena apart: texts, codes, stored values and the order of
// the tick. Each screen class holds its own table; the core (ArenaScreen) reads nothing else.
struct ArenaVariant {
    static constexpr int kTickSteps = 20;

    const char* screen;  // the class, for the log
    const char* title;
    const char* worldTitle;
    // Beside the best rank and above the opponents' power, in the cross-server town.
    const char* worldCaption;
    float worldBestCaptionWidth;
    // The player card's second power row: the skill power (null) or a caption of this key.
    const char* secondRowCaption;
    float secondRowEnglishSize;
    // The font of the opponents' levels; null for the language font.
    const char* levelFont;
    float cooldownStartSize;
    bool backdropCentred;
    const char* enterLog;  // null for none

    int purchaseCode;  // whatsendtouchcnt of an entry bought with diamonds (diause)
    int arena;         // vspuretouchcnt, and the RANKING_KIND (whatrankcnt) of its requests
    int helpTopic;     // whatpopupcnt of the help page
    int goldPopupTag;  // the gold purchase popup's tag, whose diause reply is its own
    ContentsType contents;
    BATTLE_TYPE battle;
    int localFightCode;    // sendvalue1 of contentsuse7
    int worldFightCode;    // sendvalue1 of worldcontentuse
    int worldSheetCode;    // sendvalue1 of the cross-server sheet
    int resumedFightCode;  // sendvalue1 of the open cross-server fight taken up again
    int rankCode;          // sendrankcnt
    int pendingRow;        // ArenaOpponentTable row of the open cross-server fight
    bool recordRankHandoff;        // realtempvalue3 = the rank before the local record request
    bool pendingAfterLocalFights;  // a local fight is stored as the pending one too
    bool forfeitOnLocalFights;     // 20000 ends a local fight at once too, not only a cross-server one

    int (SaveData::*nowRank)() const;
    int (SaveData::*bestRank)() const;
    int (SaveData::*newRecord)() const;
    void (SaveData::*setNewRecord)(int);
    void (SaveData::*setCooldownStart)(int);
    int GameManager::*worldTickets;
    int GameManager::*worldBuysLeft;

    // Replaces the running scene with the battle.
    void (*goToBattle)();
    std::array<ArenaTickStep, kTickSteps> tickOrder;
};
