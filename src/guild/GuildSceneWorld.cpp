// The tick's steps of the World town and the world-guild town: the world guild war loop, the
// world guild ranking, card and recommended opponents, and the World town's entries.
#include "core/GameManager.h"
#include "guild/GuildScene.h"
#include "guild/GuildSceneOpeners.h"

namespace {
// The same value as in GuildSceneTick.cpp, where refusal() tests it; the two have to stay equal.
constexpr int kNotOpen = 11000;
}  // namespace

// ----- the world guild war loop (one chain) ----------------------------------------------------

GuildScene::StepResult GuildScene::stepWorldWarReport(float) {
    if (!done(163)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    if (answer == 1) {
        createWorldVsEndPopup();
    } else {
        refusal(answer, 193, 70);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldMatching(float) {
    if (!done(161)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    if (answer == 1) {
        // Remembered for the next pass through stepWorldWarState(): with state 0 it then opens the
        // matching popup instead of calling createWorldGuildVsPopup().
        worldMatchDone = 1;
        send(160);
    } else {
        refusal(answer, 192, 194);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldWarState(float) {
    if (!done(160)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    if (answer != 1) {
        refusal(answer, 192, 194);
        return StepResult::Acted;
    }
    // The state picks the next turn of the loop. State 2, for example, sends 161; an answer of 1
    // to that sets worldMatchDone and asks for 160 again, and if the state is then 0 the matching
    // popup opens. State 1 goes on to the result under 159, state 3 ends in message 210, and other
    // values show nothing.
    switch (GameManager::getInstance()->worldGuildState) {
        case 0:
            if (worldMatchDone) {
                GuildSceneOpeners::openGuildDollMachingPopup(this);
            } else {
                createWorldGuildVsPopup();
            }
            break;
        case 1: send(159); break;
        case 2: send(161); break;
        case 3: alarm(210); break;
        default: break;
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldWarResult(float) {
    if (!done(159)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    if (answer == 1) {
        // With a state below 1 nothing opens, though the reply is used up.
        if (GameManager::getInstance()->worldGuildState >= 1) GuildSceneOpeners::openGuildDollResultPopup(this);
    } else {
        refusal(answer, 192, 194);
    }
    return StepResult::Acted;
}

// ----- the world-guild town's cards and lists --------------------------------------------------

GuildScene::StepResult GuildScene::stepWorldGuildRanking(float) {
    if (!done(165)) return StepResult::Idle;
    // The tag is shared with the rankings of 125 and 126, so this list replaces either of them.
    // Unlike those steps, it leaves guildVsMode alone.
    removeChildByTag(kRankingPopupTag, true);
    reset();
    GameManager::getInstance()->guildRankingMode = 1;
    GuildSceneOpeners::openGuildRankingPopup(this, kRankingPopupTag);
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldGuildCard(float) {
    if (!done(153)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    if (answer == 1) {
        GuildSceneOpeners::openGuildInfoPopup(this);
    } else {
        // 11000 has no message of its own here and gets 70 like the other failures.
        alarm(answer == 10000 ? 191 : 70);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldRecommended(float) {
    if (!done(150)) return StepResult::Idle;
    reset();
    // 11000 also ends versus mode, since no opponent can be chosen; other answers open the list.
    if (savedata.getserverreturnvalue() == kNotOpen) {
        GameManager::getInstance()->guildVsMode = 0;
        alarm(192);
    } else {
        GuildSceneOpeners::openWorldGuildRecommentList(this);
    }
    return StepResult::Acted;
}

// ----- the World town's entries ------------------------------------------------------------------

GuildScene::StepResult GuildScene::stepWorldRaid(float) {
    if (!done(144)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    if (answer == 1) {
        GuildSceneOpeners::openDragonPopup(this);
    } else {
        refusal(answer, 193, 70);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldTower(float) {
    if (!done(138)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    // These two answers refuse and the others open the popup. refusal() wants a third message, but
    // neither of the two codes gets as far as it.
    if (answer == 10000 || answer == kNotOpen) {
        refusal(answer, 193, 193);
    } else {
        GuildSceneOpeners::openGuildDefendTopPopup(this);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldHell(float) {
    if (!done(133)) return StepResult::Idle;
    reset();
    // One code serves two popups: 5 opens the hell popup and 4 the dragon popup that code 144
    // opens as well. With another value the wait is cleared and nothing opens.
    const int kind = savedata.getwhatrankcnt();
    if (kind == 5) {
        GuildSceneOpeners::openHellPopup(this);
    } else if (kind == 4) {
        GuildSceneOpeners::openDragonPopup(this);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepRankingList(float) {
    // A reply to 132 is taken here just while worldRankRequested is raised; otherwise it is left
    // in place. 37 needs no flag.
    if (!done(37) && !(done(132) && worldRankRequested)) return StepResult::Idle;
    // Lowered before the answer is looked at, so a refusal can't leave it raised for a later 132.
    worldRankRequested = 0;
    reset();
    const int answer = savedata.getserverreturnvalue();
    // A refused list brought no rows: the rankings would open on the list's defaults.
    if (answer != 1) {
        refusal(answer, 193, 70);
    } else {
        GuildSceneOpeners::openAllRankingPopup(this);
    }
    return StepResult::Acted;
}

GuildScene::StepResult GuildScene::stepWorldArenaList(float) {
    if (!done(127)) return StepResult::Idle;
    reset();
    const int answer = savedata.getserverreturnvalue();
    // A refused list never opens an arena, in any town.
    if (answer != 1) {
        refusal(answer, 193, 70);
        return StepResult::Acted;
    }
    // The reply does not say which arena to open: pushArena() reads that from vspuretouchcnt and
    // opens nothing unless it is 1 or 2.
    pushArena();
    return StepResult::Acted;
}
